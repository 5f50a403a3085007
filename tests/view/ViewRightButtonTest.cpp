// The right button's press and the pointer leaving the view, through the
// headless driver: what the right press selects (Shift, Ctrl, a group with
// an active member, the empty page), that it changes nothing while a
// left-button gesture runs (a move of objects included, which holds no
// capture), and the hand-over of a move of objects leaving the window:
// with the button down and non-guides moving only, the pointer never
// pushed, a release outside ending the move, and the drag and drop the
// move is handed to.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/UndoHistory.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/Geometry.h"
#include "platform/user/InputEvent.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

class ViewRightButton : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(600, 400));
        Pump();
        ASSERT_TRUE(View()->IsMouseReady());
        m_pA = AddBox(PageAt(150, 200).x, PageAt(150, 200).y, 60.0, 40.0);
        m_pB = AddBox(PageAt(300, 200).x, PageAt(300, 200).y, 60.0, 40.0);
        ASSERT_NE(m_pB, nullptr);
        // A group at (450, 200) with one member filling it.
        auto pGroup = std::make_unique<CGroup>();
        Place(pGroup.get(), PageAt(450, 200), 60.0, 40.0);
        m_pGroup = static_cast<CGroup*>(AddShape(std::move(pGroup)));
        ASSERT_NE(m_pGroup, nullptr);
        auto pMember = std::make_unique<CShape>();
        Place(pMember.get(), CDPoint(30.0, 20.0), 60.0, 40.0);
        CloseSection(*AddPolyline(*pMember, {{0, 0}, {60, 0}, {60, 40}, {0, 40}, {0, 0}}));
        m_pMember = pMember.get();
        m_pMember->SetParent(m_pGroup);
        m_pMember->SetViewContext(Context());
        m_pMember->SetParentTransform(m_pGroup->GetLocalToPageTransform());
        m_pMember->AllocateID();
        m_pGroup->AddChild(std::move(pMember));
        // Filled, with bounds as a laid-out page has them.
        for (CShape* pBox : {m_pA, m_pB, m_pMember})
            pBox->GetSection(0)->Filled.SetValue(1);
        CGroup* pRoot = View()->GetPageGroup();
        pRoot->Recalculate(Context(), nullptr);
        pRoot->UpdateBounds();
        Context()->SetTool(TOOL_SELECT);
        // The picture painted afresh: the cells changed under it.
        ::InvalidateRect(ViewHwnd(), nullptr, FALSE);
        Pump();
    }
    static void Place(CPaint* pShape, const CDPoint& pin, double w, double h)
    {
        CTransformCells* t = pShape->GetTransformCells();
        t->Width.SetValue(w);
        t->Height.SetValue(h);
        t->PinX.SetValue(pin.x);
        t->PinY.SetValue(pin.y);
        t->LocPinX.SetValue(w / 2);
        t->LocPinY.SetValue(h / 2);
        pShape->UpdateLocPinCache();
    }

    CViewContext* Context() const { return View()->GetContext(); }
    int Mode() const { return Context()->GetInteractionMode(); }
    CDPoint PageAt(int x, int y) const
    {
        CDPoint pt(x, y);
        Context()->DeviceToPagePoint(pt);
        return pt;
    }
    bool Captured() const { return m_driver.Capture() == ViewHwnd(); }
    CUndoHistory& History() const { return *Doc()->GetUndoHistory(); }
    // The objects of the selection's entries, first to last.
    std::vector<CPaint*> Selected() const
    {
        std::vector<CPaint*> list;
        for (int i = 0; i < View()->GetSelectionCount(); ++i)
            list.push_back(View()->GetSelectedObject(i));
        return list;
    }
    void Select(const std::vector<CPaint*>& list)
    {
        View()->DeselectAll(-1);
        for (CPaint* pObject : list)
            View()->SelectShape(pObject, TRUE);
    }
    void RightClick(POINT pt, UINT nKey = 0)
    {
        // Past the double-click time: each press is a press of its own.
        m_driver.Advance(1000);
        if (nKey != 0)
            m_driver.KeyDown(nKey);
        m_driver.MoveMouse(ViewHwnd(), pt);
        // The release asks for the context menu, closed unchosen.
        m_driver.CancelMenu();
        m_driver.ButtonDown(ViewHwnd(), pt, platform::MouseButton::Right);
        m_driver.ButtonUp(ViewHwnd(), pt, platform::MouseButton::Right);
        if (nKey != 0)
            m_driver.KeyUp(nKey);
        Pump();
    }
    // The view's window as shown.
    std::vector<COLORREF> WindowPixels() const
    {
        RECT rc{};
        ::GetWindowRect(ViewHwnd(), &rc);
        pixeltest::PixelCanvas canvas(rc.right - rc.left, rc.bottom - rc.top);
        if (!::CopyWindowImage(ViewHwnd(), canvas.m_hdc, 0, 0))
            return {};
        return canvas.Pixels();
    }
    void LeftDown(POINT pt)
    {
        m_driver.Advance(1000);
        m_driver.MoveMouse(ViewHwnd(), pt);
        m_driver.ButtonDown(ViewHwnd(), pt);
        Pump();
    }
    // A left press on B turned into a move of the selection, as the move's
    // start leaves it: the capture given up while non-guides move, and a
    // new leave notification to be asked for.
    void StartMove(bool bKeepCapture)
    {
        LeftDown(POINT{300, 200});
        ASSERT_EQ(Mode(), modePressObject);
        Context()->SetInteractionMode(modeMoveObjects);
        if (!bKeepCapture) {
            View()->m_bGivingUpCapture = 1;
            ::ReleaseCapture();
            View()->m_bGivingUpCapture = 0;
            View()->m_bTrackingLeave = 0;
        }
        Pump();
        ASSERT_EQ(Mode(), modeMoveObjects);
    }
    // Whatever a case left running ends; nothing stays open or held.
    void EndGesture(POINT pt)
    {
        if (::GetAsyncKeyState(VK_LBUTTON) < 0)
            m_driver.ButtonUp(ViewHwnd(), pt);
        Pump();
        if (View()->IsGestureRunning())
            View()->FinishDragOnDeactivate();
        Pump();
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_FALSE(Captured());
        EXPECT_FALSE(History().IsTransactionOpen());
    }

    CShape* m_pA = nullptr;
    CShape* m_pB = nullptr;
    CGroup* m_pGroup = nullptr;
    CShape* m_pMember = nullptr;
};

