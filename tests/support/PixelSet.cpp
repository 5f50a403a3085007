// Pixel sets: shapes of expected pixels and their descriptions.
#include "tests/support/PixelSet.h"

#include <cstdio>

namespace pixeltest {

// Builds sets of (x, y) positions for simple shapes and puts sets and colours into words. The sets
// are ordered by x and then y, which is also the order Describe lists them in. Right and bottom
// edges are exclusive, so a block with right <= left is empty.
PixelSet Block(int left, int top, int right, int bottom)
{
    PixelSet s;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            s.insert({x, y});
    return s;
}

PixelSet Frame(int left, int top, int right, int bottom, int thickness)
{
    // A pixel is kept when it lies in any of the four edge bands. Frame(0, 0, 4, 4) has 12 pixels,
    // the 16 of the block less the inner 4.
    PixelSet s;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (x < left + thickness || x >= right - thickness || y < top + thickness
                || y >= bottom - thickness)
                s.insert({x, y});
    return s;
}

PixelSet LinePixels(int x0, int y0, int x1, int y1)
{
    PixelSet s;
    // Each step is -1, 0 or 1: from (0, 0) to (3, -3) it is (1, -1), giving (0, 0), (1, -1) and
    // (2, -2). The loop stops only on the exact end point, so a sloping line needs equal spans in
    // x and y.
    const int dx = (x1 > x0) - (x1 < x0);
    const int dy = (y1 > y0) - (y1 < y0);
    for (int x = x0, y = y0; x != x1 || y != y1; x += dx, y += dy)
        s.insert({x, y});
    return s;
}

PixelSet Union(std::initializer_list<PixelSet> sets)
{
    PixelSet s;
    for (const PixelSet& part : sets)
        s.insert(part.begin(), part.end());
    return s;
}

std::string Describe(const PixelSet& s)
{
    std::string out = std::to_string(s.size()) + " pixels:";
    int n = 0;
    for (const auto& p : s) {
        if (++n > 40) {
            out += " ...";
            break;
        }
        out += " (" + std::to_string(p.first) + "," + std::to_string(p.second) + ")";
    }
    return out;
}

std::string ColorText(COLORREF c)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "RGB(%u,%u,%u)", unsigned(GetRValue(c)), unsigned(GetGValue(c)),
                  unsigned(GetBValue(c)));
    return buf;
}

}  // namespace pixeltest
