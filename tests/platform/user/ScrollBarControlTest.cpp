// The "ScrollBar" control through the driver: its state through SB_CTL and
// the SBM_ messages, its requests to the parent (with itself in lParam) when
// pressed and from the keys while it has the focus, its dialog code, and its
// look: the thumb, the parent's track brush, the focus and the disabled bar.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

using pixeltest::PixelCanvas;

constexpr int kScrollBarId = 300;

class ScrollBarControl : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_parent = MakeTop("parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
    }

    HWND MakeBar(DWORD style, RECT rc)
    {
        // For a child window the menu argument carries its identifier, hence the cast of a plain
        // number to HMENU.
        HWND hwnd = CreateWindowEx(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                                   rc.right - rc.left, rc.bottom - rc.top, m_parent,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(kScrollBarId)), nullptr,
                                   nullptr);
        EXPECT_NE(hwnd, nullptr);
        return hwnd;
    }

    // The requests the parent got from one control: (message, code).
    std::vector<std::pair<UINT, int>> Requests(HWND hwndBar) const
    {
        std::vector<std::pair<UINT, int>> out;
        for (const Logged& entry : TheLog()) {
            if (entry.hwnd == m_parent && (entry.message == WM_VSCROLL || entry.message == WM_HSCROLL)) {
                // The sender is checked here rather than filtered on, so a request naming another
                // window fails the test instead of dropping out of the list.
                EXPECT_EQ(entry.lParam, reinterpret_cast<LPARAM>(hwndBar));
                // The low word is the scroll code; a thumb position in the high word is left out
                // of the comparison.
                out.emplace_back(entry.message, LOWORD(entry.wParam));
            }
        }
        return out;
    }

    HWND m_parent = nullptr;
};