// What a right press selects: the objects of the entries in order and the
// group's active sub-object afterwards. It opens no undo step and holds
// nothing.
TEST_F(ViewRightButton, PressSelectsWhatLiesUnderThePointer)
{
    enum Target { kA, kB, kGroup, kEmpty };
    struct Case {
        const char* id;
        std::vector<Target> before;
        bool bMemberActive;  // the group's entry has its member active
        Target target;
        UINT nKey;
        std::vector<Target> after;
        bool bMemberStays;
    };
    const Case kCases[] = {
        {"an unselected object replaces the selection", {kA}, false, kB, 0, {kB}, false},
        {"with Shift it joins as the first entry", {kA}, false, kB, VK_SHIFT, {kB, kA}, false},
        {"with Ctrl an unselected one replaces too", {kA}, false, kB, VK_CONTROL, {kB}, false},
        {"a selected object becomes the first entry", {kA, kB}, false, kB, 0, {kB, kA}, false},
        {"the first entry stays first", {kA, kB}, false, kA, 0, {kA, kB}, false},
        {"a group keeps its active member as it moves first",
         {kA, kGroup},
         true,
         kGroup,
         0,
         {kGroup, kA},
         true},
        {"with Ctrl the whole group becomes active",
         {kA, kGroup},
         true,
         kGroup,
         VK_CONTROL,
         {kGroup, kA},
         false},
        {"the empty page clears the selection", {kA, kB}, false, kEmpty, 0, {}, false},
        {"the empty page with Shift clears it too", {kA}, false, kEmpty, VK_SHIFT, {}, false},
        {"an unselected group is selected whole", {}, false, kGroup, 0, {kGroup}, false},
    };
    const auto object = [this](Target t) -> CPaint* {
        return t == kA ? static_cast<CPaint*>(m_pA) : t == kB ? static_cast<CPaint*>(m_pB) : m_pGroup;
    };
    const POINT where[] = {{150, 200}, {300, 200}, {450, 200}, {40, 40}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        std::vector<CPaint*> before;
        for (Target t : c.before)
            before.push_back(object(t));
        Select(before);
        if (c.bMemberActive) {
            ASSERT_TRUE(View()->SetSelectedSubShape(m_pGroup, m_pMember));
        }
        const int nSteps = History().GetCount();
        if (c.target != kEmpty)
            object(c.target)->SetInteractionState(INTERACT_MOVE);

        RightClick(where[c.target], c.nKey);

        std::vector<CPaint*> expected;
        for (Target t : c.after)
            expected.push_back(object(t));
        EXPECT_EQ(Selected(), expected);
        if (View()->FindInSelection(m_pGroup) >= 0) {
            CPaint* pActive = c.bMemberStays ? static_cast<CPaint*>(m_pMember) : m_pGroup;
            EXPECT_EQ(View()->GetSelectedSubShape(m_pGroup), pActive);
        }
        if (c.target != kEmpty) {
            EXPECT_EQ(object(c.target)->GetInteraction(), INTERACT_IDLE);
        }
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_FALSE(Captured());
        EXPECT_FALSE(History().IsTransactionOpen());
        EXPECT_EQ(History().GetCount(), nSteps);
        // The marks drawn at the press are those a full paint draws: none
        // of the old selection's is left.
        const std::vector<COLORREF> shown = WindowPixels();
        ::InvalidateRect(ViewHwnd(), nullptr, FALSE);
        Pump();
        const std::vector<COLORREF> painted = WindowPixels();
        ASSERT_EQ(shown.size(), painted.size());
        size_t nDiffering = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            nDiffering += shown[i] != painted[i] ? 1 : 0;
        EXPECT_EQ(nDiffering, 0u) << "pixels that differ from a full paint";
    }
}

