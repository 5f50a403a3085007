// Test helpers for the GDI: a memory DC on a bitmap of a given size with
// antialiasing off, read back as a grid of colours, and pixel sets for
// comparing drawings with expectations.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace gditest {

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

class Canvas {
public:
    // A colour (32 bpp) or monochrome canvas, cleared to white, antialias off.
    Canvas(int width, int height, bool mono = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Clear(COLORREF color);
    // A deterministic pattern of many colours.
    void FillNoise(unsigned seed);
    std::vector<COLORREF> Pixels() const;  // row by row
    // The pixels of exactly this colour.
    PixelSet PixelsOf(COLORREF color) const;
    // The pixels that differ from color.
    PixelSet PixelsNot(COLORREF color) const;
    // A picture for failure messages: '#' for pixels other than white.
    std::string Picture() const;

    HDC m_hdc = nullptr;
    HBITMAP m_hbm = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;

private:
    HGDIOBJ m_hOldBitmap = nullptr;
};

// Pixels of a rectangle's outline (left..right-1, top..bottom-1), thickness t
// inward.
PixelSet Frame(int left, int top, int right, int bottom, int t = 1);
// All pixels of [left, right) x [top, bottom).
PixelSet Block(int left, int top, int right, int bottom);
std::string Describe(const PixelSet& s);

}  // namespace gditest
