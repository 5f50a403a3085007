// Control points moved and glued on real shapes of the real drawing, and
// taken back by Undo and Redo: a moved control goes back with the formula of
// its behaviour (the view records the old place, kind 112), glue to a
// connection point goes and comes back, and the first control of a branch
// dropped on an ordinary shape makes it a central theme until that is
// undone (kind 134).
#include <memory>

#include <gtest/gtest.h>

#include "document/UndoPayloads.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeUndoData.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

// Plays the edits a user makes to a shape's control points, then steps back and forth through them
// with the document's own Undo and Redo. Each test writes the undo record, makes the change inside
// one transaction, and checks the recorded kinds. Places are taken in page coordinates before and
// after the edit and serve as the expected values for the later steps. Besides the place, the
// tests compare formulas, glue flags, roles and drawing order, because a control can stand in the
// right spot and still have lost what ties it there.
constexpr double kControlTol = 1e-6;

class ControlPointUndo : public ShapeUndoFixture {
protected:
    ControlPointUndo()
    {
        // Undo and Redo recalculate the pages through a view.
        m_Document.AddView(m_pPage1->GetRootGroup(), &m_Context);
    }
    // The shape owns the control through a unique_ptr, so the returned reference stays good when a
    // second control is added. Only the numbers are stored here; the behaviour does not yet turn
    // the place into a formula.
    static CShapeControl& AddControl(CPaint* pShape, double x, double y, int nXBehaviour)
    {
        auto pControl = std::make_unique<CShapeControl>();
        pControl->X.SetValue(x);
        pControl->Y.SetValue(y);
        pControl->XBehaviour.SetValue(static_cast<BYTE>(nXBehaviour));
        pShape->GetControls().push_back(std::move(pControl));
        return *pShape->GetControls().back();
    }
    static CDPoint PageOf(const CPaint* pShape, const CShapeControl& control)
    {
        return pShape->LocalToPage(CDPoint(control.X.GetValue(), control.Y.GetValue()));
    }
    // What the view does when a control drag ends: the old place recorded,
    // then the move.
    void DragControl(CPaint* pShape, int n, const CDPoint& to)
    {
        const CShapeControl& control = *pShape->GetControls()[static_cast<size_t>(n)];
        // The record has to be made before the move, because PageOf reads the cells as they are
        // now. Made afterwards, it would hold the new place and Undo would have nothing to go back
        // to.
        m_Drawing.AddUndoRecord(UNDO_KIND_CONTROL_MOVED, pShape, 0,
                                std::make_unique<CUndoPointIndex>(PageOf(pShape, control), n));
        pShape->MoveControlPoint(to, n);
    }
    // Returns void because ASSERT_TRUE leaves a function with a plain return.
    void Step(bool bUndo) { ASSERT_TRUE(bUndo ? m_Document.OnEditUndo() : m_Document.OnEditRedo()); }
};

TEST_F(ControlPointUndo, MovedControlGoesBackWithItsBehaviour)
{
    CShape* pShape = AddLeaf();  // 30 x 20
    // X starts as a plain 5 with behaviour 3, and Y keeps the behaviour a new control has. The
    // formula expected after Undo is therefore built from the recorded place and the behaviour,
    // not copied from the old cell.
    CShapeControl& control = AddControl(pShape, 5.0, 5.0, 3);
    const CDPoint from = PageOf(pShape, control);
    const CDPoint to = pShape->LocalToPage(CDPoint(20, 10));
    ASSERT_TRUE(Transaction([&] { DragControl(pShape, 0, to); }));
    EXPECT_EQ(Kinds(), "112");
    struct Check {
        const char* id;
        bool bUndo;
        CDPoint at;
        const char* pszX;
    };
    // Behaviour 3 measures X from the middle of the width, 30 / 2 = 15. The old place is 15 - 10 =
    // 5 and the new one 15 - (-5) = 20, which gives the double minus in the text. The third step
    // shows that Redo leaves behind what a second Undo needs.
    const Check steps[] = {
        {"undo", true, from, "Width/2-10.000000"},
        {"redo", false, to, "Width/2--5.000000"},
        {"undo-again", true, from, "Width/2-10.000000"},
    };
    for (const Check& s : steps) {
        SCOPED_TRACE(s.id);
        Step(s.bUndo);
        EXPECT_NEAR(PageOf(pShape, control).x, s.at.x, kControlTol);
        EXPECT_NEAR(PageOf(pShape, control).y, s.at.y, kControlTol);
        EXPECT_STREQ(control.X.GetFormulaText(), s.pszX);
        // The height is 20, so Y is a quarter of it at 5 and half of it at 10.
        EXPECT_TRUE(control.Y.IsRelative()) << "behaviour 0 keeps the fraction of the height";
        EXPECT_EQ(pShape->GetInteraction(), INTERACT_IDLE);
    }
}

