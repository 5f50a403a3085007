// What the map view's drawing files share: the colours of the desk, the
// border and the grid, and the guards that keep page sizes and pixel
// positions sane whatever a damaged file or a far-off object gives.
#pragma once

#include "platform/base/WinTypes.h"

class CDrawDevice;

namespace viewdraw {

constexpr COLORREF kBorderColor = RGB(0, 0, 0);
constexpr COLORREF kGridColor = RGB(0, 0, 0);
// The area around the page takes the desktop's workspace colour: shapes
// that stray off the page, in their default black, stay visible there.
COLORREF DeskColor();
// Pixel positions and sizes are held within this many pixels of 0.
constexpr double kMaxPixels = 1073741824.0;

// A page side as the drawing uses it: 0 when it is negative or not finite.
double PageLength(double dLength);
// The value truncated toward zero, held within kMaxPixels (NaN gives 0).
int ClampPixels(double dValue);
// The rubber band from device point a to b of a new rectangle or text box
// (four lines from a), an ellipse or a selection (outlines only), with the
// pen and raster operation the caller selected; nothing for other modes.
// Sides far off the window are held within the device's range, so the
// figure draws the same pixels each time.
void DrawBandFigure(CDrawDevice* pDev, int nMode, const POINT& a, const POINT& b);

}  // namespace viewdraw
