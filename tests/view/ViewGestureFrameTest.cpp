// The frame every mouse gesture shares, through the headless driver: a
// gesture always ends with its transaction closed and the pointer free,
// whether the release comes, another window or a modal loop takes the
// capture, a second press comes first, the view is deactivated or its
// window goes; a release without a press does nothing; the rubber band
// selects, toggles with Shift, clears on a click, and Zoom Box zooms.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "document/UndoHistory.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// A mouse message's point as its lParam carries it.
LPARAM PointParam(int x, int y)
{
    return static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16)
                               | static_cast<uint16_t>(x));
}

class ViewGestureFrame : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(600, 400));
        Pump();
        m_pA = AddBox(PageAt(200, 200).x, PageAt(200, 200).y, 60.0, 40.0);
        m_pB = AddBox(PageAt(400, 200).x, PageAt(400, 200).y, 60.0, 40.0);
        ASSERT_NE(m_pB, nullptr);
        // Filled, with bounds as a laid-out page has them: the hover's hit
        // test names the box under the pointer as the press's target.
        for (CShape* pBox : {m_pA, m_pB}) {
            pBox->GetSection(0)->Filled.SetValue(1);
            pBox->UpdateBounds();
        }
        Context()->SetTool(TOOL_CONNECTION_POINT);
    }

    CViewContext* Context() const { return View()->GetContext(); }
    int Mode() const { return Context()->GetInteractionMode(); }
    CDPoint PageAt(int x, int y) const
    {
        CDPoint pt(x, y);
        Context()->DeviceToPagePoint(pt);
        return pt;
    }
    CPoint ClientOf(const CDPoint& pt) const { return Context()->PageToDevicePoint(pt); }
    CUndoHistory& History() const { return *Doc()->GetUndoHistory(); }
    bool Captured() const { return m_driver.Capture() == ViewHwnd(); }
    // A gesture that has already changed cells: Ctrl with the Connection
    // Point tool adds a point to A (recorded) at the press.
    void StartRecordedGesture()
    {
        View()->m_pGlueTarget = m_pA;
        m_driver.KeyDown(VK_CONTROL);
        const CPoint pt = ClientOf(m_pA->LocalToPage(CDPoint(17.0, 9.0)));
        // Past the double-click time: each press is a press of its own.
        m_driver.Advance(1000);
        m_driver.MoveMouse(ViewHwnd(), pt);
        m_driver.ButtonDown(ViewHwnd(), pt);
        m_driver.KeyUp(VK_CONTROL);
        Pump();
        ASSERT_EQ(Mode(), modeAddConnectionPoint);
        ASSERT_TRUE(History().IsTransactionOpen());
    }

    CShape* m_pA = nullptr;
    CShape* m_pB = nullptr;
};

