// Clipping and paths on real pixels: the clip calls and their combinations,
// SaveDC/RestoreDC bringing the clip back, origins, and paths filled,
// stroked, made the clip or turned into regions.
#include <gtest/gtest.h>

#include "tests/platform/PixelColors.h"
#include "tests/support/PixelCanvas.h"

using pixeltest::Block;
using pixeltest::kBlue;
using pixeltest::kWhite;
using pixeltest::PixelCanvas;
using pixeltest::PixelSet;

namespace {

// Fills the whole canvas with blue through the current clip.
void FillAll(PixelCanvas& c)
{
    HBRUSH b = CreateSolidBrush(kBlue);
    // Reaches far beyond the small canvases on all sides, negative coordinates included, so that
    // the clip alone decides which pixels turn blue.
    RECT rc{-100, -100, 100, 100};
    FillRect(c.m_hdc, &rc, b);
    DeleteObject(b);
}

// The first set is taken by value, so erasing leaves the caller's set alone. Pixels of the second
// set that the first lacks are ignored.
PixelSet Minus(PixelSet a, const PixelSet& b)
{
    for (const auto& p : b)
        a.erase(p);
    return a;
}

TEST(GdiClip, ClipCallsLimitDrawing)
{
    struct Row {
        const char* id;
        // A plain function pointer, so the lambdas in the table cannot capture anything; all they
        // need is the DC.
        void (*setup)(HDC);
        PixelSet want;
    } rows[] = {
        {"intersect", [](HDC h) { IntersectClipRect(h, 2, 3, 6, 7); }, Block(2, 3, 6, 7)},
        {"intersect twice",
         [](HDC h) {
             // Only the overlap is left: x from max(2, 4) = 4 to min(6, 10) = 6, y from max(3, 0)
             // = 3 to min(7, 5) = 5.
             IntersectClipRect(h, 2, 3, 6, 7);
             IntersectClipRect(h, 4, 0, 10, 5);
         },
         Block(4, 3, 6, 5)},
        {"exclude", [](HDC h) { ExcludeClipRect(h, 2, 2, 8, 8); },
         Minus(Block(0, 0, 10, 10), Block(2, 2, 8, 8))},
        {"select region",
         [](HDC h) {
             HRGN r = CreateRectRgn(1, 1, 3, 3);
             SelectClipRgn(h, r);
             DeleteObject(r);  // the DC keeps a copy
         },
         Block(1, 1, 3, 3)},
        {"select null removes",
         [](HDC h) {
             IntersectClipRect(h, 0, 0, 1, 1);
             SelectClipRgn(h, nullptr);
         },
         Block(0, 0, 10, 10)},
        {"ext or",
         [](HDC h) {
             IntersectClipRect(h, 0, 0, 2, 2);
             HRGN r = CreateRectRgn(8, 8, 10, 10);
             // RGN_OR makes the clip grow to two separate corners, which intersecting could not
             // do.
             ExtSelectClipRgn(h, r, RGN_OR);
             DeleteObject(r);
         },
         [] {
             PixelSet s = Block(0, 0, 2, 2);
             PixelSet t = Block(8, 8, 10, 10);
             s.insert(t.begin(), t.end());
             return s;
         }()},
        {"offset",
         [](HDC h) {
             IntersectClipRect(h, 0, 0, 2, 2);
             OffsetClipRgn(h, 3, 4);
         },
         Block(3, 4, 5, 6)},
        {"logical coordinates",
         [](HDC h) {
             SetViewportOrgEx(h, 5, 5, nullptr);
             IntersectClipRect(h, 0, 0, 2, 2);
             // The rectangle was turned into device coordinates when the clip was set, so moving
             // the origin back leaves it at (5, 5) to (7, 7).
             SetViewportOrgEx(h, 0, 0, nullptr);
         },
         Block(5, 5, 7, 7)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        PixelCanvas c(10, 10);
        r.setup(c.m_hdc);
        FillAll(c);
        SelectClipRgn(c.m_hdc, nullptr);
        EXPECT_EQ(c.PixelsOf(kBlue), r.want) << c.Picture();
    }
}

TEST(GdiClip, RestoreDCBringsBackTheClipRegion)
{
    PixelCanvas c(10, 10);
    IntersectClipRect(c.m_hdc, 0, 0, 5, 5);
    int saved = SaveDC(c.m_hdc);
    IntersectClipRect(c.m_hdc, 0, 0, 2, 2);
    SaveDC(c.m_hdc);
    SelectClipRgn(c.m_hdc, nullptr);
    // Two states are stacked, 5 x 5 below and 2 x 2 on top. -1 takes the newest, undoing the
    // removal of the clip.
    EXPECT_TRUE(RestoreDC(c.m_hdc, -1));
    FillAll(c);
    EXPECT_EQ(c.PixelsOf(kBlue), Block(0, 0, 2, 2));
    EXPECT_TRUE(RestoreDC(c.m_hdc, saved));
    // The order matters, as the canvas is not cleared in between: the 2 x 2 block already painted
    // lies inside the 5 x 5 one and does not disturb the comparison.
    FillAll(c);
    EXPECT_EQ(c.PixelsOf(kBlue), Block(0, 0, 5, 5));
    EXPECT_FALSE(RestoreDC(c.m_hdc, saved));  // already popped
    EXPECT_FALSE(RestoreDC(c.m_hdc, -1));
}

TEST(GdiClip, QueriesReportTheClip)
{
    PixelCanvas c(10, 10);
    RECT box;
    EXPECT_EQ(GetClipBox(c.m_hdc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 10);
    // GetClipRgn copies into a region that must already exist. It returns 0 while no clip is set,
    // although the clip box already reports the whole surface.
    HRGN r = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetClipRgn(c.m_hdc, r), 0);
    IntersectClipRect(c.m_hdc, 2, 2, 4, 4);
    // Cuts (2, 2) out of a 2 x 2 block and leaves an L of three pixels. That is no longer a
    // rectangle, hence COMPLEXREGION, while its box remains {2, 2, 4, 4}.
    ExcludeClipRect(c.m_hdc, 2, 2, 3, 3);
    EXPECT_EQ(GetClipBox(c.m_hdc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 4);
    EXPECT_EQ(GetClipRgn(c.m_hdc, r), 1);
    EXPECT_TRUE(PtInRegion(r, 3, 3));
    EXPECT_FALSE(PtInRegion(r, 2, 2));
    EXPECT_TRUE(PtVisible(c.m_hdc, 3, 2));
    EXPECT_FALSE(PtVisible(c.m_hdc, 2, 2));
    RECT in{0, 0, 3, 3}, out{5, 5, 9, 9};
    // This rectangle meets the clip's box only at the pixel cut out, (2, 2), so testing against
    // the box alone would give the wrong answer. The edge rectangle below does reach (3, 2).
    EXPECT_FALSE(RectVisible(c.m_hdc, &in));
    EXPECT_FALSE(RectVisible(c.m_hdc, &out));
    RECT edge{3, 0, 4, 3};
    EXPECT_TRUE(RectVisible(c.m_hdc, &edge));
    EXPECT_EQ(GetPixel(c.m_hdc, 2, 2), CLR_INVALID);  // outside the clip
    DeleteObject(r);
}

TEST(GdiPath, RectanglePathFillsItsWholeBox)
{
    PixelCanvas c(12, 12);
    HBRUSH b = CreateSolidBrush(kBlue);
    HGDIOBJ old = SelectObject(c.m_hdc, b);
    BeginPath(c.m_hdc);
    Rectangle(c.m_hdc, 2, 3, 8, 9);
    EXPECT_EQ(GetPixel(c.m_hdc, 2, 3), kWhite);  // recording draws nothing
    EndPath(c.m_hdc);
    EXPECT_TRUE(FillPath(c.m_hdc));
    // FillPath uses the brush and no pen, so all 36 pixels are blue, with no outline in another
    // colour.
    EXPECT_EQ(c.PixelsOf(kBlue), Block(2, 3, 8, 9));
    EXPECT_FALSE(FillPath(c.m_hdc));  // the path is used up
    SelectObject(c.m_hdc, old);
    DeleteObject(b);
}

TEST(GdiPath, LinesMakeFiguresThatCloseAndStroke)
{
    PixelCanvas c(12, 12);
    HPEN pen = CreatePen(PS_SOLID, 1, kBlue);
    HGDIOBJ old = SelectObject(c.m_hdc, pen);
    BeginPath(c.m_hdc);
    MoveToEx(c.m_hdc, 1, 1, nullptr);
    LineTo(c.m_hdc, 8, 1);
    LineTo(c.m_hdc, 8, 8);
    EXPECT_TRUE(CloseFigure(c.m_hdc));
    EndPath(c.m_hdc);
    EXPECT_TRUE(StrokePath(c.m_hdc));
    PixelSet blue = c.PixelsOf(kBlue);
    // (4, 4) lies on the diagonal that CloseFigure adds from (8, 8) back to (1, 1); neither of the
    // drawn lines passes through it.
    EXPECT_TRUE(blue.count({1, 1}) && blue.count({8, 1}) && blue.count({8, 8}) && blue.count({4, 4}));
    EXPECT_FALSE(blue.count({1, 8}));
    SelectObject(c.m_hdc, old);
    DeleteObject(pen);
}

TEST(GdiPath, SelectClipPathAndPathToRegion)
{
    PixelCanvas c(12, 12);
    BeginPath(c.m_hdc);
    POINT tri[] = {{0, 0}, {10, 0}, {0, 10}};
    Polygon(c.m_hdc, tri, 3);
    EndPath(c.m_hdc);
    // The region belongs to the caller, who deletes it. The conversion uses up the path, which is
    // why a second call gives null.
    HRGN r = PathToRegion(c.m_hdc);
    ASSERT_NE(r, nullptr);
    // The slanted side runs where x + y = 10: (1, 1) adds up to 2 and is inside, (8, 8) to 16 and
    // is outside.
    EXPECT_TRUE(PtInRegion(r, 1, 1));
    EXPECT_FALSE(PtInRegion(r, 8, 8));
    DeleteObject(r);
    EXPECT_EQ(PathToRegion(c.m_hdc), nullptr);

    BeginPath(c.m_hdc);
    Rectangle(c.m_hdc, 3, 3, 6, 6);
    EndPath(c.m_hdc);
    EXPECT_TRUE(SelectClipPath(c.m_hdc, RGN_COPY));
    FillAll(c);
    EXPECT_EQ(c.PixelsOf(kBlue), Block(3, 3, 6, 6));

    BeginPath(c.m_hdc);
    Rectangle(c.m_hdc, 3, 3, 6, 6);
    EXPECT_TRUE(AbortPath(c.m_hdc));
    // Aborting has thrown away the open path, so there is nothing left to end or to stroke.
    EXPECT_FALSE(EndPath(c.m_hdc));
    EXPECT_FALSE(StrokePath(c.m_hdc));
}

}  // namespace
