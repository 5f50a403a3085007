// The toolbars' bitmaps in the standard 16 colours: per toolbar a strip of
// 16 x 15 button pictures side by side on light grey 0xC0C0C0 (the
// transparent colour), the arrange styles' strip of the Arrange drop-down,
// and the owner-drawn toolbar's drop-down arrow (9 x 15 mask, black on
// white, beside its 9 x 15 picture), grip (6 x 19) and rolled-up grip
// (25 x 6), which are copied as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

struct ToolbarBitmap {
    int nId = 0;           // the bitmap's resource id
    std::string fileName;  // e.g. "toolbar431.bmp"
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // colour indexes row by row from the top
};

// Every bitmap, in the order of the resource script.
std::vector<ToolbarBitmap> DrawToolbarBitmaps();

}  // namespace pictures