// Whatever ends a gesture early completes it: its records are one undo
// step, the mode is idle and the pointer is not held.
TEST_F(ViewGestureFrame, EarlyEndsCompleteTheGesture)
{
    struct Case {
        const char* id;
        std::function<void()> interrupt;
    };
    const Case kCases[] = {
        {"another window takes the capture", [&] { Frame()->SetCapture(); }},
        {"a modal loop cancels the mouse mode", [&] { View()->SendMessage(WM_CANCELMODE); }},
        {"the capture released by someone else", [&] { ::ReleaseCapture(); }},
        {"the view deactivated", [&] { View()->FinishDragOnDeactivate(); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        const int nSteps = History().GetCount();
        const size_t nPoints = m_pA->GetConnections().size();
        StartRecordedGesture();
        c.interrupt();
        Pump();
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_FALSE(History().IsTransactionOpen());
        EXPECT_EQ(History().GetCount(), nSteps + 1);
        EXPECT_EQ(m_pA->GetConnections().size(), nPoints + 1);
        EXPECT_FALSE(Captured());
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        // The button's release that follows does nothing more.
        m_driver.ButtonUp(ViewHwnd(), POINT{5, 5});
        Pump();
        EXPECT_EQ(History().GetCount(), nSteps + 1);
        EXPECT_EQ(Mode(), modeIdle);
    }
}

// A press while a gesture runs (its release was lost) completes the
// running one first: its records are not dropped by the new transaction.
TEST_F(ViewGestureFrame, PressDuringAGestureCompletesItFirst)
{
    const int nSteps = History().GetCount();
    StartRecordedGesture();
    const CPoint pt = ClientOf(PageAt(20, 20));
    View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(pt.x, pt.y));
    Pump();
    EXPECT_EQ(History().GetCount(), nSteps + 1) << "the first gesture's step";
    EXPECT_EQ(Mode(), modeRubberBand) << "the second press runs";
    EXPECT_TRUE(Captured());
    m_driver.ButtonUp(ViewHwnd(), pt);
    Pump();
    EXPECT_EQ(Mode(), modeIdle);
    EXPECT_FALSE(Captured());
    EXPECT_FALSE(History().IsTransactionOpen());
}

// A release with no press, and presses released far outside the window
// under the capture: nothing is left held or open.
TEST_F(ViewGestureFrame, StrayReleasesAndFarReleases)
{
    const int nSteps = History().GetCount();
    View()->SendMessage(WM_LBUTTONUP, 0, PointParam(30, 30));
    Pump();
    EXPECT_EQ(Mode(), modeIdle);
    EXPECT_FALSE(Captured());
    EXPECT_EQ(History().GetCount(), nSteps);

    struct Case {
        const char* id;
        int nTool;
        POINT far;
    };
    const Case kCases[] = {
        {"rubber band", TOOL_SELECT, POINT{-30000, -30000}},
        {"pan", TOOL_SCROLL_HAND, POINT{30000, 20000}},
        {"new object", TOOL_RECTANGLE, POINT{-5000, 9000}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        Context()->SetTool(c.nTool);
        m_driver.Advance(1000);
        m_driver.MoveMouse(ViewHwnd(), POINT{50, 50});
        m_driver.ButtonDown(ViewHwnd(), POINT{50, 50});
        Pump();
        ASSERT_TRUE(Captured());
        View()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(c.far.x, c.far.y));
        View()->SendMessage(WM_LBUTTONUP, 0, PointParam(c.far.x, c.far.y));
        m_driver.ButtonUp(ViewHwnd(), POINT{50, 50});
        Pump();
        m_driver.Advance(1000);
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_FALSE(Captured());
        EXPECT_FALSE(History().IsTransactionOpen());
        EXPECT_EQ(View()->m_nAutoScrollTimer, 0u);
    }
}

// The view's window going mid-gesture completes the gesture first.
TEST_F(ViewGestureFrame, ClosingTheViewMidGestureReleasesThePointer)
{
    // A second view keeps the document open; the press activates the first.
    CVelmoraView* pFirst = View();
    CFrameWnd* pSecond = m_pTemplate->CreateNewFrame(Doc(), Frame());
    ASSERT_NE(pSecond, nullptr);
    m_pTemplate->InitialUpdateFrame(pSecond, Doc(), TRUE);
    Pump();
    // The first frame on top again, under the pointer.
    Frame()->ActivateFrame();
    Pump();
    const int nSteps = History().GetCount();
    StartRecordedGesture();
    CUndoHistory* pHistory = &History();
    ASSERT_EQ(::GetCapture(), pFirst->GetSafeHwnd());
    pFirst->GetParentFrame()->DestroyWindow();
    Pump();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(pHistory->IsTransactionOpen());
    EXPECT_EQ(pHistory->GetCount(), nSteps + 1);
}

// The rubber band: objects inside are selected, Shift toggles them, a
// click without extent clears the selection, and Zoom Box zooms and leaves
// the selection alone.
TEST_F(ViewGestureFrame, RubberBandSelectsTogglesAndZooms)
{
    Context()->SetTool(TOOL_SELECT);
    auto drag = [&](POINT from, POINT to) {
        m_driver.Advance(1000);
        m_driver.Drag(ViewHwnd(), from, to);
        Pump();
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_FALSE(Captured());
    };
    drag(POINT{150, 150}, POINT{250, 250});
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    EXPECT_EQ(View()->GetSelectedObject(0), m_pA);

    drag(POINT{150, 150}, POINT{450, 250});
    EXPECT_EQ(View()->GetSelectionCount(), 2);

    m_driver.KeyDown(VK_SHIFT);
    drag(POINT{350, 150}, POINT{450, 250});
    m_driver.KeyUp(VK_SHIFT);
    Pump();
    ASSERT_EQ(View()->GetSelectionCount(), 1) << "Shift takes B out again";
    EXPECT_EQ(View()->GetSelectedObject(0), m_pA);

    drag(POINT{30, 30}, POINT{30, 30});
    EXPECT_EQ(View()->GetSelectionCount(), 0) << "a click on the empty page";

    View()->SelectShape(m_pB, TRUE);
    Context()->SetTool(TOOL_ZOOM_BOX);
    const double dZoom = Context()->GetZoom();
    drag(POINT{350, 150}, POINT{450, 250});
    EXPECT_GT(Context()->GetZoom(), dZoom);
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    EXPECT_EQ(View()->GetSelectedObject(0), m_pB);
    const CDRect* pMarquee = Context()->GetMarqueeRect();
    EXPECT_TRUE(pMarquee->left == 0.0 && pMarquee->top == 0.0 && pMarquee->right == 0.0
                && pMarquee->bottom == 0.0)
        << "the marquee ends empty";
}

}  // namespace
}  // namespace viewtest
