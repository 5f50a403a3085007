// Tests of the drawing device's own rules around the calls it forwards: the
// range check of BitBlt, the transparent copy of MaskBlt, the normalised
// elliptic outline, the clip region read back as the clip box, and the
// operations that tolerate a device without a device context.
#include <gtest/gtest.h>

#include "tests/engine/render/DeviceCanvas.h"

using namespace pixeltest;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);

struct BlitCase {
    const char* id;
    int x, y, width, height;
    int xSrc, ySrc;  // chosen so that the canvas's pixels come from the source's
    BOOL expected;
};

TEST(DrawDeviceBitBlt, RefusesDestinationsOutsideTheRange)
{
    const BlitCase cases[] = {
        {"widest-accepted", -29999, 0, 59998, 16, -29999, 0, TRUE},
        {"tallest-accepted", 0, -29999, 16, 59998, 0, -29999, TRUE},
        {"x-at-lower-limit", -30000, 0, 59999, 16, -30000, 0, FALSE},
        {"x-end-at-upper-limit", 0, 0, 30000, 16, 0, 0, FALSE},
        {"x-end-one-past", -29999, 0, 59999, 16, -29999, 0, FALSE},
        {"y-at-lower-limit", 0, -30000, 16, 59999, 0, -30000, FALSE},
        {"y-end-at-upper-limit", 0, 0, 16, 30000, 0, 0, FALSE},
        {"width-wrapping-around", 0, 0, 0x7FFFFFFF, 16, 0, 0, FALSE},
        {"small", 2, 3, 4, 5, 2, 3, TRUE},
    };
    for (const BlitCase& c : cases) {
        SCOPED_TRACE(c.id);
        DeviceCanvas dest(16, 16), src(16, 16);
        src.Clear(kRed);
        EXPECT_EQ(dest.m_device.BitBlt(c.x, c.y, c.width, c.height, &src.m_device, c.xSrc, c.ySrc, SRCCOPY),
                  c.expected);
        if (c.expected)
            EXPECT_EQ(dest.Pixel(5, 5), kRed);
        else
            EXPECT_TRUE(dest.PixelsNot(kWhite).empty());
    }
}

TEST(DrawDeviceMaskBlt, TransparentCopyKeepsTheDestinationWhereTheMaskIsWhite)
{
    // Left half transparent: white mask, black image. Right half opaque:
    // black mask, red image.
    DeviceCanvas dest(16, 8), image(16, 8), mask(16, 8);
    dest.Clear(kGreen);
    image.Clear(RGB(0, 0, 0));
    image.m_dc.FillSolidRect(8, 0, 8, 8, kRed);
    mask.Clear(kWhite);
    mask.m_dc.FillSolidRect(8, 0, 8, 8, RGB(0, 0, 0));
    // No range check: a destination partly off the canvas still draws.
    EXPECT_EQ(dest.m_device.MaskBlt(-4, 0, 20, 8, &image.m_device, -4, 0, &mask.m_device, -4, 0), TRUE);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(dest.Pixel(x, y), x < 8 ? kGreen : kRed) << x << "," << y;
}

struct OutlineCase {
    const char* id;
    CRect given;
};

TEST(DrawDeviceEllipseOutline, ReversedRectanglesDrawTheNormalisedOutline)
{
    const CRect normal(10, 6, 60, 40);
    DeviceCanvas reference(72, 48);
    reference.m_device.EllipseOutline(normal);
    PixelSet expected = reference.PixelsNot(kWhite);
    ASSERT_FALSE(expected.empty());
    // An outline: the brush does not fill the middle.
    EXPECT_EQ(expected.count({35, 23}), 0u);
    // The arc starts and ends on the left edge: the outline is closed there.
    bool leftEdge = false;
    for (const auto& p : expected)
        leftEdge = leftEdge || p.first == 10;
    EXPECT_TRUE(leftEdge);

    const OutlineCase cases[] = {
        {"normal", normal},
        {"right-left-swapped", CRect(60, 6, 10, 40)},
        {"top-bottom-swapped", CRect(10, 40, 60, 6)},
        {"both-swapped", CRect(60, 40, 10, 6)},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.id);
        DeviceCanvas canvas(72, 48);
        CBrush black(RGB(0, 0, 0));
        canvas.m_device.SelectBrush(&black);
        canvas.m_device.EllipseOutline(c.given);
        PixelSet drawn = canvas.PixelsNot(kWhite);
        EXPECT_EQ(drawn, expected) << canvas.Picture();
        canvas.m_dc.SelectStockObject(WHITE_BRUSH);
    }
}

TEST(DrawDeviceClip, GetClipRgnGivesTheClipBoxAsARegion)
{
    DeviceCanvas canvas(64, 64);
    canvas.m_dc.IntersectClipRect(5, 6, 30, 40);
    canvas.m_dc.ExcludeClipRect(10, 10, 20, 20);

    CRgn fresh;  // no region yet: one is created
    canvas.m_device.GetClipRgn(&fresh);
    CRgn existing;
    ASSERT_TRUE(existing.CreateEllipticRgn(0, 0, 50, 50));  // replaced
    canvas.m_device.GetClipRgn(&existing);
    for (CRgn* rgn : {&fresh, &existing}) {
        CRect box;
        EXPECT_EQ(rgn->GetRgnBox(&box), SIMPLEREGION);
        EXPECT_EQ(box, CRect(5, 6, 30, 40));
    }
}

TEST(DrawDeviceState, InitialValuesAndLinePatternRestore)
{
    CDrawDevice device;
    EXPECT_EQ(device.GetDC(), nullptr);
    EXPECT_EQ(device.GetLinePattern(), 1);
    EXPECT_EQ(device.GetPatternScale(), 1.0);
    EXPECT_EQ(device.GetPenWidth(), 0);
    EXPECT_EQ(device.GetDrawMode(), CDrawDevice::kDrawScreen);
    EXPECT_EQ(device.SetLinePattern(5), 1);
    EXPECT_EQ(device.SetLinePattern(1), 5);
}

TEST(DrawDeviceState, PenAndRop2TolerateAMissingDC)
{
    CDrawDevice device;
    CPen pen(PS_SOLID, 3, RGB(1, 2, 3));
    EXPECT_EQ(device.SelectPen(&pen), nullptr);
    EXPECT_EQ(device.SetROP2(R2_XORPEN), 0);
    // SelectPenWidth records the width even when nothing can be selected.
    EXPECT_EQ(device.SelectPenWidth(&pen), nullptr);
    EXPECT_EQ(device.GetPenWidth(), 3);
}

TEST(DrawDeviceState, DestructionLeavesTheDCAlone)
{
    DeviceCanvas canvas(8, 8);
    {
        CDrawDevice device(&canvas.m_dc);
        device.SetROP2(R2_XORPEN);
    }
    EXPECT_NE(canvas.m_dc.GetSafeHdc(), nullptr);
    EXPECT_EQ(canvas.m_dc.GetROP2(), R2_XORPEN);
    canvas.m_dc.SetROP2(R2_COPYPEN);
    canvas.m_device.FillSolidRect(1, 1, 2, 2, kRed);
    EXPECT_EQ(canvas.Pixel(1, 1), kRed);
}

}  // namespace
