// Pixels of a private X server's screen as the desktop tests compare them
// with the headless host's pictures: reading a rectangle of the root window,
// counting and naming differences, and writing pictures for a person to
// look at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace testenv {

using Pixels = std::vector<uint32_t>;  // 0x00RRGGBB, rows from the top

// What the server shows in a screen rectangle (empty when it cannot be read).
Pixels ReadScreen(const RECT& rc);
// The number of pixels that differ (the larger size when the sizes differ).
size_t Differences(const Pixels& a, const Pixels& b);
// The first pixel that differs, as "x,y: a b" (empty when none).
std::string FirstDifference(const Pixels& a, const Pixels& b, int cx);
// Writes the pixels as a PNG file; false when that fails.
bool SavePng(const Pixels& pixels, int cx, int cy, const std::string& path);

}  // namespace testenv
