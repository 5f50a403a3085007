// Tests of CViewContext: the screen resolution and scale factors, the
// conversions between page and device coordinates (round trips at several
// zooms, scales and offsets, rounding and clamping), anisotropic lengths,
// clipping to the device square, the saved mapping and the object group.
#include "engine/render/ViewContext.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/cells/EngineMath.h"
#include "engine/render/RenderContext.h"
#include "tests/engine/render/ContextDoubles.h"
#include "tests/engine/render/DeviceCanvas.h"

namespace {

using ctxtest::CMapDrawing;
using ctxtest::CScaledContext;

// Dots per inch become pixels per millimetre, are rounded to a whole number and then divided by
// ten. For 96: 96 / 25.4 = 3.78, rounded to 4, gives 0.4; for 300: 11.81, rounded to 12, gives
// 1.2. The rounding makes 96 and 100 dots give the same factor.
TEST(ViewContextResolution, PixelsPerMillimetreRoundedThenTenths)
{
    struct Row {
        const char* id;
        int nDpi;
        double dWant;
    };
    const Row rows[] = {
        {"96", 96, 0.4},   {"120", 120, 0.5}, {"72", 72, 0.3}, {"100", 100, 0.4},
        {"144", 144, 0.6}, {"300", 300, 1.2}, {"0", 0, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_DOUBLE_EQ(CViewContext::ResolutionFromDpi(row.nDpi), row.dWant);
    }
}

TEST(ViewContextResolution, NewContextReadsTheScreen)
{
    CViewContext context;
    // The headless screen has 96 dots per inch.
    EXPECT_EQ(context.GetScreenDpiX(), 96);
    EXPECT_EQ(context.GetScreenDpiY(), 96);
    EXPECT_DOUBLE_EQ(context.GetPixelsPerUnitX(), 0.4);
    EXPECT_DOUBLE_EQ(context.GetPixelsPerUnitY(), 0.4);
    EXPECT_DOUBLE_EQ(context.GetZoom(), 1.0);
    EXPECT_DOUBLE_EQ(context.GetPixelsPerScaledUnitX(), 0.4);
    // One pixel is 1 / 0.4 = 2.5 page units at zoom 1 and scale 1.
    EXPECT_DOUBLE_EQ(context.DeviceToPageX(1.0), 2.5);
    EXPECT_DOUBLE_EQ(context.GetScaleOverZoom(), 1.0);
    EXPECT_EQ(context.GetDC(), nullptr);
    // A new context already has a device even though no device context has been set.
    ASSERT_NE(context.GetDevice(), nullptr);
}

TEST(ViewContextResolution, InitResolutionResetsTheViewState)
{
    CViewContext context;
    // Every value reset below is first moved off its default, so a field that InitResolution
    // skipped would show.
    context.SetZoom(3.0);
    context.SetResolutionX(2.0);
    context.SetTool(5);
    context.SetInteractionMode(6);
    *context.GetMarqueeRect() = CDRect(1, 2, 3, 4);
    context.SetInvalidRect(CDRect(5, 6, 7, 8));
    *context.GetScrollOffset() = CDPoint(9, 10);
    context.SetExportMode(1);
    // This brings the scaled factor to 2.0 * 3.0 = 6, so the 0.4 expected later proves that
    // InitResolution recomputes it without a further UpdateScale.
    context.UpdateScale();

    context.InitResolution();
    EXPECT_DOUBLE_EQ(context.GetZoom(), 1.0);
    EXPECT_DOUBLE_EQ(context.GetPixelsPerUnitX(), 0.4);
    EXPECT_DOUBLE_EQ(context.GetPixelsPerScaledUnitX(), 0.4);
    // The mode read here is the value that SetTool stored as 5 above.
    EXPECT_EQ(context.GetMode(), 0);
    EXPECT_EQ(context.GetInteractionMode(), 0);
    EXPECT_TRUE(context.GetMarqueeRect()->IsNull());
    EXPECT_TRUE(context.GetInvalidRect().IsNull());
    EXPECT_EQ(*context.GetScrollOffset(), CDPoint(0, 0));
    EXPECT_EQ(context.IsExportMode(), 0);
}

// The scaled factor is resolution * zoom / drawing scale, the device scale leaves out the drawing
// scale, and scale over zoom leaves out the resolution. For "scale10zoom4" this gives 0.4 * 4 / 10
// = 0.16, then 0.4 * 4 = 1.6, then 10 / 4 = 2.5.
TEST(ViewContextScale, FactorsFollowZoomScaleAndResolution)
{
    struct Row {
        const char* id;
        double dScale;
        double dZoom;
        double dResX;
        double dResY;
        double kx, ky, dDeviceScaleX, dScaleOverZoom;
    };
    const Row rows[] = {
        {"zoom2", 1.0, 2.0, 0.4, 0.4, 0.8, 0.8, 0.8, 0.5},
        {"scale100", 100.0, 1.0, 0.4, 0.4, 0.004, 0.004, 0.4, 100.0},
        {"zoomHalf", 1.0, 0.5, 0.4, 0.4, 0.2, 0.2, 0.2, 2.0},
        {"scale10zoom4", 10.0, 4.0, 0.4, 0.4, 0.16, 0.16, 1.6, 2.5},
        {"printer", 1.0, 1.0, 6.0, 6.0, 6.0, 6.0, 6.0, 1.0},
        {"anisotropic", 2.0, 1.0, 1.0, 3.0, 0.5, 1.5, 1.0, 2.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CScaledContext scaled(row.dScale, row.dZoom, row.dResX, row.dResY);
        CViewContext& context = scaled.m_Context;
        EXPECT_DOUBLE_EQ(context.GetPixelsPerScaledUnitX(), row.kx);
        EXPECT_DOUBLE_EQ(context.GetPixelsPerScaledUnitY(), row.ky);
        EXPECT_DOUBLE_EQ(context.PageToDeviceX(1.0), row.kx);
        // The page size of one pixel must be the reciprocal of the pixel size of one page unit, on
        // each axis by itself; the "anisotropic" row would reveal swapped axes.
        EXPECT_DOUBLE_EQ(context.DeviceToPageX(1.0) * row.kx, 1.0);
        EXPECT_DOUBLE_EQ(context.DeviceToPageY(1.0) * row.ky, 1.0);
        EXPECT_DOUBLE_EQ(context.GetDeviceScaleX(), row.dDeviceScaleX);
        EXPECT_DOUBLE_EQ(context.GetDeviceScaleCopy(), row.dDeviceScaleX);
        EXPECT_DOUBLE_EQ(context.GetScaleOverZoom(), row.dScaleOverZoom);
        // Page units to pixels ignore zoom and scale.
        EXPECT_DOUBLE_EQ(context.UnitsToScreenX(10.0), 10.0 * row.dResX);
        EXPECT_DOUBLE_EQ(context.UnitsToScreenY(10.0), 10.0 * row.dResY);
    }
}

// A context at resolution 1 (one pixel per page unit at zoom 1).
void SetUnitResolution(CViewContext& context)
{
    context.SetResolutionX(1.0);
    context.SetResolutionY(1.0);
    // The update comes last so that the factors are computed from both new resolutions.
    context.UpdateScale();
}

TEST(ViewContextMapping, DrawingScaleOriginAndScrollOffset)
{
    CMapDrawing drawing;
    drawing.m_dScale = 100.0;
    CViewContext context;
    context.SetDocument(&drawing);
    context.UpdateScale();
    // 1000 units * 0.4 / 100 = 4 pixels.
    EXPECT_EQ(context.PageToDevicePoint(CDPoint(1000.0, 0.0)), CPoint(4, 0));

    CViewContext shifted;
    *shifted.GetOrigin() = CDPoint(10, 20);
    *shifted.GetScrollOffset() = CDPoint(-5, 0);
    // Origin and scroll offset are both added in device pixels, after scaling: x is 0 + 10 - 5 = 5
    // and y is 0 + 20 + 0 = 20.
    EXPECT_EQ(shifted.PageToDevicePoint(CDPoint(0.0, 0.0)), CPoint(5, 20));
}

// Conversion to integer points must give a defined result for any double. Values beyond the int
// range stop at its limits, NaN becomes 0, and a value a hair below a half, such as 2.4999999,
// already counts as the half and rounds to 3.
TEST(ViewContextMapping, DevicePointsRoundHalvesAwayFromZeroAndClamp)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* id;
        CDPoint page;
        CPoint want;
    };
    const Row rows[] = {
        {"halfUp", CDPoint(2.5, -2.5), CPoint(3, -3)},
        {"below", CDPoint(2.4, -2.4), CPoint(2, -2)},
        {"hairBelowHalf", CDPoint(2.4999999, -2.4999999), CPoint(3, -3)},
        {"huge", CDPoint(1e300, -1e300), CPoint(INT_MAX, INT_MIN)},
        {"infinite", CDPoint(HUGE_VAL, -HUGE_VAL), CPoint(INT_MAX, INT_MIN)},
        {"nan", CDPoint(kNaN, kNaN), CPoint(0, 0)},
    };
    CViewContext context;
    // At one pixel per unit the page values in the rows are also the device values, so only the
    // rounding is tested.
    SetUnitResolution(context);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(context.PageToDevicePoint(row.page), row.want);
        // An empty rectangle at the same point shows that rectangle corners follow the same
        // rounding and clamping as single points.
        const CRect rc = context.PageToDeviceRect(CDRect(row.page.x, row.page.y, row.page.x, row.page.y));
        EXPECT_EQ(rc.TopLeft(), row.want);
    }
}

