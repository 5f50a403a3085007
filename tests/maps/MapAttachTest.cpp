// Objects attached to a branch: which objects of a dropped list are taken,
// where they go, that they follow the branch afterwards, and Detach Object
// From Branch; each with Undo and Redo.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/UndoKinds.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "maps/MapAttach.h"
#include "tests/maps/MapEditFixture.h"

namespace {

// Runs CMapAttach against a live document and checks the outcome on the shapes themselves. The
// fixture gives each test a theme with one main branch; a test then attaches objects, shifts the
// theme to see whether they are carried along, and steps through Undo and Redo. Positions are
// compared through a shape's pin or a line's two ends. Theme moves come in opposite pairs before
// Undo or Redo, so the stored positions stay valid, and the tests count on those moves adding no
// undo step of their own.
class MapAttachTest : public MapEdit {
protected:
    // A failed ASSERT in SetUp makes the framework skip the test body, so the tests may use
    // m_pBranch without checking it again.
    void SetUp() override
    {
        m_pTheme = Theme(CDPoint(1000, 1000));
        m_pBranch = Insert(ROLE_MAIN_CURVED, m_pTheme);
        ASSERT_NE(m_pBranch, nullptr);
    }
    CPaint* AddGuide()
    {
        auto pOwned = std::make_unique<CGuide>(Root(), CDPoint(0, 500), 1);
        // Taken before the move below, which leaves pOwned null; from then on the root owns the
        // guide and the returned pointer is only borrowed.
        CPaint* pGuide = pOwned.get();
        pGuide->SetViewContext(&m_Context);
        Root()->AddChild(std::move(pOwned));
        return pGuide;
    }
    static CDRect Bounds(const CPaint* pShape)
    {
        return CDRect(pShape->GetBoundsMin()->x, pShape->GetBoundsMin()->y, pShape->GetBoundsMax()->x,
                      pShape->GetBoundsMax()->y);
    }
    static CDRect Anchor(const CPaint* pBranch)
    {
        CDRect rect;
        pBranch->GetBranchAnchor(rect);
        return rect;
    }
    static CDPoint Pin(const CPaint* pShape)
    {
        // The cast serves the call alone: the cells are read and nothing is written.
        const CTransformCells& xf = *const_cast<CPaint*>(pShape)->GetTransformCells();
        return CDPoint(xf.PinX.GetValue(), xf.PinY.GetValue());
    }
    // Makes the branch point left of its start.
    void PointLeft(CPaint* pBranch)
    {
        CShapeControl& tip = *pBranch->GetControls()[1];
        CShapeControl& start = *pBranch->GetControls()[0];
        // Control 0 is the start and control 1 the tip, so dx is negative when the branch already
        // points left and nothing needs changing. With the start at 100 and the tip at 250, dx is
        // 150 and the tip goes to -50.
        const double dx = tip.X.GetValue() - start.X.GetValue();
        if (dx >= 0.0) {
            tip.X.Clear();
            tip.X.SetValue(start.X.GetValue() - 150.0);
        }
        // The tip cell was set directly, so the branch is recalculated and its bounds brought up
        // to date before a test reads its anchor.
        const std::vector<CPaint*> list{pBranch};
        pBranch->Recalculate(&m_Context, &list);
        pBranch->UpdateBounds();
    }
    // The list is changed in place: with a target, it comes back holding just the objects that
    // were attached. The transaction makes the whole call one undo step, which is why a single
    // Undo reverts role, owner, position and drawing order together.
    int Attach(std::vector<CPaint*>& list, CPaint* pTarget)
    {
        m_Doc.BeginUndoTransaction();
        const int n = CMapAttach(m_View).AttachShapesToBranch(list, pTarget);
        m_Doc.EndUndoTransaction();
        return n;
    }