// While a left-button gesture runs the right press changes nothing, also
// during a move of objects, which runs without the capture: the move and
// its Ctrl copy work on the selection they started with.
TEST_F(ViewRightButton, PressDuringALeftGestureIsIgnored)
{
    struct Case {
        const char* id;
        POINT press;
        bool bMove;
        int nMode;
    };
    const Case kCases[] = {
        {"a press on an object", {150, 200}, false, modePressObject},
        {"a rubber band", {40, 40}, false, modeRubberBand},
        {"a move of objects without the capture", {300, 200}, true, modeMoveObjects},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        Select({m_pB});
        if (c.bMove)
            StartMove(false);
        else
            LeftDown(c.press);
        ASSERT_EQ(Mode(), c.nMode);
        EXPECT_EQ(Captured(), !c.bMove);

        for (const POINT pt : {POINT{150, 200}, POINT{40, 40}}) {
            m_driver.ButtonDown(ViewHwnd(), pt, platform::MouseButton::Right);
            m_driver.ButtonUp(ViewHwnd(), pt, platform::MouseButton::Right);
            Pump();
            EXPECT_EQ(Selected(), std::vector<CPaint*>{m_pB});
            EXPECT_EQ(Mode(), c.nMode);
        }
        EndGesture(c.press);
    }
}

// A keyboard nudge under way ends, as one undo step, before the right
// press changes the selection it moves.
TEST_F(ViewRightButton, PressEndsAKeyboardNudgeFirst)
{
    Select({m_pB});
    View()->SetFocus();
    Pump();
    const int nSteps = History().GetCount();
    m_driver.KeyDown(VK_SHIFT);
    m_driver.KeyDown(VK_RIGHT);
    m_driver.KeyDown(VK_RIGHT);
    Pump();
    ASSERT_EQ(View()->m_nKeyState, CVelmoraView::keyNudgeObjects);
    RightClick(POINT{150, 200});
    EXPECT_EQ(View()->m_nKeyState, CVelmoraView::keyIdle);
    EXPECT_EQ(History().GetCount(), nSteps + 1);
    EXPECT_FALSE(History().IsTransactionOpen());
    // Shift is still held: A joins the selection as its first entry.
    EXPECT_EQ(Selected(), (std::vector<CPaint*>{m_pA, m_pB}));
    m_driver.KeyUp(VK_RIGHT);
    m_driver.KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(History().GetCount(), nSteps + 1);
}

