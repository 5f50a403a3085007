// Helpers of the pixel tests of windows: filling a window through GetDC,
// reading its part of the top-level image back, comparing it with an image a
// test drew itself, and regions made from lists of rectangles.
#pragma once

#include <vector>

#include "platform/user/Window.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {

// Draws a deterministic many-coloured pattern over the window's client
// area through GetDC (so only where it shows).
void PaintNoise(HWND hwnd, unsigned seed);
// Fills the window's client area through GetDC.
void PaintSolid(HWND hwnd, COLORREF color);
// What the window shows (its window rectangle) as a canvas of that size.
void ReadImage(HWND hwnd, pixeltest::PixelCanvas& canvas);
// The window's image equals expected, pixel for pixel.
void ExpectImage(HWND hwnd, const pixeltest::PixelCanvas& expected);
// Copies one canvas's pixels onto another of the same size.
void CopyCanvas(const pixeltest::PixelCanvas& from, pixeltest::PixelCanvas& to);
// A new region: the union of the rectangles.
HRGN RegionOf(const std::vector<RECT>& rects);

}  // namespace wmtest
