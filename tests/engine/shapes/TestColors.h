// The colours that the picture tests paint and read back pixel by pixel:
// pure colours (white is the pixel canvas's own) and a pattern of many.
#pragma once

#include "tests/support/PixelCanvas.h"

namespace colortest {

using pixeltest::kWhite;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A colour for every pixel, neighbours differing in each component.
inline COLORREF Noise(int x, int y)
{
    return RGB((x * 53 + y * 7) & 0xFF, (x * 11 + y * 71) & 0xFF, (x * 5 + y * 131) & 0xFF);
}

}  // namespace colortest