// Leaving the window: only a move of objects that are not all guides is
// handed to the drag and drop of the selection, and only while the button
// is down; the pointer stays where the user put it; a release outside that
// the view did not hear ends the move where it was last seen. The drag
// handed over is cancelled here with Esc: the move is taken back.
TEST_F(ViewRightButton, LeavingTheWindowHandsOverAMoveOfObjects)
{
    struct Seen {
        int nDrags = 0;
        int nMode = -1;
        bool bButtonDown = false;
        UINT_PTR nAutoScrollTimer = 1;
    };
    Seen seen;
    CGuide* pGuide =
        static_cast<CGuide*>(AddShape(std::make_unique<CGuide>(View()->GetPageGroup(), PageAt(0, 320), 1)));
    ASSERT_NE(pGuide, nullptr);

    enum Gesture { kMoveBoxes, kMoveGuides, kRubberBand };
    struct Case {
        const char* id;
        Gesture gesture;
        bool bGuideToo;  // a guide is selected beside the boxes
        bool bReleaseOutside;
        int nDrags;
        int nModeAfter;
    };
    const Case kCases[] = {
        {"boxes moved out with the button down", kMoveBoxes, false, false, 1, modeIdle},
        {"boxes and a guide moved out", kMoveBoxes, true, false, 1, modeIdle},
        {"guides alone moved out", kMoveGuides, false, false, 0, modeMoveObjects},
        {"boxes released outside unheard", kMoveBoxes, false, true, 0, modeIdle},
        {"a rubber band leaving", kRubberBand, false, false, 0, modeRubberBand},
    };
    const POINT outside{-40, 200};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        seen = Seen();
        const int nSteps = History().GetCount();
        const CDPoint pinB(m_pB->GetTransformCells()->PinX.GetValue(),
                           m_pB->GetTransformCells()->PinY.GetValue());
        if (c.nDrags > 0) {
            // The drag waits for the pointer to go on, then runs until Esc.
            m_driver.AnswerModal(platform::ModalKind::Capture, [this, outside](HWND) {
                m_driver.MoveMouse(ViewHwnd(), POINT{outside.x - 5, outside.y});
                m_driver.RunUntilIdle();
            });
            m_driver.AnswerModal(platform::ModalKind::Drag, [this, &seen](HWND) {
                ++seen.nDrags;
                seen.nMode = Mode();
                seen.bButtonDown = ::GetAsyncKeyState(VK_LBUTTON) < 0;
                seen.nAutoScrollTimer = View()->m_nAutoScrollTimer;
                m_driver.PressKey(VK_ESCAPE);
                m_driver.RunUntilIdle();
            });
        }
        if (c.gesture == kMoveGuides) {
            Select({pGuide});
            // A move of guides keeps the capture.
            LeftDown(POINT{40, 40});
            Context()->SetInteractionMode(modeMoveObjects);
        } else if (c.gesture == kMoveBoxes) {
            Select(c.bGuideToo ? std::vector<CPaint*>{m_pB, pGuide} : std::vector<CPaint*>{m_pB});
            StartMove(false);
        } else {
            LeftDown(POINT{40, 40});
        }

        m_driver.MoveMouse(ViewHwnd(), outside);
        if (c.bReleaseOutside)
            m_driver.ButtonUp(ViewHwnd(), outside);
        Pump();
        EXPECT_EQ(seen.nDrags, c.nDrags);
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        if (c.nDrags > 0) {
            // During the drag the view's own gesture is over.
            EXPECT_EQ(seen.nMode, modeIdle);
            EXPECT_TRUE(seen.bButtonDown);
            EXPECT_EQ(seen.nAutoScrollTimer, 0u);
            EXPECT_EQ(m_pB->GetTransformCells()->PinX.GetValue(), pinB.x);
            EXPECT_EQ(m_pB->GetTransformCells()->PinY.GetValue(), pinB.y);
            EXPECT_EQ(History().GetCount(), nSteps);
        }
        EXPECT_EQ(Mode(), c.nModeAfter);
        // No pointer movement of the view's own.
        POINT ptScreen = c.nDrags > 0 ? POINT{outside.x - 5, outside.y} : outside;
        ::ClientToScreen(ViewHwnd(), &ptScreen);
        EXPECT_EQ(m_driver.CursorPos().x, ptScreen.x);
        EXPECT_EQ(m_driver.CursorPos().y, ptScreen.y);
        if (c.bReleaseOutside) {
            EXPECT_FALSE(History().IsTransactionOpen());
            EXPECT_LE(History().GetCount(), nSteps + 1);
        }
        EndGesture(outside);
    }
}

}  // namespace
}  // namespace viewtest
