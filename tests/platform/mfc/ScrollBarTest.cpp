// Scroll bars in the class library: ON_WM_HSCROLL/ON_WM_VSCROLL with the
// requesting control (null for the window's own bars, the control's own
// CScrollBar, or a stand-in for a control no object holds), reflection to
// the control's ON_WM_xSCROLL_REFLECT entries first, and the members of
// CScrollBar and CWnd that reach the bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/ScrollBar.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/mfc/WndFixture.h"

namespace mfctest {
namespace {

constexpr UINT kBarId = 610;

class CScrollParent : public CWnd {
public:
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        Record("parent v", nSBCode, nPos, pScrollBar);
    }
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        Record("parent h", nSBCode, nPos, pScrollBar);
    }
    std::vector<CScrollBar*> m_bars;  // as the handlers received them
    int m_nPosSeen = -1;              // the control's position, read through the pointer

    DECLARE_MESSAGE_MAP()

private:
    // Writes one line per request, such as "parent v 1 0 control": direction, request code,
    // position, and whether a control or the window's own bar sent it.
    void Record(const char* what, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        Log().push_back(std::string(what) + " " + std::to_string(nSBCode) + " " + std::to_string(nPos)
                        + (pScrollBar == nullptr ? " own" : " control"));
        m_bars.push_back(pScrollBar);
        if (pScrollBar != nullptr) {
            EXPECT_NE(pScrollBar->m_hWnd, nullptr);
            m_nPosSeen = pScrollBar->GetScrollPos();
        }
    }
};

BEGIN_MESSAGE_MAP(CScrollParent, CWnd)
ON_WM_VSCROLL()
ON_WM_HSCROLL()
END_MESSAGE_MAP()

// A control that handles its own requests.
class CReflectingBar : public CScrollBar {
public:
    // A request taken here is not expected to reach the parent's OnVScroll as well.
    afx_msg void VScroll(UINT nSBCode, UINT nPos)
    {
        Log().push_back("child v " + std::to_string(nSBCode) + " " + std::to_string(nPos));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingBar, CScrollBar)
ON_WM_VSCROLL_REFLECT()
END_MESSAGE_MAP()

std::vector<std::string> HandlerLog()
{
    std::vector<std::string> out;
    for (const std::string& line : Log()) {
        // rfind with position 0 can match only at the start, so lines beginning with "plain " are
        // dropped and "parent v 1 0 own" is kept.
        if (line.rfind("plain ", 0) != 0)
            out.push_back(line);
    }
    return out;
}

class ScrollBars : public WndTest {
protected:
    // A press and release at a client point of hwnd, answered inside the
    // tracking loop.
    void Click(HWND hwnd, POINT pt)
    {
        m_driver.MoveMouse(hwnd, pt);
        m_driver.ButtonDown(hwnd, pt);
        // The release is set up as the answer to the capture loop before RunUntilIdle, so that the
        // loop has a button-up to end on. No answer left pending shows that the loop was entered.
        m_driver.AnswerModal(platform::ModalKind::Capture, [&](HWND) { m_driver.ButtonUp(hwnd, pt); });
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    }
};

TEST_F(ScrollBars, RequestsReachTheControlFirstThenTheParent)
{
    enum class Bar { Own, Plain, Reflecting, Unheld };
    struct Row {
        const char* id;
        Bar bar;
        std::vector<std::string> expected;
    };
    // One click gives two requests: 1 is SB_LINEDOWN from the press, 8 is SB_ENDSCROLL from the
    // release. Both have position 0 because only thumb requests carry one.
    const Row rows[] = {
        {"the window's own bar", Bar::Own, {"parent v 1 0 own", "parent v 8 0 own"}},
        {"a CScrollBar without entries", Bar::Plain, {"parent v 1 0 control", "parent v 8 0 control"}},
        {"a control with reflected entries", Bar::Reflecting, {"child v 1 0", "child v 8 0"}},
        {"a control no object holds", Bar::Unheld, {"parent v 1 0 control", "parent v 8 0 control"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CScrollParent parent;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL, 50,
                                    50, 400, 300, nullptr, nullptr));
        CScrollBar plain;
        CReflectingBar reflecting;
        HWND hBar = nullptr;
        const RECT rc{10, 10, 27, 210};
        const DWORD style = WS_CHILD | WS_VISIBLE | SBS_VERT;
        if (row.bar == Bar::Plain) {
            ASSERT_TRUE(plain.Create(style, rc, &parent, kBarId));
            hBar = plain.m_hWnd;
        } else if (row.bar == Bar::Reflecting) {
            ASSERT_TRUE(reflecting.Create(style, rc, &parent, kBarId));
            hBar = reflecting.m_hWnd;
        } else if (row.bar == Bar::Unheld) {
            hBar = CreateWindowEx(0, "ScrollBar", "", style, rc.left, rc.top, rc.right - rc.left,
                                  rc.bottom - rc.top, parent.m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<intptr_t>(kBarId)), nullptr, nullptr);
            ASSERT_NE(hBar, nullptr);
        }
        if (hBar != nullptr) {
            SetScrollRange(hBar, SB_CTL, 0, 100, TRUE);
            // No handler moves the bar, so the position read on the last request is still 42.
            SetScrollPos(hBar, SB_CTL, 42, TRUE);
        }
        Log().clear();
        if (hBar != nullptr) {
            // The control is 17 wide and 200 high, so this is mid-width and 5 above its lower
            // edge.
            Click(hBar, POINT{8, 195});  // the down arrow
        } else {
            CRect rcClient;
            parent.GetClientRect(&rcClient);
            // The window's own bar lies outside the client area, so the point is half a bar's
            // width beyond the right client edge.
            Click(parent.m_hWnd,
                  POINT{rcClient.right + GetSystemMetrics(SM_CXVSCROLL) / 2, rcClient.bottom - 4});
        }
        EXPECT_EQ(HandlerLog(), row.expected);
        if (row.bar == Bar::Plain) {
            ASSERT_FALSE(parent.m_bars.empty());
            EXPECT_EQ(parent.m_bars.front(), &plain) << "the control's own object";
        }
        if (row.bar == Bar::Unheld) {
            EXPECT_EQ(parent.m_nPosSeen, 42) << "the stand-in reaches the control";
            EXPECT_TRUE(IsWindow(hBar)) << "and leaves it alone";
            EXPECT_EQ(CWnd::FromHandlePermanent(hBar), nullptr);
        }
        // Takes the child control down too while its object still lives; plain and reflecting are
        // declared after parent and would be destructed before it.
        parent.DestroyWindow();
    }
}

