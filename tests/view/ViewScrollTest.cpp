// The map view's scrolling: DoScroll's codes with free scrolling on and off,
// the bar messages (the one after activation swallowed, other bars ignored,
// the thumb's 32-bit track position), long free scrolling held within the
// scroll limit, and the bars' ranges.
#include <climits>

#include "engine/render/ViewContext.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "tests/view/ViewScrollHarness.h"

namespace scrolltest {
namespace {

// With a 400 x 300 client: line steps 40 and 30, page steps 361 and 271.
constexpr int kLineX = 40;
// (300 + 2) * 9 / 10 in whole numbers: 2718 / 10 gives 271. The vertical line step, 302 / 10 = 30,
// is written out where it is needed.
constexpr int kPageY = 271;

// Puts a horizontal code in the low byte and 0xFF, no code, in the high byte. SB_LINERIGHT is 1,
// so Horz(SB_LINERIGHT) is 0xFF01.
UINT Horz(UINT nCode)
{
    return 0xFF00u | nCode;
}

// The mirror of Horz: SB_PAGEDOWN is 3, so Vert(SB_PAGEDOWN) is 0x03FF. With 0xFF in both bytes
// there is no code for either direction.
UINT Vert(UINT nCode)
{
    return (nCode << 8) | 0xFFu;
}

TEST_F(ScrollViewTest, StepsAreTenthsOfTheClientGrownByAPixel)
{
    MakeView();
    // Integer division drops the remainder: 402 / 10 is 40 and 302 / 10 is 30. The page steps
    // multiply first, so 402 * 9 / 10 is 3618 / 10 = 361.
    EXPECT_EQ(m_pView->m_lineDev, CSize(402 / 10, 302 / 10));
    EXPECT_EQ(m_pView->m_pageDev, CSize(402 * 9 / 10, 302 * 9 / 10));
}

// One DoScroll call with the bar's state before and after it. The expected result is TRUE exactly
// in the rows where the position changes, so a request held at a limit returns FALSE.
struct DoScrollCase {
    const char* id;
    int nBar;    // the bar set up and checked
    bool bFree;  // m_bExtendScroll
    int nMin, nMax, nPage, nPos;
    UINT nCode;
    int nArg;
    BOOL bResult;
    int nPosAfter, nMinAfter, nMaxAfter;
};

// A step that would cross the minimum or the limit stops there first; only a step that starts at
// or beyond that end extends the range, and only with free scrolling on. From 601 a line right
// gives 641, and the maximum grows to 641 + 400 - 1 = 1040 so that 641 becomes the new limit. Free
// SB_BOTTOM goes to the maximum itself, 2000, which needs a range up to 2000 + 300 - 1 = 2299.
TEST_F(ScrollViewTest, DoScrollCodesMoveBarAndOriginTogether)
{
    // Horizontal: range 0..1000, page 400, limit 601. Vertical: range
    // 0..2000, page 300, limit 1701.
    const DoScrollCase cases[] = {
        {"line-left-at-min-free", 0, true, 0, 1000, 400, 0, Horz(SB_LINELEFT), 0, TRUE, -kLineX, -kLineX,
         1000},
        {"line-left-at-min-clamped", 0, false, 0, 1000, 400, 0, Horz(SB_LINELEFT), 0, FALSE, 0, 0, 1000},
        {"line-left-near-min-stops-at-min", 0, true, 0, 1000, 400, 25, Horz(SB_LINELEFT), 0, TRUE, 0, 0,
         1000},
        {"line-left-below-min-goes-on", 0, true, -40, 1000, 400, -40, Horz(SB_LINELEFT), 0, TRUE, -80, -80,
         1000},
        {"line-right-near-limit-stops-at-limit", 0, true, 0, 1000, 400, 580, Horz(SB_LINERIGHT), 0, TRUE, 601,
         0, 1000},
        {"line-right-near-limit-clamped", 0, false, 0, 1000, 400, 580, Horz(SB_LINERIGHT), 0, TRUE, 601, 0,
         1000},
        {"line-right-at-limit-free", 0, true, 0, 1000, 400, 601, Horz(SB_LINERIGHT), 0, TRUE, 641, 0, 1040},
        {"line-right-at-limit-clamped", 0, false, 0, 1000, 400, 601, Horz(SB_LINERIGHT), 0, FALSE, 601, 0,
         1000},
        {"page-down", 1, true, 0, 2000, 300, 0, Vert(SB_PAGEDOWN), 0, TRUE, kPageY, 0, 2000},
        {"page-up-near-min", 1, true, 0, 2000, 300, 100, Vert(SB_PAGEUP), 0, TRUE, 0, 0, 2000},
        {"page-up-at-min-free", 1, true, 0, 2000, 300, 0, Vert(SB_PAGEUP), 0, TRUE, -kPageY, -kPageY, 2000},
        {"thumb-position-never-moves", 0, true, 0, 1000, 400, 300, Horz(SB_THUMBPOSITION), 50, FALSE, 300, 0,
         1000},
        {"thumb-track", 0, true, 0, 1000, 400, 300, Horz(SB_THUMBTRACK), 50, TRUE, 50, 0, 1000},
        {"thumb-track-above-16-bits", 1, true, 0, 100000, 300, 0, Vert(SB_THUMBTRACK), 40000, TRUE, 40000, 0,
         100000},
        {"top", 1, false, -50, 2000, 300, 700, Vert(SB_TOP), 0, TRUE, -50, -50, 2000},
        {"bottom-clamped-to-limit", 1, false, 0, 2000, 300, 0, Vert(SB_BOTTOM), 0, TRUE, 1701, 0, 2000},
        {"bottom-free-takes-the-maximum", 1, true, 0, 2000, 300, 0, Vert(SB_BOTTOM), 0, TRUE, 2000, 0, 2299},
        {"end-scroll-never-moves", 0, true, 0, 1000, 400, 300, Horz(SB_ENDSCROLL), 0, FALSE, 300, 0, 1000},
        {"no-code-in-either-byte", 0, true, 0, 1000, 400, 300, 0xFFFFu, 0, FALSE, 300, 0, 1000},
    };
    MakeView();
    for (const DoScrollCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Both bars go back to a known state before the tested one gets its own values, since free
        // scrolling in an earlier case may have widened a range.
        SetBar(0, 0, 1000, 400, 0);
        SetBar(1, 0, 2000, 300, 0);
        SetBar(c.nBar, c.nMin, c.nMax, c.nPage, c.nPos);
        m_pView->m_bExtendScroll = c.bFree ? 1 : 0;
        const CDPoint before = Origin();
        // The extent is not reset between cases and keeps what earlier ones added, so only its
        // change is compared.
        const CSize extentBefore = m_pView->m_totalLog;

        EXPECT_EQ(m_pView->DoScroll(c.nCode, c.nArg), c.bResult);

        const SCROLLINFO si = BarInfo(c.nBar);
        EXPECT_EQ(si.nPos, c.nPosAfter);
        EXPECT_EQ(si.nMin, c.nMinAfter);
        EXPECT_EQ(si.nMax, c.nMaxAfter);
        // The origin moves by minus what the bar moved; the other stays.
        const double dMoved = c.nPosAfter - c.nPos;
        const CDPoint after = Origin();
        // Scrolling right or down raises the position and carries the map the other way: a bar
        // moving from 0 to 271 lowers the origin by 271. A move of zero also proves that a refused
        // request leaves the origin alone.
        EXPECT_DOUBLE_EQ(c.nBar == 0 ? after.x - before.x : after.y - before.y, -dMoved);
        EXPECT_DOUBLE_EQ(c.nBar == 0 ? after.y - before.y : after.x - before.x, 0.0);
        // Free scrolling grows the extent by what it added to the range.
        const int nGrown = (c.nMaxAfter - c.nMax) + (c.nMin - c.nMinAfter);
        // Growth at either end counts as positive: a maximum going from 1000 to 1040 adds 40, and
        // so does a minimum going from -40 to -80. Clamped cases add nothing.
        EXPECT_EQ(c.nBar == 0 ? m_pView->m_totalLog.cx - extentBefore.cx
                              : m_pView->m_totalLog.cy - extentBefore.cy,
                  nGrown);
    }
}

TEST_F(ScrollViewTest, ScrollByRemembersTheOriginBeforeTheMove)
{
    MakeView();
    SetBar(0, 0, 1000, 400, 100);
    SetBar(1, 0, 2000, 300, 200);
    const CDPoint before = Origin();
    // The bars go from 100 to 130 and from 200 to 150, so the origin changes by -30 and +50, while
    // m_ptScrollPos keeps the value from before the call.
    ASSERT_TRUE(m_pView->ScrollBy(CSize(30, -50)));
    EXPECT_DOUBLE_EQ(m_pView->m_ptScrollPos.x, before.x);
    EXPECT_DOUBLE_EQ(m_pView->m_ptScrollPos.y, before.y);
    EXPECT_DOUBLE_EQ(Origin().x, before.x - 30);
    EXPECT_DOUBLE_EQ(Origin().y, before.y + 50);
    EXPECT_EQ(BarInfo(0).nPos, 130);
    EXPECT_EQ(BarInfo(1).nPos, 150);
    // ScrollToPosition takes the origin after the change.
    ASSERT_TRUE(m_pView->ScrollToPosition(0, 0, FALSE));
    EXPECT_DOUBLE_EQ(m_pView->m_ptScrollPos.x, Origin().x);
    // The bar returns from 130 to 0, which adds 130 to an origin that stood at before.x - 30.
    // Vertically, 150 on top of the earlier 50 makes 200.
    EXPECT_DOUBLE_EQ(Origin().x, before.x + 100);
    EXPECT_DOUBLE_EQ(Origin().y, before.y + 200);
}

TEST_F(ScrollViewTest, DisabledOrMissingBarDoesNotScroll)
{
    MakeView();
    SetBar(0, 0, 1000, 400, 100);
    SetBar(1, 0, 2000, 300, 100);
    m_pFrame->m_bars[1].EnableWindow(FALSE);
    const CDPoint before = Origin();
    // One direction that moves is enough for TRUE; the disabled bar keeps its position, and the
    // origin stays with it.
    EXPECT_TRUE(m_pView->ScrollBy(CSize(10, 10)));
    EXPECT_EQ(BarInfo(0).nPos, 110);
    EXPECT_EQ(BarInfo(1).nPos, 100);
    EXPECT_DOUBLE_EQ(Origin().y, before.y);
    // With no horizontal part and the vertical bar disabled nothing can move, so the result is
    // FALSE.
    EXPECT_FALSE(m_pView->ScrollBy(CSize(0, 10)));
    m_pFrame->m_bars[1].EnableWindow(TRUE);
    // Without its window the frame reports this bar as null, so the next call has to scroll
    // vertically with no horizontal bar at all.
    m_pFrame->m_bars[0].DestroyWindow();
    EXPECT_TRUE(m_pView->ScrollBy(CSize(10, 10)));
    EXPECT_EQ(BarInfo(1).nPos, 110);
}

TEST_F(ScrollViewTest, FreeScrollingHeldLongStaysWithinTheLimit)
{
    MakeView();
    m_pView->m_bExtendScroll = 1;
    const int kMax = CVelmoraView::kMaxScrollPixels;
    // The second INT_MAX starts from a position that is already positive, where a plain int sum
    // would overflow. INT_MIN is the awkward one in the other direction, as its negation does not
    // fit in an int.
    const int steps[] = {INT_MAX, INT_MAX, 1 << 29, INT_MIN, INT_MIN, INT_MIN, -(1 << 29)};
    for (int nBar = 0; nBar < 2; ++nBar) {
        SCOPED_TRACE(nBar == 0 ? "horizontal" : "vertical");
        SetBar(0, 0, 1000, 400, 0);
        SetBar(1, 0, 2000, 300, 0);
        // Each direction starts from the same extent, because free scrolling adds to it and the
        // first pass would otherwise affect the second.
        m_pView->m_totalLog = CSize(1000, 2000);
        for (int nStep : steps) {
            const int nPosBefore = BarInfo(nBar).nPos;
            const double dOriginBefore = nBar == 0 ? Origin().x : Origin().y;
            m_pView->ScrollBy(nBar == 0 ? CSize(nStep, 0) : CSize(0, nStep));
            const SCROLLINFO si = BarInfo(nBar);
            EXPECT_GE(si.nMin, -kMax);
            EXPECT_LE(si.nMax, kMax);
            EXPECT_GE(si.nPos, -kMax);
            EXPECT_LE(si.nPos, kMax);
            const int nExtent = nBar == 0 ? m_pView->m_totalLog.cx : m_pView->m_totalLog.cy;
            EXPECT_GE(nExtent, 0);
            EXPECT_LE(nExtent, kMax);
            const double dOrigin = nBar == 0 ? Origin().x : Origin().y;
            // The origin must follow the distance the bar really covered after being held at the
            // limit, not the step asked for. Subtracting in double keeps the difference itself
            // from overflowing.
            EXPECT_DOUBLE_EQ(dOrigin - dOriginBefore, static_cast<double>(nPosBefore) - si.nPos);
        }
        // Line steps still work at the end of it all.
        const int nPos = BarInfo(nBar).nPos;
        // The last steps all went left or up, so a step the other way has room, and the position
        // must still respond after the extremes.
        EXPECT_TRUE(m_pView->DoScroll(nBar == 0 ? Horz(SB_LINERIGHT) : Vert(SB_LINEDOWN), 0));
        EXPECT_GT(BarInfo(nBar).nPos, nPos);
    }
}

TEST_F(ScrollViewTest, PanScrollClampsAndRestoresFreeScrolling)
{
    MakeView();
    SetBar(0, 0, 1000, 400, 550);
    SetBar(1, 0, 2000, 300, 0);
    // 550 + 200 = 750 is cut to the limit 1000 - 400 + 1 = 601, and 0 - 30 is held at 0. Neither
    // range grows, although m_bExtendScroll reads 1 afterwards.
    EXPECT_TRUE(m_pView->PanScroll(200, -30));
    EXPECT_EQ(BarInfo(0).nPos, 601);
    EXPECT_EQ(BarInfo(0).nMax, 1000);
    EXPECT_EQ(BarInfo(1).nPos, 0);
    EXPECT_EQ(BarInfo(1).nMin, 0);
    EXPECT_EQ(m_pView->m_bExtendScroll, 1);
    EXPECT_DOUBLE_EQ(m_pView->m_ptScrollPos.x, Origin().x);
    // Both directions now rest at their ends, so nothing moves and the result is FALSE; the free
    // scrolling flag must be 1 on this way out too.
    EXPECT_FALSE(m_pView->PanScroll(10, -10));
    EXPECT_EQ(m_pView->m_bExtendScroll, 1);
}

// One scroll message sent straight to the view, with the bar whose handle it carries and both
// positions expected after it. A message the view ignores leaves both at 100.
struct BarMessageCase {
    const char* id;
    UINT message;
    int nFromBar;  // 0, 1: the frame's bars; 2: a bar of no one
    int bIgnore;   // m_bIgnoreScrollMsg before
    int nHorzAfter, nVertAfter;
};

TEST_F(ScrollViewTest, BarMessagesReachOnlyTheirOwnDirection)
{
    const BarMessageCase cases[] = {
        {"hscroll-from-horizontal-bar", WM_HSCROLL, 0, 0, 100 + kLineX, 100},
        {"vscroll-from-vertical-bar", WM_VSCROLL, 1, 0, 100, 130},
        {"hscroll-from-vertical-bar-ignored", WM_HSCROLL, 1, 0, 100, 100},
        {"vscroll-from-horizontal-bar-ignored", WM_VSCROLL, 0, 0, 100, 100},
        {"from-another-bar-ignored", WM_HSCROLL, 2, 0, 100, 100},
        {"first-after-activation-swallowed", WM_HSCROLL, 0, 1, 100, 100},
    };
    MakeView();
    CScrollBar other;
    // Horizontal and a child of the same frame, but not one that GetScrollBarCtrl returns, so only
    // its handle tells it apart from the view's own bar.
    ASSERT_TRUE(other.Create(WS_CHILD | SBS_HORZ, CRect(0, 0, 100, 17), m_pFrame, 300));
    for (const BarMessageCase& c : cases) {
        SCOPED_TRACE(c.id);
        SetBar(0, 0, 1000, 400, 100);
        SetBar(1, 0, 2000, 300, 100);
        m_pView->m_bIgnoreScrollMsg = c.bIgnore;
        const HWND hwndBar = c.nFromBar < 2 ? m_pFrame->m_bars[c.nFromBar].GetSafeHwnd()
                                            : other.GetSafeHwnd();
        // The low word holds the scroll code and lParam the bar's handle. SB_LINEDOWN and
        // SB_LINERIGHT are both 1, so one code serves either message.
        m_pView->SendMessage(c.message, MAKELONG(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(hwndBar));
        EXPECT_EQ(BarInfo(0).nPos, c.nHorzAfter);
        EXPECT_EQ(BarInfo(1).nPos, c.nVertAfter);
        // The flag must read 0 whether it was set before the message or not, and also when the
        // message was ignored.
        EXPECT_EQ(m_pView->m_bIgnoreScrollMsg, 0);
    }
    // Only the first message after activation is swallowed.
    m_pView->m_bIgnoreScrollMsg = 1;
    const LPARAM lBar = reinterpret_cast<LPARAM>(m_pFrame->m_bars[0].GetSafeHwnd());
    m_pView->SendMessage(WM_HSCROLL, MAKELONG(SB_LINERIGHT, 0), lBar);
    m_pView->SendMessage(WM_HSCROLL, MAKELONG(SB_LINERIGHT, 0), lBar);
    // Two messages give a single line step, 140 and not 180, because the first only clears the
    // flag.
    EXPECT_EQ(BarInfo(0).nPos, 100 + kLineX);
}

TEST_F(ScrollViewTest, ThumbTrackMessageTakesTheBarsTrackPosition)
{
    MakeView();
    // Outside a drag the bar's track position is its position: the
    // message's 16-bit value (here 40000 cut to 16 bits) is not used.
    SetBar(0, 0, 100000, 400, 500);
    SetBar(1, 0, 2000, 300, 0);
    const LPARAM lBar = reinterpret_cast<LPARAM>(m_pFrame->m_bars[0].GetSafeHwnd());
    m_pView->SendMessage(WM_HSCROLL, MAKELONG(SB_THUMBTRACK, static_cast<WORD>(40000 & 0xFFFF)), lBar);
    // The position stays at 500: it becomes neither 40000 nor -25536, which is what the same 16
    // bits mean as a signed number.
    EXPECT_EQ(BarInfo(0).nPos, 500);

    // Dragging the thumb to the far end tracks positions above 32767.
    SCROLLBARINFO sbi{};
    // GetScrollBarInfo needs the structure's size filled in beforehand. OBJID_CLIENT is used
    // because the bar is a control of its own and not part of a window's border.
    sbi.cbSize = sizeof(sbi);
    ASSERT_TRUE(::GetScrollBarInfo(m_pFrame->m_bars[0].GetSafeHwnd(), OBJID_CLIENT, &sbi));
    const int y = kBarThickness / 2;
    // For a horizontal bar xyThumbTop and xyThumbBottom are the thumb's left and right edges, so
    // their mean is a point in its middle.
    const POINT ptThumb{(sbi.xyThumbTop + sbi.xyThumbBottom) / 2, y};
    const CDPoint before = Origin();
    const HWND hwndBar = m_pFrame->m_bars[0].GetSafeHwnd();
    const POINT ptEnd{kClientWidth - 20, y};
    m_driver.MoveMouse(hwndBar, ptThumb);
    m_driver.ButtonDown(hwndBar, ptThumb);
    // The move and the release are played from inside the answer to the mouse capture; without the
    // release the drag would not end and RunUntilIdle could not finish it.
    m_driver.AnswerModal(platform::ModalKind::Capture, [&](HWND) {
        m_driver.MoveMouse(hwndBar, ptEnd);
        m_driver.ButtonUp(hwndBar, ptEnd);
    });
    m_driver.RunUntilIdle();
    const int nAfter = BarInfo(0).nPos;
    // Past 32767 a signed 16-bit position would have turned negative, so arriving here shows that
    // the full value was taken. The origin must have followed from the starting position of 500.
    EXPECT_GT(nAfter, 32767);
    EXPECT_DOUBLE_EQ(Origin().x - before.x, 500.0 - nAfter);
}

TEST_F(ScrollViewTest, SetScrollSizesResetsPositionsAndOrigin)
{
    MakeView();
    m_pView->m_bInPlace = 0;
    SetBar(0, 0, 1000, 400, 300);
    SetBar(1, 0, 2000, 300, 300);
    // Moves the bars and the origin away from their starting values, so that the zeros checked
    // below come from SetScrollSizes.
    ASSERT_TRUE(m_pView->ScrollBy(CSize(10, 10)));
    m_pView->SetScrollSizes(MM_TEXT, CSize(5000, 6000));
    EXPECT_EQ(m_pView->m_nMapMode, MM_TEXT);
    EXPECT_EQ(m_pView->m_totalLog, CSize(5000, 6000));
    EXPECT_EQ(BarInfo(0).nPos, 0);
    EXPECT_EQ(BarInfo(1).nPos, 0);
    // Without a page the ranges are the extent, the pages the client.
    EXPECT_EQ(BarInfo(0).nMin, 0);
    // The maximum is the extent itself, 5000 and not 4999.
    EXPECT_EQ(BarInfo(0).nMax, 5000);
    EXPECT_EQ(BarInfo(0).nPage, static_cast<UINT>(kClientWidth));
    EXPECT_EQ(BarInfo(1).nMax, 6000);
    EXPECT_EQ(BarInfo(1).nPage, static_cast<UINT>(kClientHeight));
    EXPECT_DOUBLE_EQ(Origin().x, 0.0);
    EXPECT_DOUBLE_EQ(Origin().y, 0.0);
    EXPECT_DOUBLE_EQ(m_pView->m_ptScrollPos.x, 0.0);
    // Damaged sizes are held within the limit.
    m_pView->SetScrollSizes(MM_TEXT, CSize(-5, INT_MAX));
    // A negative width becomes 0 and an oversized height becomes kMaxScrollPixels; each side is
    // held separately.
    EXPECT_EQ(m_pView->m_totalLog, CSize(0, CVelmoraView::kMaxScrollPixels));
}

TEST_F(ScrollViewTest, InPlaceFrameLeavesTheRangesAlone)
{
    MakeView(true);
    SetBar(0, 0, 1000, 400, 300);
    SetBar(1, 0, 2000, 300, 300);
    // Cleared on purpose: UpdateBars has to find out the frame's class for itself and set the flag
    // again.
    m_pView->m_bInPlace = 0;
    // An extent unlike either bar's range, so that a range rebuilt from it would show up as a
    // maximum other than 1000 or 2000.
    m_pView->m_totalLog = CSize(50, 60);
    m_pView->UpdateBars();
    EXPECT_EQ(m_pView->m_bInPlace, 1);
    EXPECT_EQ(BarInfo(0).nMax, 1000);
    EXPECT_EQ(BarInfo(1).nMax, 2000);
    EXPECT_EQ(BarInfo(0).nPage, 400u);
}

TEST_F(ScrollViewTest, ZeroClientScrollsWithoutDividing)
{
    MakeView();
    m_pView->MoveWindow(0, 0, 0, 0, TRUE);
    m_driver.RunUntilIdle();
    m_pView->UpdateScrollSteps();
    // The same sums with a client of 0: 2 / 10 is 0, while 2 * 9 / 10 is 18 / 10 = 1. A line step
    // therefore moves nothing and returns FALSE, but a page step still goes from 100 to 101.
    EXPECT_EQ(m_pView->m_lineDev, CSize(0, 0));
    EXPECT_EQ(m_pView->m_pageDev, CSize(1, 1));
    SetBar(0, 0, 1000, 0, 100);
    SetBar(1, 0, 2000, 0, 100);
    EXPECT_FALSE(m_pView->DoScroll(Horz(SB_LINERIGHT), 0));
    EXPECT_TRUE(m_pView->DoScroll(Vert(SB_PAGEDOWN), 0));
    EXPECT_EQ(BarInfo(1).nPos, 101);
}

}  // namespace
}  // namespace scrolltest

namespace scrolltest {
namespace {

// Adds a visible text editor at a known place over the view, so that tests can follow it as the
// map scrolls. Each test calls MakeEditingView in place of MakeView.
class EditorScrollTest : public ScrollViewTest {
protected:
    void MakeEditingView()
    {
        MakeView();
        m_pEditor = m_pView->GetTextEditor();
        ASSERT_NE(m_pEditor->GetSafeHwnd(), nullptr);
        m_pEditor->SetWindowText("0123456789");
        // A selection that is neither empty nor the whole text, so a later check can tell whether
        // showing the editor again kept it.
        m_pEditor->SetSel(3, 7);
        m_pEditor->MoveWindow(100, 100, 100, 50, FALSE);
        m_pEditor->ShowWindow(SW_SHOW);
        // Any object: the scrolling code only asks whether one is edited.
        m_pView->m_pTextEditShape = reinterpret_cast<CPaint*>(&m_shapeStandIn);
    }
    void TearDown() override
    {
        // The pointer refers to an int and not to a shape, so it has to be cleared before the base
        // class destroys the view; otherwise code run during destruction could use it as a shape.
        if (m_pView != nullptr)
            m_pView->m_pTextEditShape = nullptr;
        ScrollViewTest::TearDown();
    }
    CRect EditorRect()
    {
        CRect rc;
        m_pEditor->GetWindowRect(&rc);
        // GetWindowRect answers in screen coordinates; converting them makes the result comparable
        // with the rectangles given to MoveWindow.
        m_pView->ScreenToClient(&rc);
        return rc;
    }

