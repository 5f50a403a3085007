// Tests of the line ends: the style table and its two small functions, the
// placed geometry of a sample of styles at each size class, rotation and
// drawing scale (through the bounds), the marks drawn on pixels, the pen
// they draw with, and the hit tests.
#include "engine/render/LineEnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/cells/EngineMath.h"
#include "engine/render/LineEndTable.h"
#include "engine/render/ViewContext.h"
#include "tests/engine/render/ContextDoubles.h"
#include "tests/engine/render/DeviceCanvas.h"

namespace {

using ctxtest::CMarkShape;
using ctxtest::CScaledContext;

// Checks the lookups by style number and size class, including numbers outside both ranges. A
// style that is not in the table must give length 0 and flag 1, the same answer as style 0, so a
// caller gets a usable pair for any number.
TEST(LineEndTable, LengthAndFlag)
{
    struct Row {
        const char* id;
        int nStyle;
        int nSizeClass;
        double dLength;
        int nFlag;
    };
    // The size class scales a style's length, with class 2 as the unscaled size. Style 2 is 20
    // long there; class 9 gives 40, the same as class 4, and class -3 gives 10, the same as class
    // 0, so classes are clamped at both ends. Style 10 is 3 long, and class 3 multiplies by 1.5 to
    // give 4.5.
    const Row rows[] = {
        {"arrow", 2, 2, 20.0, 1},      {"openArrow", 1, 2, 20.0, 0},   {"bigger", 24, 4, 44.0, 1},
        {"smaller", 57, 0, 30.0, 1},   {"oneAndHalf", 10, 3, 4.5, 1},  {"threeQuarters", 3, 1, 30.0, 0},
        {"none", 0, 2, 0.0, 1},        {"pastTable", 61, 2, 0.0, 1},   {"negative", -1, 2, 0.0, 1},
        {"classAbove", 2, 9, 40.0, 1}, {"classBelow", 2, -3, 10.0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_DOUBLE_EQ(LineEndLength(row.nStyle, row.nSizeClass), row.dLength);
        EXPECT_EQ(LineEndFlag(row.nStyle), row.nFlag);
    }
}

// Walks the whole table and checks the rules the drawing data must keep. A style added to the
// table has to satisfy them too, and one with flag 0 also has to be entered in the set below.
TEST(LineEndTable, OnlyTheOpenMarksRunToTheTip)
{
    const std::set<int> open = {1, 3, 7, 16, 28, 43, 44};
    for (int nStyle = 0; nStyle < kLineEndStyleCount; nStyle++) {
        SCOPED_TRACE(nStyle);
        EXPECT_EQ(LineEndFlag(nStyle), open.count(nStyle) ? 0 : 1);
        const LineEndStyle* pStyle = GetLineEndStyle(nStyle);
        // Stops the test before the pointer is used if a number below the count has no entry.
        ASSERT_NE(pStyle, nullptr);
        EXPECT_LE(pStyle->nPoints, kLineEndMaxPoints);
        EXPECT_EQ(pStyle->nKind == LINEEND_NONE, nStyle == 0);
        if (nStyle != 0) {
            EXPECT_GE(pStyle->nPoints, 1);
        }
        if (pStyle->nKind == LINEEND_FILLED_CIRCLE || pStyle->nKind == LINEEND_CIRCLE) {
            EXPECT_GT(pStyle->points[0][0], 0);  // the radius
        }
        // Entries past nPoints must stay zero, so a point count that is too small for its
        // coordinates shows up here as a leftover value.
        for (int i = pStyle->nPoints; i < kLineEndMaxPoints; i++) {
            EXPECT_EQ(pStyle->points[i][0], 0);
            EXPECT_EQ(pStyle->points[i][1], 0);
        }
    }
    EXPECT_EQ(GetLineEndStyle(kLineEndStyleCount), nullptr);
}

// An owner shape in a context at one pixel per page unit, with the drawing
// scale and the zoom chosen by the test.
struct Owner : CScaledContext {
    // The base with its context is built before shape and destroyed after it, so the context is
    // there for as long as the shape refers to it.
    explicit Owner(double dScale = 1.0, double dZoom = 1.0)
        : CScaledContext(dScale, dZoom, 1.0, 1.0)
    {
        shape.SetViewContext(&m_Context);
    }
    CMarkShape shape;
};

// Compares the box around each placed mark with hand-computed corners. The style's points are
// scaled by size class and drawing scale, turned by the angle and moved to the tip at (100, 100).
TEST(LineEndGeometry, BoundsOfASampleOfStyles)
{
    struct Row {
        const char* id;
        int nStyle;
        int nSizeClass;
        double dAngle;
        double dScale;
        CDPoint min, max;
    };
    const double kHalfPi = kEnginePi / 2;
    // Style 2 reaches from its tip to (20, 20) and (20, -20), which gives x 100 to 120 and y 80 to
    // 120. Drawing scale 2 doubles both offsets, like class 4 does. A quarter turn takes the two
    // points to (-20, 20) and (20, 20), hence x 80 to 120 and y 100 to 120.
    const Row rows[] = {
        {"arrow", 2, 2, 0.0, 1.0, CDPoint(100, 80), CDPoint(120, 120)},
        {"arrowClass0", 2, 0, 0.0, 1.0, CDPoint(100, 90), CDPoint(110, 110)},
        {"arrowClass1", 2, 1, 0.0, 1.0, CDPoint(100, 85), CDPoint(115, 115)},
        {"arrowClass3", 2, 3, 0.0, 1.0, CDPoint(100, 70), CDPoint(130, 130)},
        {"arrowClass4", 2, 4, 0.0, 1.0, CDPoint(100, 60), CDPoint(140, 140)},
        {"arrowScale2", 2, 2, 0.0, 2.0, CDPoint(100, 60), CDPoint(140, 140)},
        {"arrowClassBeyond", 2, 7, 0.0, 1.0, CDPoint(100, 60), CDPoint(140, 140)},
        {"arrowTurned", 2, 2, kHalfPi, 1.0, CDPoint(80, 100), CDPoint(120, 120)},
        {"arrowBackwards", 2, 2, kEnginePi, 1.0, CDPoint(80, 80), CDPoint(100, 120)},
        {"bar", 10, 2, 0.0, 1.0, CDPoint(100, 84), CDPoint(103, 116)},
        {"box", 14, 2, 0.0, 1.0, CDPoint(85, 85), CDPoint(115, 115)},
        {"dot", 12, 2, 0.0, 1.0, CDPoint(85, 85), CDPoint(115, 115)},
        {"dotClass4", 12, 4, 0.0, 1.0, CDPoint(70, 70), CDPoint(130, 130)},
        {"ringOnStem", 47, 2, 0.0, 1.0, CDPoint(100, 85), CDPoint(160, 115)},
        {"ringOnStemTurned", 47, 2, kHalfPi, 1.0, CDPoint(85, 100), CDPoint(115, 160)},
        {"ringWithTicks", 49, 2, 0.0, 1.0, CDPoint(100, 85), CDPoint(165, 115)},
        {"none", 0, 2, 0.0, 1.0, CDPoint(100, 100), CDPoint(100, 100)},
        {"pastTable", 61, 2, 0.0, 1.0, CDPoint(100, 100), CDPoint(100, 100)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Owner owner(row.dScale);
        CLineEnd end(&owner.shape);
        // The defaults are read before the setters run. Other tests here never set a size class,
        // so their expected coordinates depend on the default being 2.
        EXPECT_EQ(end.GetStyle(), 0);
        EXPECT_EQ(end.GetSizeClass(), 2);
        end.SetStyle(row.nStyle);
        end.SetSizeClass(row.nSizeClass);
        end.SetTip(CDPoint(100, 100), row.dAngle);
        // The box starts as the bare tip, because UnionBounds only extends what it is given.
        // Styles that draw nothing must therefore leave it at (100, 100).
        CDPoint min(100, 100), max(100, 100);
        end.UnionBounds(min, max);
        // Turned figures carry the error of the engine's ten-decimal pi.
        EXPECT_NEAR(min.x, row.min.x, 1e-7);
        EXPECT_NEAR(min.y, row.min.y, 1e-7);
        EXPECT_NEAR(max.x, row.max.x, 1e-7);
        EXPECT_NEAR(max.y, row.max.y, 1e-7);
    }
}

// A caller may collect several shapes in one box, so a mark inside it must not shrink it. The
// arrow covers 100 to 120 by 80 to 120, well within 0 to 500, and both corners must come back
// exactly unchanged.
TEST(LineEndGeometry, BoundsOnlyWiden)
{
    Owner owner;
    CLineEnd end(&owner.shape);
    end.SetStyle(2);
    end.SetTip(CDPoint(100, 100), 0.0);
    CDPoint min(0, 0), max(500, 500);
    end.UnionBounds(min, max);
    EXPECT_EQ(min, CDPoint(0, 0));
    EXPECT_EQ(max, CDPoint(500, 500));
}

constexpr COLORREF kRed = RGB(200, 0, 0);

// One mark with sample pixels: those in lit must have exactly the mark's colour, and those in
// blank must still be the white background. Either list may be empty.
struct DrawRow {
    const char* id;
    int nStyle;
    CDPoint tip;
    std::vector<CPoint> lit;
    std::vector<CPoint> blank;
};

TEST(LineEndDrawing, MarksOnPixels)
{
    // Pixel (35, 40) tells the three arrows apart: it lies inside the triangle, so the filled
    // arrow colours it while the open and outlined ones leave it white. For the dot, (50, 40) is
    // 10 from the centre and lit, while (58, 40) is 18 away, beyond the radius of 15.
    const DrawRow rows[] = {
        // Filled triangle (20,40) (40,60) (40,20).
        {"filledArrow",
         2,
         CDPoint(20, 40),
         {{35, 40}, {25, 40}, {38, 25}, {38, 55}},
         {{15, 40}, {35, 20}, {45, 40}}},
        // Two strokes from the tip; nothing between them.
        {"openArrow", 1, CDPoint(20, 40), {{20, 40}, {30, 50}, {30, 30}, {39, 59}}, {{35, 40}, {40, 40}}},
        // Closed outline: the strokes and the back edge, an empty inside.
        {"outlineArrow", 19, CDPoint(20, 40), {{30, 50}, {30, 30}, {40, 40}, {40, 25}}, {{35, 40}}},
        // Filled circle of radius 15 around the tip.
        {"dot", 12, CDPoint(40, 40), {{40, 40}, {50, 40}, {40, 30}}, {{58, 40}, {40, 22}}},
        // Circle outline: an empty centre.
        {"ring", 13, CDPoint(40, 40), {}, {{40, 40}, {50, 40}, {58, 40}}},
    };
    for (const DrawRow& row : rows) {
        SCOPED_TRACE(row.id);
        Owner owner;
        pixeltest::DeviceCanvas canvas(80, 80);
        CLineEnd end(&owner.shape);
        end.SetStyle(row.nStyle);
        end.SetColour(kRed);
        end.SetTip(row.tip, 0.0);
        EXPECT_EQ(end.Draw(&canvas.m_device), 1);
        const std::string picture = canvas.Picture();
        for (const CPoint& pt : row.lit)
            EXPECT_EQ(canvas.Pixel(pt.x, pt.y), kRed) << pt.x << "," << pt.y << "\n" << picture;
        for (const CPoint& pt : row.blank)
            EXPECT_EQ(canvas.Pixel(pt.x, pt.y), pixeltest::kWhite) << pt.x << "," << pt.y << "\n" << picture;
        // Nothing lies outside the mark's box (one pixel of pen allowed).
        CDPoint min = row.tip, max = row.tip;
        // The bounds are taken from the same object that drew, so this also checks that drawing
        // and UnionBounds agree on where the mark lies.
        end.UnionBounds(min, max);
        for (const auto& [x, y] : canvas.PixelsNot(pixeltest::kWhite)) {
            EXPECT_TRUE(x >= min.x - 1 && x <= max.x + 1) << x << "," << y;
            EXPECT_TRUE(y >= min.y - 1 && y <= max.y + 1) << x << "," << y;
        }
    }
}

// Measures distances instead of naming single pixels, since the exact pixels of a circle depend on
// how it is rasterised.
TEST(LineEndDrawing, RingIsDrawnAroundTheCentre)
{
    Owner owner;
    pixeltest::DeviceCanvas canvas(80, 80);
    CLineEnd end(&owner.shape);
    end.SetStyle(13);
    end.SetColour(kRed);
    end.SetTip(CDPoint(40, 40), 0.0);
    end.Draw(&canvas.m_device);
    // Every lit pixel lies on the circle of radius 15 (within the pixel grid).
    const pixeltest::PixelSet lit = canvas.PixelsNot(pixeltest::kWhite);
    // Without a minimum count the loop below would pass on an empty canvas. A circle of radius 15
    // is about 94 units round, so 60 leaves room for rasterising.
    EXPECT_GT(lit.size(), 60u) << canvas.Picture();
    for (const auto& [x, y] : lit) {
        // Half a pixel is added to measure from the pixel's centre: (55, 40) is hypot(15.5, 0.5),
        // about 15.5 from the middle, and passes.
        const double d = std::hypot(x + 0.5 - 40, y + 0.5 - 40);
        EXPECT_NEAR(d, 15.0, 1.5) << x << "," << y;
    }
}

// Sets a pattern on the device before the mark is drawn. The mark must ignore it, yet the device
// must have it again afterwards for whatever is drawn next.
TEST(LineEndDrawing, DashedLinePatternIsSolidForTheMarkAndRestored)
{
    Owner owner;
    pixeltest::DeviceCanvas canvas(80, 80);
    canvas.m_device.SetLinePattern(5);
    canvas.m_device.SetPatternScale(1.0);
    CLineEnd end(&owner.shape);
    end.SetStyle(19);
    end.SetColour(kRed);
    end.SetTip(CDPoint(20, 40), 0.0);
    end.Draw(&canvas.m_device);
    EXPECT_EQ(canvas.m_device.GetLinePattern(), 5);
    // The back edge of the outline runs from (40, 60) up to (40, 20) without
    // gaps.
    for (int y = 21; y < 60; y++)
        EXPECT_EQ(canvas.Pixel(40, y), kRed) << y << "\n" << canvas.Picture();
}

// Draw returns 1 even when there is nothing to draw. The pattern, pen and brush are noted or set
// beforehand, so that a change left behind by any of the three styles is seen.
TEST(LineEndDrawing, StyleNoneTouchesNothing)
{
    Owner owner;
    pixeltest::DeviceCanvas canvas(20, 20);
    canvas.m_device.SetLinePattern(7);
    const HGDIOBJ hPen = canvas.m_dc.GetCurrentPen()->GetSafeHandle();
    const HGDIOBJ hBrush = canvas.m_dc.GetCurrentBrush()->GetSafeHandle();
    for (int nStyle : {0, 61, -4}) {
        SCOPED_TRACE(nStyle);
        CLineEnd end(&owner.shape);
        end.SetStyle(nStyle);
        end.SetTip(CDPoint(10, 10), 0.0);
        EXPECT_EQ(end.Draw(&canvas.m_device), 1);
        EXPECT_EQ(canvas.m_device.GetLinePattern(), 7);
        EXPECT_EQ(canvas.m_dc.GetCurrentPen()->GetSafeHandle(), hPen);
        EXPECT_EQ(canvas.m_dc.GetCurrentBrush()->GetSafeHandle(), hBrush);
        EXPECT_TRUE(canvas.PixelsNot(pixeltest::kWhite).empty());
    }
    // A mark that is drawn puts the previous pen and brush back too.
    CLineEnd end(&owner.shape);
    // This arrow runs partly off the 20 x 20 canvas, which does no harm: only the restored handles
    // and some coloured pixel matter here.
    end.SetStyle(2);
    end.SetTip(CDPoint(2, 10), 0.0);
    end.Draw(&canvas.m_device);
    EXPECT_EQ(canvas.m_dc.GetCurrentPen()->GetSafeHandle(), hPen);
    EXPECT_EQ(canvas.m_dc.GetCurrentBrush()->GetSafeHandle(), hBrush);
    EXPECT_FALSE(canvas.PixelsNot(pixeltest::kWhite).empty());
}

// Records the width and style of every pen selected through it.
class CPenRecorder : public CDrawDevice {
public:
    // Copies the pen's description before passing the pen on, so the record stays valid after the
    // pen is destroyed. A null pen, or one whose description can't be read, is passed on without
    // being recorded.
    CPen* SelectPen(CPen* pPen) override
    {
        LOGPEN lp = {};
        if (pPen != nullptr && pPen->GetLogPen(&lp))
            m_Pens.push_back(lp);
        return CDrawDevice::SelectPen(pPen);
    }
    std::vector<LOGPEN> m_Pens;
};

// Checks the width of the first pen selected for an outlined mark. The pen that was in use before
// is selected again after drawing and may be recorded too, so later entries are not looked at.
TEST(LineEndDrawing, PenWidthFollowsWeightScaleAndDevice)
{
    struct Row {
        const char* id;
        unsigned nWeight;
        int nDrawMode;
        double dResolution;
        double dZoom;
        double dScale;
        int nWant;
    };
    // Weight is multiplied by zoom, resolution and drawing scale, then rounded: 3 * 1.5 = 4.5
    // gives 5, and 3 * 0.4 * 2 = 2.4 gives 2. Weight 0 stays 0 on the screen and in a picture,
    // which GDI draws one pixel wide; on a printer it counts as 1, so 1.5 gives 2.
    const Row rows[] = {
        {"thinnestOnScreen", 0, CDrawDevice::kDrawScreen, 1.0, 1.5, 1.0, 0},
        {"thinnestOnPrinter", 0, CDrawDevice::kDrawPrinter, 1.0, 1.5, 1.0, 2},
        {"thinnestOnPrinterExact", 0, CDrawDevice::kDrawPrinter, 6.0, 1.0, 1.0, 6},
        {"weightRoundsUp", 3, CDrawDevice::kDrawScreen, 1.0, 1.5, 1.0, 5},
        {"weightOnPrinter", 2, CDrawDevice::kDrawPrinter, 1.0, 1.5, 1.0, 3},
        {"weightScaled", 3, CDrawDevice::kDrawScreen, 0.4, 1.0, 2.0, 2},
        {"pictureExport", 0, CDrawDevice::kDrawPicture, 1.0, 3.0, 1.0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The context is built directly because Owner fixes the resolution at 1, and this test
        // varies it.
        CScaledContext scaled(row.dScale, row.dZoom, row.dResolution, row.dResolution);
        CMarkShape shape;
        shape.SetViewContext(&scaled.m_Context);
        pixeltest::DeviceCanvas canvas(20, 20);
        CPenRecorder device;
        device.SetDC(&canvas.m_dc);
        device.SetDrawMode(row.nDrawMode);
        CLineEnd end(&shape);
        end.SetStyle(19);
        end.SetWeight(row.nWeight);
        end.SetColour(kRed);
        end.Draw(&device);
        // Guards the index below: with no pen recorded, m_Pens[0] would be out of range.
        ASSERT_GE(device.m_Pens.size(), 1u);
        EXPECT_EQ(device.m_Pens[0].lopnStyle, static_cast<UINT>(PS_SOLID));
        EXPECT_EQ(device.m_Pens[0].lopnWidth.x, row.nWant);
        EXPECT_EQ(device.m_Pens[0].lopnColor, kRed);
    }
}

// Filled marks are hit anywhere inside, outlines only near a segment, and circles, filled or not,
// over their whole disc.
TEST(LineEndHitTest, EachKind)
{
    struct Row {
        const char* id;
        int nStyle;
        unsigned nWeight;
        double dScale;
        CDPoint tip;
        CDPoint point;
        BOOL bWant;
    };
    // Zoom 10 at drawing scale 1: the outlines' segment tolerance is 1.
    const Row rows[] = {
        {"filledInside", 2, 0, 1.0, CDPoint(100, 100), CDPoint(115, 100), TRUE},
        {"filledBehindTip", 2, 0, 1.0, CDPoint(100, 100), CDPoint(95, 100), FALSE},
        {"filledBesideEdge", 2, 0, 1.0, CDPoint(100, 100), CDPoint(110, 88), FALSE},
        {"filledScaledInside", 2, 0, 2.0, CDPoint(200, 200), CDPoint(230, 200), TRUE},
        {"filledScaledOutside", 2, 0, 2.0, CDPoint(200, 200), CDPoint(230, 160), FALSE},
        {"outlineOnBackEdge", 19, 0, 1.0, CDPoint(100, 100), CDPoint(120, 100), TRUE},
        {"outlineOnSide", 19, 0, 1.0, CDPoint(100, 100), CDPoint(110.5, 110), TRUE},
        {"outlineInside", 19, 0, 1.0, CDPoint(100, 100), CDPoint(115, 100), FALSE},
        {"spokeOn", 1, 0, 1.0, CDPoint(100, 100), CDPoint(110, 110), TRUE},
        {"spokesHaveNoBackEdge", 1, 0, 1.0, CDPoint(100, 100), CDPoint(120, 100), FALSE},
        {"dotInside", 12, 0, 1.0, CDPoint(100, 100), CDPoint(110, 100), TRUE},
        {"dotEdge", 12, 0, 1.0, CDPoint(100, 100), CDPoint(115, 100), TRUE},
        {"dotOutside", 12, 0, 1.0, CDPoint(100, 100), CDPoint(116, 100), FALSE},
        {"ringOn", 13, 0, 1.0, CDPoint(100, 100), CDPoint(115.2, 100), TRUE},
        {"ringJustOff", 13, 0, 1.0, CDPoint(100, 100), CDPoint(115.5, 100), FALSE},
        {"ringHeavyLine", 13, 4, 1.0, CDPoint(100, 100), CDPoint(117, 100), TRUE},
        {"ringCentreCountsAsInside", 13, 0, 1.0, CDPoint(100, 100), CDPoint(100, 100), TRUE},
        {"ringStemOutline", 47, 0, 1.0, CDPoint(100, 100), CDPoint(110, 100), TRUE},
        {"ringStemInsideCircle", 47, 0, 1.0, CDPoint(100, 100), CDPoint(145, 100), TRUE},
        {"ringStemAway", 47, 0, 1.0, CDPoint(100, 100), CDPoint(110, 50), FALSE},
        {"none", 0, 0, 1.0, CDPoint(100, 100), CDPoint(100, 100), FALSE},
        {"pastTable", 99, 0, 1.0, CDPoint(100, 100), CDPoint(100, 100), FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The zoom is raised together with the drawing scale, giving 20 at scale 2, so the ratio
        // between them is 10 in every row.
        Owner owner(row.dScale, 10.0 * row.dScale);
        CLineEnd end(&owner.shape);
        end.SetStyle(row.nStyle);
        end.SetWeight(row.nWeight);
        end.SetTip(row.tip, 0.0);
        EXPECT_EQ(end.HitTest(row.point), row.bWant);
    }
}

// Uses the style, tip and point of the filledInside row above, which hits when there is an owner
// shape. Without one, HitTest must answer FALSE and Draw must still return 1, leaving the canvas
// white.
TEST(LineEndHitTest, WithoutOwnerNothingHits)
{
    CLineEnd end;
    end.SetStyle(2);
    end.SetTip(CDPoint(100, 100), 0.0);
    EXPECT_FALSE(end.HitTest(CDPoint(115, 100)));
    pixeltest::DeviceCanvas canvas(10, 10);
    EXPECT_EQ(end.Draw(&canvas.m_device), 1);
    EXPECT_TRUE(canvas.PixelsNot(pixeltest::kWhite).empty());
}

}  // namespace