    CPaint* m_pTheme = nullptr;
    CPaint* m_pBranch = nullptr;
};

TEST_F(MapAttachTest, APictureGoesAboveTheTextAtTheSideTheBranchPoints)
{
    // Both passes share one document, so each makes its own branch and picture and must leave the
    // theme where it found it.
    for (bool bLeft : {false, true}) {
        SCOPED_TRACE(bLeft ? "left" : "right");
        CPaint* pBranch = Insert(ROLE_MAIN_CURVED, m_pTheme);
        ASSERT_NE(pBranch, nullptr);
        if (bLeft)
            PointLeft(pBranch);
        CPaint* pPicture = AddBox(CDPoint(300, 300), false);
        CPaint* pOther = Insert(ROLE_SUB_CURVED, m_pBranch);
        CPaint* pGuide = AddGuide();
        // The branch comes first and the guide last, so the picture is found only if unsuitable
        // entries are skipped rather than ending the search.
        std::vector<CPaint*> list{pOther, pPicture, pGuide};
        const CDRect anchor = Anchor(pBranch);

        EXPECT_EQ(Attach(list, pBranch), 1);
        EXPECT_EQ(list, std::vector<CPaint*>{pPicture});
        EXPECT_EQ(pPicture->GetRole(), ROLE_ATTACHED);
        EXPECT_EQ(pPicture->GetOwner(), pBranch);
        EXPECT_EQ(pOther->GetRole(), ROLE_SUB_CURVED);
        EXPECT_EQ(pOther->GetOwner(), nullptr);
        EXPECT_EQ(pGuide->GetOwner(), nullptr);
        // Drawn below the page's first branch.
        EXPECT_LT(MemberIndex(pPicture), MemberIndex(m_pBranch));
        const CDRect box = Bounds(pPicture);
        if (bLeft)
            EXPECT_NEAR(box.right, anchor.left, 1e-6);
        else
            EXPECT_NEAR(box.left, anchor.right, 1e-6);
        EXPECT_NEAR(box.bottom, anchor.top, 1e-6);
        // Tied: the formulas follow the branch's end.
        EXPECT_NE(Formula(pPicture->GetTransformCells()->PinX), "");
        EXPECT_NE(Formula(pPicture->GetTransformCells()->PinY), "");
        const CDPoint placed = Pin(pPicture);
        // Moving there and back shows that the tie is relative to the branch and gathers no drift,
        // and it puts the theme back so that the position after Redo can be compared with placed.
        Move(m_pTheme, CDPoint(50, 70));
        ExpectNear(Pin(pPicture), placed + CDPoint(50, 70));
        Move(m_pTheme, CDPoint(-50, -70));
        ExpectNear(Pin(pPicture), placed);

        ASSERT_TRUE(Undo());
        EXPECT_EQ(pPicture->GetRole(), ROLE_NONE);
        EXPECT_EQ(pPicture->GetOwner(), nullptr);
        EXPECT_TRUE(pBranch->GetAttachedObjects().empty());
        ExpectNear(Pin(pPicture), CDPoint(300, 300));
        EXPECT_EQ(Formula(pPicture->GetTransformCells()->PinX), "");
        // The picture was added after m_pBranch, so undoing must also lift it back above that
        // branch in the drawing order.
        EXPECT_GT(MemberIndex(pPicture), MemberIndex(m_pBranch));

        ASSERT_TRUE(Redo());
        EXPECT_EQ(pPicture->GetOwner(), pBranch);
        EXPECT_EQ(pBranch->GetAttachedObjects(), std::vector<CPaint*>{pPicture});
        ExpectNear(Pin(pPicture), placed);
        // A right position after Redo could be a mere stored number; another move shows that the
        // tie itself is back.
        Move(m_pTheme, CDPoint(0, 40));
        ExpectNear(Pin(pPicture), placed + CDPoint(0, 40));
        Move(m_pTheme, CDPoint(0, -40));
    }
}

TEST_F(MapAttachTest, ALineMovesAndFollowsByItsEnds)
{
    auto pOwned = CShape::CShapeLine(Root(), CDPoint(200, 200), CDPoint(300, 260));
    CShape* pLine = pOwned.get();
    pLine->SetViewContext(&m_Context);
    pLine->SetParentTransform(Root()->GetLocalToPageTransform());
    Root()->AddChild(std::move(pOwned));
    pLine->AllocateID();
    const std::vector<CPaint*> inserted{pLine};
    pLine->Recalculate(&m_Context, &inserted);
    // The rest of the test reads the begin and end cells, which position a shape only when it is
    // one-dimensional.
    ASSERT_FALSE(pLine->Is2D());
    // Reads the cells afresh at each call, so before and placed are snapshots while a later ends()
    // gives the current state.
    auto ends = [&] {
        return std::vector<CDPoint>{CDPoint(pLine->BeginX.GetValue(), pLine->BeginY.GetValue()),
                                    CDPoint(pLine->EndX.GetValue(), pLine->EndY.GetValue())};
    };
    const std::vector<CDPoint> before = ends();

    std::vector<CPaint*> list{pLine};
    ASSERT_EQ(Attach(list, m_pBranch), 1);
    const std::vector<CDPoint> placed = ends();
    // The line is shifted, not stretched: drawn from x 200 to x 300, it must still span 100 after
    // attaching.
    EXPECT_NEAR(placed[1].x - placed[0].x, before[1].x - before[0].x, 1e-6);
    EXPECT_NE(Formula(pLine->BeginX), "");
    EXPECT_NE(Formula(pLine->EndY), "");
    Move(m_pTheme, CDPoint(30, 20));
    ExpectNear(ends()[0], placed[0] + CDPoint(30, 20));
    ExpectNear(ends()[1], placed[1] + CDPoint(30, 20));
    Move(m_pTheme, CDPoint(-30, -20));

    ASSERT_TRUE(Undo());
    ExpectNear(ends()[0], before[0]);
    ExpectNear(ends()[1], before[1]);
    EXPECT_EQ(Formula(pLine->BeginX), "");
    ASSERT_TRUE(Redo());
    ExpectNear(ends()[0], placed[0]);
    ExpectNear(ends()[1], placed[1]);
}

TEST_F(MapAttachTest, WhatIsNotAttachedStaysWhereItIs)
{
    CPaint* pPicture = AddBox(CDPoint(300, 300), false);
    CPaint* pPlainTarget = AddBox(CDPoint(1500, 300), true);
    CPaint* pGuide = AddGuide();
    struct Case {
        const char* id;
        std::vector<CPaint*> list;
        CPaint* pTarget;
        std::vector<CPaint*> left;
        int nAttached;
    };
    // With a target, unsuitable entries are removed and the list ends empty; with a null target
    // the list is left untouched, guide included.
    const Case cases[] = {
        {"a guide", {pGuide}, m_pBranch, {}, 0},
        {"no target", {pPicture, pGuide}, nullptr, {pPicture, pGuide}, 0},
        {"the target itself", {pPlainTarget}, pPlainTarget, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Attach edits its list, so it gets a copy of the constant case.
        std::vector<CPaint*> list = c.list;
        const int nSteps = UndoCount();
        EXPECT_EQ(Attach(list, c.pTarget), c.nAttached);
        EXPECT_EQ(list, c.left);
        // Attach opens and closes a transaction even here; one in which nothing changed must not
        // add an undo step.
        EXPECT_EQ(UndoCount(), nSteps);
        ExpectNear(Pin(pPicture), CDPoint(300, 300));
        EXPECT_EQ(pPicture->GetOwner(), nullptr);
        EXPECT_EQ(pPlainTarget->GetOwner(), nullptr);
    }
    // A target that is no branch takes the object without moving it.
    std::vector<CPaint*> list{pPicture};
    EXPECT_EQ(Attach(list, pPlainTarget), 1);
    EXPECT_EQ(pPicture->GetRole(), ROLE_ATTACHED);
    EXPECT_EQ(pPicture->GetOwner(), pPlainTarget);
    ExpectNear(Pin(pPicture), CDPoint(300, 300));
    // Drawn below the first branch, then attached.
    EXPECT_EQ(Kinds(), "118 133");
}

TEST_F(MapAttachTest, DetachObjectFromBranchLeavesItInPlace)
{
    CPaint* pPicture = AddBox(CDPoint(300, 300), false);
    CPaint* pFree = AddBox(CDPoint(700, 300), false);
    std::vector<CPaint*> list{pPicture};
    ASSERT_EQ(Attach(list, m_pBranch), 1);
    const CDPoint placed = Pin(pPicture);

    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        BOOL bEnabled;
    };
    // One attached object is enough to enable the command, even when a free object is selected
    // before it.
    const Case cases[] = {
        {"empty", {}, FALSE},
        {"branch and free object", {m_pBranch, pFree}, FALSE},
        {"free object then attached", {pFree, pPicture}, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.selection);
        EXPECT_EQ(CMapAttach(m_View).CanDetachObject(), c.bEnabled);
    }

    Select({pFree, pPicture});
    // Two objects are selected but the free one is not counted. No transaction is opened here, yet
    // one Undo below must revert the detaching and leave the earlier attaching in force.
    EXPECT_EQ(CMapAttach(m_View).DetachObjectFromBranch(), 1);
    EXPECT_EQ(pPicture->GetRole(), ROLE_NONE);
    EXPECT_EQ(pPicture->GetOwner(), nullptr);
    EXPECT_TRUE(m_pBranch->GetAttachedObjects().empty());
    ExpectNear(Pin(pPicture), placed);
    // The picture must now stay put while the theme moves, which shows that the tie is gone and
    // not just the owner.
    Move(m_pTheme, CDPoint(80, 0));
    ExpectNear(Pin(pPicture), placed);
    Move(m_pTheme, CDPoint(-80, 0));

    ASSERT_TRUE(Undo());
    EXPECT_EQ(pPicture->GetOwner(), m_pBranch);
    EXPECT_EQ(pPicture->GetRole(), ROLE_ATTACHED);
    Move(m_pTheme, CDPoint(80, 0));
    ExpectNear(Pin(pPicture), placed + CDPoint(80, 0));
    Move(m_pTheme, CDPoint(-80, 0));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(pPicture->GetOwner(), nullptr);
    ExpectNear(Pin(pPicture), placed);
}

}  // namespace
