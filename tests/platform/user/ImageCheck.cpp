// Pixel helpers of the window tests: see ImageCheck.h.
#include "tests/platform/user/ImageCheck.h"

#include <gtest/gtest.h>

#include "platform/user/Paint.h"

namespace wmtest {

using pixeltest::PixelCanvas;

// Fills windows through GetDC and reads them back into canvases, so a test can compare what a
// window shows with an image it drew itself. ExpectImage sizes its canvas from the expected image,
// fills it through ReadImage and prints both pictures on a mismatch.
void PaintNoise(HWND hwnd, unsigned seed)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    PixelCanvas noise(rc.right, rc.bottom);
    noise.FillNoise(seed);
    HDC hdc = GetDC(hwnd);
    BitBlt(hdc, 0, 0, rc.right, rc.bottom, noise.m_hdc, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, hdc);
}

void PaintSolid(HWND hwnd, COLORREF color)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    HDC hdc = GetDC(hwnd);
    HBRUSH hbr = CreateSolidBrush(color);
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
    ReleaseDC(hwnd, hdc);
}

void ReadImage(HWND hwnd, PixelCanvas& canvas)
{
    canvas.Clear(pixeltest::kWhite);
    // A failed ASSERT_TRUE leaves only this function; ExpectImage still goes on to its comparison.
    ASSERT_TRUE(CopyWindowImage(hwnd, canvas.m_hdc, 0, 0));
}

void ExpectImage(HWND hwnd, const PixelCanvas& expected)
{
    PixelCanvas actual(expected.m_nWidth, expected.m_nHeight);
    ReadImage(hwnd, actual);
    EXPECT_EQ(actual.Pixels(), expected.Pixels()) << "expected\n"
                                                  << expected.Picture() << "actual\n"
                                                  << actual.Picture();
}

void CopyCanvas(const PixelCanvas& from, PixelCanvas& to)
{
    BitBlt(to.m_hdc, 0, 0, from.m_nWidth, from.m_nHeight, from.m_hdc, 0, 0, SRCCOPY);
}

HRGN RegionOf(const std::vector<RECT>& rects)
{
    // Starts empty, so an empty list gives an empty region. The caller deletes the result; each
    // part can go at once because CombineRgn has merged its area.
    HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& rc : rects) {
        HRGN part = CreateRectRgnIndirect(&rc);
        CombineRgn(hrgn, hrgn, part, RGN_OR);
        DeleteObject(part);
    }
    return hrgn;
}

}  // namespace wmtest
