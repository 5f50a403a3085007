// The list box's vertical scroll bar in step with its items and top index:
// shown when the items pass a page and hidden again (or kept disabled with
// LBS_DISABLENOSCROLL), the WM_VSCROLL requests, and the dropped list's bar
// pressed while the list holds the capture.
#include <gtest/gtest.h>

#include <string>

#include "platform/user/ScrollBar.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ListFixture.h"

using namespace listtest;
using namespace wmtest;

namespace {

// Drives real list boxes with messages and simulated mouse presses, then reads back the style bit,
// the bar's own numbers and the top index, which must agree after each step. A test makes its
// control, fills it through Fill, and takes its expected positions from PerPage where they depend
// on the item height. The mouse tests ask for the bar's rectangle in screen coordinates and turn
// each point into client coordinates before pressing.
class ListScroll : public ListTest {
protected:
    // The range is half open, so calls chain without a gap or a repeat: 0 to 9 and then 9 to 27
    // give "item 0" to "item 26". The message is a parameter because a combo box takes
    // CB_ADDSTRING.
    void Fill(HWND hwnd, int nFrom, int nTo, UINT message = LB_ADDSTRING)
    {
        for (int i = nFrom; i < nTo; ++i) {
            const std::string text = "item " + std::to_string(i);
            SendMessage(hwnd, message, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }

    static bool HasBar(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL) != 0; }

    static SCROLLINFO Info(HWND hwnd)
    {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        EXPECT_TRUE(GetScrollInfo(hwnd, SB_VERT, &si));
        return si;
    }

    // Counts whole items only, as the division drops a partly visible one: a client height of 158
    // with items 16 high gives 9.
    static int PerPage(HWND hwnd)
    {
        RECT rc{};
        GetClientRect(hwnd, &rc);
        return rc.bottom / static_cast<int>(SendMessage(hwnd, LB_GETITEMHEIGHT, 0, 0));
    }
};

}  // namespace

TEST_F(ListScroll, TheBarFollowsTheItemsAndTheTopIndex)
{
    HWND hwnd = MakeList(WS_VSCROLL | WS_BORDER);
    const int nPage = PerPage(hwnd);
    Fill(hwnd, 0, nPage);
    EXPECT_FALSE(HasBar(hwnd)) << "a page of items needs no bar";
    Fill(hwnd, nPage, 3 * nPage);
    ASSERT_TRUE(HasBar(hwnd));
    SCROLLINFO si = Info(hwnd);
    EXPECT_EQ(si.nMin, 0);
    // nMax is the last index, not the count. With 9 to a page there are 27 items, nMax is 26 and
    // the furthest position is 26 - 9 + 1 = 18, the 2 * nPage expected below.
    EXPECT_EQ(si.nMax, 3 * nPage - 1);
    EXPECT_EQ(si.nPage, static_cast<UINT>(nPage));
    EXPECT_EQ(si.nPos, 0);
    SendMessage(hwnd, LB_SETTOPINDEX, 5, 0);
    EXPECT_EQ(Info(hwnd).nPos, 5);
    SendMessage(hwnd, LB_SETCURSEL, 3 * nPage - 1, 0);
    EXPECT_EQ(Info(hwnd).nPos, 2 * nPage) << "selecting the last item scrolls to the end";
    // Deletes from the front until exactly one page is left, so the top index, at the end until
    // now, has to come back to 0.
    while (SendMessage(hwnd, LB_GETCOUNT, 0, 0) > nPage)
        SendMessage(hwnd, LB_DELETESTRING, 0, 0);
    EXPECT_FALSE(HasBar(hwnd)) << "hidden again";
    EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 0);
}

TEST_F(ListScroll, DisableNoScrollKeepsTheBar)
{
    HWND hwnd = MakeList(WS_VSCROLL | LBS_DISABLENOSCROLL);
    Fill(hwnd, 0, 2);
    EXPECT_TRUE(HasBar(hwnd));
    SCROLLBARINFO sbi{};
    sbi.cbSize = sizeof(sbi);
    ASSERT_TRUE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &sbi));
    // rgstate[0] describes the bar as a whole and rgstate[1] its top arrow, so the arrow's state
    // is what is read here.
    EXPECT_NE(sbi.rgstate[1] & STATE_SYSTEM_UNAVAILABLE, 0u) << "its arrows disabled";
    Fill(hwnd, 2, 40);
    ASSERT_TRUE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &sbi));
    EXPECT_EQ(sbi.rgstate[1] & STATE_SYSTEM_UNAVAILABLE, 0u) << "enabled once it can scroll";
}

