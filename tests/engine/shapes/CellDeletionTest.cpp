// Cells deleted while their shape lives on (geometry rows taken out of a
// section) under formulas on the fixture page: formulas that read them keep
// their last value as plain values, entries they were dependents of lose
// them, and later recalculations reach none of them. Run under the sanitizer
// build, a stale address would be reported here.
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

// One operation on the page: the cell changed to the value, then the run.
void ChangeAndRecalc(CShapePage& page, CDoubleCell& cell, CPaint* pShape, double dValue)
{
    page.m_Page.BeginRecalc();
    cell.SetValue(dValue);
    page.m_Page.QueueRecalc(&cell, pShape);
    page.m_Page.EndRecalc();
}

class CellDeletion : public ::testing::Test {
protected:
    void SetUp() override { ResetFormulaEngine(); }
    void TearDown() override { ResetFormulaEngine(); }

    CGeometry& Section() { return *m_Page.m_pGeometry->GetSection(0); }

    CShapePage m_Page;
};

TEST_F(CellDeletion, FormulaReadingARemovedRowKeepsItsLastValue)
{
    // The geometry shape (id 4) has rows Start (0, 0), LineTo (100, 0),
    // EllipseTo (100, 50); the last row goes.
    enum Removal { kLastRow, kAllRows, kLastRowInOpenRun };
    struct Row {
        const char* id;
        bool bOwnShape;  // the reader is the geometry shape's Height, else A's Width
        const char* text;
        Removal removal;
        double expected;
    };
    const Row rows[] = {
        {"other shape", false, "ObjID4.Geometry1.X3*2", kLastRow, 200.0},
        {"with a living cell", false, "ObjID4.Geometry1.Y3+ObjID4.Width", kLastRow, 150.0},
        {"locked", false, "=ObjID4.Geometry1.X3+1", kLastRow, 101.0},
        {"all rows", false, "ObjID4.Geometry1.X3+ObjID4.Geometry1.X2", kAllRows, 200.0},
        {"queued in an open run", false, "ObjID4.Geometry1.X3-1", kLastRowInOpenRun, 99.0},
        {"own shape", true, "Geometry1.Y3*3", kLastRow, 150.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CShapePage page;
        CDependencyRegistry* pRegistry = page.m_Page.GetDependencyRegistry();
        CTestShape* pReader = row.bOwnShape ? page.m_pGeometry : page.m_pMemberA;
        CDoubleCell& reader = row.bOwnShape ? Xform(pReader).Height : Xform(pReader).Width;
        SetFormula(reader, pReader, row.text);
        ASSERT_DOUBLE_EQ(reader.GetValue(), row.expected);
        const CCell* pX3 = &page.m_pRows[2]->X;
        const CCell* pY3 = &page.m_pRows[2]->Y;
        ASSERT_TRUE(pRegistry->FindCellEntry(pX3) != nullptr || pRegistry->FindCellEntry(pY3) != nullptr);

        CGeometry& section = *page.m_pGeometry->GetSection(0);
        if (row.removal == kAllRows) {
            section.DeleteRows();
        } else if (row.removal == kLastRow) {
            section.RemoveLastRow().reset();
        } else {
            page.m_Page.BeginRecalc();
            page.m_Page.QueueRecalc(&page.m_pRows[2]->X, page.m_pGeometry);
            section.RemoveLastRow().reset();
            page.m_Page.EndRecalc();
        }

        // Only the addresses are compared: the cells are gone.
        EXPECT_EQ(pRegistry->FindCellEntry(pX3), nullptr);
        EXPECT_EQ(pRegistry->FindCellEntry(pY3), nullptr);
        EXPECT_EQ(pRegistry->GetQueueLength(), 0);
        EXPECT_TRUE(reader.IsPlainValue());
        EXPECT_TRUE(reader.IsUncompiled());
        EXPECT_FALSE(reader.IsLocked());
        EXPECT_TRUE(reader.IsValid());
        EXPECT_DOUBLE_EQ(reader.GetValue(), row.expected);

        // The reader goes on working: evaluated again, and the page's cells
        // changed and recalculated.
        reader.Recalculate();
        EXPECT_DOUBLE_EQ(reader.GetValue(), row.expected);
        ChangeAndRecalc(page, Xform(page.m_pGeometry).Width, page.m_pGeometry, 80.0);
        ChangeAndRecalc(page, reader, pReader, 44.0);
        EXPECT_DOUBLE_EQ(reader.GetValue(), 44.0);
        EXPECT_EQ(pRegistry->GetQueueLength(), 0);
    }
}

TEST_F(CellDeletion, RemovedFormulaCellLeavesTheEntriesItRead)
{
    CDependencyRegistry* pRegistry = m_Page.m_Page.GetDependencyRegistry();
    CDoubleCell& widthOfA = Xform(m_Page.m_pMemberA).Width;    // 40
    CDoubleCell& widthOfB = Xform(m_Page.m_pMemberB).Width;    // 60
    CDoubleCell& heightOfB = Xform(m_Page.m_pMemberB).Height;  // 30
    // The last row's A reads A's Width and B's Width; its B reads B's Height
    // and A's Width again; the text shape reads A's Width too.
    SetFormula(m_Page.m_pRows[2]->A, m_Page.m_pGeometry, "ObjID2.Width+ObjID3.Width");
    SetFormula(m_Page.m_pRows[2]->B, m_Page.m_pGeometry, "ObjID3.Height*ObjID2.Width");
    CDoubleCell& widthOfText = Xform(m_Page.m_pText).Width;
    SetFormula(widthOfText, m_Page.m_pText, "ObjID2.Width*3");
    ASSERT_DOUBLE_EQ(m_Page.m_pRows[2]->A.GetValue(), 100.0);
    ASSERT_EQ(pRegistry->FindCellEntry(&widthOfA)->GetDependentCount(), 3);
    ASSERT_EQ(pRegistry->GetCellEntryCount(), 3);

    Section().RemoveLastRow().reset();

    // A's Width keeps only the text shape; the entries that had only the
    // row's cells are gone.
    const CCellDependencyEntry* pEntry = pRegistry->FindCellEntry(&widthOfA);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->GetDependentCount(), 1);
    EXPECT_EQ(pEntry->GetDependents(), (std::vector<CCell*>{&widthOfText}));
    EXPECT_EQ(pRegistry->FindCellEntry(&widthOfB), nullptr);
    EXPECT_EQ(pRegistry->FindCellEntry(&heightOfB), nullptr);
    EXPECT_EQ(pRegistry->GetCellEntryCount(), 1);

    // The runs reach only the living dependents.
    ChangeAndRecalc(m_Page, widthOfA, m_Page.m_pMemberA, 50.0);
    EXPECT_DOUBLE_EQ(widthOfText.GetValue(), 150.0);
    ChangeAndRecalc(m_Page, widthOfB, m_Page.m_pMemberB, 70.0);
    ChangeAndRecalc(m_Page, heightOfB, m_Page.m_pMemberB, 35.0);
    EXPECT_EQ(pRegistry->GetQueueLength(), 0);
}

