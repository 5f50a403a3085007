// Tests of CRenderContext: the page offset in the conversions and fitting
// the offset to a shape.
#include "engine/render/RenderContext.h"

#include <gtest/gtest.h>

#include "engine/cells/EngineMath.h"
#include "tests/engine/render/ContextDoubles.h"

namespace {

using ctxtest::CMarkShape;

// Checks how a render context converts between page units and device pixels, and how fitting a
// shape moves the page offset. The tests set an offset or let FitShape derive one from a shape's
// corners, then read back the offset, the converted values and the invalid rectangle.
TEST(RenderContext, PageOffsetLandsOnTheDeviceOrigin)
{
    CRenderContext context;  // 96 dpi: 0.4 pixels per page unit
    context.SetPageOffset(CDPoint(100, 50));
    *context.GetOrigin() = CDPoint(10, 0);
    EXPECT_EQ(context.GetPageOffset(), CDPoint(100, 50));
    EXPECT_EQ(context.PageToDevicePoint(CDPoint(100, 50)), CPoint(10, 0));
    // The offset comes off before scaling and the origin is added after it: (110 - 100) * 0.4 + 10
    // = 14 and (60 - 50) * 0.4 + 0 = 4.
    EXPECT_EQ(context.PageToDevicePointD(CDPoint(110, 60)), CDPoint(14, 4));
    EXPECT_EQ(context.PageToDeviceRect(CDRect(100, 50, 200, 150)), CRect(10, 0, 50, 40));
    CDPoint pt(10, 0);
    context.DeviceToPagePoint(pt);
    EXPECT_EQ(pt, CDPoint(100, 50));
    const CDRect rc = context.DeviceToPageRect(CRect(10, 0, 50, 40));
    EXPECT_DOUBLE_EQ(rc.left, 100);
    EXPECT_DOUBLE_EQ(rc.top, 50);
    EXPECT_DOUBLE_EQ(rc.right, 200);
    EXPECT_DOUBLE_EQ(rc.bottom, 150);
    // Sizes carry no offset.
    EXPECT_EQ(context.PageToDeviceSize(CDPoint(100, 100)), CDPoint(40, 40));
    EXPECT_EQ(context.PageToDeviceSizeInt(CSize(100, 100)), CSize(40, 40));
}

TEST(RenderContext, FitShapeTakesTheSmallestCorner)
{
    struct Row {
        const char* id;
        double dAngle;
        CDPoint want;
    };
    // The shape is 100 by 50 about (500, 300), so its smallest corner is (450, 275). A quarter
    // turn swaps the extents and gives (475, 250); a half turn gives the upright result again.
    const Row rows[] = {
        {"upright", 0.0, CDPoint(450, 275)},
        {"quarterTurn", kEnginePi / 2, CDPoint(475, 250)},
        {"halfTurn", kEnginePi, CDPoint(450, 275)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CMarkShape shape;
        shape.Place(100, 50, 500, 300, row.dAngle);
        CRenderContext context;
        context.FitShape(shape.Corners());
        EXPECT_NEAR(context.GetPageOffset().x, row.want.x, 1e-6);
        EXPECT_NEAR(context.GetPageOffset().y, row.want.y, 1e-6);
    }
}

TEST(RenderContext, FitShapeWidensTheInvalidRectangleByTheMove)
{
    CMarkShape shape;
    shape.Place(100, 50, 500, 300, 0.0);
    CRenderContext context;
    context.SetInvalidRect(CDRect(0, 0, 100, 100));
    context.FitShape(shape.Corners());
    const CDRect& rc = context.GetInvalidRect();
    EXPECT_DOUBLE_EQ(rc.left, 0);
    EXPECT_DOUBLE_EQ(rc.top, 0);
    // The offset moved from (0, 0) to (450, 275), so the right edge grows to 100 + 450 and the
    // bottom to 100 + 275, while left and top stay.
    EXPECT_DOUBLE_EQ(rc.right, 550);
    EXPECT_DOUBLE_EQ(rc.bottom, 375);

    // Fitting again to the same place changes nothing.
    context.FitShape(shape.Corners());
    EXPECT_DOUBLE_EQ(context.GetInvalidRect().right, 550);
    EXPECT_DOUBLE_EQ(context.GetInvalidRect().bottom, 375);
    context.FitShape(nullptr);
    // Null corners leave the offset where the last fit put it.
    EXPECT_EQ(context.GetPageOffset(), CDPoint(450, 275));
}

TEST(RenderContext, TheViewContextDoesNotFit)
{
    CMarkShape shape;
    shape.Place(100, 50, 500, 300, 0.0);
    CViewContext context;
    context.SetInvalidRect(CDRect(0, 0, 100, 100));
    context.FitShape(shape.Corners());
    // CViewContext accepts the same call but keeps both its offset and its invalid rectangle.
    EXPECT_EQ(context.GetPageOffset(), CDPoint(0, 0));
    EXPECT_DOUBLE_EQ(context.GetInvalidRect().right, 100);
}

}  // namespace