TEST_F(ControlPointUndo, ChangedBehaviourGoesBackWithItsFormula)
{
    CShape* pShape = AddLeaf();  // 30 x 20
    CShapeControl& control = AddControl(pShape, 20.0, 5.0, 3);
    control.YBehaviour.SetValue(2);
    // Up to here the behaviours are only numbers in their cells. Applying them, once for each
    // axis, gives both cells their formulas before the change that is to be undone.
    pShape->ApplyControlBehaviour(0, 1);
    pShape->ApplyControlBehaviour(0, 0);
    // What the control's properties do: the old behaviour recorded, then
    // the new one set.
    ASSERT_TRUE(Transaction([&] {
        // The 3 is the behaviour in force before the change. The record holds two integers and no
        // formula, so Undo has to work the formula out again.
        m_Drawing.AddUndoRecord(UNDO_KIND_CONTROL_X_BEHAVIOUR, pShape, 0, std::make_unique<CUndoInts>(0, 3));
        pShape->SetControlBehaviour(0, 4, 0);
    }));
    EXPECT_EQ(Kinds(), "108");
    EXPECT_STREQ(control.X.GetFormulaText(), "Width-10.000000");
    struct Check {
        const char* id;
        bool bUndo;
        int nBehaviour;
        const char* pszX;
    };
    // The control stays at 20 throughout and only its reference changes: 15 - (-5) from the
    // middle, or 30 - 10 from the right edge.
    const Check steps[] = {
        {"undo", true, 3, "Width/2--5.000000"},
        {"redo", false, 4, "Width-10.000000"},
        {"undo-again", true, 3, "Width/2--5.000000"},
    };
    for (const Check& s : steps) {
        SCOPED_TRACE(s.id);
        Step(s.bUndo);
        EXPECT_EQ(control.XBehaviour.GetValue(), s.nBehaviour);
        EXPECT_STREQ(control.X.GetFormulaText(), s.pszX);
        EXPECT_TRUE(control.X.HasFlag8());
        EXPECT_STREQ(control.Y.GetFormulaText(), "5.000000") << "the other axis stays";
    }
}

TEST_F(ControlPointUndo, GlueToAConnectionPointGoesAndComesBack)
{
    CShape* pTarget = AddLeaf();
    // The pin is set before the connection point is made, since the point's page position is
    // worked out from where the target stands at that moment.
    pTarget->GetTransformCells()->PinX.SetValue(200.0);
    pTarget->AddConnectionPoint(pTarget->LocalToPage(CDPoint(30, 10)));
    const CDPoint point = pTarget->LocalToPage(CDPoint(30, 10));
    CShape* pShape = AddLeaf();
    CShapeControl& control = AddControl(pShape, 5.0, 5.0, 0);
    const CDPoint from = PageOf(pShape, control);
    // The drop lands 5 units beside the point (3 across, 4 up or down), yet the control must end
    // exactly on it. That tells a glued control from one merely left where it was dropped.
    ASSERT_TRUE(Transaction([&] { DragControl(pShape, 0, point + CDPoint(3, -4)); }));
    ASSERT_TRUE(control.X.IsFlag20Formula());
    EXPECT_NEAR(PageOf(pShape, control).x, point.x, kControlTol);

    Step(true);
    // Both axes carry glue of their own, so both have to lose it; one left over would pull the
    // control back to the target at the next calculation.
    EXPECT_FALSE(control.X.IsFlag20Formula());
    EXPECT_FALSE(control.Y.IsFlag20Formula());
    EXPECT_NEAR(PageOf(pShape, control).x, from.x, kControlTol);
    EXPECT_NEAR(PageOf(pShape, control).y, from.y, kControlTol);
    Step(false);
    EXPECT_TRUE(control.X.IsFlag20Formula());
    EXPECT_TRUE(control.Y.IsFlag20Formula());
    EXPECT_NEAR(PageOf(pShape, control).x, point.x, kControlTol);
    EXPECT_NEAR(PageOf(pShape, control).y, point.y, kControlTol);

    // The target moves: evaluated again, the glue puts the control back
    // on the point.
    ASSERT_TRUE(Transaction([&] { pTarget->MoveByUndoable(0.0, 25.0); }));
    // The cells are marked stale first, so that Recalculate evaluates the glue formula against the
    // target's new place instead of keeping the earlier result.
    for (CCell* pCell : {static_cast<CCell*>(&control.X), static_cast<CCell*>(&control.Y)}) {
        pCell->SetUpToDate(FALSE);
        pCell->Recalculate();
    }
    EXPECT_NEAR(PageOf(pShape, control).x, point.x, kControlTol);
    EXPECT_NEAR(PageOf(pShape, control).y, point.y + 25.0, kControlTol);
}

