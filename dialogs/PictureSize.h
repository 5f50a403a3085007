// The picture size the export dialogs accept: a width or height typed in
// pixels is taken within 1 to 8192, so that an export never renders an
// empty picture or asks for more memory than a picture can need.
#pragma once

#include "platform/base/WinTypes.h"

constexpr int kMinPictureSize = 1;
constexpr int kMaxPictureSize = 8192;

// The size the dialog's field shows: its integer value clamped into the
// range (a number past the integer range gives the largest size); a text
// that is no integer, an empty one too, gives the smallest size.
int ReadPictureSize(HWND hDlg, int nID);
