// PixelCanvas: the one drawing surface of the pixel tests, a memory DC on a
// 32-bit (or monochrome) bitmap, cleared to white with antialiasing off, so
// that what the GDI, a CDC or a drawing device drew can be read back pixel
// by pixel and compared with a PixelSet.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/DC.h"
#include "tests/support/PixelSet.h"

namespace pixeltest {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class PixelCanvas {
public:
    PixelCanvas(int width, int height, bool mono = false);
    ~PixelCanvas();
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    // Fills the whole bitmap whatever the DC's mapping, origins and clip,
    // which stay as they were.
    void Clear(COLORREF color);
    // A deterministic pattern of many colours.
    void FillNoise(unsigned seed);
    // Sets every pixel to color(x, y).
    void Paint(const std::function<COLORREF(int x, int y)>& color);

    // Reads through the DC: a test that moved its origin puts it back first.
    COLORREF Pixel(int x, int y) const;
    std::vector<COLORREF> Pixels() const;  // row by row
    // The pixels of exactly this colour, and those of any other.
    PixelSet PixelsOf(COLORREF color) const;
    PixelSet PixelsNot(COLORREF color) const;
    // A picture for failure messages: '#' for pixels other than white.
    std::string Picture() const;

    CDC m_dc;                 // owns the DC, for code that draws through a CDC
    HDC m_hdc = nullptr;      // m_dc's handle, for the raw GDI calls
    HBITMAP m_hbm = nullptr;  // owned
    int m_nWidth = 0;
    int m_nHeight = 0;

private:
    HGDIOBJ m_hOldBitmap = nullptr;
};

// A new 32-bit bitmap (the caller's to delete), selected into no DC, whose
// pixels are color(x, y).
HBITMAP PaintedBitmap(int width, int height, const std::function<COLORREF(int x, int y)>& color);
// The pixels of a bitmap that no DC holds, row by row, and one of them.
std::vector<COLORREF> BitmapPixels(HBITMAP bitmap);
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y);

}  // namespace pixeltest
