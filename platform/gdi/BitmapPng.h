// Saving a bitmap's pixels as a PNG file (8-bit RGB), for the test driver's
// pictures of windows and of the screen.
#pragma once

#include "platform/gdi/Gdi.h"

namespace platform {

// Writes the whole bitmap to path (a program path), replacing the file
// atomically through CSaveFile. The bitmap must not be selected into a DC
// that is drawing meanwhile. False for a bitmap that is not a live one or a
// file that cannot be written; an existing file is then left as it was.
bool SaveBitmapPng(HBITMAP hbm, LPCTSTR path);

}  // namespace platform
