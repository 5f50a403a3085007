// The stand-in view context's scale answers, which the tests below the
// document rely on: at zoom 1, the drawing's scale, or 1 without a drawing.
#include <gtest/gtest.h>

#include "tests/support/render/PageDoubles.h"

namespace {

using formula_test::CScaledDrawing;

TEST(StandInContextScale, IsAtZoomOne)
{
    CScaledDrawing drawing;
    drawing.m_dScale = 2.0;
    formula_test::CTestContext context;
    context.SetDocument(&drawing);
    EXPECT_DOUBLE_EQ(context.GetScaleOverZoom(), 2.0);
    EXPECT_DOUBLE_EQ(context.GetDrawingScale(), 2.0);
    formula_test::CTestContext bare;
    EXPECT_DOUBLE_EQ(bare.GetScaleOverZoom(), 1.0);
    EXPECT_DOUBLE_EQ(bare.GetDrawingScale(), 1.0);
}

}  // namespace
