// Blits under a turning world transform: the picture turns with the
// transform, checked pixel by pixel against a naive reference that maps each
// destination pixel's centre back into the source; raster operations still
// combine with the destination inside the turned rectangle only.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/PixelCanvas.h"

using pixeltest::PixelCanvas;

namespace {

constexpr int kSrcW = 12, kSrcH = 8;

COLORREF SourceColor(int x, int y)
{
    return RGB(20 * x, 30 * y, 200);
}

// A turn by deg degrees (counter-clockwise on the screen) about the origin,
// then a move to (cx, cy).
XFORM Turn(double deg, float cx, float cy)
{
    const double a = deg * 3.14159265358979323846 / 180;
    return XFORM{float(std::cos(a)), float(-std::sin(a)), float(std::sin(a)), float(std::cos(a)), cx, cy};
}

}  // namespace

TEST(TurnedBlit, ThePictureTurnsWithTheWorldTransform)
{
    const double angles[] = {0, 90, 30, 200};
    HBITMAP bm = pixeltest::PaintedBitmap(kSrcW, kSrcH, SourceColor);
    HDC src = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBm = SelectObject(src, bm);
    for (double deg : angles) {
        SCOPED_TRACE(testing::Message() << deg << " degrees");
        PixelCanvas c(96, 96);
        SetGraphicsMode(c.m_hdc, GM_ADVANCED);
        const XFORM xf = Turn(deg, 48, 48);
        SetWorldTransform(c.m_hdc, &xf);
        // Twice the size: each source pixel covers 2 x 2 logical units.
        ASSERT_TRUE(StretchBlt(c.m_hdc, -10, -6, 2 * kSrcW, 2 * kSrcH, src, 0, 0, kSrcW, kSrcH, SRCCOPY));
        ModifyWorldTransform(c.m_hdc, nullptr, MWT_IDENTITY);
        // The reference: the inverse of the transform, as floats were given.
        const double det = double(xf.eM11) * xf.eM22 - double(xf.eM12) * xf.eM21;
        int mismatches = 0, drawn = 0;
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 96; ++x) {
                const double px = x + 0.5 - xf.eDx, py = y + 0.5 - xf.eDy;
                const double lx = (px * xf.eM22 - py * xf.eM21) / det + 10;
                const double ly = (py * xf.eM11 - px * xf.eM12) / det + 6;
                // Pixels whose centre lies on a source pixel's edge may go either way.
                const double ex = std::fabs(lx / 2 - std::round(lx / 2)),
                             ey = std::fabs(ly / 2 - std::round(ly / 2));
                if (ex < 1e-4 || ey < 1e-4)
                    continue;
                const bool inside = lx >= 0 && lx < 2 * kSrcW && ly >= 0 && ly < 2 * kSrcH;
                const COLORREF want = inside ? SourceColor(int(lx / 2), int(ly / 2)) : pixeltest::kWhite;
                drawn += inside;
                mismatches += c.Pixel(x, y) != want;
            }
        }
        EXPECT_EQ(mismatches, 0) << c.Picture();
        EXPECT_GT(drawn, 2 * kSrcW * 2 * kSrcH / 2) << "the picture is there";
        if (deg == 0) {
            // Unturned, the identity transform draws as a plain blit does.
            PixelCanvas plain(96, 96);
            StretchBlt(plain.m_hdc, 38, 42, 2 * kSrcW, 2 * kSrcH, src, 0, 0, kSrcW, kSrcH, SRCCOPY);
            EXPECT_EQ(plain.Pixels(), c.Pixels());
        }
    }
    SelectObject(src, oldBm);
    DeleteDC(src);
    DeleteObject(bm);
}

TEST(TurnedBlit, RasterOperationsStayInsideTheTurnedRectangle)
{
    PixelCanvas c(64, 64);
    c.FillNoise(7);
    const std::vector<COLORREF> before = c.Pixels();
    SetGraphicsMode(c.m_hdc, GM_ADVANCED);
    const XFORM xf = Turn(30, 32, 20);
    SetWorldTransform(c.m_hdc, &xf);
    HBRUSH br = CreateSolidBrush(RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(c.m_hdc, br);
    ASSERT_TRUE(PatBlt(c.m_hdc, 0, 0, 20, 30, PATINVERT));
    ModifyWorldTransform(c.m_hdc, nullptr, MWT_IDENTITY);
    const std::vector<COLORREF> once = c.Pixels();
    // Inverted: inside the turned rectangle only (its corners, turned, are
    // (32, 20), (49.3, 10), (64.3, 36), (47, 46)).
    EXPECT_NE(once[size_t(28 * 64 + 48)], before[size_t(28 * 64 + 48)]) << "the middle";
    EXPECT_EQ(once[size_t(5 * 64 + 5)], before[size_t(5 * 64 + 5)]) << "far outside";
    EXPECT_EQ(once[size_t(40 * 64 + 36)], before[size_t(40 * 64 + 36)]) << "inside the bounding box only";
    SetWorldTransform(c.m_hdc, &xf);
    PatBlt(c.m_hdc, 0, 0, 20, 30, PATINVERT);
    ModifyWorldTransform(c.m_hdc, nullptr, MWT_IDENTITY);
    EXPECT_EQ(c.Pixels(), before) << "inverted twice, every pixel is back";
    SelectObject(c.m_hdc, old);
    DeleteObject(br);
}
