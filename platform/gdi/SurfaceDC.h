// A DC that draws straight onto a bitmap's pixels without selecting it into
// itself, so that several DCs can draw into one bitmap at once: every window
// DC of a top-level window draws into that window's backing image.
#pragma once

#include "platform/gdi/Gdi.h"

namespace platform::gdi {

// A display DC (OBJ_DC) on the bitmap's pixels, origin at its top left,
// unclipped; null for a handle that is not a bitmap. The bitmap must outlive
// the DC, which DeleteDC frees.
HDC CreateBitmapSurfaceDC(HBITMAP hbm);

}  // namespace platform::gdi
