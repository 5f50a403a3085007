// Tests of the drawing device's graded fills on real pixels: the direction
// and colours of each kind, the exact first and last bands, the one-unit
// overlap of rectangle bands against the abutting region bands (and their
// different rounding), and the band fill that never leaves its region.
#include <gtest/gtest.h>

#include "tests/engine/render/DeviceCanvas.h"

using namespace pixeltest;

namespace {

// Never white at any step, so every painted pixel shows.
constexpr COLORREF kColor1 = RGB(250, 10, 0);
constexpr COLORREF kColor2 = RGB(10, 250, 128);
// The square both fills cover: 128 units, so each band is 2 units deep.
const CRect kBox(16, 16, 144, 144);

struct KindCase {
    const char* id;
    int kind;
    bool paints;
    bool alongX;
    COLORREF atNear;  // at the left or top edge
    COLORREF atFar;   // at the right or bottom edge
};

const KindCase kKinds[] = {
    {"kind-1-x", 1, true, true, kColor1, kColor2},  {"kind-2-x-exchanged", 2, true, true, kColor2, kColor1},
    {"kind-3-y", 3, true, false, kColor1, kColor2}, {"kind-4-y-exchanged", 4, true, false, kColor2, kColor1},
    {"kind-0-nothing", 0, false, true, 0, 0},       {"kind-5-nothing", 5, false, true, 0, 0},
};

// Checks one filled square: the near and far colours on the gradient's
// axis, constant colour across it, and nothing outside the square.
void CheckKind(const DeviceCanvas& canvas, const KindCase& c)
{
    if (!c.paints) {
        EXPECT_TRUE(canvas.PixelsNot(kWhite).empty());
        return;
    }
    EXPECT_EQ(canvas.PixelsNot(kWhite), Block(kBox.left, kBox.top, kBox.right, kBox.bottom));
    for (int across : {kBox.left, 80, kBox.right - 1}) {
        SCOPED_TRACE(across);
        COLORREF nearPx = c.alongX ? canvas.Pixel(kBox.left, across) : canvas.Pixel(across, kBox.top);
        COLORREF farPx = c.alongX ? canvas.Pixel(kBox.right - 1, across)
                                  : canvas.Pixel(across, kBox.bottom - 1);
        EXPECT_EQ(nearPx, c.atNear) << ColorText(nearPx);
        EXPECT_EQ(farPx, c.atFar) << ColorText(farPx);
    }
}

TEST(DrawDeviceGradient, RectangleKinds)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.id);
        DeviceCanvas canvas(160, 160);
        canvas.m_device.FillRectGradient(kBox, kColor1, kColor2, c.kind);
        CheckKind(canvas, c);
    }
}

TEST(DrawDeviceGradient, RegionKinds)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.id);
        DeviceCanvas canvas(160, 160);
        CRgn rgn;
        ASSERT_TRUE(rgn.CreateRectRgnIndirect(&kBox));
        canvas.m_device.FillRgnGradient(&rgn, kColor1, kColor2, c.kind);
        CheckKind(canvas, c);
    }
}

// Along x over 128 units: step 0 fills [16, 18), step 1 only [17, 18), step 2
// [17, 20) for a rectangle; for a region step 1 is empty and step 2 begins
// at 18. Red falls from 250 to 10: step 2 is 250 - 480 / 64 = 242.5, which
// the rectangle truncates to 243 and the region rounds down to 242.
struct BandCase {
    const char* id;
    bool region;
    int x;
    COLORREF expected;
};

