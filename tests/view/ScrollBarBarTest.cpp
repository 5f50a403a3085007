// The scroll-bar bars of a map view's child frame: one scroll bar thick,
// an empty range after creation, the control as large as its bar through
// every resize, and the control's notifications reaching the owner with the
// control's own wParam and lParam.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/FrameWnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/SystemValues.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

using ScrollBarBars = ViewFixture;

// Maps the window's screen rectangle into the parent's client coordinates, so the result can be
// compared directly with a client rectangle or a sibling's rectangle.
CRect WindowRectIn(const CWnd& parent, const CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    return rc;
}

TEST_F(ScrollBarBars, EachBarIsOneScrollBarThickAlongItsSide)
{
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(400, 300));
    // One metric serves both bars: the horizontal bar's height and the vertical bar's width must
    // each equal it.
    const int nThick = ::GetSystemMetrics(SM_CYHSCROLL);
    CRect rcFrame;
    Frame()->GetClientRect(&rcFrame);
    const CRect rcHorz = WindowRectIn(*Frame(), Frame()->m_wndHorzBar);
    const CRect rcVert = WindowRectIn(*Frame(), Frame()->m_wndVertBar);
    EXPECT_EQ(rcHorz.Height(), nThick);
    EXPECT_EQ(rcHorz.bottom, rcFrame.bottom);
    EXPECT_EQ(rcVert.Width(), nThick);
    EXPECT_EQ(rcVert.right, rcFrame.right);
    // The second argument asks for a horizontal or a vertical layout. Only the thickness is
    // checked, since a stretched bar's length is no fixed value.
    EXPECT_EQ(Frame()->m_wndHorzBar.CalcFixedLayout(TRUE, TRUE).cy, nThick);
    EXPECT_EQ(Frame()->m_wndVertBar.CalcFixedLayout(TRUE, FALSE).cx, nThick);
    // The view takes what the bars leave.
    const CRect rcView = WindowRectIn(*Frame(), *View());
    EXPECT_EQ(rcView.left, 0);
    EXPECT_EQ(rcView.top, 0);
    EXPECT_EQ(rcView.right, rcVert.left);
    EXPECT_EQ(rcView.bottom, rcHorz.top);
}

TEST_F(ScrollBarBars, TheControlsStartWithAnEmptyRange)
{
    ASSERT_NE(NewDoc(), nullptr);
    struct Case {
        const char* id;
        int nBar;
        DWORD dwOrientation;
    };
    const Case cases[] = {{"horizontal", SB_HORZ, SBS_HORZ}, {"vertical", SB_VERT, SBS_VERT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh frame: the view has not set the controls yet.
        CScrollBarBar bar;
        // The side decides the orientation: a bottom bar must get a horizontal control, a right
        // bar a vertical one.
        const DWORD dwStyle = c.nBar == SB_HORZ ? CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP
                                                : CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
        ASSERT_TRUE(bar.Create(Frame(), WS_CHILD | WS_VISIBLE | dwStyle, 150));
        CScrollBar* pControl = bar.GetScrollBar();
        ASSERT_NE(pControl->GetSafeHwnd(), nullptr);
        EXPECT_EQ(pControl->GetDlgCtrlID(), static_cast<int>(CScrollBarBar::kScrollBarId));
        // SBS_HORZ is 0, so only the SBS_VERT bit can tell the two apart; for the horizontal case
        // both sides of the comparison are 0.
        EXPECT_EQ(pControl->GetStyle() & SBS_VERT, c.dwOrientation & SBS_VERT);
        SCROLLINFO info = {};
        ASSERT_TRUE(pControl->GetScrollInfo(&info, SIF_ALL));
        EXPECT_EQ(info.nMin, 0);
        EXPECT_EQ(info.nMax, 0);
        EXPECT_EQ(info.nPage, 0u);
        EXPECT_EQ(info.nPos, 0);
        // Create was not given WS_CLIPSIBLINGS, so the bar has to add it itself.
        EXPECT_NE(bar.GetStyle() & WS_CLIPSIBLINGS, 0u);
        // The mask drops the window style bits and leaves the side and the border to compare.
        EXPECT_EQ(bar.GetBarStyle(), (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | dwStyle) & CBRS_ALL);
        bar.DestroyWindow();
    }
}

TEST_F(ScrollBarBars, ABarWithoutASideHasNoControl)
{
    ASSERT_NE(NewDoc(), nullptr);
    CScrollBarBar bar;
    // With no alignment bit there is no orientation to choose. Creation must still succeed, and
    // GetScrollBar then gives an object without a window.
    ASSERT_TRUE(bar.Create(Frame(), WS_CHILD, 151));
    EXPECT_EQ(bar.GetScrollBar()->GetSafeHwnd(), nullptr);
    bar.DestroyWindow();
}

TEST_F(ScrollBarBars, TheControlFollowsItsBarThroughResizes)
{
    ASSERT_NE(NewDoc(), nullptr);
    // Wide and flat, narrow and tall, then nothing at all; the last size repeats the first to show
    // that a control shrunk to nothing grows back.
    const CSize sizes[] = {{400, 300}, {900, 120}, {50, 700}, {0, 0}, {400, 300}};
    for (const CSize& size : sizes) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        ASSERT_TRUE(SetClientSize(size.cx, size.cy));
        for (CScrollBarBar* pBar : {&Frame()->m_wndHorzBar, &Frame()->m_wndVertBar}) {
            CRect rcBar;
            pBar->GetClientRect(&rcBar);
            EXPECT_EQ(WindowRectIn(*pBar, *pBar->GetScrollBar()), rcBar);
        }
    }
}

