// The releases that reach a map's branches, through the real view: a main
// branch whose start is dropped on another main branch becomes a sub-branch
// of it in the drawing's sub-branch form, named "Change Branch Form" in the
// Edit menu; a copied branch stays a branch of its parent; an object
// dropped onto a branch is attached to it. Undo takes each back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MapBranchLook.h"
#include "platform/user/Mouse.h"
#include "resources/KestravIds.h"
#include "tests/support/TestEnv.h"
#include "tests/view/ViewLibraryFixture.h"
#include "tools/minddata/masters/MindMasters.h"
#include "view/SelItem.h"

namespace viewtest {
namespace {

class ViewControlCompletion : public ViewLibraryFixture {
protected:
    CPaint* AddMainBranch(CPaint* pTheme)
    {
        View()->DeselectAll();
        View()->SelectShape(pTheme);
        Command(ID_ADD_BRANCH_KEY);
        return View()->GetSelectedObject(0);
    }
    int IndexOf(const CPaint* pShape) { return Page()->GetRootGroup()->IndexOfMember(pShape); }
    // A move of the selected object by offset as its start and step leave
    // it, the release with the key flags.
    void MoveAndRelease(CPaint* pShape, const CDPoint& offset, UINT nFlags, CPaint* pAttachTarget)
    {
        CVelmoraView* pView = View();
        pView->DeselectAll();
        pView->SelectShape(pShape);
        Doc()->BeginUndoTransaction();
        pView->GetContext()->SetInteractionMode(modeMoveObjects);
        pView->m_ptDown = pView->m_ptCur = pView->m_ptPrev = CDPoint(100.0, 100.0);
        pView->m_bMoved = 1;
        pView->m_bFirstDraw = 0;
        const std::vector<CPaint*> list{pShape};
        const CShapeSet moving(list);
        pView->m_tempShapes.push_back(CMoveRecord{pShape, pShape->SavePositionFormulas()});
        pShape->SetInteractionState(INTERACT_MOVE);
        pShape->BeginHandleDrag(&moving);
        CDPoint step = offset;
        pShape->TrackHandleDrag(step, 0);
        pView->m_ptMoveOffset = CDPoint(0.0 - offset.x, 0.0 - offset.y);
        pView->m_pAttachTarget = pAttachTarget;
        pView->SendMessage(WM_LBUTTONUP, nFlags, static_cast<LPARAM>((300 << 16) | 300));
        Pump();
    }
};

TEST_F(ViewControlCompletion, MainBranchDroppedOnAnotherBecomesItsSubBranch)
{
    CShape* pTheme = AddBox(400, 300, 120, 60, "Theme");
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    CPaint* pFirst = AddMainBranch(pTheme);
    CPaint* pSecond = AddMainBranch(pTheme);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pFirst, pSecond);
    ASSERT_EQ(pSecond->GetParentBranch(), pTheme);
    ASSERT_TRUE(IsMainBranchRole(pSecond->GetRole()));
    const int nRole = pSecond->GetRole();
    const int nIndex = IndexOf(pSecond);

    // Where the first branch takes children, on the page.
    const int nPoint = pFirst->AddChildConnection();
    ASSERT_GE(nPoint, 0);
    const CCellPoint& point = *pFirst->GetConnections()[static_cast<size_t>(nPoint)];
    const CDPoint target = pFirst->LocalToPage(CDPoint(point.X.GetValue(), point.Y.GetValue()));
    CDPoint start;
    ASSERT_TRUE(pSecond->GetControlOnPage(0, start));

    View()->m_bSnap = 0;
    View()->DeselectAll();
    View()->SelectShape(pSecond);
    const int nSteps = Doc()->GetUndoHistory()->GetCount();
    Doc()->BeginUndoTransaction();
    View()->GetContext()->SetInteractionMode(modeDragControlHandle);
    View()->m_ptDown = View()->m_ptCur = View()->m_ptPrev = start;
    View()->m_bMoved = 1;
    View()->m_bFirstDraw = 0;
    View()->m_pHitShape = pSecond;
    pSecond->SetHotHandle(0);
    View()->m_handleDrags.push_back(CHandleDrag{0, 0, CDPoint(0.0, 0.0)});
    View()->SetCapture();
    const CPoint client = View()->GetContext()->PageToDevicePoint(target);
    View()->SendMessage(WM_LBUTTONUP, 0,
                        static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(client.y)) << 16)
                                            | static_cast<uint16_t>(client.x)));
    Pump();

    EXPECT_EQ(View()->GetContext()->GetInteractionMode(), modeIdle);
    EXPECT_FALSE(Doc()->GetUndoHistory()->IsTransactionOpen());
    EXPECT_EQ(Doc()->GetUndoHistory()->GetCount(), nSteps + 1);
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    CPaint* pNew = View()->GetSelectedObject(0);
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pNew, pSecond) << "a new form replaces it";
    EXPECT_EQ(IndexOf(pSecond), -1);
    CDrawing* pDrawing = Doc()->GetDrawing();
    EXPECT_EQ(pNew->GetRole(), pDrawing->GetFormatMap().GetSubTopicRole());
    EXPECT_EQ(pNew->GetParentBranch(), pFirst);
    CString strUndo;
    Doc()->GetUndoHistory()->GetUndoText(strUndo);
    EXPECT_NE(std::string(static_cast<const char*>(strUndo)).find("Change Branch Form"), std::string::npos)
        << static_cast<const char*>(strUndo);

    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(IndexOf(pSecond), nIndex);
    EXPECT_EQ(IndexOf(pNew), -1);
    EXPECT_EQ(pSecond->GetRole(), nRole);
    EXPECT_EQ(pSecond->GetParentBranch(), pTheme);
    ASSERT_TRUE(Doc()->OnEditRedo());
    EXPECT_GE(IndexOf(pNew), 0);
    EXPECT_EQ(pNew->GetParentBranch(), pFirst);
}