TEST(DrawDeviceGradient, BandsOverlapForRectanglesButNotForRegions)
{
    const BandCase cases[] = {
        {"rect-first-pixel-step-0", false, 16, kColor1},
        {"rect-second-pixel-overwritten-by-step-2", false, 17, RGB(243, 17, 4)},
        {"rect-third-pixel-step-2", false, 18, RGB(243, 17, 4)},
        {"rect-fourth-pixel-overwritten-by-step-3", false, 19, RGB(239, 21, 6)},
        {"rect-last-pixel-step-64", false, 143, kColor2},
        {"region-first-pixel-step-0", true, 16, kColor1},
        {"region-second-pixel-still-step-0", true, 17, kColor1},
        {"region-third-pixel-step-2-rounded-down", true, 18, RGB(242, 17, 4)},
        {"region-fourth-pixel-step-2", true, 19, RGB(242, 17, 4)},
        {"region-last-pixel-step-64", true, 143, kColor2},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.id);
        DeviceCanvas canvas(160, 160);
        if (c.region) {
            CRgn rgn;
            ASSERT_TRUE(rgn.CreateRectRgnIndirect(&kBox));
            canvas.m_device.FillRgnGradient(&rgn, kColor1, kColor2, 1);
        } else {
            canvas.m_device.FillRectGradient(kBox, kColor1, kColor2, 1);
        }
        COLORREF px = canvas.Pixel(c.x, 50);
        EXPECT_EQ(px, c.expected) << ColorText(px);
    }
}

// An L: the square without its lower right part.
bool InL(int x, int y)
{
    return x >= 16 && x < 144 && y >= 16 && y < 144 && (x < 48 || y < 48);
}

void MakeL(CRgn& rgn)
{
    const POINT pts[] = {{16, 16}, {144, 16}, {144, 48}, {48, 48}, {48, 144}, {16, 144}};
    ASSERT_TRUE(rgn.CreatePolygonRgn(pts, 6, ALTERNATE));
    // The polygon region is exactly the L's pixels.
    for (int y = 0; y < 160; y += 7)
        for (int x = 0; x < 160; x += 7)
            ASSERT_EQ(bool(rgn.PtInRegion(x, y)), InL(x, y)) << x << "," << y;
}

PixelSet LPixels(int left, int top, int right, int bottom)
{
    PixelSet s;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (InL(x, y))
                s.insert({x, y});
    return s;
}

TEST(DrawDeviceGradient, RegionFillPaintsOnlyInsideAnLShape)
{
    for (int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        DeviceCanvas canvas(160, 160);
        CRgn rgn;
        MakeL(rgn);
        canvas.m_device.FillRgnGradient(&rgn, kColor1, kColor2, kind);
        PixelSet drawn = canvas.PixelsNot(kWhite);
        EXPECT_EQ(drawn, LPixels(0, 0, 160, 160)) << canvas.Picture();
        // The gradient spans the bounding box, not the L's arms.
        EXPECT_EQ(canvas.Pixel(kind == 1 ? 143 : 20, kind == 1 ? 20 : 143), kColor2);
    }
}

struct RgnBandCase {
    const char* id;
    CRect band;
};

TEST(DrawDeviceGradient, BandFillStaysInsideRegionAndBand)
{
    const RgnBandCase cases[] = {
        {"band-across-both-arms", CRect(0, 30, 200, 40)},
        {"band-across-the-foot", CRect(0, 100, 200, 110)},
        {"band-in-the-missing-corner", CRect(100, 100, 140, 140)},
        {"band-outside-the-box", CRect(0, 150, 160, 160)},
        {"empty-band", CRect(20, 20, 20, 60)},
    };
    for (const RgnBandCase& c : cases) {
        SCOPED_TRACE(c.id);
        DeviceCanvas canvas(160, 160);
        CRgn rgn;
        MakeL(rgn);
        canvas.m_device.FillRgnBand(&rgn, c.band, RGB(0, 0, 255));
        PixelSet expected = LPixels(c.band.left, c.band.top, c.band.right, c.band.bottom);
        EXPECT_EQ(canvas.PixelsNot(kWhite), expected);
        for (const auto& p : expected)
            ASSERT_EQ(canvas.Pixel(p.first, p.second), RGB(0, 0, 255));
    }
}

}  // namespace
