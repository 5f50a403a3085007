// Cell changes with undo on the real drawing: the shape's undoable cell
// setters record kind 106 only while a transaction is open, Undo puts the
// formula back and Redo the value again; "setf" records only while the
// action-undo switch is on.
#include <gtest/gtest.h>

#include "engine/cells/ActionUndoSwitch.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaEngine.h"
#include "tests/document/DocumentUndoFixture.h"

namespace {

// Every test puts a formula on a cell of m_pA, changes the cell and compares the count
// CommitTransaction returns with what undo and redo bring back. The shape is 10 wide at the start,
// so "Width*2" gives 20 and "Width*3" gives 30.
class CellUndo : public DocumentFixture {
protected:
    CDoubleCell& PinX(CPaint* pShape) { return pShape->GetTransformCells()->PinX; }
    CUndoHistory& History() { return *m_Drawing.GetUndoHistory(); }
    // Gives the cell a formula compiled for the shape and evaluated.
    void SetFormula(CCell& cell, CPaint* pShape, const char* pszText)
    {
        // The text is compiled against pShape so that names such as Width resolve to its cells,
        // and only then evaluated. A failed ASSERT_EQ leaves just this helper, not the calling
        // test.
        cell.SetFormulaText(pszText);
        ASSERT_EQ(cell.CompileFormula(pShape), 1);
        cell.Recalculate();
    }
};

TEST_F(CellUndo, UndoAndRedoOfAFormulaTurnedIntoAValue)
{
    SetFormula(PinX(m_pA), m_pA, "Width*2");
    ASSERT_EQ(PinX(m_pA).GetValue(), 20.0);

    History().BeginTransaction();
    // The 1 asks for a record. The snapshot must be taken before the cell turns into a plain
    // value, because the old formula text is gone afterwards.
    m_pA->SetCellValueUndoable(&PinX(m_pA), 1);
    ASSERT_EQ(History().CommitTransaction(), 1);
    const CUndoRecord* pRecord = History().GetCurrent()->GetAt(0);
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->GetKind(), UNDO_KIND_CELL);
    EXPECT_EQ(pRecord->GetObject(), m_pA);
    ASSERT_NE(pRecord->GetSnapshot(), nullptr);
    EXPECT_EQ(pRecord->GetSnapshot()->m_strFormula, "Width*2");
    EXPECT_TRUE(PinX(m_pA).IsPlainValue());
    // This change comes after the commit and has no record of its own. Redo is still expected to
    // give 55, not the 20 held at the commit, so undo has to pick up the cell's value at the
    // moment it runs.
    PinX(m_pA).SetValue(55.0);

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_TRUE(PinX(m_pA).IsFormula());
    EXPECT_EQ(PinX(m_pA).GetFormulaText(), "Width*2");
    EXPECT_EQ(PinX(m_pA).GetValue(), 20.0);

    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_TRUE(PinX(m_pA).IsPlainValue());
    EXPECT_EQ(PinX(m_pA).GetValue(), 55.0);

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(PinX(m_pA).GetFormulaText(), "Width*2");
    // The restored formula follows Width again.
    m_pA->GetTransformCells()->Width.SetValue(30.0);
    // Recalculated by hand, so the check covers the formula itself, 30 * 2 = 60, and not whether a
    // change of Width reaches PinX unaided.
    PinX(m_pA).Recalculate();
    EXPECT_EQ(PinX(m_pA).GetValue(), 60.0);
}

