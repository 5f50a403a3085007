// Resource ids of the program's module (resources/kestrav.rc): for now the
// progress dialog of long operations and the picture file dialogs' child
// template. Read by both the resource compiler and the C++ code, so it holds
// #defines only.
#pragma once

#define IDD_PROGRESS 256
#define IDC_PROGRESS_BAR 1197
#define IDC_PROGRESS_TEXT 1198

// The child template of the file dialogs that preview pictures: the
// placeholder of the standard part (stc32, 1119), the "Show preview" box and
// the preview area.
#define IDD_PREVIEW_FILE_DIALOG 306
#define IDC_PREVIEW_PLACEHOLDER 1119
#define IDC_PREVIEW_AREA 1111
#define IDC_PREVIEW_SHOW 1211