TEST(ViewContextMapping, RoundTripsAtSeveralZoomsScalesAndOffsets)
{
    struct Row {
        const char* id;
        double dScale;
        double dZoom;
        double dResX;
        double dResY;
        CDPoint origin;
        CDPoint scroll;
        CDPoint pageOffset;  // used by the render context
    };
    const Row rows[] = {
        {"plain", 1.0, 1.0, 0.4, 0.4, CDPoint(), CDPoint(), CDPoint()},
        {"zoomed", 1.0, 3.5, 0.4, 0.4, CDPoint(12, -7), CDPoint(-300, 40), CDPoint(50, 60)},
        {"scaled", 250.0, 0.25, 0.4, 0.4, CDPoint(0, 5), CDPoint(1000, -1000), CDPoint(-20000, 3)},
        {"printer", 1.0, 1.0, 23.6, 23.6, CDPoint(), CDPoint(-118, -118), CDPoint(100, 100)},
        {"anisotropic", 2.0, 1.5, 0.5, 0.8, CDPoint(3, 4), CDPoint(-5, 6), CDPoint(7, -8)},
    };
    const CDPoint points[] = {CDPoint(0, 0), CDPoint(1234.5, -678.25), CDPoint(-50000, 25000),
                              CDPoint(0.001, 1e5)};
    for (const Row& row : rows) {
        CMapDrawing drawing;
        drawing.m_dScale = row.dScale;
        CViewContext view;
        CRenderContext render;
        // Only the render context gets a page offset. It is an additional shift that the way back
        // has to undo as well.
        render.SetPageOffset(row.pageOffset);
        // Both kinds of context are driven through the base pointer, so the render context's own
        // mapping has to take effect through the same calls.
        for (CViewContext* pContext : {&view, static_cast<CViewContext*>(&render)}) {
            SCOPED_TRACE(std::string(row.id) + (pContext == &view ? " view" : " render"));
            pContext->SetDocument(&drawing);
            pContext->SetZoom(row.dZoom);
            pContext->SetResolutionX(row.dResX);
            pContext->SetResolutionY(row.dResY);
            *pContext->GetOrigin() = row.origin;
            *pContext->GetScrollOffset() = row.scroll;
            pContext->UpdateScale();
            for (const CDPoint& page : points) {
                // The unrounded conversion is used here, since half a pixel of rounding would
                // swamp the tolerance. DeviceToPagePoint then converts the point in place.
                CDPoint back = pContext->PageToDevicePointD(page);
                pContext->DeviceToPagePoint(back);
                // The tolerance grows with the coordinate and keeps a floor of 1e-9 near zero; for
                // -50000 it is about 5e-5.
                EXPECT_NEAR(back.x, page.x, 1e-9 * (1 + std::fabs(page.x)));
                EXPECT_NEAR(back.y, page.y, 1e-9 * (1 + std::fabs(page.y)));
                // The rounded point lies within half a pixel of the exact one.
                const CDPoint exact = pContext->PageToDevicePointD(page);
                const CPoint rounded = pContext->PageToDevicePoint(page);
                // The extra 1e-6 leaves room for values just below a half that are rounded up:
                // 2.4999999 becomes 3, which is slightly more than 0.5 away.
                EXPECT_LE(std::fabs(rounded.x - exact.x), 0.5 + 1e-6);
                EXPECT_LE(std::fabs(rounded.y - exact.y), 0.5 + 1e-6);
            }
            // Device rectangle to page and back gives the same pixels.
            const CRect device(-40, 17, 1200, 930);
            // Page coordinates are doubles, so the way there and back errs by far less than half a
            // pixel and the rounding restores the exact integers.
            const CDRect page = pContext->DeviceToPageRect(device);
            EXPECT_EQ(pContext->PageToDeviceRect(page), device);
            // Sizes carry no offsets.
            const CDPoint size = pContext->PageToDeviceSize(CDPoint(100, 200));
            EXPECT_DOUBLE_EQ(size.x, 100 * pContext->GetPixelsPerScaledUnitX());
            EXPECT_DOUBLE_EQ(size.y, 200 * pContext->GetPixelsPerScaledUnitY());
            // Converting the size back multiplies by the reciprocal factors, again without origin,
            // scroll or page offset; an offset slipping in would miss 100 and 200 by far more than
            // 1e-9.
            const CDPoint sizeBack = pContext->DeviceToPageSize(size);
            EXPECT_NEAR(sizeBack.x, 100, 1e-9);
            EXPECT_NEAR(sizeBack.y, 200, 1e-9);
        }
    }
}

