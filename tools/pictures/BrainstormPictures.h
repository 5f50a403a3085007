// The brainstorm dialog's button icons: one 384 x 32 strip in the standard
// 16 colours, twelve 32 x 32 pictures in the order Add Topic, Add Subtopic,
// Remove Topic, Start Timer, Generate Map, Move Right, Move Left, Move Up,
// Move Down, Open Outline, Save Outline, Cancel, on light grey
// (192, 192, 192), which the dialog's image list takes as transparent.
#pragma once

#include <cstdint>
#include <vector>

namespace pictures {

constexpr int kBrainstormIconSide = 32;
constexpr int kBrainstormIconCount = 12;

// The colour indexes of the strip, row by row from the top; the colour table
// is HandlePalette().
std::vector<uint8_t> DrawBrainstormIcons();

}  // namespace pictures
