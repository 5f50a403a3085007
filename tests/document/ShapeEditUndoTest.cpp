// Undoable edits of a shape on the real drawing: moves and turns by an amount
// (what they record, what locks stop them), marked connection points and
// controls deleted and brought back by Undo and Redo as the same records,
// and the glue of an end released and restored (a target or cell gone since
// leaves the end free).
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "document/UndoPayloads.h"
#include "engine/cells/EngineMath.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/shapes/ShapeUndoData.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

// Checks undoable edits at two levels: most tests run an edit inside Transaction, read the kinds
// and payloads recorded, and then use the document's Undo and Redo, while the glue test hands
// records it built itself straight to ApplyUndoRecord. The shared leaf starts as 30 x 20 with its
// pin at (100, 50). A 106 record keeps a formula that an edit replaced and comes before the record
// of the move or turn itself. Tests that loop over cases reuse the one shape, so each pass first
// resets what the pass before it left behind.
class ShapeEditUndo : public ShapeUndoFixture {
protected:
    ShapeEditUndo() { m_pShape = AddLeaf(); }

    // Returns nothing because ASSERT_EQ needs a void function. A failed compile leaves only this
    // helper, and the calling test runs on with the failure noted.
    void SetFormula(CCell& cell, const char* pszText)
    {
        cell.SetFormulaText(pszText);
        ASSERT_EQ(cell.CompileFormula(m_pShape), 1);
        cell.Recalculate();
    }

    CShape* m_pShape = nullptr;
};

TEST_F(ShapeEditUndo, MoveRecordsTheWayBackAndThePinFormulas)
{
    CTransformCells& xf = *m_pShape->GetTransformCells();
    // Width is 30, so PinX starts at 60 and the move by 5 ends at 65. PinY has no formula, which
    // is why a single 106 is recorded for the two pins.
    SetFormula(xf.PinX, "Width*2");
    const double dPinX = xf.PinX.GetValue();
    const double dPinY = xf.PinY.GetValue();
    ASSERT_TRUE(Transaction([&] { m_pShape->MoveByUndoable(5.0, -7.0); }));
    EXPECT_EQ(Kinds(), "106 42");
    const CUndoRotateData* pMove = Newest()->GetPayloadAs<CUndoRotateData>();
    ASSERT_NE(pMove, nullptr);
    // The payload holds the opposite of the move made, (-5, 7) for (5, -7), so applying it leads
    // back.
    EXPECT_EQ(pMove->m_Point.x, -5.0);
    EXPECT_EQ(pMove->m_Point.y, 7.0);
    EXPECT_TRUE(xf.PinX.IsPlainValue());
    EXPECT_EQ(xf.PinX.GetValue(), 65.0);
    EXPECT_EQ(xf.PinY.GetValue(), 43.0);
    EXPECT_TRUE(m_pShape->GetRuntimeFlags() & kUpdEndPointsDone);
    // Undo puts back both the place and the formula; Redo moves again.
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(xf.PinX.GetFormulaText(), "Width*2");
    EXPECT_EQ(xf.PinX.GetValue(), dPinX);
    EXPECT_EQ(xf.PinY.GetValue(), dPinY);
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(xf.PinX.GetValue(), 65.0);
    EXPECT_EQ(xf.PinY.GetValue(), 43.0);
    // A second Undo shows that the record Redo leaves behind leads back just as the first one did.
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(xf.PinX.GetValue(), dPinX);
    EXPECT_EQ(xf.PinY.GetValue(), dPinY);
}

