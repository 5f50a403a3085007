// The set-up of the view's drawing tests: the view of the view fixture with
// its page shown at a given zoom and corner, antialiasing off in the
// picture, connection points and page breaks off, and the helpers that read
// the window's client area and the off-screen picture back as canvases and
// compare them with pictures the tests draw.
#pragma once

#include <string>

#include "tests/support/PixelCanvas.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {

// The plain colours the drawing tests compare pixels with.
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
// The desk around the page: the desktop's workspace grey, on which black
// ink stays visible.
inline constexpr COLORREF kDesk = RGB(128, 128, 128);
using pixeltest::kWhite;

class ViewDrawFixture : public ViewFixture {
protected:
    void SetUp() override;

    // The client size the tests draw in.
    virtual CSize Client() const { return CSize(200, 150); }

    // Page 0 of w x h page units shown at the zoom with its top-left corner
    // at the device point, the scroll origin at (0, 0).
    void ShowPage(double dWidth, double dHeight, double dZoom, CPoint corner);
    // The document's grid switch.
    void SetGridShown(bool bShown);

    // The whole client area painted through WM_PAINT.
    void Repaint();
    // The view's client area as the window shows it, and the off-screen
    // picture.
    void ReadWindow(pixeltest::PixelCanvas& canvas) const;
    void ReadPicture(pixeltest::PixelCanvas& canvas) const;
    // Fills the client area through a window DC.
    void PaintWindow(COLORREF color);

    // AddBox with the bounds and the handle box a laid-out page has (the
    // view draws a shape only where its handle box meets the update area).
    CShape* AddLaidOutBox(double x, double y, double w, double h, const char* pszText = nullptr);

    // The device rectangle of a page-unit rectangle in the view's mapping.
    CRect DeviceRect(const CDRect& rc) const;
};

// The number of pixels that differ, with the first few named in the
// failure message.
void ExpectSameImage(const pixeltest::PixelCanvas& actual, const pixeltest::PixelCanvas& expected);
// Pixel (x, y) set to the colour when it lies on the canvas.
void PutPixel(pixeltest::PixelCanvas& canvas, int x, int y, COLORREF color);

}  // namespace viewtest
