// A window's own scroll bars: the clamping of range, page and position,
// showing and hiding as the range needs them (or disabling with
// SIF_DISABLENOSCROLL), the client area and WM_SIZE following, enabling
// arrows, and what the calls return.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <vector>

#include "platform/user/ScrollBar.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ScrollBarInfo.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {
namespace {

// Builds a record for both directions: the fields a call should set, or just the mask for one that
// reads. nTrackPos is 0 unless a test changes it.
SCROLLINFO Info(UINT mask, int nMin = 0, int nMax = 0, UINT nPage = 0, int nPos = 0)
{
    return SCROLLINFO{sizeof(SCROLLINFO), mask, nMin, nMax, nPage, nPos, 0};
}

// Expects the read to succeed, so it suits windows that have had the bar, including one whose bar
// is now hidden.
SCROLLINFO Read(HWND hwnd, int nBar)
{
    SCROLLINFO si = Info(SIF_ALL);
    EXPECT_TRUE(GetScrollInfo(hwnd, nBar, &si));
    return si;
}

// A bar's visibility is kept in the window's style bits, so this needs no painting. Anything other
// than SB_VERT is taken as the horizontal bar.
bool Shows(HWND hwnd, int nBar)
{
    return (GetWindowLong(hwnd, GWL_STYLE) & (nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

// Entry 0 of rgstate stands for the bar as a whole; single arrows have entries of their own.
bool Disabled(HWND hwnd, int nBar)
{
    return (BarInfo(hwnd, nBar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL).rgstate[0]
            & STATE_SYSTEM_UNAVAILABLE)
        != 0;
}

// A client rectangle starts at 0,0, so right and bottom are its width and height.
SIZE ClientSize(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return SIZE{rc.right, rc.bottom};
}

using ScrollBarState = WindowTest;

// Each row makes one or more calls and then checks the stored values through GetScrollInfo and
// GetScrollPos, along with what the last call returned.
TEST_F(ScrollBarState, RangePageAndPositionAreClampedToEachOther)
{
    struct Row {
        const char* id;
        std::vector<SCROLLINFO> calls;
        int nMin, nMax;
        UINT nPage;
        int nPos;
    };
    // The rule behind the rows: the page is at most the number of positions, and the position is
    // at most nMax - nPage + 1 when there is a page. So 0..100 with a page of 10 ends at 91, and a
    // page of 50 in 0..9 becomes 10 and leaves just position 0. In the whole int range a page of
    // 0x80000000 gives 2147483647 - 2147483648 + 1 = 0, which needs arithmetic wider than an int.
    const Row rows[] = {
        {"position below the range", {Info(SIF_RANGE | SIF_POS, 0, 100, 0, -5)}, 0, 100, 0, 0},
        {"position above the range", {Info(SIF_RANGE | SIF_POS, 0, 100, 0, 101)}, 0, 100, 0, 100},
        {"the page takes from the top", {Info(SIF_ALL, 0, 100, 10, 200)}, 0, 100, 10, 91},
        {"a page of one is no page", {Info(SIF_ALL, 0, 100, 1, 100)}, 0, 100, 1, 100},
        {"the page is at most the range's count", {Info(SIF_ALL, 0, 9, 50, 3)}, 0, 9, 10, 0},
        {"a maximum below the minimum", {Info(SIF_RANGE, 10, 5)}, 10, 10, 0, 10},
        {"negative ranges", {Info(SIF_RANGE | SIF_POS, -50, -10, 0, 0)}, -50, -10, 0, -10},
        {"the whole int range", {Info(SIF_ALL, INT_MIN, INT_MAX, 0, 7)}, INT_MIN, INT_MAX, 0, 7},
        {"the whole int range with a page",
         {Info(SIF_ALL, INT_MIN, INT_MAX, 0x80000000u, INT_MAX)},
         INT_MIN,
         INT_MAX,
         0x80000000u,
         0},
        {"a shrinking range takes the position",
         {Info(SIF_RANGE | SIF_POS, 0, 100, 0, 80), Info(SIF_RANGE, 0, 50)},
         0,
         50,
         0,
         50},
        {"a shrinking range takes the page",
         {Info(SIF_ALL, 0, 100, 60, 0), Info(SIF_RANGE, 0, 19)},
         0,
         19,
         20,
         0},
        {"a page set alone takes the position",
         {Info(SIF_RANGE | SIF_POS, 0, 100, 0, 95), Info(SIF_PAGE, 0, 0, 20)},
         0,
         100,
         20,
         81},
        {"fields outside the mask stay",
         {Info(SIF_ALL, 0, 100, 10, 30), Info(SIF_POS, 7, 8, 9, 40)},
         0,
         100,
         10,
         40},
    };
    HWND hwnd = MakeTop("bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Clears what the row before left, since rows that set a few fields depend on the others
        // being known. It also shows the bar again where a row's page covered the range and hid
        // it.
        SCROLLINFO reset = Info(SIF_ALL, 0, 100, 0, 0);
        SetScrollInfo(hwnd, SB_VERT, &reset, FALSE);
        int nReturned = 0;
        for (const SCROLLINFO& si : row.calls)
            nReturned = SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
        const SCROLLINFO got = Read(hwnd, SB_VERT);
        EXPECT_EQ(got.nMin, row.nMin);
        EXPECT_EQ(got.nMax, row.nMax);
        EXPECT_EQ(got.nPage, row.nPage);
        EXPECT_EQ(got.nPos, row.nPos);
        // SetScrollInfo returns the position after clamping, not the one asked for.
        EXPECT_EQ(nReturned, row.nPos);
        EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), row.nPos);
    }
}

TEST_F(ScrollBarState, BarsShowHideOrDisableAsTheRangeNeedsThem)
{
    // The state a window is in before the row's call. The last two both leave a disabled bar, but
    // for different causes, and a range that needs scrolling lifts just the first.
    enum class Before { None, Shown, NoScrollDisabled, ArrowsDisabled };
    struct Row {
        const char* id;
        Before before;
        SCROLLINFO call;
        bool bShown;
        bool bDisabled;
    };
    // A bar is needed when the range holds more positions than the page. 0..99 is 100 positions,
    // which a page of 100 covers; 0..100 is 101, so one step remains. A call without range or page
    // leaves the bar as it is.
    const Row rows[] = {
        {"a needed range shows a window made without the bar", Before::None,
         Info(SIF_RANGE | SIF_PAGE, 0, 100, 10), true, false},
        {"a range the page covers hides the bar", Before::Shown, Info(SIF_RANGE | SIF_PAGE, 0, 99, 100),
         false, false},
        {"an empty range hides the bar", Before::Shown, Info(SIF_RANGE, 5, 5), false, false},
        {"one position less than the page is still needed", Before::Shown,
         Info(SIF_RANGE | SIF_PAGE, 0, 100, 100), true, false},
        {"no-scroll keeps the bar, disabled", Before::Shown,
         Info(SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 99, 100), true, true},
        {"no-scroll leaves a hidden bar hidden", Before::None, Info(SIF_RANGE | SIF_DISABLENOSCROLL, 0, 0),
         false, false},
        {"a needed range enables what no-scroll disabled", Before::NoScrollDisabled,
         Info(SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 200, 100), true, false},
        {"a needed range leaves arrows the program disabled", Before::ArrowsDisabled,
         Info(SIF_RANGE | SIF_PAGE, 0, 200, 100), true, true},
        {"a position alone never shows a bar", Before::None, Info(SIF_POS, 0, 0, 0, 5), false, false},
        {"a position alone never hides one", Before::Shown, Info(SIF_POS, 0, 0, 0, 5), true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | (row.before == Before::None ? 0 : WS_VSCROLL);
        HWND hwnd = MakeTop(row.id, style);
        if (row.before == Before::NoScrollDisabled) {
            const SCROLLINFO none = Info(SIF_RANGE | SIF_DISABLENOSCROLL, 0, 0);
            SetScrollInfo(hwnd, SB_VERT, &none, TRUE);
            // Stops here if the setup failed, as the row would otherwise pass without having
            // enabled anything.
            ASSERT_TRUE(Disabled(hwnd, SB_VERT));
        }
        if (row.before == Before::ArrowsDisabled)
            EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_BOTH);
        SetScrollInfo(hwnd, SB_VERT, &row.call, TRUE);
        EXPECT_EQ(Shows(hwnd, SB_VERT), row.bShown);
        // For a hidden bar the rows make no claim about its arrows.
        if (row.bShown) {
            EXPECT_EQ(Disabled(hwnd, SB_VERT), row.bDisabled);
        }
        // A call for the vertical bar must leave the horizontal one alone.
        EXPECT_FALSE(Shows(hwnd, SB_HORZ));
        DestroyWindow(hwnd);
    }
}

TEST_F(ScrollBarState, ShowingAndHidingBarsResizesTheClientArea)
{
    HWND hwnd = MakeTop("bars");
    // The size without bars, from which every expected size below is worked out.
    const SIZE plain = ClientSize(hwnd);
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = GetSystemMetrics(SM_CYHSCROLL);
    struct Step {
        const char* id;
        int nBar;
        BOOL bShow;
        SIZE expected;
    };
    // The steps build on each other. "Both shown" finds the vertical bar already there and adds
    // the horizontal one; "both hidden" has just the vertical one left to remove.
    const Step steps[] = {
        {"vertical shown", SB_VERT, TRUE, {plain.cx - cx, plain.cy}},
        {"both shown", SB_BOTH, TRUE, {plain.cx - cx, plain.cy - cy}},
        {"horizontal hidden", SB_HORZ, FALSE, {plain.cx - cx, plain.cy}},
        {"both hidden", SB_BOTH, FALSE, plain},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        // Leaves just this step's messages in the log for the counts that follow.
        ClearLog();
        EXPECT_TRUE(ShowScrollBar(hwnd, step.nBar, step.bShow));
        const SIZE size = ClientSize(hwnd);
        EXPECT_EQ(size.cx, step.expected.cx);
        EXPECT_EQ(size.cy, step.expected.cy);
        const auto sizes = Log(hwnd, WM_SIZE);
        // One size message for each step, and an assertion because the next line reads the first
        // entry.
        ASSERT_EQ(sizes.size(), 1u);
        // WM_SIZE carries the width in the low word and the height in the high word.
        EXPECT_EQ(sizes[0].lParam, static_cast<LPARAM>(MAKELONG(step.expected.cx, step.expected.cy)));
        EXPECT_EQ(Log(hwnd, WM_NCCALCSIZE).size(), 1u);
    }
    // Showing what shows already changes nothing.
    ShowScrollBar(hwnd, SB_VERT, TRUE);
    ClearLog();
    EXPECT_TRUE(ShowScrollBar(hwnd, SB_VERT, TRUE));
    EXPECT_TRUE(Log(hwnd, WM_SIZE).empty());

    // A range that needs the bar resizes the same way.
    ClearLog();
    // With no page, 0..10 needs scrolling, so the call brings out the horizontal bar. The vertical
    // bar is still showing, which is why just the height is compared.
    EXPECT_TRUE(SetScrollRange(hwnd, SB_HORZ, 0, 10, TRUE));
    EXPECT_EQ(ClientSize(hwnd).cy, plain.cy - cy);
    EXPECT_EQ(Log(hwnd, WM_SIZE).size(), 1u);
}

TEST_F(ScrollBarState, CallsAnswerAsDocumented)
{
    HWND bare = MakeTop("no bars");
    SCROLLINFO si = Info(SIF_ALL);
    EXPECT_FALSE(GetScrollInfo(bare, SB_VERT, &si)) << "a window that never had the bar";
    // Starting from -1 shows that the failing call still writes zeros to both.
    int nMin = -1, nMax = -1;
    EXPECT_FALSE(GetScrollRange(bare, SB_HORZ, &nMin, &nMax));
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 0);
    EXPECT_EQ(GetScrollPos(bare, SB_VERT), 0);

    HWND hwnd = MakeTop("bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
    EXPECT_TRUE(GetScrollRange(hwnd, SB_VERT, &nMin, &nMax));
    EXPECT_EQ(nMin, 0) << "a window's bars start at 0..100";
    EXPECT_EQ(nMax, 100);

    // SetScrollPos returns the previous position, unlike SetScrollInfo, which returns the new one.
    // The 500 below is clamped to 100, and the read after it shows that.
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 40, TRUE), 0) << "the position before";
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 500, TRUE), 40);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 100);
    EXPECT_EQ(GetScrollPos(hwnd, SB_HORZ), 0) << "the bars are separate";

    SCROLLINFO track = Info(SIF_TRACKPOS);
    track.nTrackPos = -1;
    ASSERT_TRUE(GetScrollInfo(hwnd, SB_VERT, &track));
    EXPECT_EQ(track.nTrackPos, 100) << "the position while nothing is dragged";

    // From -10 to INT_MAX is ten more than an int can hold, and SetScrollRange refuses it;
    // 0..INT_MAX just fits. SetScrollInfo has no such limit, as the clamping test shows with the
    // whole int range.
    EXPECT_FALSE(SetScrollRange(hwnd, SB_VERT, -10, INT_MAX, TRUE)) << "a range wider than an int";
    EXPECT_TRUE(SetScrollRange(hwnd, SB_VERT, 0, INT_MAX, FALSE));

    SCROLLINFO wrongSize = Info(SIF_ALL);
    // Matches neither accepted size of the record: the full one or the one that ends before
    // nTrackPos.
    wrongSize.cbSize = 7;
    EXPECT_FALSE(GetScrollInfo(hwnd, SB_VERT, &wrongSize));
    SCROLLINFO noTrack = Info(SIF_POS, 0, 0, 0, 3);
    noTrack.cbSize = offsetof(SCROLLINFO, nTrackPos);
    EXPECT_EQ(SetScrollInfo(hwnd, SB_HORZ, &noTrack, TRUE), 3) << "the size without nTrackPos";

    struct Row {
        const char* id;
        UINT nBar;
        UINT arrows;
        BOOL bResult;
    };
    // The order matters, because a call succeeds just when it changes an arrow. SB_BOTH succeeds
    // although the vertical up arrow is already disabled, since the other arrows change, and fails
    // when repeated.
    const Row rows[] = {
        {"disable the up arrow", SB_VERT, ESB_DISABLE_UP, TRUE},
        {"the same again", SB_VERT, ESB_DISABLE_UP, FALSE},
        {"both bars at once", SB_BOTH, ESB_DISABLE_BOTH, TRUE},
        {"both bars again", SB_BOTH, ESB_DISABLE_BOTH, FALSE},
        {"enable one", SB_HORZ, ESB_ENABLE_BOTH, TRUE},
        {"not a bar", 7, ESB_ENABLE_BOTH, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(EnableScrollBar(hwnd, row.nBar, row.arrows), row.bResult);
    }
    // The rows leave the vertical bar with both arrows disabled and the horizontal one fully
    // enabled again.
    const SCROLLBARINFO vert = BarInfo(hwnd, OBJID_VSCROLL);
    EXPECT_TRUE(vert.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
    const SCROLLBARINFO horz = BarInfo(hwnd, OBJID_HSCROLL);
    EXPECT_FALSE(horz.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_FALSE(horz.rgstate[1] & STATE_SYSTEM_UNAVAILABLE);
    // Disabling one arrow must leave the other alone: entry 1 is the left arrow and entry 5 the
    // right.
    EnableScrollBar(hwnd, SB_HORZ, ESB_DISABLE_RIGHT);
    const SCROLLBARINFO right = BarInfo(hwnd, OBJID_HSCROLL);
    EXPECT_FALSE(right.rgstate[1] & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_TRUE(right.rgstate[5] & STATE_SYSTEM_UNAVAILABLE);
}

}  // namespace
}  // namespace wmtest
