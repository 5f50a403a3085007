// Resource ids of the dialog library's module (resources/pellomar.rc). Read
// by both the resource compiler and the C++ code, so it holds #defines only.
// The library's dialogs take 110-115, 130, 132, 134, 143, 147-150, 152, 156,
// 169, 170, 174, 179, 201 and 386, its strings 1017-1214 and 3021-3090: the
// program's ids stay clear of these, since its module is searched first.
#pragma once

// The frame and the control wrapper.
#define IDS_NOT_ENOUGH_MEMORY 1091
