// The map view's cursors: 32 x 32 monochrome pictures with their hot spots,
// drawn by the project pixel by pixel (arrows, crosshairs with the tool's
// figure, double arrows, hands, a magnifier), and their .cur files.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace pictures {

constexpr int kCursorSide = 32;

// One cursor: each row a string of kCursorSide pixels, ' ' transparent, '#'
// black, '.' white, '~' the screen inverted.
struct CursorPicture {
    int nId = 0;
    int xHot = 0;
    int yHot = 0;
    std::array<std::string, kCursorSide> rows;
};

// The 34 cursors of the view, in id order.
std::vector<CursorPicture> DrawViewCursors();

// A .cur file of one 1-bit image (black and white colour table, XOR rows
// then AND rows, bottom-up) with the picture's hot spot.
std::string CursorFile(const CursorPicture& picture);

}  // namespace pictures
