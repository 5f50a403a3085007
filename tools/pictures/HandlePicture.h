// The handle bitmap of the shapes' selection handles: 96 x 256 pixels in 16
// colours, a grid of 16 x 16 cells. Each glyph row holds the mask in column
// 0 (black where the glyph and a one-pixel rim around it are, white
// elsewhere) and the glyph in columns 1 to 5, one colour each, on black.
// The shapes copy a cell with the mask ANDed first and the colour cell ORed
// after it, so a glyph shows with a black rim over anything.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/pictures/BmpWriter.h"

namespace pictures {

constexpr int kHandleCell = 16;
constexpr int kHandlePictureWidth = 6 * kHandleCell;
constexpr int kHandlePictureHeight = 16 * kHandleCell;

// The standard 16-colour table the picture uses.
const std::array<PaletteColor, 16>& HandlePalette();
// The colour indexes of the whole picture, row by row from the top.
std::vector<uint8_t> DrawHandlePicture();

}  // namespace pictures
