// Handle drags on the real drawing, inside a transaction as the view runs
// them: what a drag records (the formulas its cells lose, the glue its line
// lets go of) and what Undo and Redo make of it.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/FormulaHandles.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"
#include "engine/shapes/ShapeUndoData.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

class HandleDragUndo : public ShapeUndoFixture {
protected:
    HandleDragUndo() { m_pBox = AddLeaf(); }

    // The order matters: the text is set, compiled against the shape whose cells it names, then
    // calculated, so the cell holds the formula's result before a drag starts.
    void SetFormula(CPaint* pShape, CCell& cell, const char* pszText)
    {
        cell.SetFormulaText(pszText);
        ASSERT_EQ(cell.CompileFormula(pShape), 1);
        cell.Recalculate();
    }
    // One drag in one transaction; whether it was committed.
    bool Drag(CPaint* pShape, int nState, const CShapeSet* pMoving, CDPoint point, int nFlags)
    {
        // The state is set first, as it selects what the drag does: move, turn or resize. The
        // flags reach only the tracking step, and the set may be null when a shape is dragged
        // without one.
        return Transaction([&] {
            pShape->SetInteractionState(nState);
            pShape->BeginHandleDrag(pMoving);
            pShape->TrackHandleDrag(point, nFlags);
            pShape->EndHandleDrag(0);
        });
    }

    CShape* m_pBox = nullptr;
};

// Lets a test choose the inherited hot handle directly, with no mouse press to pick one.
class CHotShape : public CShape {
public:
    void SetHotHandle(int nHandle) { m_HotHandle = nHandle; }
};

// Dragging replaces a cell's formula with a plain number. The transaction must keep enough to
// restore both the formula text and the exact former result.
TEST_F(HandleDragUndo, UndoPutsBackTheFormulaADragTurnedIntoAValue)
{
    struct Case {
        const char* id;
        int nState;
        // A function rather than a pointer to the cell, since each case makes its own shape and
        // the cell does not exist until then.
        CCell* (*cell)(CTransformCells&);
        const char* pszFormula;
        CDPoint point;
    };
    // The turn's formula always yields 0.5 whatever the width, yet it is still a formula that the
    // drag must record and Undo must return.
    const Case cases[] = {
        {"move", INTERACT_MOVE, [](CTransformCells& x) -> CCell* { return &x.PinX; }, "Width*2",
         CDPoint(5, -7)},
        {"turn", INTERACT_ROTATE, [](CTransformCells& x) -> CCell* { return &x.Angle; }, "Width*0+0.5",
         CDPoint(0.25, 0)},
        {"resize", INTERACT_RESIZE, [](CTransformCells& x) -> CCell* { return &x.Width; }, "Height*1.5",
         CDPoint(150, 70)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto pShape = std::make_unique<CHotShape>();
        pShape->SetHotHandle(4);
        CShape* p = AddLeaf(std::move(pShape));
        CCell& cell = *c.cell(*p->GetTransformCells());
        SetFormula(p, cell, c.pszFormula);
        const double dBefore = cell.GetNumber();
        ASSERT_TRUE(Drag(p, c.nState, nullptr, c.point, 1));
        // The lost formula is the one thing recorded, so this single record has to bring back text
        // and number alike.
        EXPECT_EQ(Kinds(), "106");
        EXPECT_TRUE(cell.IsPlainValue());
        EXPECT_NE(cell.GetNumber(), dBefore);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(cell.GetFormulaText(), c.pszFormula);
        EXPECT_EQ(cell.GetNumber(), dBefore);
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_TRUE(cell.IsPlainValue());
    }
}

// Turning a glued line detaches its end. Undo must restore the target shape, the glue type and the
// cell reference together.
TEST_F(HandleDragUndo, UndoGluesAgainWhatATurnLetGo)
{
    m_pBox->GetConnections().push_back(std::make_unique<CCellPoint>());
    CCellPoint* pPoint = m_pBox->GetConnections()[0].get();
    pPoint->X.SetValue(30.0);
    pPoint->Y.SetValue(10.0);
    struct Case {
        const char* id;
        int nType;
        const char* pszKinds;
    };
    // Shape glue records its type (117) before the registry lets go of the
    // end (113).
    const Case cases[] = {
        {"point-glue", 0, "113"},
        {"shape-glue", 1, "117 113"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pLine = AddLeaf(std::make_unique<CLineShape>());
        // A begin on the box's point, with the glue type of the case, and
        // registered.
        auto pGlue = std::make_unique<CUndoGlueData>();
        // The glue data names the box and the point's cells by handles, not pointers.
        pGlue->m_hTarget = CFormulaHandles::GetShapeHandle(m_pBox);
        pGlue->m_hX = CFormulaHandles::GetCellHandle(&pPoint->X);
        pGlue->m_hY = CFormulaHandles::GetCellHandle(&pPoint->Y);
        pGlue->m_nType = c.nType;
        // End 0 is the line's begin, as the next check confirms.
        ASSERT_EQ(pLine->RestoreEndGlue(*pGlue, 0), 1);
        ASSERT_EQ(pLine->GetConnectBegin(), m_pBox);

        // Only the line takes part in the drag; the box it is glued to stays outside the set.
        const CShapeSet turned({pLine});
        ASSERT_TRUE(Drag(pLine, INTERACT_ROTATE, &turned, CDPoint(0.3, 0), 0));
        // Point glue has type 0 before and after the release, so only shape glue, going from 1 to
        // 0, adds a record for the type.
        EXPECT_EQ(Kinds(), c.pszKinds);
        EXPECT_EQ(pLine->GetConnectBegin(), nullptr);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(pLine->GetConnectBegin(), m_pBox);
        EXPECT_EQ(pLine->GetConnectTypeBegin(), c.nType);
        // Compares addresses: the end must refer to the box's own X cell again, not merely hold an
        // equal number.
        EXPECT_EQ(pLine->GetConnectCell(0)->GetTarget(), &pPoint->X);
        // The case ends with the line released, so the shared box carries no glue from it into the
        // next case.
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(pLine->GetConnectBegin(), nullptr);
        EXPECT_EQ(pLine->GetConnectTypeBegin(), 0);
    }
}

}  // namespace
