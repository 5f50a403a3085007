// Shapes deleted under formulas on the fixture page: the page's dependency
// registry drops every trace of the deleted shape, formulas of other shapes
// that read it keep their last value as plain values, and later
// recalculations reach neither its cells nor its shape. Run under the
// sanitizer build, a stale address would be reported here.
#include <gtest/gtest.h>

#include <memory>

#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaEngine.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

CTransformCells& Xform(CPaint* pShape)
{
    return *pShape->GetTransformCells();
}

// Compiles and evaluates the formula on the cell of the shape.
void SetFormula(CCell& cell, CPaint* pShape, const char* pszText)
{
    cell.SetFormulaText(pszText);
    ASSERT_EQ(cell.CompileFormula(pShape), 1) << pszText;
    cell.Recalculate();
}

// Takes the shape out of its group and deletes it, as deleting a selection
// does.
void DeleteShape(CGroup* pGroup, CPaint* pShape)
{
    const int nIndex = pGroup->IndexOfMember(pShape);
    ASSERT_GE(nIndex, 0);
    std::unique_ptr<CPaint> pOwned = pGroup->RemoveMember(nIndex);
    pOwned->ReleaseID();
    pOwned.reset();
}

// One operation on the page: the cell changed to the value, then the run.
void ChangeAndRecalc(CShapePage& page, CDoubleCell& cell, CPaint* pShape, double dValue)
{
    page.m_Page.BeginRecalc();
    cell.SetValue(dValue);
    page.m_Page.QueueRecalc(&cell, pShape);
    page.m_Page.EndRecalc();
}

class ShapeDeletion : public ::testing::Test {
protected:
    void SetUp() override { ResetFormulaEngine(); }
    void TearDown() override { ResetFormulaEngine(); }
};

TEST_F(ShapeDeletion, FormulaReadingADeletedShapeKeepsItsLastValue)
{
    // B (id 3) is 60 x 30 at (300, 200); A (id 2) reads it.
    struct Row {
        const char* id;
        const char* text;
        double expected;
    };
    const Row rows[] = {
        {"width", "ObjID3.Width*2", 120.0},
        {"two cells", "ObjID3.Width+ObjID3.Height", 90.0},
        {"locked", "=ObjID3.Width+1", 61.0},
        {"twice the same", "ObjID3.Width+ObjID3.Width", 120.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CShapePage page;
        CDependencyRegistry* pRegistry = page.m_Page.GetDependencyRegistry();
        CDoubleCell& width = Xform(page.m_pMemberA).Width;
        SetFormula(width, page.m_pMemberA, row.text);
        ASSERT_DOUBLE_EQ(width.GetValue(), row.expected);
        const CCell* pWidthOfB = &Xform(page.m_pMemberB).Width;
        ASSERT_NE(pRegistry->GetCellEntryCount(), 0);

        DeleteShape(page.m_pGroup, page.m_pMemberB);

        // Only the addresses are compared: the cells are gone.
        EXPECT_EQ(pRegistry->FindCellEntry(pWidthOfB), nullptr);
        EXPECT_EQ(pRegistry->GetCellEntryCount(), 0);
        EXPECT_TRUE(width.IsPlainValue());
        EXPECT_TRUE(width.IsUncompiled());
        EXPECT_FALSE(width.IsLocked());
        EXPECT_TRUE(width.IsValid());
        EXPECT_DOUBLE_EQ(width.GetValue(), row.expected);

        // A's cells go on working: evaluated again, changed and recalculated.
        width.Recalculate();
        EXPECT_DOUBLE_EQ(width.GetValue(), row.expected);
        ChangeAndRecalc(page, Xform(page.m_pMemberA).Height, page.m_pMemberA, 25.0);
        ChangeAndRecalc(page, width, page.m_pMemberA, 44.0);
        EXPECT_DOUBLE_EQ(width.GetValue(), 44.0);
    }
}

TEST_F(ShapeDeletion, DeletedDependentIsLeftOutOfTheRun)
{
    CShapePage page;
    CDependencyRegistry* pRegistry = page.m_Page.GetDependencyRegistry();
    CDoubleCell& widthOfA = Xform(page.m_pMemberA).Width;  // 40
    // B and the text shape read A's Width; B also reads A's Height.
    SetFormula(Xform(page.m_pMemberB).Width, page.m_pMemberB, "ObjID2.Width+5");
    SetFormula(Xform(page.m_pMemberB).Height, page.m_pMemberB, "ObjID2.Height*2");
    CDoubleCell& widthOfText = Xform(page.m_pText).Width;
    SetFormula(widthOfText, page.m_pText, "ObjID2.Width*3");
    ASSERT_DOUBLE_EQ(widthOfText.GetValue(), 120.0);
    ASSERT_EQ(pRegistry->FindCellEntry(&widthOfA)->GetDependentCount(), 2);

    // B is queued in a run that is left open when it goes.
    page.m_Page.BeginRecalc();
    page.m_Page.QueueRecalc(&Xform(page.m_pMemberB).PinX, page.m_pMemberB);
    DeleteShape(page.m_pGroup, page.m_pMemberB);
    EXPECT_TRUE(pRegistry->GetShapesToUpdate().empty());

    // The entry of A's Height had only B: it is gone; A's Width keeps the
    // text shape.
    EXPECT_EQ(pRegistry->FindCellEntry(&Xform(page.m_pMemberA).Height), nullptr);
    const CCellDependencyEntry* pEntry = pRegistry->FindCellEntry(&widthOfA);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->GetDependentCount(), 1);
    EXPECT_EQ(pEntry->GetDependentShapes(), (std::vector<CCellOwner*>{page.m_pText}));

    ChangeAndRecalc(page, widthOfA, page.m_pMemberA, 50.0);
    EXPECT_DOUBLE_EQ(widthOfText.GetValue(), 150.0);
    ChangeAndRecalc(page, Xform(page.m_pMemberA).Height, page.m_pMemberA, 10.0);
    EXPECT_EQ(pRegistry->GetQueueLength(), 0);
}