    CTextEditCtrl* m_pEditor = nullptr;  // owned by the view
    int m_shapeStandIn = 0;
};

TEST_F(EditorScrollTest, TheEditorMovesWithTheMap)
{
    struct Case {
        const char* id;
        int dx, dy;     // ScrollBy
        CRect rcAfter;  // the editor, client coordinates
        int nShift;     // the remembered place's shift
    };
    // The editor moves against the scroll: 30 right and 20 down take its corner from (100, 100) to
    // (70, 80). In the far case the top would be 100 - 35000 = -34900 and the bottom -34850; both
    // are held at -30000, which leaves no height. The remembered text place is not held and shifts
    // by the full -35000.
    const Case cases[] = {
        {"right-and-down", 30, 20, CRect(70, 80, 170, 130), -20},
        {"left-and-up", -50, -60, CRect(150, 160, 250, 210), 60},
        // Far moves keep the editor within the drawing limits.
        {"far-down", 0, 35000, CRect(100, -30000, 200, -30000), -35000},
    };
    MakeEditingView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The range reaches far to both sides of 0, so all the moves fit without being clamped or
        // extending it: the vertical limit is 100000 - 300 + 1 = 99701.
        SetBar(0, -100000, 100000, 400, 0);
        SetBar(1, -100000, 100000, 300, 0);
        // The editor's place and its remembered top and bottom are put back for each case, since
        // the far move has flattened the window.
        m_pEditor->MoveWindow(100, 100, 100, 50, FALSE);
        m_pEditor->m_nTextTop = 0;
        m_pEditor->m_nTextBottom = 50;
        ASSERT_TRUE(m_pView->ScrollBy(CSize(c.dx, c.dy)));
        EXPECT_EQ(EditorRect(), c.rcAfter);
        EXPECT_EQ(m_pEditor->m_nTextTop, c.nShift);
        EXPECT_EQ(m_pEditor->m_nTextBottom, 50 + c.nShift);
    }
}

TEST_F(EditorScrollTest, ScrollToPositionMovesTheEditorOnlyWhenAsked)
{
    MakeEditingView();
    SetBar(0, 0, 1000, 400, 100);
    SetBar(1, 0, 2000, 300, 100);
    ASSERT_TRUE(m_pView->ScrollToPosition(150, 100, FALSE));
    EXPECT_EQ(EditorRect(), CRect(100, 100, 200, 150));
    // Horizontally the bar is at 150 already, so only the 40 pixels from 100 to 140 move the
    // editor, from 100 up to 60.
    ASSERT_TRUE(m_pView->ScrollToPosition(150, 140, TRUE));
    EXPECT_EQ(EditorRect(), CRect(100, 60, 200, 110));
    // An editor waiting to be rebuilt stays where it is.
    m_pEditor->SetEditFlags(CTextEditCtrl::kRebuildAfterPaint);
    // The map does go to the corner here; only the editor stays behind, although its move was
    // asked for.
    ASSERT_TRUE(m_pView->ScrollToPosition(0, 0, TRUE));
    EXPECT_EQ(EditorRect(), CRect(100, 60, 200, 110));
    m_pEditor->ClearEditFlags(CTextEditCtrl::kRebuildAfterPaint);
    // Clamped positions move the editor by what the map really moved.
    m_pView->m_bExtendScroll = 0;
    // -500 is held at the minimum, where the bar already stands, and the vertical position is 0 as
    // well, so nothing moves and the result is FALSE.
    EXPECT_FALSE(m_pView->ScrollToPosition(-500, 0, TRUE));
    EXPECT_EQ(BarInfo(0).nPos, 0);
    EXPECT_EQ(EditorRect(), CRect(100, 60, 200, 110)) << "the bar was already at its minimum";
    ASSERT_TRUE(m_pView->ScrollToPosition(5000, 0, TRUE));
    EXPECT_EQ(BarInfo(0).nPos, 601);
    // 5000 is cut to 601, and the editor moves by that distance: 100 - 601 = -501 and 200 - 601 =
    // -401.
    EXPECT_EQ(EditorRect(), CRect(-501, 60, -401, 110));
}

TEST_F(EditorScrollTest, EndOfScrollingShowsTheEditorWithItsSelection)
{
    MakeEditingView();
    SetBar(0, 0, 1000, 400, 100);
    SetBar(1, 0, 2000, 300, 100);
    m_pEditor->ShowWindow(SW_HIDE);
    EXPECT_TRUE(m_pView->DoScroll(Vert(SB_LINEDOWN), 0));
    EXPECT_FALSE(m_pEditor->IsWindowVisible()) << "not before the end";
    // The end code moves nothing and so returns FALSE, yet it is the call that brings the editor
    // back; the result says nothing about the editor.
    EXPECT_FALSE(m_pView->DoScroll(Vert(SB_ENDSCROLL), 0));
    EXPECT_TRUE(m_pEditor->IsWindowVisible());
    long nStart = 0;
    long nEnd = 0;
    m_pEditor->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 3);
    EXPECT_EQ(nEnd, 7);
    // The middle button hides it.
    m_pView->SendMessage(WM_MBUTTONDOWN, MK_MBUTTON, MAKELONG(10, 10));
    EXPECT_FALSE(m_pEditor->IsWindowVisible());
}

// The middle press hides the editor; it shows again when panning ends, and
// at once when the press does not pan.
TEST_F(EditorScrollTest, TheEditorHiddenByTheMiddlePressComesBack)
{
    MakeEditingView();
    SetBar(0, 0, 1000, 400, 0);
    SetBar(1, 0, 2000, 300, 0);
    const POINT pt{200, 150};
    m_driver.MoveMouse(m_pView->m_hWnd, pt);
    m_driver.RunUntilIdle();
    const struct {
        const char* id;
        UINT nFlags;
        bool bPans;
    } cases[] = {
        {"plain", MK_MBUTTON, true},
        {"with-ctrl", MK_MBUTTON | MK_CONTROL, false},
        {"with-left", MK_MBUTTON | MK_LBUTTON, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_pView->SendMessage(WM_MBUTTONDOWN, c.nFlags, MAKELONG(pt.x, pt.y));
        m_driver.RunUntilIdle();
        // Checked after the messages have run: a press that starts panning leaves the editor
        // hidden, while one with Ctrl or the left button must already have it back.
        EXPECT_EQ(m_pEditor->IsWindowVisible(), c.bPans ? FALSE : TRUE);
        if (c.bPans) {
            // Escape ends the panning, which shows the editor again, so the next case starts with
            // it visible and no pan under way.
            m_driver.PressKey(VK_ESCAPE);
            m_driver.RunUntilIdle();
            EXPECT_TRUE(m_pEditor->IsWindowVisible());
        }
    }
}

}  // namespace
}  // namespace scrolltest
