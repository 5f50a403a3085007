// Test helpers for the drawing device: a CDC on a 32-bit bitmap of a given
// size, cleared to white with antialiasing off, a CDrawDevice over it, and
// pixel sets for comparing what was drawn with what was expected.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "engine/render/DrawDevice.h"

namespace drawtest {

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

constexpr COLORREF kWhite = RGB(255, 255, 255);

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Fills the whole bitmap, whatever the DC's origin and clip.
    void Clear(COLORREF color);
    // Reads through the DC: tests that move its origin put it back first.
    COLORREF Pixel(int x, int y) const;
    // The bitmap's pixels that are not of the given colour.
    PixelSet PixelsNot(COLORREF color) const;
    // A picture for failure messages: '#' for pixels other than white.
    std::string Picture() const;

    CBitmap m_bitmap;  // declared first: outlives the DC
    CDC m_dc;
    CDrawDevice m_device;
    int m_nWidth = 0;
    int m_nHeight = 0;

private:
    // A handle, not a wrapper: temporary wrappers may be freed by any test.
    HGDIOBJ m_hOldBitmap = nullptr;
};

// The pixels a one-pixel line lights from (x0, y0) to (x1, y1), horizontal or
// vertical, without its last pixel.
PixelSet LinePixels(int x0, int y0, int x1, int y1);
// All pixels of [left, right) x [top, bottom).
PixelSet Block(int left, int top, int right, int bottom);
PixelSet Union(const PixelSet& a, const PixelSet& b);
std::string Describe(const PixelSet& s);
std::string ColorText(COLORREF c);

}  // namespace drawtest
