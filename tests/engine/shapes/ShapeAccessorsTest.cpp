// The small accessors of shapes, cells and the view context that the
// groups, the mind-map tools and the property setters call, and the control
// and connection-point records.
#include <gtest/gtest.h>

#include "engine/shapes/Shape.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// The protected roles are not one plain range: 22 is protected although 21, 23 and 24 are not, and
// each tested role from 25 up is protected.
TEST(ShapeAccessors, FormatProtectionByRole)
{
    const std::pair<int, BOOL> cases[] = {
        {0, FALSE},  {2, FALSE}, {21, FALSE}, {22, TRUE},  {23, FALSE},
        {24, FALSE}, {25, TRUE}, {50, TRUE},  {291, TRUE}, {0xFFFF, TRUE},
    };
    for (const auto& [nRole, bWant] : cases) {
        SCOPED_TRACE(nRole);
        CShape shape;
        shape.SetRole(nRole);
        EXPECT_EQ(shape.IsFormatProtected(), bWant);
    }
}

TEST(ShapeAccessors, LevelShownByTheRootsLimit)
{
    CShapePage page;
    struct Case {
        int nLimit;
        int nLevel;
        int nWant;
    };
    // A limit of -1 hides no level. Other limits are inclusive: with 4, level 4 is shown and level
    // 5 is not, and with 0 level 0 is still shown.
    const Case cases[] = {{-1, 5, 1}, {-1, 0, 1}, {4, 5, 0}, {4, 4, 1}, {0, 0, 1}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nLimit << " " << c.nLevel);
        // The limit is stored on the root shape but asked for through the context, so each case
        // writes it before the question.
        page.m_pRoot->SetBranchLevels(c.nLimit);
        EXPECT_EQ(page.m_Context.IsLevelShown(c.nLevel), c.nWant);
    }
    // Without a page every level is shown.
    CTestViewContext loose;
    EXPECT_EQ(loose.IsLevelShown(100), 1);
}

TEST(ShapeAccessors, LevelWidthAndFlags)
{
    CShapePage page;
    CTestShape* pShape = page.m_pGeometry;
    pShape->SetLevel(3);
    EXPECT_EQ(pShape->GetMapLevel(), 3);
    EXPECT_EQ(pShape->Width(), 100.0);
    pShape->AddFlags(0x19);
    // Bits must be set at this point, or the zero after SetFlags(0) would not show that SetFlags
    // replaces the flags instead of adding to them.
    ASSERT_NE(pShape->GetRuntimeFlags(), 0);
    pShape->SetFlags(0);
    EXPECT_EQ(pShape->GetRuntimeFlags(), 0);
    // Nothing is pending, so the glue step changes nothing.
    const double dPinX = pShape->GetTransformCells()->PinX.GetValue();
    pShape->RecalcGlue();
    EXPECT_EQ(pShape->GetRuntimeFlags(), 0);
    EXPECT_EQ(pShape->GetTransformCells()->PinX.GetValue(), dPinX);
}

TEST(ShapeAccessors, CellMarksAndLocks)
{
    CByteCell cell;
    EXPECT_EQ(cell.GetValue(), 0);
    // SetValue answers 0 when the value was stored and something else when it was refused.
    EXPECT_EQ(cell.SetValue(7), 0);
    EXPECT_FALSE(cell.IsLocked());
    EXPECT_FALSE(cell.HasFlag8());
    cell.SetLocked(TRUE);
    EXPECT_TRUE(cell.IsLocked());
    // The lock refuses the 9, so both the integer and the floating-point reading stay at 7.
    EXPECT_NE(cell.SetValue(9), 0);
    EXPECT_EQ(cell.GetValue(), 7);
    EXPECT_EQ(cell.GetNumber(), 7.0);
    // The cell has been locked since the step above, and the kind is still accepted: the lock
    // guards the value only.
    cell.SetKind(0x08);
    EXPECT_TRUE(cell.HasFlag8());
}

TEST(ShapeAccessors, NewControlAndConnectionPoint)
{
    CShapeControl control;
    EXPECT_EQ(control.m_bActive, 1);
    EXPECT_TRUE(control.m_strComment.IsEmpty());
    // The casts to the common base give the braced list a single element type, which the loop
    // needs.
    for (const CCell* pCell :
         {static_cast<const CCell*>(&control.X), static_cast<const CCell*>(&control.Y),
          static_cast<const CCell*>(&control.XDyn), static_cast<const CCell*>(&control.YDyn),
          static_cast<const CCell*>(&control.XBehaviour), static_cast<const CCell*>(&control.YBehaviour)})
        EXPECT_EQ(pCell->GetNumber(), 0.0);
    CCellPoint point;
    EXPECT_EQ(point.X.GetValue(), 0.0);
    EXPECT_EQ(point.Y.GetValue(), 0.0);
}

TEST(ShapeAccessors, TextAlignmentAndAngle)
{
    CTextBlock block;
    EXPECT_TRUE(block.IsTopAligned());
    EXPECT_TRUE(block.GetParagraphRun(0)->IsLeftAligned());
    // Any of these defaults ends with a stored value: 1 is no longer top, and 2 is no longer left.
    block.GetVerticalAlignCell()->SetValue(1);
    block.GetParagraphRun(0)->HAlign.SetValue(2);
    block.TextAngle.SetValue(0.75);
    EXPECT_FALSE(block.IsTopAligned());
    EXPECT_FALSE(block.GetParagraphRun(0)->IsLeftAligned());
    EXPECT_EQ(block.AngleValue(), 0.75);
}

}  // namespace
