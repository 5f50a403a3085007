// The plain colours that the platform's pixel tests paint with and look for,
// beside the canvases' white (tests/support/PixelCanvas.h).
#pragma once

#include "platform/base/WinTypes.h"

namespace pixeltest {

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kDarkGreen = RGB(0, 160, 0);

}  // namespace pixeltest
