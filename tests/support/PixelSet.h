// Sets of pixel positions for comparing what a test drew with what it
// expected: rectangles, frames, one-pixel lines, unions, and a text for
// failure messages.
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include "platform/gdi/Gdi.h"

namespace pixeltest {

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

// All pixels of [left, right) x [top, bottom).
PixelSet Block(int left, int top, int right, int bottom);
// The pixels of a rectangle's outline (left..right-1, top..bottom-1),
// thickness inward.
PixelSet Frame(int left, int top, int right, int bottom, int thickness = 1);
// The pixels a one-pixel line lights from (x0, y0) to (x1, y1), horizontal,
// vertical or at 45 degrees, without its last pixel.
PixelSet LinePixels(int x0, int y0, int x1, int y1);
PixelSet Union(std::initializer_list<PixelSet> sets);

// The count and the first 40 pixels, for failure messages.
std::string Describe(const PixelSet& s);
// "RGB(r,g,b)", for failure messages.
std::string ColorText(COLORREF c);

}  // namespace pixeltest
