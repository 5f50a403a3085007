// Resource ids of the program's module (resources/kestrav.rc): for now the
// progress dialog of long operations. Read by both the resource compiler and
// the C++ code, so it holds #defines only.
#pragma once

#define IDD_PROGRESS 256
#define IDC_PROGRESS_BAR 1197
#define IDC_PROGRESS_TEXT 1198