TEST(ViewContextMapping, RectanglesAreNotNormalised)
{
    CViewContext context;
    SetUnitResolution(context);
    // Left 10 lies beyond right 0 and top 20 beyond bottom 5. The corners keep their roles, so
    // callers that need an ordered rectangle have to normalise it themselves.
    const CRect rc = context.PageToDeviceRect(CDRect(10, 20, 0, 5));
    EXPECT_EQ(rc, CRect(10, 20, 0, 5));
}

TEST(ViewContextMapping, DrawOffsetMovesOnlyRoundedPoints)
{
    CViewContext context;
    SetUnitResolution(context);
    // The offset is in pixels and is added by PageToDevicePoint alone: (1, 2) becomes (21, 32),
    // while the exact point and the rectangle stay where they were.
    context.SetShadowOffset(20, 30);
    EXPECT_EQ(context.PageToDevicePoint(CDPoint(1, 2)), CPoint(21, 32));
    EXPECT_EQ(context.PageToDevicePointD(CDPoint(1, 2)), CDPoint(1, 2));
    EXPECT_EQ(context.PageToDeviceRect(CDRect(1, 2, 3, 4)), CRect(1, 2, 3, 4));
    // The offset stays in force until it is set back to zero.
    context.SetShadowOffset(0, 0);
    EXPECT_EQ(context.PageToDevicePoint(CDPoint(1, 2)), CPoint(1, 2));
}

