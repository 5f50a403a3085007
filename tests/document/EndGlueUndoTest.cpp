// The glue of a line's ends on the real drawing through Undo and Redo: an end
// glued to a box as a whole (no connection point behind it) that a turn, the
// box's deletion or a locked end formula let go of is glued again by Undo,
// and an end that follows a moved box goes back with it.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"
#include "engine/shapes/ShapeUndoData.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

constexpr double kGlueTol = 1e-9;

class EndGlueUndo : public ShapeUndoFixture {
protected:
    EndGlueUndo()
    {
        // Undo and Redo recalculate the pages through a view.
        m_Document.AddView(m_pPage1->GetRootGroup(), &m_Context);
        m_pBox = AddLeaf();  // 30 x 20 at (100, 50)
    }
    // A line whose end (0 begin, 1 end) is glued to the box as a whole, as
    // the glue search leaves it: no connection point, registered.
    CShape* AddGluedLine(int nEnd)
    {
        CShape* pLine = AddLeaf(std::make_unique<CLineShape>());
        CUndoGlueData glue;
        glue.m_hTarget = CFormulaHandles::GetShapeHandle(m_pBox);
        glue.m_nType = 1;
        EXPECT_EQ(pLine->RestoreEndGlue(glue, nEnd), 1);
        return pLine;
    }
    static bool IsGlued(CPaint* pLine, int nEnd, CPaint* pTarget)
    {
        const CPaint* pOn = nEnd == 0 ? pLine->GetConnectBegin() : pLine->GetConnectEnd();
        const int nType = nEnd == 0 ? pLine->GetConnectTypeBegin() : pLine->GetConnectTypeEnd();
        return pOn == pTarget && nType == 1 && pLine->GetConnectCell(2 * nEnd)->GetTarget() == nullptr
            && pLine->GetConnectCell(2 * nEnd + 1)->GetTarget() == nullptr;
    }
    bool Listed(CPaint* pLine)
    {
        const CShapePtrList* pList = m_pPage1->GetDependencyRegistry()->GetReferences(m_pBox);
        return pList != nullptr && std::find(pList->begin(), pList->end(), pLine) != pList->end();
    }

    CShape* m_pBox = nullptr;
};

TEST_F(EndGlueUndo, ReleasedShapeGlueComesBack)
{
    enum How { kTurn, kDelete, kLockedFormula };
    struct Case {
        const char* id;
        int nEnd;
        How how;
        const char* pszKinds;
    };
    const Case cases[] = {
        // A turn records the type (117) before the registry lets go (113).
        {"turned-begin", 0, kTurn, "117 113"},
        {"turned-end", 1, kTurn, "117 114"},
        {"target-deleted-begin", 0, kDelete, "113"},
        {"target-deleted-end", 1, kDelete, "114"},
        {"locked-begin-formula", 0, kLockedFormula, "113"},
        {"locked-end-formula", 1, kLockedFormula, "114"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        History().RemoveAll();
        CShape* pLine = AddGluedLine(c.nEnd);
        ASSERT_TRUE(IsGlued(pLine, c.nEnd, m_pBox));
        ASSERT_TRUE(Listed(pLine));
        const CShapeSet turned({pLine});
        ASSERT_TRUE(Transaction([&] {
            switch (c.how) {
            case kTurn:
                pLine->SetInteractionState(INTERACT_ROTATE);
                pLine->BeginHandleDrag(&turned);
                {
                    CDPoint step(0.3, 0.0);
                    pLine->TrackHandleDrag(step, 0);
                }
                pLine->EndHandleDrag(0);
                break;
            case kDelete:
                // What a deleted shape does as it leaves its page.
                m_pBox->DropCellReferences(0);
                break;
            case kLockedFormula: {
                CDoubleCell& cell = c.nEnd == 0 ? pLine->BeginX : pLine->EndX;
                ASSERT_EQ(cell.SetAndCompileFormula("=12", pLine), 1);
                pLine->CheckEndGlue();
                break;
            }
            }
        }));
        EXPECT_EQ(Kinds(), c.pszKinds);
        EXPECT_FALSE(IsGlued(pLine, c.nEnd, m_pBox));
        EXPECT_EQ(c.nEnd == 0 ? pLine->GetConnectBegin() : pLine->GetConnectEnd(), nullptr);
        EXPECT_FALSE(Listed(pLine));

        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_TRUE(IsGlued(pLine, c.nEnd, m_pBox));
        EXPECT_TRUE(Listed(pLine));
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(c.nEnd == 0 ? pLine->GetConnectBegin() : pLine->GetConnectEnd(), nullptr);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_TRUE(IsGlued(pLine, c.nEnd, m_pBox));
        m_Context.RemoveReference(pLine, m_pBox, 3);
    }
}

TEST_F(EndGlueUndo, AnEndOnAMovedBoxFollowsItAndUndoTakesItBack)
{
    // The begin sits on the box's right side, the end far to the right.
    CShape* pLine = AddGluedLine(0);
    pLine->EndX.SetValue(400.0);
    pLine->EndY.SetValue(60.0);
    pLine->CheckEndGlue();
    auto side = [this](int n) { return m_pBox->LocalToPage(CPaint::FramePoint(n, 30.0, 20.0)); };
    const CDPoint before = side(5);
    ASSERT_NEAR(pLine->BeginX.GetValue(), before.x, kGlueTol);

    // The box moves past the end: the begin turns to the box's left side.
    ASSERT_TRUE(Transaction([&] {
        m_Context.BeginRecalc();
        m_pBox->MoveByUndoable(500.0, 30.0);
        m_Context.EndRecalc();
    }));
    const CDPoint after = side(1);
    EXPECT_NEAR(after.x, before.x + 500.0 - 30.0, kGlueTol);
    EXPECT_NEAR(pLine->BeginX.GetValue(), after.x, kGlueTol);
    EXPECT_NEAR(pLine->BeginY.GetValue(), after.y, kGlueTol);
    EXPECT_TRUE(IsGlued(pLine, 0, m_pBox));

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_NEAR(pLine->BeginX.GetValue(), before.x, kGlueTol);
    EXPECT_NEAR(pLine->BeginY.GetValue(), before.y, kGlueTol);
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_NEAR(pLine->BeginX.GetValue(), after.x, kGlueTol);
    EXPECT_TRUE(IsGlued(pLine, 0, m_pBox));
    m_Context.RemoveReference(pLine, m_pBox, 3);
}

}  // namespace