TEST_F(CellUndo, WhatIsNotRecorded)
{
    struct Case {
        const char* id;
        bool bTransaction;
        int bRecord;
        bool bGenerated;  // the formula carries the mark 0x08
        bool bLocked;     // the formula begins with '='
    };
    // Each row breaks exactly one condition for recording and leaves the others met, so a count
    // other than 0 points at that condition.
    const Case cases[] = {
        {"no-transaction", false, 1, false, false},
        {"record-flag-0", true, 0, false, false},
        {"generated-formula", true, 1, true, false},
        {"locked-formula", true, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetFormula(PinX(m_pA), m_pA, c.bLocked ? "=Width*2" : "Width*2");
        if (c.bGenerated)
            PinX(m_pA).SetKind(CELL_KIND_GENERATED);
        if (c.bTransaction)
            History().BeginTransaction();
        m_pA->SetCellValueUndoable(&PinX(m_pA), c.bRecord);
        // The first row commits with no transaction open, which must also give 0.
        EXPECT_EQ(History().CommitTransaction(), 0);
        // A locked formula stays; anything else becomes its value.
        EXPECT_EQ(PinX(m_pA).IsFormula() != FALSE, c.bLocked);
        // The value is 20 in every row: turning the formula into a value keeps its last result.
        EXPECT_EQ(PinX(m_pA).GetValue(), 20.0);
    }
}

TEST_F(CellUndo, RelativeCellRecordsTheFormulaItReplaces)
{
    CDoubleCell& pinY = m_pA->GetTransformCells()->PinY;
    SetFormula(pinY, m_pA, "Width*3");
    History().BeginTransaction();
    // The cell held 30 from "Width*3" and keeps that number, but now as a cell relative to Width.
    m_pA->SetCellFromCell(&pinY, &m_pA->GetTransformCells()->Width);
    ASSERT_EQ(History().CommitTransaction(), 1);
    EXPECT_TRUE(pinY.IsRelative());
    EXPECT_EQ(pinY.GetValue(), 30.0);
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(pinY.GetFormulaText(), "Width*3");
    // Redo brings the relative cell back, following Width.
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_TRUE(pinY.IsRelative());
    EXPECT_EQ(pinY.GetValue(), 30.0);
}

TEST_F(CellUndo, RestoreOfAFormulaThatNoLongerCompilesChangesNothing)
{
    SetFormula(PinX(m_pA), m_pA, "Width*2");
    auto pSnapshot = MakeCellSnapshot(&PinX(m_pA));
    // The snapshot comes from a working formula and only its text is swapped, so the unknown cell
    // name is the one reason for the restore to fail.
    pSnapshot->m_strFormula = "NoSuchCell*2";
    m_pA->SetCellValueUndoable(&PinX(m_pA), 0);
    PinX(m_pA).SetValue(7.0);
    // The failed restore returns 0 and must leave the plain 7 alone, so the formula has to compile
    // before the cell is touched.
    EXPECT_EQ(m_pA->RestoreCellSnapshot(*pSnapshot), 0);
    EXPECT_TRUE(PinX(m_pA).IsPlainValue());
    EXPECT_EQ(PinX(m_pA).GetValue(), 7.0);
}

TEST_F(CellUndo, SetfRecordsOnlyWhileAnActionRuns)
{
    struct Case {
        const char* id;
        int nSwitch;
        const char* pszFormula;
        double dAfter;
        bool bRecorded;
    };
    const Case cases[] = {
        {"formula-in-action", 1, "_SETF(\"OriginX\";\"Width*3\")", 30.0, true},
        {"value-in-action", 1, "_SETF(\"OriginX\";12)", 12.0, true},
        {"formula-outside-action", 0, "_SETF(\"OriginX\";\"Width*3\")", 30.0, false},
        {"value-outside-action", 0, "_SETF(\"OriginX\";12)", 12.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Set anew for each row, since the rows outside an action are never undone and leave 30 or
        // 12 behind.
        SetFormula(PinX(m_pA), m_pA, "Width*2");
        CDoubleCell action;
        action.SetFormulaText(c.pszFormula);
        ASSERT_EQ(action.CompileFormula(m_pA), 1);

        History().BeginTransaction();
        // A transaction is open in every row, so the switch alone decides whether "setf" records.
        // It is global state and goes back to 0 right after the evaluation, before a failing check
        // could leave it on.
        SetActionUndoSwitch(c.nSwitch);
        action.Recalculate();
        SetActionUndoSwitch(0);
        // The action cell itself evaluates to 0; its effect shows in PinX, which OriginX names
        // here.
        EXPECT_EQ(action.GetValue(), 0.0);
        EXPECT_EQ(PinX(m_pA).GetValue(), c.dAfter);
        EXPECT_EQ(History().CommitTransaction(), c.bRecorded ? 1 : 0);
        if (c.bRecorded) {
            ASSERT_TRUE(m_Document.OnEditUndo());
            EXPECT_EQ(PinX(m_pA).GetFormulaText(), "Width*2");
            EXPECT_EQ(PinX(m_pA).GetValue(), 20.0);
        }
        // The action cell is a local of this loop pass, so the page's registry must drop its
        // references before the cell is destroyed.
        m_pPage1->GetDependencyRegistry()->RemoveNameReferences(&action);
    }
}

}  // namespace