TEST_F(ListScroll, ScrollRequestsMoveTheTopIndex)
{
    HWND hwnd = MakeList(WS_VSCROLL);
    Fill(hwnd, 0, 50);
    const int nPage = PerPage(hwnd);
    // The last top index that still fills the page: 50 items with 9 to a page give 41.
    const int nMaxTop = 50 - nPage;
    struct Row {
        const char* id;
        int request;
        int pos;
        int top;
    };
    // The rows share one list and each starts where the one before left it, so their order
    // matters. With 9 to a page the top goes 0, 1, 10, 9, then stops at 0 because a page up would
    // pass the start.
    const Row rows[] = {
        {"line down", SB_LINEDOWN, 0, 1},
        {"page down", SB_PAGEDOWN, 0, 1 + nPage},
        {"line up", SB_LINEUP, 0, nPage},
        {"page up past the top", SB_PAGEUP, 0, 0},
        {"line up at the top", SB_LINEUP, 0, 0},
        {"bottom", SB_BOTTOM, 0, nMaxTop},
        {"line down at the bottom", SB_LINEDOWN, 0, nMaxTop},
        {"top", SB_TOP, 0, 0},
        {"thumb position", SB_THUMBPOSITION, 7, 7},
        {"thumb past the end", SB_THUMBPOSITION, 49, nMaxTop},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The request travels in the low word and the thumb position in the high word. Going
        // through DWORD keeps the packed value from being sign-extended into a wider WPARAM.
        SendMessage(hwnd, WM_VSCROLL, static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(row.request, row.pos))),
                    0);
        EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), row.top);
        EXPECT_EQ(Info(hwnd).nPos, row.top);
    }
}

TEST_F(ListScroll, TheDroppedListsBarScrollsWhileItStaysOpen)
{
    HWND hwnd = MakeCombo(CBS_DROPDOWNLIST);
    Fill(hwnd, 0, 30, CB_ADDSTRING);
    SendMessage(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
    m_driver.RunUntilIdle();
    HWND list = m_driver.Get({CString(platform::kComboListClass)});
    ASSERT_TRUE(HasBar(list));
    SCROLLBARINFO sbi{};
    sbi.cbSize = sizeof(sbi);
    ASSERT_TRUE(GetScrollBarInfo(list, OBJID_VSCROLL, &sbi));
    const int x = (sbi.rcScrollBar.left + sbi.rcScrollBar.right) / 2;
    // Takes an offset from the bar's top. It holds sbi by reference, so a fresh GetScrollBarInfo
    // changes what later clicks see, while x stays as first computed.
    auto clickAt = [&](int yOnBar) {
        POINT pt = {x, sbi.rcScrollBar.top + yOnBar};
        m_driver.MoveMouseOnScreen(pt);
        ScreenToClient(list, &pt);
        m_driver.ButtonDown(list, pt);
        m_driver.ButtonUp(list, pt);
        m_driver.Advance(1000);
    };
    clickAt(sbi.rcScrollBar.bottom - sbi.rcScrollBar.top - 2);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1) << "the down arrow";
    EXPECT_TRUE(SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0));
    // The line down moved the thumb, so its place is read again. xyThumbBottom counts from the
    // bar's top, as clickAt expects.
    ASSERT_TRUE(GetScrollBarInfo(list, OBJID_VSCROLL, &sbi));
    clickAt(sbi.xyThumbBottom + 2);
    // More than 2 tells a page from a line, which would only have gone from 1 to 2.
    EXPECT_GT(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2) << "the track below the thumb";
    clickAt(2);
    EXPECT_TRUE(SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(m_driver.Capture(), list);
    EXPECT_EQ(SendMessage(hwnd, CB_GETCURSEL, 0, 0), CB_ERR) << "no choice made";
}

TEST_F(ListScroll, PressingTheListsOwnBarScrollsIt)
{
    HWND hwnd = MakeList(WS_VSCROLL);
    Fill(hwnd, 0, 40);
    SCROLLBARINFO sbi{};
    sbi.cbSize = sizeof(sbi);
    ASSERT_TRUE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &sbi));
    // Two pixels above the bar's lower end, which lies in the down arrow.
    POINT pt = {(sbi.rcScrollBar.left + sbi.rcScrollBar.right) / 2, sbi.rcScrollBar.bottom - 2};
    m_driver.MoveMouseOnScreen(pt);
    ScreenToClient(hwnd, &pt);
    m_driver.ButtonDown(hwnd, pt);
    m_driver.ButtonUp(hwnd, pt);
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 1) << "the down arrow";
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 1);
}
