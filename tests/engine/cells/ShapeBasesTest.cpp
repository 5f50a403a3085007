// The cell-level records that the shapes are built from: the shape records'
// defaults and copies.
#include <gtest/gtest.h>

#include "engine/cells/ShapeRecords.h"

namespace {

TEST(ShapeRecords, DefaultsAndCopies)
{
    CFillRecord fill;
    EXPECT_EQ(fill.FillColor.GetValue(), 15);
    EXPECT_EQ(fill.ShadowPatColor, 15);
    CFillRecord other;
    other.FillColor.SetFormulaText("3");
    other.FillPattern = 40;
    fill.Copy(other);
    EXPECT_TRUE(fill.FillColor.IsFormula());
    EXPECT_EQ(fill.FillPattern, 40);

    CTransformCells a;
    CTransformCells b;
    b.Width.SetValue(10.0);
    b.FlipY.SetValue(1);
    b.PinY.SetValue(-4.0);
    a.Copy(b);
    EXPECT_EQ(a.Width.GetValue(), 10.0);
    EXPECT_EQ(a.FlipY.GetValue(), 1);
    EXPECT_EQ(a.PinY.GetValue(), -4.0);

    CHandleRecord handle;
    EXPECT_EQ(handle.m_bPresent, 1);
    EXPECT_EQ(handle.m_bGlued, 0);
}

}  // namespace
