// The siblings that a new sub-branch lifts out of its way, on real shapes of
// the real drawing: one record of their old end each (kind 112), put back
// by Undo and lifted again by Redo.
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/render/ViewContext.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

constexpr double kPlacementTol = 1e-6;

class BranchPlacementUndo : public ShapeUndoFixture {
protected:
    BranchPlacementUndo()
    {
        // Undo and Redo recalculate the pages through a view.
        m_Document.AddView(m_pPage1->GetRootGroup(), &m_Context);
    }
    // A map object of 30 x 20 at the pin, its line from (0, 10) to (30, 10).
    CShape* AddBranch(int nRole, const CDPoint& pin)
    {
        CShape* pBranch = AddLeaf();
        pBranch->SetRole(nRole);
        pBranch->GetTransformCells()->PinX.SetValue(pin.x);
        pBranch->GetTransformCells()->PinY.SetValue(pin.y);
        for (double x : {0.0, 30.0}) {
            auto pControl = std::make_unique<CShapeControl>();
            pControl->X.SetValue(x);
            pControl->Y.SetValue(10.0);
            pBranch->GetControls().push_back(std::move(pControl));
        }
        pBranch->UpdateBounds();
        return pBranch;
    }
    static CDPoint EndOf(const CPaint* pBranch)
    {
        CDPoint end;
        pBranch->GetControlOnPage(1, end);
        return end;
    }
    void Step(bool bUndo) { ASSERT_TRUE(bUndo ? m_Document.OnEditUndo() : m_Document.OnEditRedo()); }
};

TEST_F(BranchPlacementUndo, LiftedSiblingsGoBackAndComeAgain)
{
    CShape* pParent = AddBranch(ROLE_MAIN_CURVED, CDPoint(100, 50));
    const CDPoint start = EndOf(pParent);
    pParent->AddConnectionPoint(start);
    // Two sub-branches right of the parent's end, the lower one reaching
    // below it, and the new one, all dropped with their start on that end.
    CShape* pUpper = AddBranch(ROLE_SUB_CURVED, CDPoint(start.x + 200, start.y - 60));
    CShape* pLower = AddBranch(ROLE_SUB_CURVED, CDPoint(start.x + 200, start.y + 5));
    CShape* pNew = AddBranch(ROLE_SUB_CURVED, CDPoint(start.x + 200, start.y + 300));
    for (CShape* pBranch : {pUpper, pLower, pNew}) {
        ASSERT_EQ(pBranch->MoveControlPoint(start, 0), 1);
        ASSERT_EQ(pBranch->GetParentBranch(), pParent);
    }
    ASSERT_EQ(History().GetCount(), 0);
    const CDPoint upperEnd = EndOf(pUpper);
    const CDPoint lowerEnd = EndOf(pLower);
    const double dBottom = pLower->GetTopicOrBounds().bottom;
    ASSERT_GT(dBottom, start.y);
    const double h = pNew->GetTopicOrBounds().bottom - pNew->GetTopicOrBounds().top;
    const double dLift = (CViewContext::kDefaultBranchDistance + h) / 2.0;

    ASSERT_TRUE(Transaction([&] { pNew->PlaceBranchEnd(pParent, 1); }));
    EXPECT_EQ(Kinds(), "112 112");
    EXPECT_NEAR(EndOf(pNew).x, start.x + 200.0, kPlacementTol);
    EXPECT_NEAR(EndOf(pNew).y, dBottom + dLift, kPlacementTol);

    struct Check {
        const char* id;
        bool bUndo;
        double dRaise;
    };
    const Check steps[] = {
        {"done", false, dLift},
        {"undo", true, 0.0},
        {"redo", false, dLift},
        {"undo-again", true, 0.0},
    };
    for (const Check& s : steps) {
        SCOPED_TRACE(s.id);
        if (s.id != std::string("done"))
            Step(s.bUndo);
        for (const auto& [pBranch, end] : {std::pair{pUpper, upperEnd}, std::pair{pLower, lowerEnd}}) {
            EXPECT_NEAR(EndOf(pBranch).x, end.x, kPlacementTol);
            EXPECT_NEAR(EndOf(pBranch).y, end.y - s.dRaise, kPlacementTol);
            // The end still follows the start by formula.
            EXPECT_TRUE(pBranch->GetControls()[1]->Y.HasFlag8());
            EXPECT_EQ(pBranch->GetParentBranch(), pParent);
        }
    }
}

}  // namespace