TEST_F(ControlPointUndo, BranchOnAnOrdinaryShapeMakesACentralThemeUntilUndone)
{
    CShape* pTarget = AddLeaf();
    pTarget->AddConnectionPoint(pTarget->LocalToPage(CDPoint(30, 10)));
    const CDPoint point = pTarget->LocalToPage(CDPoint(30, 10));
    CShape* pBranch = AddLeaf();
    pBranch->GetTransformCells()->PinX.SetValue(180.0);
    pBranch->SetRole(3);
    // Control 0 is the end that gets dropped on the target; control 1, 30 further along, shows
    // whether the rest of the branch follows.
    CShapeControl& first = AddControl(pBranch, 0.0, 10.0, 0);
    CShapeControl& second = AddControl(pBranch, 30.0, 10.0, 0);
    const CDPoint from = PageOf(pBranch, first);
    const CDPoint endFrom = PageOf(pBranch, second);
    const int nBranchIndex = pBranch->GetIndexInParent();
    const int nTargetIndex = pTarget->GetIndexInParent();
    // The linked branch is expected at the target's old index. With the target at 0 and the branch
    // at 1, linking puts the branch at 0 and Undo returns it to 1; the check needs the target to
    // start below.
    ASSERT_LT(nTargetIndex, nBranchIndex);
    ASSERT_TRUE(Transaction([&] { DragControl(pBranch, 0, point + CDPoint(2, 2)); }));
    // The first 112 is the one DragControl writes; the other three records are added while
    // MoveControlPoint links the branch.
    EXPECT_EQ(Kinds(), "112 118 134 112");
    EXPECT_EQ(pTarget->GetRole(), ROLE_CENTRAL_THEME);
    EXPECT_EQ(pBranch->GetParentBranch(), pTarget);
    // Read after the drag and before any Undo, as this is the place Redo must bring the far end
    // back to.
    const CDPoint endTo = PageOf(pBranch, second);
    EXPECT_NEAR(endTo.x - point.x, endFrom.x - from.x, kControlTol) << "the end came along";

    struct Check {
        const char* id;
        bool bUndo;
        int nRole;
        bool bLinked;
    };
    const Check steps[] = {
        {"undo", true, ROLE_NONE, false},
        {"redo", false, ROLE_CENTRAL_THEME, true},
        {"undo-again", true, ROLE_NONE, false},
    };
    for (const Check& s : steps) {
        SCOPED_TRACE(s.id);
        Step(s.bUndo);
        EXPECT_EQ(pTarget->GetRole(), s.nRole);
        EXPECT_EQ(pBranch->GetParentBranch(), s.bLinked ? pTarget : nullptr);
        // Linked, the branch is drawn just below its parent.
        EXPECT_EQ(pBranch->GetIndexInParent(), s.bLinked ? nTargetIndex : nBranchIndex);
        const auto* pChildren = m_Context.GetConnections(pTarget);
        // No list and an empty list both count as having no children.
        EXPECT_EQ(pChildren != nullptr && !pChildren->empty(), s.bLinked);
        const CDPoint at = PageOf(pBranch, first);
        EXPECT_NEAR(at.x, s.bLinked ? point.x : from.x, kControlTol);
        EXPECT_NEAR(at.y, s.bLinked ? point.y : from.y, kControlTol);
        const CDPoint end = PageOf(pBranch, second);
        EXPECT_NEAR(end.x, s.bLinked ? endTo.x : endFrom.x, kControlTol);
        EXPECT_NEAR(end.y, s.bLinked ? endTo.y : endFrom.y, kControlTol);
    }
}

}  // namespace