TEST_F(ScrollBars, TheMembersReachTheBarsTheyName)
{
    CScrollParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_HSCROLL, 50, 50,
                                400, 300, nullptr, nullptr));
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 10, 210, 27), &parent, kBarId));
    EXPECT_TRUE(bar.IsKindOf(RUNTIME_CLASS(CScrollBar)));

    SCROLLINFO si{};
    si.fMask = SIF_ALL;
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 20;
    si.nPos = 95;
    // The highest position is nMax - nPage + 1 = 99 - 20 + 1 = 80, so the 95 asked for is cut to
    // 80. cbSize is left 0, and the call is still expected to succeed.
    EXPECT_TRUE(bar.SetScrollInfo(&si));
    EXPECT_EQ(bar.GetScrollPos(), 80);
    EXPECT_EQ(bar.GetScrollLimit(), 80);
    SCROLLINFO got{};
    EXPECT_TRUE(bar.GetScrollInfo(&got, SIF_PAGE));
    EXPECT_EQ(got.nPage, 20u);
    EXPECT_EQ(bar.SetScrollPos(10), 80);
    bar.SetScrollRange(5, 50);
    int nMin = 0, nMax = 0;
    bar.GetScrollRange(&nMin, &nMax);
    EXPECT_EQ(nMin, 5);
    EXPECT_EQ(nMax, 50);
    // 10 lies inside the new range of 5 to 50, so it is kept.
    EXPECT_EQ(bar.GetScrollPos(), 10);
    EXPECT_TRUE(bar.EnableScrollBar(ESB_DISABLE_LEFT));
    bar.ShowScrollBar(FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());

    // The window's own bar, apart from the control.
    EXPECT_EQ(parent.GetScrollBarCtrl(SB_HORZ), nullptr);
    parent.SetScrollRange(SB_HORZ, 0, 40);
    SCROLLINFO page{};
    page.fMask = SIF_PAGE;
    page.nPage = 11;
    parent.SetScrollInfo(SB_HORZ, &page);
    // 40 - 11 + 1 = 30. The 99 below is cut to this, while the call itself answers the old
    // position, 0.
    EXPECT_EQ(parent.GetScrollLimit(SB_HORZ), 30);
    EXPECT_EQ(parent.SetScrollPos(SB_HORZ, 99), 0);
    EXPECT_EQ(parent.GetScrollPos(SB_HORZ), 30);
    EXPECT_EQ(bar.GetScrollPos(), 10) << "the control is another bar";
    parent.GetScrollRange(SB_HORZ, &nMin, &nMax);
    EXPECT_EQ(nMax, 40);
    // The parent was created with WS_HSCROLL alone, so the style bit shows that this call added
    // the vertical bar.
    parent.ShowScrollBar(SB_VERT);
    EXPECT_TRUE(parent.GetStyle() & WS_VSCROLL);
    EXPECT_TRUE(parent.EnableScrollBar(SB_BOTH, ESB_DISABLE_BOTH));
    SCROLLINFO none{};
    EXPECT_FALSE(parent.GetScrollInfo(SB_VERT, &none, 0)) << "a mask asking for nothing";
    parent.DestroyWindow();
}

}  // namespace
}  // namespace mfctest
