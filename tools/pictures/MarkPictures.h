// The map nodes' mark pictures, in the standard 16 colours: the note mark
// (10 x 10, copied as it is) and the hyperlink marks (20 x 20: masks in
// columns 0 to 9, pictures in columns 10 to 19; rows 0 to 9 for links to
// documents and files, rows 10 to 19 for Internet links). The shapes draw a
// hyperlink mark with its mask ANDed first and the picture ORed after it, so
// the masks are black where the picture shows and white elsewhere, and the
// pictures are black where the mask is white.
#pragma once

#include <cstdint>
#include <vector>

namespace pictures {

constexpr int kNoteMarkSide = 10;
constexpr int kLinkMarksSide = 20;

// The colour indexes of each picture, row by row from the top; the colour
// table is HandlePalette().
std::vector<uint8_t> DrawNoteMark();
std::vector<uint8_t> DrawLinkMarks();

}  // namespace pictures
