// The GTK host's cursor shapes, without X: the desktop's cursor name for a
// system cursor, and a program cursor (a mask and an image with a hot spot)
// as the premultiplied ARGB pixels an X cursor is made from.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/user/Icon.h"

namespace platform::gtkhost {

struct CursorImage {
    int cx = 0;
    int cy = 0;
    int xHotspot = 0;
    int yHotspot = 0;
    std::vector<uint32_t> pixels;  // premultiplied 0xAARRGGBB, row by row from the top
};

// A system cursor as the desktop shows it: its cursor-theme name, and the
// X cursor font's shape (a GdkCursorType) for a server without a theme.
struct SystemCursorShape {
    int nId = 0;  // the IDC_* number
    const char* name = nullptr;
    int nCoreShape = 0;
};

// The shape of a system cursor (an IDC_* number); null for any other number.
const SystemCursorShape* FindSystemCursorShape(int nSystemId);
// A program cursor's pixels: where the mask is black the image shows; where
// it is white a black image pixel is transparent and any other would invert
// the screen, which an ARGB cursor cannot do: it shows black. False for a
// handle that is no icon or cursor.
bool CursorImageOf(HCURSOR hCursor, CursorImage& image);

}  // namespace platform::gtkhost