TEST(ViewContextMapping, IntegerSizesRound)
{
    CViewContext context;  // kx = 0.4, dx = 2.5
    // 10 * 0.4 = 4, and 3 * 0.4 = 1.2 rounds to 1.
    EXPECT_EQ(context.PageToDeviceSizeInt(CSize(10, 3)), CSize(4, 1));
    // 3 * 2.5 = 7.5 rounds to 8 and 1 * 2.5 = 2.5 rounds to 3; the negative sizes on the next line
    // round away from zero to the mirrored values.
    EXPECT_EQ(context.DeviceToPageSizeInt(CSize(3, 1)), CSize(8, 3));
    EXPECT_EQ(context.DeviceToPageSizeInt(CSize(-3, -1)), CSize(-8, -3));
}

// With equal factors the angle plays no part. With different ones the length is split into its x
// and y components, each is scaled by its own axis, and the two are joined again by hypot. At 45
// degrees a length of 10 with factors 1 and 2 becomes hypot(7.07, 14.14) = 15.81.
TEST(ViewContextMapping, LengthsDependOnTheAngleOnlyWhenFactorsDiffer)
{
    struct Row {
        const char* id;
        double dResX;
        double dResY;
        double dAngle;
        double dWantToDevice;  // of a length of 10
        double dWantToPage;
    };
    const double kHalfPi = kEnginePi / 2;
    const double c = std::cos(kEnginePi / 4);
    const double s = std::sin(kEnginePi / 4);
    // Going back to the page divides by the factor, so the vertical row gives 10 * 2 = 20 one way
    // and 10 / 2 = 5 the other. In the "backwards" row the cosine is negative, but hypot drops the
    // sign and the length stays positive.
    const Row rows[] = {
        {"equalAt0", 0.4, 0.4, 0.0, 4.0, 25.0},
        {"equalAtAny", 0.4, 0.4, 1.0, 4.0, 25.0},
        {"verticalTakesY", 1.0, 2.0, kHalfPi, 20.0, 5.0},
        {"horizontalTakesX", 1.0, 2.0, 0.0, 10.0, 10.0},
        {"nearVertical", 1.0, 2.0, kHalfPi + 0.000001, 20.0, 5.0},
        {"diagonal", 1.0, 2.0, kEnginePi / 4, std::hypot(c * 10, s * 20), std::hypot(c * 10, s * 5)},
        {"backwards", 1.0, 2.0, kEnginePi, std::hypot(std::cos(kEnginePi) * 10, std::sin(kEnginePi) * 20),
         std::hypot(std::cos(kEnginePi) * 10, std::sin(kEnginePi) * 5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CViewContext context;
        context.SetResolutionX(row.dResX);
        context.SetResolutionY(row.dResY);
        context.UpdateScale();
        // A millionth of a radian off vertical changes the result by much less than 1e-9, so the
        // "nearVertical" row can expect the plain vertical values.
        EXPECT_NEAR(context.PageToDeviceLength(10.0, row.dAngle), row.dWantToDevice, 1e-9);
        EXPECT_NEAR(context.DeviceToPageLength(10.0, row.dAngle), row.dWantToPage, 1e-9);
    }
}

// Each side beyond which the point lies adds its own bit: 8 left, 4 right, 2 above, 1 below. A
// point left and above therefore has 8 + 2 = 10. The limits of 16000 themselves still count as
// inside.
TEST(ViewContextClip, OutCodes)
{
    struct Row {
        const char* id;
        POINT pt;
        int nWant;
    };
    const Row rows[] = {
        {"inside", {0, 0}, 0},
        {"corner", {-16000, 16000}, 0},
        {"left", {-16001, 0}, 8},
        {"right", {16001, 0}, 4},
        {"above", {0, -16001}, 2},
        {"below", {0, 16001}, 1},
        {"leftAbove", {-20000, -20000}, 10},
        {"rightBelow", {20000, 20000}, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(CViewContext::OutCode(row.pt), row.nWant);
    }
}

// The result is 1 when part of the segment lies in the square and 0 when none does. In
// "missesCorner" the ends lie beyond different sides, so neither side alone rules the segment out,
// but at x = -16000 it has reached y = 18000 and passes the corner outside.
TEST(ViewContextClip, SegmentsAreCutToTheSquare)
{
    struct Row {
        const char* id;
        POINT p1, p2;
        int nWant;
        POINT q1, q2;  // when kept
    };
    // For "truncates" the cut at x = 16000 falls at y = 16000 * 10001 / 30000 = 5333.87, which is
    // stored as 5333; the negative row gives -5333 and not -5334.
    const Row rows[] = {
        {"inside", {0, 0}, {100, -50}, 1, {0, 0}, {100, -50}},
        {"horizontal", {-20000, 0}, {20000, 0}, 1, {-16000, 0}, {16000, 0}},
        {"vertical", {5, -30000}, {5, 30000}, 1, {5, -16000}, {5, 16000}},
        {"diagonal", {-20000, -20000}, {20000, 20000}, 1, {-16000, -16000}, {16000, 16000}},
        {"bothLeft", {-20000, 0}, {-17000, 500}, 0, {}, {}},
        {"bothBelow", {0, 17000}, {500, 30000}, 0, {}, {}},
        // Crosses the corner region outside the square only.
        {"missesCorner", {-20000, 14000}, {-14000, 20000}, 0, {}, {}},
        {"secondEnd", {0, 0}, {32000, 16000}, 1, {0, 0}, {16000, 8000}},
        // The computed coordinate is truncated toward zero.
        {"truncates", {0, 0}, {30000, 10001}, 1, {0, 0}, {16000, 5333}},
        {"truncatesNegative", {0, 0}, {-30000, -10001}, 1, {0, 0}, {-16000, -5333}},
    };
    CViewContext context;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // ClipLine writes the cut ends back into its arguments, so it works on copies and leaves
        // the const rows alone.
        POINT p1 = row.p1, p2 = row.p2;
        EXPECT_EQ(context.ClipLine(p1, p2, FALSE), row.nWant);
        // For a rejected segment only the return value is checked, and the state of its ends is
        // left open.
        if (row.nWant == 1) {
            EXPECT_EQ(CPoint(p1), CPoint(row.q1));
            EXPECT_EQ(CPoint(p2), CPoint(row.q2));
        }
    }
}

// The ends are almost 2^32 apart in x, more than a 32-bit int can hold, so this fails if the
// clipping takes differences in int.
TEST(ViewContextClip, ExtremeEndsStayInTheSquare)
{
    CViewContext context;
    POINT p1 = {INT_MIN, INT_MIN / 3};
    POINT p2 = {INT_MAX, INT_MAX / 3};
    ASSERT_EQ(context.ClipLine(p1, p2, FALSE), 1);
    for (const POINT& p : {p1, p2}) {
        // The slope is a third, so at the left and right limits y is only about 5333 in size and
        // both ends land on the vertical sides.
        EXPECT_EQ(CViewContext::OutCode(p), 0);
    }
    EXPECT_EQ(p1.x, -16000);
    EXPECT_EQ(p2.x, 16000);
}

TEST(ViewContextClip, DrawsTheKeptPartThroughTheDevice)
{
    pixeltest::DeviceCanvas canvas(40, 10);
    CViewContext context;
    context.SetDC(&canvas.m_dc);
    EXPECT_EQ(context.GetDC(), &canvas.m_dc);

    // Both ends lie left of the square, so nothing may be painted even though drawing is asked
    // for.
    POINT p1 = {-20000, 5}, p2 = {-17000, 5};
    EXPECT_EQ(context.ClipLine(p1, p2, TRUE), 0);
    EXPECT_TRUE(canvas.PixelsNot(pixeltest::kWhite).empty()) << canvas.Picture();

    // Both ends are set afresh because ClipLine may change its arguments.
    p1 = {-20000, 5};
    p2 = {20000, 5};
    EXPECT_EQ(context.ClipLine(p1, p2, TRUE), 1);
    // The kept part runs from -16000 to 16000, but the canvas can show only its own 40 columns of
    // row 5.
    const pixeltest::PixelSet want = pixeltest::LinePixels(0, 5, 40, 5);
    EXPECT_EQ(canvas.PixelsNot(pixeltest::kWhite), want) << canvas.Picture();
}

TEST(ViewContextPage, PageSizeAndCentre)
{
    CMapDrawing drawing;
    drawing.m_dScale = 2.0;
    CViewContext view;
    view.SetDocument(&drawing);
    EXPECT_DOUBLE_EQ(view.GetPageWidth(), 2970.0);
    EXPECT_DOUBLE_EQ(view.GetPageHeight(), 2100.0);
    // The centre is half the page size times the drawing scale: 2970 * 2 / 2 = 2970 and 2100 * 2 /
    // 2 = 2100.
    EXPECT_EQ(view.GetPageCenter(), CDPoint(2970.0, 2100.0));
    EXPECT_EQ(view.GetPageOffset(), CDPoint(0.0, 0.0));
    view.SetPageWidth(10.0);  // the view's size is the drawing's
    EXPECT_DOUBLE_EQ(view.GetPageWidth(), 2970.0);
    // The shadow offset is read from the drawing too, and a context without a drawing answers 0 at
    // the end of this test.
    EXPECT_DOUBLE_EQ(view.GetShadowOffsetX(), 20.0);
    EXPECT_DOUBLE_EQ(view.GetShadowOffsetY(), 30.0);

    CRenderContext render;
    render.SetDocument(&drawing);
    // A render context keeps a page size of its own, which starts at zero even when a drawing is
    // set.
    EXPECT_DOUBLE_EQ(render.GetPageWidth(), 0.0);
    render.SetPageWidth(1000.0);
    render.SetPageHeight(500.0);
    render.SetPageOffset(CDPoint(100.0, 200.0));
    // The render context adds its page offset after scaling: 1000 * 2 / 2 + 100 = 1100 and 500 * 2
    // / 2 + 200 = 700.
    EXPECT_EQ(render.GetPageCenter(), CDPoint(1100.0, 700.0));

    CViewContext bare;
    EXPECT_DOUBLE_EQ(bare.GetPageWidth(), 0.0);
    // Without a drawing the scale counts as 1, so conversions that divide by it still work.
    EXPECT_DOUBLE_EQ(bare.GetDrawingScale(), 1.0);
    EXPECT_DOUBLE_EQ(bare.GetShadowOffsetX(), 0.0);
}

TEST(ViewContextState, SavedMappingIsExchanged)
{
    CViewContext context;
    *context.GetScrollOffset() = CDPoint(1, 2);
    *context.GetOrigin() = CDPoint(3, 4);
    context.SetResolutionX(0.8);
    context.SetResolutionY(0.6);
    context.SetZoom(3.0);

    // The exchange swaps the live mapping with the saved one. Nothing has been saved yet, so the
    // saved side still holds a new context's values, and the values set above move into it.
    context.ExchangeSavedMapping();
    EXPECT_EQ(*context.GetScrollOffset(), CDPoint(0, 0));
    EXPECT_EQ(*context.GetOrigin(), CDPoint(0, 0));
    EXPECT_DOUBLE_EQ(context.GetPixelsPerUnitX(), 0.4);
    EXPECT_DOUBLE_EQ(context.GetPixelsPerUnitY(), 0.4);
    EXPECT_DOUBLE_EQ(context.GetZoom(), 1.0);

    // The second exchange brings them back, so calls have to come in pairs to leave the mapping
    // unchanged.
    context.ExchangeSavedMapping();
    EXPECT_EQ(*context.GetScrollOffset(), CDPoint(1, 2));
    EXPECT_EQ(*context.GetOrigin(), CDPoint(3, 4));
    EXPECT_DOUBLE_EQ(context.GetPixelsPerUnitX(), 0.8);
    EXPECT_DOUBLE_EQ(context.GetPixelsPerUnitY(), 0.6);
    EXPECT_DOUBLE_EQ(context.GetZoom(), 3.0);
}

// Saving then mapping elsewhere and exchanging gives the saved mapping back
// (a printed sheet leaves the view as it was).
TEST(ViewContextState, SavedStateComesBackAfterAnotherMapping)
{
    CViewContext context;
    *context.GetScrollOffset() = CDPoint(5, 6);
    *context.GetOrigin() = CDPoint(7, 8);
    context.SetResolutionX(0.8);
    context.SetZoom(2.0);
    // Saving copies the live mapping to the saved side; from here on changes to the live one do
    // not touch the copy.
    context.SaveState();

    *context.GetScrollOffset() = CDPoint(-100, -200);
    context.GetOrigin()->SetZero();
    context.SetResolutionX(11.8);
    context.SetResolutionY(11.8);
    context.SetZoom(1.0);
    context.ExchangeSavedMapping();
    EXPECT_EQ(*context.GetScrollOffset(), CDPoint(5, 6));
    EXPECT_EQ(*context.GetOrigin(), CDPoint(7, 8));
    EXPECT_DOUBLE_EQ(context.GetPixelsPerUnitX(), 0.8);
    // Only the x resolution was changed before saving, so y returns to the 0.4 of a new context
    // and not to the 11.8 set in between.
    EXPECT_DOUBLE_EQ(context.GetPixelsPerUnitY(), 0.4);
    EXPECT_DOUBLE_EQ(context.GetZoom(), 2.0);
}

TEST(ViewContextState, ObjectGroupLivesBetweenBeginAndEnd)
{
    CViewContext context;
    EXPECT_EQ(context.GetObjectGroup(), nullptr);
    context.EndUndoGroup();  // nothing open: nothing happens
    context.BeginUndoGroup();
    ASSERT_NE(context.GetObjectGroup(), nullptr);
    EXPECT_TRUE(context.GetObjectGroup()->empty());
    // The entry marks this group, so the empty list seen after the next BeginUndoGroup must be a
    // fresh start and not the old contents.
    context.GetObjectGroup()->push_back(nullptr);
    context.BeginUndoGroup();  // ends the open group, starts an empty one
    ASSERT_NE(context.GetObjectGroup(), nullptr);
    EXPECT_TRUE(context.GetObjectGroup()->empty());
    context.EndUndoGroup();
    EXPECT_EQ(context.GetObjectGroup(), nullptr);
    context.BeginUndoGroup();  // the destructor frees a group left open
}

}  // namespace
