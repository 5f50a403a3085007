// The releases of moves, copies, turns, control drags and end drags through
// the real view: the drag is set up as its start leaves it, the release
// message completes it, and the cells, the transaction's records and Undo
// and Redo are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "platform/user/Mouse.h"
#include "tests/view/ViewFixture.h"
#include "view/SelItem.h"

namespace viewtest {
namespace {

constexpr double kTol = 1e-6;

LPARAM PointParam(int x, int y)
{
    return static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16)
                               | static_cast<uint16_t>(x));
}

CDPoint Pin(const CPaint* pShape)
{
    const CTransformCells& t = *pShape->GetTransformCells();
    return CDPoint(t.PinX.GetValue(), t.PinY.GetValue());
}

void ExpectAt(const CDPoint& got, const CDPoint& want, const std::string& what)
{
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
}

class ViewCompletion : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        Pump();
    }

    CViewContext* Context() const { return View()->GetContext(); }
    CUndoHistory& History() const { return *Doc()->GetUndoHistory(); }
    int Members() const { return Page()->GetRootGroup()->GetMemberCount(); }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID, 0);
        Pump();
    }
    // The kinds of the last committed transaction, oldest first.
    std::vector<int> LastKinds() const
    {
        std::vector<int> kinds;
        const CUndoTransaction* pTransaction = History().GetCurrent();
        for (int i = pTransaction != nullptr ? pTransaction->GetCount() - 1 : -1; i >= 0; --i)
            kinds.push_back(pTransaction->GetAt(i)->GetKind());
        return kinds;
    }
    static int Count(const std::vector<int>& kinds, int nKind)
    {
        return static_cast<int>(std::count(kinds.begin(), kinds.end(), nKind));
    }
    void Select(const std::vector<CPaint*>& list)
    {
        View()->DeselectAll();
        for (CPaint* pShape : list)
            View()->SelectShape(pShape);
    }
    // The press's part: the gesture's transaction and points.
    void Press(int nMode)
    {
        Doc()->BeginUndoTransaction();
        Context()->SetInteractionMode(nMode);
        View()->m_ptDown = View()->m_ptCur = View()->m_ptPrev = CDPoint(100.0, 100.0);
        View()->m_bMoved = 1;
        View()->m_bFirstDraw = 0;
        // A move goes on without the pointer held; every other drag holds it.
        if (nMode != modeMoveObjects)
            View()->SetCapture();
    }
    // A move of the selected objects by offset as its start and steps leave
    // it: a record per object that moves by itself, each dragged.
    void StartMove(const CDPoint& offset)
    {
        Press(modeMoveObjects);
        const std::vector<CPaint*> list = View()->GetSelectedTopShapes();
        const CShapeSet moving(list);
        for (CPaint* pShape : list) {
            if (!pShape->IsGlueTargetIn(moving))
                continue;
            View()->m_tempShapes.push_back(CMoveRecord{pShape, pShape->SavePositionFormulas()});
            pShape->SetInteractionState(INTERACT_MOVE);
            pShape->BeginHandleDrag(&moving);
        }
        for (const CMoveRecord& record : View()->m_tempShapes) {
            CDPoint step = offset;
            record.m_pShape->TrackHandleDrag(step, 0);
        }
        View()->m_ptMoveOffset = CDPoint(0.0 - offset.x, 0.0 - offset.y);
    }
    // The release at a client point with the key flags.
    void Release(UINT nFlags)
    {
        View()->SendMessage(WM_LBUTTONUP, nFlags, PointParam(300, 300));
        Pump();
    }
    void ExpectGestureEnded()
    {
        EXPECT_EQ(Context()->GetInteractionMode(), modeIdle);
        EXPECT_FALSE(History().IsTransactionOpen());
        EXPECT_TRUE(View()->m_tempShapes.empty());
        EXPECT_TRUE(View()->m_handleDrags.empty());
    }
    // Two boxes and a connector glued to both.
    void AddPair()
    {
        m_pA = AddBox(200, 200, 60, 40);
        m_pB = AddBox(400, 200, 60, 40);
        m_pC = AddConnector(m_pA, m_pB);
        ASSERT_NE(m_pC, nullptr);
        ASSERT_EQ(m_pC->GetConnectBegin(), m_pA);
        ASSERT_EQ(m_pC->GetConnectEnd(), m_pB);
    }
    static CDPoint Begin(const CPaint* pLine)
    {
        CDPoint p(pLine->BeginX.GetValue(), pLine->BeginY.GetValue());
        return pLine->GetParent() != nullptr ? pLine->GetParent()->LocalToPage(p) : p;
    }

    CShape* m_pA = nullptr;
    CShape* m_pB = nullptr;
    CSmartConnector* m_pC = nullptr;
};