TEST_F(ScrollBarBars, ASizeMessageWithAnUnchangedClientDoesNotMoveTheControl)
{
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(400, 300));
    CScrollBarBar& bar = Frame()->m_wndHorzBar;
    // Moved by hand: only a new client rectangle puts it back.
    bar.GetScrollBar()->MoveWindow(3, 0, 20, 5, FALSE);
    CRect rc;
    bar.GetClientRect(&rc);
    // The message carries the size the bar already has, width in the low word and height in the
    // high word, so the handler finds nothing new.
    bar.SendMessage(WM_SIZE, SIZE_RESTORED, static_cast<LPARAM>(MAKELONG(rc.Width(), rc.Height())));
    // Left 3 plus width 20 gives right 23, and top 0 plus height 5 gives bottom 5. A control laid
    // out again would fill the bar's client area instead.
    EXPECT_EQ(WindowRectIn(bar, *bar.GetScrollBar()), CRect(3, 0, 23, 5));
}

// A window that owns a bar and logs the scroll messages it hears.
class COwnerWnd : public CWnd {
public:
    std::vector<std::string> m_log;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL || message == WM_VSCROLL)
            m_log.push_back(std::string(message == WM_HSCROLL ? "H " : "V ") + std::to_string(wParam) + " "
                            + std::to_string(lParam));
        // Logging only listens: each message still gets its normal handling.
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(ScrollBarBars, AClickOnAControlReachesTheOwnerWithTheControlsParameters)
{
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(400, 300));
    COwnerWnd owner;
    ASSERT_TRUE(owner.Create(AfxRegisterWndClass(0), nullptr, WS_CHILD, CRect(0, 0, 1, 1), Frame(), 160));
    struct Case {
        const char* id;
        CScrollBarBar* pBar;
        const char* pszKind;
    };
    const Case cases[] = {{"horizontal", &Frame()->m_wndHorzBar, "H "},
                          {"vertical", &Frame()->m_wndVertBar, "V "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Sends the bar's notifications to the logging window in place of the frame.
        c.pBar->SetOwner(&owner);
        CScrollBar* pControl = c.pBar->GetScrollBar();
        SCROLLINFO info = {};
        // A range of 0 to 1000 with a page of 100 lets the position run from 0 to 901, so the far
        // arrow has somewhere to scroll.
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMax = 1000;
        info.nPage = 100;
        pControl->SetScrollInfo(&info, TRUE);
        // Drops whatever the previous case or the setup logged, so the first entry belongs to the
        // click.
        owner.m_log.clear();
        CRect rc;
        pControl->GetClientRect(&rc);
        // The far arrow: a line down or right.
        const CPoint pt = c.pBar == &Frame()->m_wndHorzBar ? CPoint(rc.right - 3, rc.Height() / 2)
                                                           : CPoint(rc.Width() / 2, rc.bottom - 3);
        m_driver.Click(pControl->GetSafeHwnd(), pt);
        Pump();
        const std::string lParam = std::to_string(reinterpret_cast<LPARAM>(pControl->GetSafeHwnd()));
        // Stops the test here on an empty log, because front and back need at least one entry.
        ASSERT_FALSE(owner.m_log.empty());
        // SB_LINEDOWN and SB_LINERIGHT are both 1, so one expectation fits both bars: "H 1" or "V
        // 1", then the control's handle in decimal.
        EXPECT_EQ(owner.m_log.front(), std::string(c.pszKind) + std::to_string(SB_LINEDOWN) + " " + lParam);
        // Only the first and last entries are checked, so repeated line messages between them do
        // no harm.
        EXPECT_EQ(owner.m_log.back(), std::string(c.pszKind) + std::to_string(SB_ENDSCROLL) + " " + lParam);
        // Takes the owner away while its window still exists, so the bar, which outlives it, keeps
        // no link to it.
        c.pBar->SetOwner(nullptr);
    }
    owner.DestroyWindow();
}

}  // namespace
}  // namespace viewtest
