// The pan window's pictures: its symbols (bitmap 387, three 26 x 26 images
// side by side in the standard 16 colours: both directions, horizontal
// only, vertical only: a grey disc with a dark rim, a dot in the middle and
// black arrowheads towards the directions) and its eleven cursors 388-398
// (a white dot with a black outline at the hot spot, the centre, and white
// arrowheads with black outlines: one towards the direction of movement,
// or at rest the pairs of the directions allowed).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/pictures/CursorPictures.h"

namespace pictures {

constexpr int kPanSymbolSide = 26;
constexpr int kPanSymbolsWidth = 3 * kPanSymbolSide;

// The colour indexes of the whole bitmap, row by row from the top
// (HandlePalette's colours).
std::vector<uint8_t> DrawPanSymbols();
// The cursors in id order.
std::vector<CursorPicture> DrawPanCursors();

}  // namespace pictures
