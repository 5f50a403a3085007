// The view context base's scale answers for a context that does not zoom:
// the drawing's scale, or 1 without a drawing.
#include <gtest/gtest.h>

#include "tests/support/render/PageDoubles.h"

namespace {

using formula_test::CTestDrawing;

class CScaledDrawing : public CTestDrawing {
public:
    double GetDrawingScale() const override { return m_dScale; }
    double m_dScale = 1.0;
};

TEST(ViewContextBaseScale, BaseContextIsAtZoomOne)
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