TEST_F(CellDeletion, ShapeWithRowsReadingEachOtherIsDeletedCleanly)
{
    // The rows' cells read each other and the shape's Width; A reads a row
    // and a row reads A. The whole shape then goes: the rows remove
    // themselves before the shape base leaves the registry.
    CDependencyRegistry* pRegistry = m_Page.m_Page.GetDependencyRegistry();
    SetFormula(m_Page.m_pRows[2]->A, m_Page.m_pGeometry, "Geometry1.X2+Width");
    SetFormula(m_Page.m_pRows[1]->Y, m_Page.m_pGeometry, "Geometry1.A3/4");
    SetFormula(m_Page.m_pRows[2]->B, m_Page.m_pGeometry, "ObjID2.Height");
    CDoubleCell& widthOfA = Xform(m_Page.m_pMemberA).Width;
    SetFormula(widthOfA, m_Page.m_pMemberA, "ObjID4.Geometry1.A3+ObjID4.Height");
    ASSERT_DOUBLE_EQ(widthOfA.GetValue(), 250.0);

    const int nIndex = m_Page.m_pRoot->IndexOfMember(m_Page.m_pGeometry);
    ASSERT_GE(nIndex, 0);
    std::unique_ptr<CPaint> pOwned = m_Page.m_pRoot->RemoveMember(nIndex);
    pOwned->ReleaseID();
    pOwned.reset();

    EXPECT_EQ(pRegistry->GetCellEntryCount(), 0);
    EXPECT_TRUE(widthOfA.IsPlainValue());
    EXPECT_DOUBLE_EQ(widthOfA.GetValue(), 250.0);
    ChangeAndRecalc(m_Page, Xform(m_Page.m_pMemberA).Height, m_Page.m_pMemberA, 12.0);
    EXPECT_EQ(pRegistry->GetQueueLength(), 0);
}

}  // namespace
