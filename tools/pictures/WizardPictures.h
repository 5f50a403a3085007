// The Branch Wizard's button icons: one 64 x 16 strip in the standard 16
// colours, four 16 x 16 pictures in the order Add, Remove, Up, Down, on
// light grey (192, 192, 192), which the image list takes as transparent.
#pragma once

#include <cstdint>
#include <vector>

namespace pictures {

constexpr int kWizardIconSide = 16;
constexpr int kWizardIconCount = 4;

// The colour indexes of the strip, row by row from the top; the colour table
// is HandlePalette().
std::vector<uint8_t> DrawWizardIcons();

}  // namespace pictures