TEST_F(ShapeEditUndo, WhatStopsAMove)
{
    struct Case {
        const char* id;
        std::function<void(CPaint&)> arrange;
        double dx;
        double dy;
        // Kinds expected from the commit. A lock on one axis drops only that axis, so
        // "x-protected" still records one move; an edit with no movement left commits nothing.
        const char* pszKinds;  // "" : nothing committed
        double dPinX;
        double dPinY;
    };
    const Case cases[] = {
        {"both", [](CPaint&) {}, 1.0, 2.0, "42", 101.0, 52.0},
        {"no-amount", [](CPaint&) {}, 0.0, 0.0, "", 100.0, 50.0},
        {"x-protected", [](CPaint& s) { s.SetLockMoveX(TRUE); }, 1.0, 2.0, "42", 100.0, 52.0},
        {"both-protected",
         [](CPaint& s) {
             s.SetLockMoveX(TRUE);
             s.SetLockMoveY(TRUE);
         },
         1.0, 2.0, "", 100.0, 50.0},
        {"y-locked-cell",
         [](CPaint& s) {
             // The formula "=50" holds PinY in place without any protection flag. The case moves
             // along y alone, so no other axis is left to record.
             CCell& cell = s.GetTransformCells()->PinY;
             cell.SetFormulaText("=50");
             cell.CompileFormula(&s);
             cell.Recalculate();
         },
         0.0, 2.0, "", 100.0, 50.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTransformCells& xf = *m_pShape->GetTransformCells();
        // Clear drops the formula that a case may have put in a pin, and the protection goes back
        // to 0, so the order of the cases does not matter.
        xf.PinX.Clear();
        xf.PinY.Clear();
        xf.PinX.SetValue(100.0);
        xf.PinY.SetValue(50.0);
        m_pShape->SetProtection(0);
        c.arrange(*m_pShape);
        History().RemoveAll();
        const bool bCommitted = Transaction([&] { m_pShape->MoveByUndoable(c.dx, c.dy); });
        // Kinds is read only after a commit; an empty string stands for a transaction that
        // recorded nothing.
        EXPECT_EQ(bCommitted ? Kinds() : std::string(), c.pszKinds);
        EXPECT_EQ(xf.PinX.GetValue(), c.dPinX);
        EXPECT_EQ(xf.PinY.GetValue(), c.dPinY);
    }
}

TEST_F(ShapeEditUndo, TurnRecordsItsCentreAndNothingWhenThereIsNothingToTurn)
{
    CTransformCells& xf = *m_pShape->GetTransformCells();
    struct Case {
        const char* id;
        double dStart;
        double dTurn;
        bool bLocked;
        bool bRecorded;
        double dAfter;
    };
    // The angle wraps past pi: 3.0 + 0.5 = 3.5 becomes 3.5 - 2 * pi, about -2.78. A turn of zero
    // or of a full circle ends where it began, so it must leave neither a record nor a changed
    // formula.
    const Case cases[] = {
        {"quarter", 0.5, 0.25, false, true, 0.75},
        {"past-pi-wraps", 3.0, 0.5, false, true, 3.5 - 2 * kEnginePi},
        {"zero", 0.5, 0.0, false, false, 0.5},
        {"full-turn", 0.5, 2 * kEnginePi, false, false, 0.5},
        {"protected", 0.5, 0.25, true, false, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetFormula(xf.Angle, "0.25*2");
        // Sets the result while the formula text stays, so a case can start at 3.0 although
        // "0.25*2" works out to 0.5. The cases without a record then show that the text was left
        // alone.
        xf.Angle.SetResult(c.dStart);
        m_pShape->SetLockRotate(c.bLocked);
        History().RemoveAll();
        const bool bCommitted = Transaction([&] { m_pShape->RotateByUndoable(c.dTurn); });
        EXPECT_EQ(bCommitted, c.bRecorded);
        EXPECT_NEAR(xf.Angle.GetValue(), c.dAfter, 1e-12);
        if (!c.bRecorded) {
            EXPECT_EQ(xf.Angle.GetFormulaText(), "0.25*2") << "the formula stays";
            continue;
        }
        EXPECT_EQ(Kinds(), "106 11");
        const CUndoRotateData* pTurn = Newest()->GetPayloadAs<CUndoRotateData>();
        ASSERT_NE(pTurn, nullptr);
        // The centre recorded is the pin, and the angle is the turn negated: a quarter case of
        // 0.25 stores -0.25.
        EXPECT_EQ(pTurn->m_Point.x, 100.0);
        EXPECT_EQ(pTurn->m_Point.y, 50.0);
        EXPECT_EQ(pTurn->m_dAngle, -c.dTurn);
        // Undo gives the formula back and leaves the pin where it was.
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(xf.Angle.GetFormulaText(), "0.25*2");
        EXPECT_EQ(xf.PinX.GetValue(), 100.0);
        EXPECT_EQ(xf.PinY.GetValue(), 50.0);
    }
}

TEST_F(ShapeEditUndo, DeletedPointsComeBackAsTheSameRecords)
{
    struct Case {
        const char* id;
        // The value passed to DeleteSelectedPoints: 8 picks the connection points, 9 the controls.
        int nMode;
    };
    for (const Case& c : {Case{"connection-points", 8}, Case{"controls", 9}}) {
        SCOPED_TRACE(c.id);
        std::vector<const void*> records;
        // Joins the X values in list order. Each point is given its own index as X, so one string
        // shows which points remain and in what order.
        auto xs = [&] {
            std::string str;
            auto add = [&](const CDoubleCell& x) { str += std::to_string(static_cast<int>(x.GetValue())); };
            if (c.nMode == 8)
                for (const auto& p : m_pShape->GetConnections())
                    add(p->X);
            else
                for (const auto& p : m_pShape->GetControls())
                    add(p->X);
            return str;
        };
        m_pShape->GetConnections().clear();
        m_pShape->GetControls().clear();
        for (int i = 0; i < 5; ++i) {
            if (c.nMode == 8) {
                m_pShape->GetConnections().push_back(std::make_unique<CCellPoint>());
                m_pShape->GetConnections().back()->X.SetValue(i);
                records.push_back(m_pShape->GetConnections().back().get());
            } else {
                m_pShape->GetControls().push_back(CPaint::NewControlRecord());
                m_pShape->GetControls().back()->X.SetValue(i);
                records.push_back(m_pShape->GetControls().back().get());
            }
        }
        // Out of order on purpose, and 9 lies past the five points. Points 1 and 3 go, leaving
        // "024", and the mark without a point is passed over, so there are two records rather than
        // three.
        const std::vector<CVertexRef> marks = {{-1, -1, 3}, {-1, -1, 1}, {-1, -1, 9}};
        ASSERT_TRUE(Transaction([&] { EXPECT_EQ(m_pShape->DeleteSelectedPoints(marks, c.nMode), 1); }));
        EXPECT_EQ(marks.size(), 3u) << "the caller's marks stay";
        EXPECT_EQ(xs(), "024");
        const std::string strKind = std::to_string(c.nMode == 8 ? 28 : 30);
        EXPECT_EQ(Kinds(), strKind + " " + strKind);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(xs(), "01234");
        const void* pAt1 = c.nMode == 8 ? static_cast<const void*>(m_pShape->GetConnections()[1].get())
                                        : static_cast<const void*>(m_pShape->GetControls()[1].get());
        // The address must match as well as the value: Undo puts the very same object back at its
        // old index, so pointers to it and its cells hold again.
        EXPECT_EQ(pAt1, records[1]);
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(xs(), "024");
        // Ends the pass with all five points present; the checks after the loop count on the five
        // controls of the last pass.
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(xs(), "01234");
    }
    // Other modes and empty marks change nothing and leave the shape to the
    // caller.
    EXPECT_EQ(m_pShape->DeleteSelectedPoints({{-1, -1, 0}}, 7), 0);
    EXPECT_EQ(m_pShape->DeleteSelectedPoints({}, 9), 0);
    // A result of 1 does not mean that something was deleted: index 42 matches no control, and all
    // five stay.
    EXPECT_EQ(m_pShape->DeleteSelectedPoints({{-1, -1, 42}}, 9), 1);
    EXPECT_EQ(m_pShape->GetControls().size(), 5u);
}

TEST_F(ShapeEditUndo, ControlBroughtBackFollowsTheShapeAgain)
{
    m_pShape->GetControls().clear();
    m_pShape->GetControls().push_back(CPaint::NewControlRecord());
    CShapeControl* pControl = m_pShape->GetControls()[0].get();
    pControl->X.SetValue(15.0);
    // Ties X to Width in proportion: 15 of 30 is 0.5, so X must come to 30 once Width is 60. Y
    // does the same through a formula, 40 * 0.25 = 10.
    m_pShape->SetCellFromCell(&pControl->X, &m_pShape->GetTransformCells()->Width);
    pControl->Y.SetFormulaText("Height*0.25");
    ASSERT_EQ(pControl->Y.CompileFormula(m_pShape), 1);
    ASSERT_TRUE(Transaction([&] { m_pShape->DeleteSelectedPoints({{-1, -1, 0}}, 9); }));
    ASSERT_TRUE(m_Document.OnEditUndo());
    ASSERT_EQ(m_pShape->GetControls().size(), 1u);
    m_pShape->GetTransformCells()->Width.SetValue(60.0);
    m_pShape->GetTransformCells()->Height.SetValue(40.0);
    // pControl was taken before the delete and is usable here only because Undo brings back the
    // same object.
    pControl->X.Recalculate();
    pControl->Y.SetUpToDate(FALSE);
    pControl->Y.Recalculate();
    EXPECT_DOUBLE_EQ(pControl->X.GetValue(), 30.0);
    EXPECT_DOUBLE_EQ(pControl->Y.GetValue(), 10.0);
}

TEST_F(ShapeEditUndo, GlueRestoredOnlyWhileTargetAndCellsExist)
{
    CShape* pLine = AddLeaf(std::make_unique<CLineShape>());
    m_pShape->GetConnections().push_back(std::make_unique<CCellPoint>());
    CCellPoint* pPoint = m_pShape->GetConnections()[0].get();
    // Builds a fresh payload for each record, since the record takes ownership of it. The target
    // and its cells are named by handles, which can be looked up later and found gone, where a
    // plain pointer would dangle.
    auto glue = [&] {
        auto pGlue = std::make_unique<CUndoGlueData>();
        pGlue->m_hTarget = CFormulaHandles::GetShapeHandle(m_pShape);
        pGlue->m_hX = CFormulaHandles::GetCellHandle(&pPoint->X);
        pGlue->m_hY = CFormulaHandles::GetCellHandle(&pPoint->Y);
        pGlue->m_nType = 1;
        return pGlue;
    };
    CUndoRecord restore(UNDO_KIND_END_GLUE_RESTORED, pLine, glue());
    m_Document.ApplyUndoRecord(restore, 0);
    EXPECT_EQ(pLine->GetConnectEnd(), m_pShape);
    EXPECT_EQ(pLine->GetConnectTypeEnd(), 1);
    // The connect cells go in pairs of X and Y: 0 and 1 for the begin, 2 and 3 for the end.
    EXPECT_EQ(pLine->GetConnectCell(3)->GetTarget(), &pPoint->Y);

    // Kind 18: the end lets go and goes back to the point.
    CUndoRecord back(UNDO_KIND_END_POINT, pLine, std::make_unique<CUndoPointIndex>(CDPoint(7.0, 8.0), 1));
    m_Document.ApplyUndoRecord(back, 0);
    EXPECT_EQ(pLine->GetConnectEnd(), nullptr);
    EXPECT_EQ(pLine->GetConnectCell(2)->GetTarget(), nullptr);
    EXPECT_EQ(pLine->EndX.GetValue(), 7.0);
    EXPECT_EQ(pLine->EndY.GetValue(), 8.0);

    // The point the end was glued to is gone: the end stays free.
    CUndoRecord stale(UNDO_KIND_BEGIN_GLUE_RESTORED, pLine, glue());
    m_pShape->GetConnections().clear();
    m_Document.ApplyUndoRecord(stale, 0);
    EXPECT_EQ(pLine->GetConnectBegin(), nullptr);
    EXPECT_EQ(pLine->GetConnectCell(0)->GetTarget(), nullptr);
    EXPECT_EQ(pLine->GetConnectCell(1)->GetTarget(), nullptr);
}

TEST_F(ShapeEditUndo, BranchLetGoAndGluedAgainByUndo)
{
    // A parent with a connection point, and a branch (a map object with two
    // controls) whose control 1 is glued to that point.
    m_pShape->GetConnections().push_back(std::make_unique<CCellPoint>());
    m_pShape->GetConnections()[0]->X.SetValue(12.0);
    m_pShape->GetConnections()[0]->Y.SetValue(6.0);
    CShape* pBranch = AddLeaf();
    pBranch->SetRole(3);
    for (int i = 0; i < 2; ++i)
        pBranch->GetControls().push_back(CPaint::NewControlRecord());
    pBranch->GetControls()[1]->X.SetValue(15.0);
    const std::string strId = std::to_string(m_pShape->ObjID());
    CShapeControl& start = *pBranch->GetControls()[0];
    for (auto [pCell, pszAxis] : {std::pair<CCell*, const char*>{&start.X, "X"}, {&start.Y, "Y"}}) {
        // The formula counts connection points from 1, so X1 and Y1 name the entry at index 0.
        pCell->SetFormulaText(("ObjID" + strId + ".Connect." + pszAxis + "1").c_str());
        ASSERT_EQ(pCell->CompileFormula(pBranch), 1);
        pCell->SetFlag20();
        pCell->Recalculate();
    }
    // The parent is found from the glued start control alone; the pair has not been added to the
    // context yet.
    ASSERT_EQ(pBranch->GetParentBranch(), m_pShape);
    // The context keeps its own list of a parent's branches, which must agree with the glue. The
    // test adds the first entry by hand; after that the edit, Undo and Redo have to keep the list
    // in step.
    m_Context.AddConnection(m_pShape, pBranch, 0);
    ASSERT_NE(m_Context.GetConnections(m_pShape), nullptr);

    // A plain value in X alone is enough to let the branch go, although Y still holds its formula.
    // The single 106 must therefore bring back the parent, the list entry and the level too.
    ASSERT_TRUE(Transaction([&] { pBranch->SetCellValueUndoable(&start.X, 1); }));
    EXPECT_EQ(Kinds(), "106");
    EXPECT_EQ(m_Context.GetConnections(m_pShape), nullptr);
    EXPECT_TRUE(pBranch->GetControls()[1]->X.IsRelative());
    EXPECT_EQ(pBranch->GetParentBranch(), nullptr);

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_TRUE(start.X.IsFlag20Formula());
    EXPECT_EQ(pBranch->GetParentBranch(), m_pShape);
    const std::vector<CCellOwner*>* pChildren = m_Context.GetConnections(m_pShape);
    ASSERT_NE(pChildren, nullptr);
    // Exactly one entry: gluing again must not list the branch twice.
    EXPECT_EQ(*pChildren, std::vector<CCellOwner*>{pBranch});
    EXPECT_EQ(pBranch->GetLevel(), m_pShape->GetLevel() + 1);

    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_TRUE(start.X.IsPlainValue());
    EXPECT_EQ(m_Context.GetConnections(m_pShape), nullptr);
}

TEST_F(ShapeEditUndo, SnapshotOutlivingItsCellFindsNone)
{
    m_pShape->GetConnections().push_back(std::make_unique<CCellPoint>());
    SetFormula(m_pShape->GetConnections()[0]->X, "Width*0.5");
    ASSERT_TRUE(Transaction([&] { m_pShape->SetCellValueUndoable(&m_pShape->GetConnections()[0]->X, 1); }));
    EXPECT_EQ(Kinds(), "106");
    // Deleted while nothing records: the point and its cells are gone.
    EXPECT_EQ(m_pShape->DeleteSelectedPoints({{-1, -1, 0}}, 8), 1);
    ASSERT_TRUE(m_pShape->GetConnections().empty());
    // The record is still in the history, but its snapshot looks the cell up afresh and gets null.
    // Applying it then returns 0 and touches nothing, while OnEditUndo still succeeds and does not
    // create the point anew.
    CUndoRecord& record = *History().GetCurrent()->GetAt(0);
    EXPECT_EQ(record.GetSnapshot()->GetCell(), nullptr);
    EXPECT_EQ(m_Document.ApplyUndoRecord(record, 0), 0);
    EXPECT_TRUE(m_Document.OnEditUndo());
    EXPECT_TRUE(m_pShape->GetConnections().empty());
}

}  // namespace