TEST_F(ScrollBarControl, StateGoesThroughTheControlsMessages)
{
    HWND bar = MakeBar(SBS_VERT, {10, 10, 27, 210});
    // Starting from -1 proves that the zeros below were written by the call.
    int nMin = -1, nMax = -1;
    ASSERT_TRUE(GetScrollRange(bar, SB_CTL, &nMin, &nMax));
    EXPECT_EQ(nMin, 0) << "a control starts with an empty range";
    EXPECT_EQ(nMax, 0);

    struct Row {
        const char* id;
        SCROLLINFO si;
        int nPos;
        UINT nPage;
    };
    // The rows build on one another, each changing only what its mask names. First the greatest
    // position is 50 - 11 + 1 = 40, so 48 becomes 40. Then page 99 is cut to the 51 units of the
    // range 0 to 50, which leaves 0 as the only position. Last, -3 is raised to the minimum.
    const Row rows[] = {
        {"a position past the page's reach", {sizeof(SCROLLINFO), SIF_ALL, 0, 50, 11, 48, 0}, 40, 11},
        {"a page beyond the range", {sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 99, 0, 0}, 0, 51},
        {"a position alone", {sizeof(SCROLLINFO), SIF_POS | SIF_PAGE, 0, 0, 0, -3, 0}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &row.si, TRUE), row.nPos);
        SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
        EXPECT_EQ(got.nPos, row.nPos);
        EXPECT_EQ(got.nPage, row.nPage);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), row.nPos);
    }

    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 30, TRUE), 0);
    // The range shrinks to 0 to 20, so the position 30 no longer fits and is pulled back to 20,
    // while the message still returns the old one.
    EXPECT_EQ(SendMessage(bar, SBM_SETRANGE, 0, 20), 30) << "the position before";
    EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), 20);

    // Nothing to scroll: the bar stays, disabled with SIF_DISABLENOSCROLL.
    const SCROLLINFO none{sizeof(SCROLLINFO), SIF_RANGE | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    SetScrollInfo(bar, SB_CTL, &none, TRUE);
    EXPECT_TRUE(IsWindowVisible(bar));
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    // OBJID_CLIENT asks about a window that is itself a scroll bar, and element 0 of rgstate
    // describes the bar as a whole rather than an arrow.
    ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &info));
    EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);

    // FALSE means that the arrows did not change, not that the call was refused: the window is
    // expected to be disabled right after it.
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH) == FALSE) << "already disabled by the rule";
    EXPECT_FALSE(IsWindowEnabled(bar)) << "both arrows off disables the control";
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_ENABLE_BOTH));
    EXPECT_TRUE(IsWindowEnabled(bar));
    EXPECT_TRUE(ShowScrollBar(bar, SB_CTL, FALSE));
    EXPECT_FALSE(IsWindowVisible(bar));
    // This code asks a dialog to leave the arrow keys to the control instead of moving the focus
    // with them.
    EXPECT_EQ(SendMessage(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(ScrollBarControl, PressesTellTheParentWhichBarAsked)
{
    struct Row {
        const char* id;
        DWORD style;
        RECT rc;
        POINT pt;  // in the control
        UINT message;
        int nCode;
    };
    // The points are in a bar 200 pixels long with 17-pixel arrows: 195 falls on the last arrow
    // and 4 on the first. The thumb stands at the start while the position is 0, so 150 hits the
    // track beyond it and pages forward.
    const Row rows[] = {
        {"vertical, the down arrow", SBS_VERT, {10, 10, 27, 210}, {8, 195}, WM_VSCROLL, SB_LINEDOWN},
        {"vertical, the up arrow", SBS_VERT, {10, 10, 27, 210}, {8, 4}, WM_VSCROLL, SB_LINEUP},
        {"horizontal, the right arrow", SBS_HORZ, {10, 10, 210, 27}, {195, 8}, WM_HSCROLL, SB_LINERIGHT},
        {"horizontal, the track", SBS_HORZ, {10, 10, 210, 27}, {150, 8}, WM_HSCROLL, SB_PAGERIGHT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND bar = MakeBar(row.style, row.rc);
        // A new bar has an empty range, so it needs one before there is anything to scroll.
        SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
        ClearLog();
        m_driver.MoveMouse(bar, row.pt);
        m_driver.ButtonDown(bar, row.pt);
        // The release is given while the press holds the capture, which ends the tracking; the
        // closing SB_ENDSCROLL is expected from it.
        m_driver.AnswerModal(platform::ModalKind::Capture, [&](HWND) { m_driver.ButtonUp(bar, row.pt); });
        m_driver.RunUntilIdle();
        const std::vector<std::pair<UINT, int>> expected = {{row.message, row.nCode},
                                                            {row.message, SB_ENDSCROLL}};
        EXPECT_EQ(Requests(bar), expected);
        EXPECT_EQ(m_driver.Focus(), m_parent) << "no WS_TABSTOP, no focus";
        // The rows reuse the same rectangles, so a bar left behind would share its place with the
        // next one.
        DestroyWindow(bar);
    }
}

TEST_F(ScrollBarControl, KeysScrollWhileItHasTheFocus)
{
    // WS_TABSTOP is what lets the press below move the focus here; the bars of the previous test
    // lack it and leave the focus with the parent.
    HWND bar = MakeBar(SBS_VERT | WS_TABSTOP, {10, 10, 27, 210});
    SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
    // A press on the track gives it the focus.
    m_driver.MoveMouse(bar, {8, 150});
    m_driver.ButtonDown(bar, {8, 150});
    m_driver.AnswerModal(platform::ModalKind::Capture, [&](HWND) { m_driver.ButtonUp(bar, {8, 150}); });
    m_driver.RunUntilIdle();
    ASSERT_EQ(m_driver.Focus(), bar);

    struct Row {
        const char* id;
        UINT vk;
        int nCode;
    };
    // The bar's style decides the message, not the key: left and right also arrive as WM_VSCROLL,
    // with the same codes as up and down.
    const Row rows[] = {
        {"up", VK_UP, SB_LINEUP},         {"left", VK_LEFT, SB_LINEUP},
        {"down", VK_DOWN, SB_LINEDOWN},   {"right", VK_RIGHT, SB_LINEDOWN},
        {"page up", VK_PRIOR, SB_PAGEUP}, {"page down", VK_NEXT, SB_PAGEDOWN},
        {"home", VK_HOME, SB_TOP},        {"end", VK_END, SB_BOTTOM},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Drops the requests of the press or the key before, so that each row sees just its own
        // pair.
        ClearLog();
        m_driver.PressKey(row.vk);
        m_driver.RunUntilIdle();
        const std::vector<std::pair<UINT, int>> expected = {{WM_VSCROLL, row.nCode},
                                                            {WM_VSCROLL, SB_ENDSCROLL}};
        EXPECT_EQ(Requests(bar), expected);
    }
    ClearLog();
    // Space is not a scrolling key, so not even an SB_ENDSCROLL may reach the parent.
    m_driver.PressKey(VK_SPACE);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(Requests(bar).empty());
}

TEST_F(ScrollBarControl, TheLookFollowsStateFocusAndTheParentsBrush)
{
    const COLORREF kTrack = RGB(0, 128, 0);
    HBRUSH hbrTrack = CreateSolidBrush(kTrack);
    bool bOwnBrush = false;
    SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The flag is captured by reference, so the test can switch from the default track to its
        // own brush halfway through with the same handler.
        if (message == WM_CTLCOLORSCROLLBAR && bOwnBrush)
            return reinterpret_cast<LRESULT>(hbrTrack);
        return std::nullopt;
    });
    const RECT rc{10, 10, 27, 210};
    HWND bar = MakeBar(SBS_VERT | WS_TABSTOP, rc);
    // The range 0 to 99 holds 100 units, and page 20 makes 80 the greatest position. Position 40
    // is half of that, which leaves track visible on both sides of the thumb.
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 20, 40, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);

    // Returns the colours down one column of the bar, indexed by row from its top. Pending
    // painting is finished first. The image covers the parent's whole window, frame included, so
    // the bar's origin is taken in screen coordinates and made relative to the window's corner.
    auto column = [&](int x) {
        m_driver.RunUntilIdle();
        RECT rcWindow;
        GetWindowRect(m_parent, &rcWindow);
        PixelCanvas image(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
        ReadImage(m_parent, image);
        POINT origin{0, 0};
        ClientToScreen(bar, &origin);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < rc.bottom - rc.top; ++y)
            pixels.push_back(image.Pixel(origin.x - rcWindow.left + x, origin.y - rcWindow.top + y));
        return pixels;
    };
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &info));
    // The two arrows take 17 pixels each and leave 166 for the track. A page of 20 in 100 units
    // makes the thumb 166 * 20 / 100 = 33 pixels long, rounded down.
    const int nTrack = 200 - 2 * 17;
    EXPECT_EQ(info.xyThumbBottom - info.xyThumbTop, nTrack * 20 / 100);
    const int yFace = (info.xyThumbTop + info.xyThumbBottom) / 2;

    const std::vector<COLORREF> plain = column(8);
    EXPECT_EQ(plain[yFace], GetSysColor(COLOR_BTNFACE));
    // The thumb's last row is its dark lower edge, which also confirms that xyThumbBottom is
    // exclusive.
    EXPECT_EQ(plain[info.xyThumbBottom - 1], GetSysColor(COLOR_3DDKSHADOW));

    bOwnBrush = true;
    // Changing the flag repaints nothing by itself, so the bar is invalidated by hand. The focus
    // and enable changes further down get no such help and must bring about their own repaint.
    InvalidateRect(bar, nullptr, TRUE);
    const std::vector<COLORREF> brushed = column(8);
    EXPECT_EQ(brushed[17 + 1], kTrack) << "the parent's brush fills the track";
    EXPECT_EQ(brushed[info.xyThumbBottom + 1], kTrack);
    EXPECT_EQ(brushed[yFace], GetSysColor(COLOR_BTNFACE)) << "but not the thumb";

    SetFocus(bar);
    const std::vector<COLORREF> focused = column(8);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Each channel is inverted on its own, so a face value of 192 would become 63.
    EXPECT_EQ(focused[yFace], RGB(255 - GetRValue(face), 255 - GetGValue(face), 255 - GetBValue(face)))
        << "the focus inverts the thumb's face";

    EnableWindow(bar, FALSE);
    const std::vector<COLORREF> disabled = column(8);
    // Rows 17 to 182 are everything between the arrows. The parent's brush is still in use, so the
    // place where the thumb stood must show the track colour too.
    for (int y = 17; y < 200 - 17; ++y)
        ASSERT_EQ(disabled[y], kTrack) << "a disabled bar shows no thumb, row " << y;
    // The handler hands this brush out whenever the bar asks for its colour, so it has to outlive
    // the last column read.
    DeleteObject(hbrTrack);
}

}  // namespace
}  // namespace wmtest