TEST_F(ShapeDeletion, DeletedGroupWithReferencesInsideAndOut)
{
    CShapePage page;
    CDependencyRegistry* pRegistry = page.m_Page.GetDependencyRegistry();
    // Inside the group (id 1): A reads B. Out of it: B reads the geometry
    // shape (id 4). Into it: the geometry shape reads A and the group, the
    // text shape reads B.
    SetFormula(Xform(page.m_pMemberA).Height, page.m_pMemberA, "ObjID3.Height+1");
    SetFormula(Xform(page.m_pMemberB).Width, page.m_pMemberB, "ObjID4.Width/2");
    CDoubleCell& heightOfGeometry = Xform(page.m_pGeometry).Height;
    SetFormula(heightOfGeometry, page.m_pGeometry, "ObjID2.Width+ObjID1.Width");
    CDoubleCell& heightOfText = Xform(page.m_pText).Height;
    SetFormula(heightOfText, page.m_pText, "ObjID3.Height");
    ASSERT_DOUBLE_EQ(heightOfGeometry.GetValue(), 440.0);
    ASSERT_DOUBLE_EQ(heightOfText.GetValue(), 30.0);

    DeleteShape(page.m_pRoot, page.m_pGroup);

    EXPECT_EQ(pRegistry->GetCellEntryCount(), 0);
    EXPECT_TRUE(heightOfGeometry.IsPlainValue());
    EXPECT_DOUBLE_EQ(heightOfGeometry.GetValue(), 440.0);
    EXPECT_TRUE(heightOfText.IsPlainValue());
    EXPECT_DOUBLE_EQ(heightOfText.GetValue(), 30.0);

    // The geometry shape's Width was read by B: changing it reaches nothing.
    CDoubleCell& widthOfGeometry = Xform(page.m_pGeometry).Width;
    ChangeAndRecalc(page, widthOfGeometry, page.m_pGeometry, 80.0);
    ChangeAndRecalc(page, heightOfGeometry, page.m_pGeometry, 60.0);
    EXPECT_DOUBLE_EQ(widthOfGeometry.GetValue(), 80.0);
    EXPECT_DOUBLE_EQ(heightOfGeometry.GetValue(), 60.0);
    EXPECT_DOUBLE_EQ(heightOfText.GetValue(), 30.0);
}

}  // namespace
