// Monochrome 8 x 8 pattern brushes filling paths, polygons, poly-polygons and
// regions: every pixel inside the figure takes the pattern pixel of its
// place counted from the brush origin (clear bits in the text colour, set
// bits in the background colour, whatever the background mode). Copy-mode
// fills, which go straight to Cairo, light exactly the pixels that the
// masked raster modes light.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/DC.h"
#include "tests/support/PixelCanvas.h"

using pixeltest::kWhite;
using pixeltest::PixelCanvas;

namespace {

constexpr COLORREF kText = RGB(0, 0, 200);
constexpr COLORREF kBack = RGB(200, 0, 0);

// Rows top first, bit 7 leftmost: no two rows or columns alike, so that a
// pattern shifted by any amount shows.
constexpr BYTE kRows[8] = {0x80, 0xC1, 0x26, 0x0F, 0x70, 0x3B, 0x55, 0xE4};

bool BitSet(int px, int py)
{
    return (kRows[py & 7] >> (7 - (px & 7))) & 1;
}

HBRUSH MakeBrush()
{
    // Monochrome bitmaps keep their rows word-aligned.
    BYTE bits[16] = {};
    for (int r = 0; r < 8; r++)
        bits[r * 2] = kRows[r];
    HBITMAP bm = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(bm);
    DeleteObject(bm);
    return brush;
}

// The figures: each fills through one call with the DC's brush.
struct Figure {
    const char* pszName;
    std::function<void(HDC)> fill;
};

const POINT kTriangle[] = {{3, 2}, {37, 9}, {8, 27}};
const POINT kTwoSquares[] = {{2, 2}, {18, 2}, {18, 18}, {2, 18}, {22, 6}, {38, 6}, {38, 26}, {22, 26}};
const int kTwoCounts[] = {4, 4};

std::vector<Figure> Figures()
{
    return {
        {"path",
         [](HDC hdc) {
             BeginPath(hdc);
             MoveToEx(hdc, kTriangle[0].x, kTriangle[0].y, nullptr);
             LineTo(hdc, kTriangle[1].x, kTriangle[1].y);
             LineTo(hdc, kTriangle[2].x, kTriangle[2].y);
             CloseFigure(hdc);
             EndPath(hdc);
             FillPath(hdc);
         }},
        {"polypolygon",
         [](HDC hdc) {
             SelectObject(hdc, GetStockObject(NULL_PEN));
             PolyPolygon(hdc, kTwoSquares, kTwoCounts, 2);
         }},
        {"region",
         [](HDC hdc) {
             HRGN rgn = CreatePolyPolygonRgn(kTwoSquares, kTwoCounts, 2, ALTERNATE);
             HBRUSH brush = static_cast<HBRUSH>(GetCurrentObject(hdc, OBJ_BRUSH));
             FillRgn(hdc, rgn, brush);
             DeleteObject(rgn);
         }},
    };
}

// Draws the figure with the pattern brush at the origin in a raster mode.
std::vector<COLORREF> Fill(const Figure& figure, POINT origin, int nRop2, bool bAntialias)
{
    PixelCanvas c(40, 30);
    SetDCAntialias(c.m_hdc, bAntialias ? TRUE : FALSE);
    SetBkMode(c.m_hdc, TRANSPARENT);
    SetTextColor(c.m_hdc, kText);
    SetBkColor(c.m_hdc, kBack);
    SetROP2(c.m_hdc, nRop2);
    SetBrushOrgEx(c.m_hdc, origin.x, origin.y, nullptr);
    HBRUSH brush = MakeBrush();
    HGDIOBJ oldBrush = SelectObject(c.m_hdc, brush);
    HGDIOBJ oldPen = SelectObject(c.m_hdc, GetStockObject(NULL_PEN));
    figure.fill(c.m_hdc);
    SelectObject(c.m_hdc, oldPen);
    SelectObject(c.m_hdc, oldBrush);
    DeleteObject(brush);
    return c.Pixels();
}

TEST(PatternOriginFill, EveryFigureTilesFromTheBrushOrigin)
{
    const POINT origins[] = {{0, 0}, {3, 5}, {7, 1}, {-2, 9}};
    for (const Figure& figure : Figures()) {
        for (POINT origin : origins) {
            SCOPED_TRACE(testing::Message() << figure.pszName << " origin " << origin.x << "," << origin.y);
            const std::vector<COLORREF> pixels = Fill(figure, origin, R2_COPYPEN, false);
            int nFilled = 0;
            for (int y = 0; y < 30; y++) {
                for (int x = 0; x < 40; x++) {
                    const COLORREF c = pixels[size_t(y * 40 + x)];
                    if (c == kWhite)
                        continue;
                    nFilled++;
                    ASSERT_EQ(c, BitSet(x - origin.x, y - origin.y) ? kBack : kText) << x << "," << y;
                }
            }
            EXPECT_GT(nFilled, 200);
        }
    }
}

// On white, "pen AND destination" shows the pattern exactly where copying
// it does; that mode goes through the mask, copying straight to Cairo. The
// DC's antialias switch does not soften a pattern.
TEST(PatternOriginFill, CopyModeLightsTheMaskedPixels)
{
    for (const Figure& figure : Figures()) {
        for (bool bAntialias : {false, true}) {
            SCOPED_TRACE(testing::Message() << figure.pszName << (bAntialias ? " antialiased" : ""));
            const POINT origin{5, 2};
            EXPECT_EQ(Fill(figure, origin, R2_COPYPEN, bAntialias),
                      Fill(figure, origin, R2_MASKPEN, bAntialias));
        }
    }
}

TEST(PatternOriginFill, ClassLibrarySetsAndReportsTheOrigin)
{
    PixelCanvas c(8, 8);
    EXPECT_EQ(c.m_dc.SetBrushOrg(4, 6), CPoint(0, 0));
    EXPECT_EQ(c.m_dc.SetBrushOrg(CPoint(1, 2)), CPoint(4, 6));
    EXPECT_EQ(c.m_dc.GetBrushOrg(), CPoint(1, 2));
    POINT raw{};
    GetBrushOrgEx(c.m_hdc, &raw);
    EXPECT_EQ(raw.x, 1);
    EXPECT_EQ(raw.y, 2);
}

}  // namespace