// A main branch copied with Ctrl: the copy is a branch of the same parent,
// its start on the parent's connection point, at the new place; the
// original stays. Undo takes the copy away.
TEST_F(ViewControlCompletion, CopiedBranchStaysABranchOfItsParent)
{
    CShape* pTheme = AddBox(400, 300, 120, 60, "Theme");
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    CPaint* pMain = AddMainBranch(pTheme);
    ASSERT_NE(pMain, nullptr);
    CDPoint start;
    ASSERT_TRUE(pMain->GetControlOnPage(0, start));
    const int nMembers = Page()->GetRootGroup()->GetMemberCount();
    MoveAndRelease(pMain, CDPoint(0.0, 150.0), MK_CONTROL, nullptr);

    EXPECT_EQ(View()->GetContext()->GetInteractionMode(), modeIdle);
    EXPECT_FALSE(Doc()->GetUndoHistory()->IsTransactionOpen());
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    CPaint* pCopy = View()->GetSelectedObject(0);
    ASSERT_NE(pCopy, pMain);
    EXPECT_EQ(pCopy->GetRole(), pMain->GetRole());
    EXPECT_EQ(pCopy->GetParentBranch(), pTheme);
    EXPECT_EQ(pMain->GetParentBranch(), pTheme);
    CDPoint copyStart;
    ASSERT_TRUE(pCopy->GetControlOnPage(0, copyStart));
    CDPoint mainStart;
    ASSERT_TRUE(pMain->GetControlOnPage(0, mainStart));
    EXPECT_NEAR(mainStart.x, start.x, 1e-6);
    EXPECT_NEAR(mainStart.y, start.y, 1e-6);
    EXPECT_EQ(Page()->GetRootGroup()->GetMemberCount(), nMembers + 1);

    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(Page()->GetRootGroup()->GetMemberCount(), nMembers);
    EXPECT_EQ(IndexOf(pCopy), -1);
    EXPECT_EQ(pMain->GetParentBranch(), pTheme);
}

// A box dropped onto a branch (the move's attach target) is attached to
// it, and a copy of it is attached to the same branch; Undo takes the copy
// away, then detaches the box and puts it back.
TEST_F(ViewControlCompletion, ObjectDroppedOnABranchIsAttached)
{
    CShape* pTheme = AddBox(400, 300, 120, 60, "Theme");
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    CPaint* pMain = AddMainBranch(pTheme);
    ASSERT_NE(pMain, nullptr);
    CShape* pBox = AddBox(150, 500, 30, 30);
    const CTransformCells& t = *pBox->GetTransformCells();
    const CDPoint pin(t.PinX.GetValue(), t.PinY.GetValue());
    MoveAndRelease(pBox, CDPoint(40.0, -60.0), 0, pMain);

    EXPECT_EQ(View()->GetContext()->GetInteractionMode(), modeIdle);
    EXPECT_EQ(View()->m_pAttachTarget, nullptr);
    EXPECT_EQ(pBox->GetRole(), ROLE_ATTACHED);
    EXPECT_EQ(pBox->GetOwner(), pMain);

    // A copy of the attached box keeps the link its formulas give it: it is
    // attached to the same branch; the original stays attached.
    MoveAndRelease(pBox, CDPoint(0.0, 80.0), MK_CONTROL, nullptr);
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    CPaint* pCopy = View()->GetSelectedObject(0);
    ASSERT_NE(pCopy, pBox);
    EXPECT_EQ(pCopy->GetRole(), ROLE_ATTACHED);
    EXPECT_EQ(pCopy->GetOwner(), pMain);
    EXPECT_EQ(pBox->GetRole(), ROLE_ATTACHED);
    EXPECT_EQ(pBox->GetOwner(), pMain);
    ASSERT_TRUE(Doc()->OnEditUndo());

    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_NE(pBox->GetRole(), ROLE_ATTACHED);
    EXPECT_EQ(pBox->GetOwner(), nullptr);
    EXPECT_NEAR(t.PinX.GetValue(), pin.x, 1e-6);
    EXPECT_NEAR(t.PinY.GetValue(), pin.y, 1e-6);
}

}  // namespace
}  // namespace viewtest