// Released without Ctrl the boxes stay where the drag took them and the
// connector glued to both follows; with Ctrl they go back and copies (the
// connector's glued to the copied boxes) are selected at the new place.
// Each is one undo step, undone and redone exactly.
TEST_F(ViewCompletion, MoveAndCopyOfBoxesAndTheirConnector)
{
    struct Case {
        const char* id;
        UINT nFlags;
    };
    const Case cases[] = {{"move", 0}, {"copy", MK_CONTROL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        AddPair();
        const bool bCopy = c.nFlags != 0;
        const CDPoint offset(50.0, 30.0);
        const CDPoint a = Pin(m_pA);
        const CDPoint b = Pin(m_pB);
        const CDPoint begin = Begin(m_pC);
        const int nMembers = Members();
        const int nSteps = History().GetCount();
        Select({m_pA, m_pB, m_pC});
        StartMove(offset);
        ASSERT_EQ(View()->m_tempShapes.size(), 2u) << "the connector follows its boxes";
        Release(c.nFlags);
        ExpectGestureEnded();
        EXPECT_EQ(History().GetCount(), nSteps + 1);
        const std::vector<int> kinds = LastKinds();

        if (!bCopy) {
            ExpectAt(Pin(m_pA), a + offset, "A moved");
            ExpectAt(Pin(m_pB), b + offset, "B moved");
            EXPECT_EQ(Count(kinds, UNDO_KIND_MOVE), 2);
            EXPECT_EQ(Members(), nMembers);
            ExpectAt(Begin(m_pC), begin + offset, "the connector's begin follows A");
        } else {
            ExpectAt(Pin(m_pA), a, "A put back");
            ExpectAt(Pin(m_pB), b, "B put back");
            ExpectAt(Begin(m_pC), begin, "the connector stays");
            EXPECT_EQ(Members(), nMembers + 3);
            EXPECT_EQ(Count(kinds, UNDO_KIND_OBJECTS_ADDED), 1);
            EXPECT_EQ(Count(kinds, UNDO_KIND_MOVE), 0) << "the cancelled drag left nothing";
            ASSERT_EQ(View()->GetSelectionCount(), 3);
            std::vector<CPaint*> copies;
            for (int i = 0; i < 3; ++i)
                copies.push_back(View()->GetSelectedObject(i));
            for (CPaint* pCopy : copies) {
                EXPECT_TRUE(pCopy != m_pA && pCopy != m_pB && pCopy != m_pC);
                EXPECT_NE(pCopy->ObjID(), 0);
            }
            const auto it = std::find_if(copies.begin(), copies.end(), [](CPaint* p) { return !p->Is2D(); });
            ASSERT_NE(it, copies.end());
            CPaint* pLine = *it;
            ASSERT_NE(pLine->GetConnectBegin(), nullptr);
            EXPECT_NE(pLine->GetConnectBegin(), m_pA) << "glued to the copy of A";
            EXPECT_TRUE(View()->IsSelected(pLine->GetConnectBegin()));
            ExpectAt(Pin(pLine->GetConnectBegin()), a + offset, "the copy of A");
            ExpectAt(Begin(pLine), begin + offset, "the copied connector's begin");
            EXPECT_EQ(Count(kinds, UNDO_KIND_BEGIN_GLUE_RELEASED), 1);
            EXPECT_EQ(Count(kinds, UNDO_KIND_END_GLUE_RELEASED), 1);
        }

        Command(kIdEditUndo);
        ExpectAt(Pin(m_pA), a, "A after Undo");
        ExpectAt(Pin(m_pB), b, "B after Undo");
        ExpectAt(Begin(m_pC), begin, "the connector after Undo");
        EXPECT_EQ(Members(), nMembers);
        Command(kIdEditRedo);
        EXPECT_EQ(Members(), bCopy ? nMembers + 3 : nMembers);
        ExpectAt(Pin(m_pA), bCopy ? a : a + offset, "A after Redo");
        ExpectAt(Pin(m_pB), bCopy ? b : b + offset, "B after Redo");
    }
}

// An object on a locked layer among the moved ones stays where it is (the
// steps leave it): it is not recorded as moved, so Undo leaves it there.
TEST_F(ViewCompletion, ObjectsOnLockedLayersAreNotRecordedAsMoved)
{
    CDrawing* pDrawing = Doc()->GetDrawing();
    pDrawing->GetLayer(3)->Locked = 1;
    CShape* pFree = AddBox(200, 200, 60, 40);
    CShape* pLocked = AddBox(400, 200, 60, 40);
    pLocked->SetLayer(3);
    const CDPoint f = Pin(pFree);
    const CDPoint l = Pin(pLocked);
    Select({pFree});
    Press(modeMoveObjects);
    const std::vector<CPaint*> list{pFree, pLocked};
    const CShapeSet moving(list);
    for (CPaint* pShape : list) {
        View()->m_tempShapes.push_back(CMoveRecord{pShape, pShape->SavePositionFormulas()});
        pShape->SetInteractionState(INTERACT_MOVE);
        pShape->BeginHandleDrag(&moving);
    }
    const CDPoint offset(-40.0, 25.0);
    CDPoint step = offset;
    pFree->TrackHandleDrag(step, 0);
    View()->m_ptMoveOffset = CDPoint(0.0 - offset.x, 0.0 - offset.y);
    Release(0);
    ExpectGestureEnded();
    ExpectAt(Pin(pFree), f + offset, "the free box moved");
    ExpectAt(Pin(pLocked), l, "the locked box stays");
    EXPECT_EQ(Count(LastKinds(), UNDO_KIND_MOVE), 1);
    EXPECT_EQ(pLocked->GetInteraction(), INTERACT_IDLE);
    Command(kIdEditUndo);
    ExpectAt(Pin(pFree), f, "the free box after Undo");
    ExpectAt(Pin(pLocked), l, "the locked box after Undo");
}

// In a connect mode a Ctrl copy is joined to the first object of the
// press by a new connector glued to both, a straight line in the direct
// mode; the copy and its connector go in the copy's one undo step.
TEST_F(ViewCompletion, CopiesInAConnectModeAreJoined)
{
    struct Case {
        const char* id;
        int nMode;
        bool bJoined;
        bool bSmart;
    };
    const Case cases[] = {
        {"none", CViewContext::kConnectNone, false, false},
        {"smart", CViewContext::kConnectSmart, true, true},
        {"direct", CViewContext::kConnectDirect, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pFirst = AddBox(150, 450, 40, 40);
        CShape* pBox = AddBox(300, 200, 60, 40);
        Context()->SetConnectMode(c.nMode);
        Select({pBox});
        const int nBefore = Members();
        StartMove(CDPoint(30.0, 30.0));
        View()->m_pFirstUnlocked = pFirst;
        Release(MK_CONTROL);
        ExpectGestureEnded();
        CPaint* pCopy = View()->GetSelectedObject(0);
        ASSERT_NE(pCopy, nullptr);
        EXPECT_NE(pCopy, pBox);
        ASSERT_EQ(Members(), nBefore + (c.bJoined ? 2 : 1));
        if (c.bJoined) {
            CPaint* pLine = Page()->GetRootGroup()->GetMember(nBefore + 1);
            EXPECT_EQ(pLine->GetConnectBegin(), pFirst);
            EXPECT_EQ(pLine->GetConnectEnd(), pCopy);
            EXPECT_EQ(dynamic_cast<CSmartConnector*>(pLine) != nullptr, c.bSmart);
            EXPECT_EQ(Count(LastKinds(), UNDO_KIND_OBJECT_ADDED), 1) << "the connector";
        }
        Command(kIdEditUndo);
        EXPECT_EQ(Members(), nBefore) << "the copy and its connector in one step";
    }
    Context()->SetConnectMode(CViewContext::kConnectNone);
}

// A turn by the rotation handle of a plain and of a mirrored box: one
// "Rotate Object" record each, and Undo gives each its angle back.
TEST_F(ViewCompletion, TurnsByTheHandleUndoToTheFormerAngle)
{
    struct Case {
        const char* id;
        bool bFlipX;
        bool bFlipY;
    };
    const Case cases[] = {{"plain", false, false}, {"mirrored", true, false}, {"mirrored twice", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pBox = AddBox(300, 300, 80, 40);
        pBox->GetTransformCells()->FlipX.SetValue(c.bFlipX ? 1 : 0);
        pBox->GetTransformCells()->FlipY.SetValue(c.bFlipY ? 1 : 0);
        pBox->GetTransformCells()->Angle.SetValue(0.2);
        const double dBefore = pBox->GetTransformCells()->Angle.GetValue();
        const CDPoint pin = Pin(pBox);
        Select({pBox});
        Press(modeRotateObjects);
        View()->m_handleDrags.push_back(CHandleDrag{0, 0, pBox->LocalToPage(CDPoint(40.0, 20.0))});
        View()->m_dragStartAngles.push_back(0.0);
        View()->m_dragAngles.push_back(0.6);
        pBox->SetInteractionState(INTERACT_ROTATE);
        pBox->BeginHandleDrag(nullptr);
        CDPoint turn(0.6, 0.0);
        pBox->TrackHandleDrag(turn, 0);
        const double dAfter = pBox->GetTransformCells()->Angle.GetValue();
        ASSERT_GT(std::fabs(dAfter - dBefore), 0.1);
        Release(0);
        ExpectGestureEnded();
        EXPECT_EQ(Count(LastKinds(), UNDO_KIND_ROTATE), 1);
        EXPECT_TRUE(View()->m_dragAngles.empty());
        EXPECT_NEAR(pBox->GetTransformCells()->Angle.GetValue(), dAfter, kTol);
        Command(kIdEditUndo);
        EXPECT_NEAR(pBox->GetTransformCells()->Angle.GetValue(), dBefore, kTol);
        ExpectAt(Pin(pBox), pin, "turned back about its pin");
        Command(kIdEditRedo);
        EXPECT_NEAR(pBox->GetTransformCells()->Angle.GetValue(), dAfter, kTol);
        ExpectAt(Pin(pBox), pin, "turned again about its pin");
    }
}

// A text block turned by its corner handle, on a plain and on a mirrored
// box: one "Modify Text Block" record, and Undo gives the text its angle
// back.
TEST_F(ViewCompletion, TextBlockTurnsUndoToTheFormerAngle)
{
    const bool flips[] = {false, true};
    for (bool bFlip : flips) {
        SCOPED_TRACE(bFlip ? "mirrored" : "plain");
        CShape* pBox = AddBox(300, 300, 80, 40, "Turn");
        pBox->GetTransformCells()->FlipX.SetValue(bFlip ? 1 : 0);
        CTextBlock* pText = pBox->GetTextBlock(0);
        ASSERT_NE(pText, nullptr);
        const double dBefore = pText->AngleValue();
        const CDPoint corner = pText->TextToParent(CDPoint(0.0, 0.0));
        Select({pBox});
        Press(modeRotateTextBlock);
        View()->m_handleDrags.push_back(CHandleDrag{0, 0, pText->GetPinInShape()});
        View()->m_dragStartAngles.push_back(0.0);
        View()->m_dragAngles.push_back(0.4);
        pBox->SetInteractionState(CTextBlock::kDragRotate);
        pBox->BeginHandleDrag(nullptr);
        CDPoint turn(0.4, 0.0);
        pBox->TrackHandleDrag(turn, 0);
        const double dAfter = pBox->GetTextBlock(0)->AngleValue();
        ASSERT_GT(std::fabs(dAfter - dBefore), 0.1);
        Release(0);
        ExpectGestureEnded();
        EXPECT_EQ(Count(LastKinds(), UNDO_KIND_ROTATE_TEXT), 1);
        Command(kIdEditUndo);
        EXPECT_NEAR(pBox->GetTextBlock(0)->AngleValue(), dBefore, kTol);
        ExpectAt(pBox->GetTextBlock(0)->TextToParent(CDPoint(0.0, 0.0)), corner,
                 "the text box's corner after Undo");
        Command(kIdEditRedo);
        EXPECT_NEAR(pBox->GetTextBlock(0)->AngleValue(), dAfter, kTol);
    }
}

// The selection turned as a whole: boxes turn about their mean pin, a
// rotation-locked box stays, and Undo turns them back.
TEST_F(ViewCompletion, SelectionTurnLeavesLockedObjects)
{
    CShape* pA = AddBox(200, 200, 60, 40);
    CShape* pB = AddBox(400, 300, 60, 40);
    CShape* pLocked = AddBox(300, 450, 60, 40);
    pLocked->SetLockRotate(TRUE);
    Select({pA, pB, pLocked});
    const CDPoint a = Pin(pA);
    const CDPoint b = Pin(pB);
    const CDPoint l = Pin(pLocked);
    Press(modeRotateSelection);
    View()->m_dRotateAngle = 0.5;
    const std::vector<CPaint*> list{pA, pB, pLocked};
    const CShapeSet turning(list);
    for (CPaint* pShape : list) {
        pShape->SetInteractionState(INTERACT_ROTATE);
        pShape->BeginHandleDrag(&turning);
    }
    Release(0);
    ExpectGestureEnded();
    EXPECT_NEAR(pA->GetTransformCells()->Angle.GetValue(), 0.5, kTol);
    EXPECT_NEAR(pB->GetTransformCells()->Angle.GetValue(), 0.5, kTol);
    EXPECT_NEAR(pLocked->GetTransformCells()->Angle.GetValue(), 0.0, kTol);
    ExpectAt(Pin(pLocked), l, "the locked box");
    // The two turned about the middle of the pins of those that turn.
    const CDPoint centre((a.x + b.x + l.x) / 3.0, (a.y + b.y + l.y) / 3.0);
    const double r = std::hypot(a.x - centre.x, a.y - centre.y);
    const CDPoint pa = Pin(pA);
    EXPECT_NEAR(std::hypot(pa.x - centre.x, pa.y - centre.y), r, 1e-6) << "turned about the centre";
    EXPECT_EQ(Count(LastKinds(), UNDO_KIND_ROTATE), 2);
    for (CPaint* pShape : list)
        EXPECT_EQ(pShape->GetInteraction(), INTERACT_IDLE);
    Command(kIdEditUndo);
    ExpectAt(Pin(pA), a, "A after Undo");
    ExpectAt(Pin(pB), b, "B after Undo");
    EXPECT_NEAR(pA->GetTransformCells()->Angle.GetValue(), 0.0, kTol);
}

// A line's end dragged from one box onto another box's connection point:
// glued, recorded (kind 18 and 116), and Undo puts it back where it was,
// glued as it was; with glue off the same drop glues to nothing.
TEST_F(ViewCompletion, EndDroppedOnAConnectionPoint)
{
    struct Case {
        const char* id;
        BOOL bGlue;
    };
    const Case cases[] = {{"glue on", TRUE}, {"glue off", FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Context()->SetGlueOn(c.bGlue);
        CShape* pBox = AddBox(400, 300, 60, 40);
        CShape* pFrom = AddBox(150, 150, 20, 20);
        CShape* pTo = AddBox(160, 450, 20, 20);
        CSmartConnector* pLine = AddConnector(pFrom, pTo);
        ASSERT_NE(pLine, nullptr);
        pLine->SetAutoRoute(0);
        const CCellPoint& point = *pBox->GetConnections()[0];
        const CDPoint target = pBox->LocalToPage(CDPoint(point.X.GetValue(), point.Y.GetValue()));
        CDPoint end(pLine->EndX.GetValue(), pLine->EndY.GetValue());
        end = pLine->GetParent()->LocalToPage(end);
        Select({pLine});
        Press(modeDragEndPoint);
        View()->m_ptDown = end;
        View()->m_handleDrags.push_back(CHandleDrag{0, 1, CDPoint(0.0, 0.0)});
        pLine->SetHotHandle(1);
        pLine->SetInteractionState(INTERACT_END_POINT);
        pLine->BeginHandleDrag(nullptr);
        CDPoint step = target;
        pLine->TrackHandleDrag(step, 0);
        const CPoint client = Context()->PageToDevicePoint(target);
        View()->SendMessage(WM_LBUTTONUP, 0, PointParam(client.x, client.y));
        Pump();
        ExpectGestureEnded();
        const std::vector<int> kinds = LastKinds();
        EXPECT_EQ(Count(kinds, UNDO_KIND_END_POINT), 1);
        if (c.bGlue) {
            EXPECT_EQ(pLine->GetConnectEnd(), pBox);
            EXPECT_EQ(Count(kinds, UNDO_KIND_END_GLUE_RELEASED), 1);
        } else {
            EXPECT_EQ(pLine->GetConnectEnd(), nullptr);
            EXPECT_EQ(Count(kinds, UNDO_KIND_END_GLUE_RELEASED), 0);
        }
        Command(kIdEditUndo);
        CDPoint undone(pLine->EndX.GetValue(), pLine->EndY.GetValue());
        ExpectAt(pLine->GetParent()->LocalToPage(undone), end, "the end after Undo");
        EXPECT_EQ(pLine->GetConnectEnd(), pTo) << "the glue it had at the press comes back";
    }
    Context()->SetGlueOn(TRUE);
}

}  // namespace
}  // namespace viewtest
