// The trackbar through the driver: its range, position, page and line
// sizes; the requests it sends its parent (with itself in lParam) from the
// keys, from a dragged thumb and from a press on the channel that repeats
// while held; and its look: the thumb where the position says, the ticks,
// the parent's brush and the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

using pixeltest::PixelCanvas;

// Drives a trackbar with messages, keys and mouse input, then checks its state, the scroll
// messages logged at its parent and the pixels it paints. The fixture supplies a visible parent,
// and the tests put a bar in it, bring it to a known state, act and read the results back.
// Requests picks the scroll messages out of the shared log, and Describe turns them into text so
// that whole sequences can be compared. Where a sequence is compared, the log has to be cleared
// after the set-up and before the action, and the driver run until idle before reading.
constexpr int kTrackbarId = 310;

// A request as the parent saw it: the code, and the position the high word
// carried.
struct Request {
    UINT message = 0;
    int nCode = 0;
    int nPos = 0;
    bool operator==(const Request&) const = default;
};

// Compares as text so that a failure prints both sequences, such as "H(5,50) H(8,0) ", where gtest
// would print the raw bytes of the structs.
std::string Describe(const std::vector<Request>& requests)
{
    std::string out;
    for (const Request& r : requests)
        out += (r.message == WM_HSCROLL ? "H(" : "V(") + std::to_string(r.nCode) + ","
            + std::to_string(r.nPos) + ") ";
    return out;
}

class Trackbar : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_parent = MakeTop("parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
    }

    // Takes edges in the parent's client coordinates and passes on their differences, so the
    // default makes a bar of 220 by 30 pixels; the pixel counts in the drag and look tests rest on
    // that length. The style given is added to the common ones, and 0 gives a horizontal bar
    // without ticks.
    HWND MakeBar(DWORD style, RECT rc = {10, 10, 230, 40})
    {
        HWND hwnd = CreateWindowEx(0, TRACKBAR_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rc.left,
                                   rc.top, rc.right - rc.left, rc.bottom - rc.top, m_parent,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(kTrackbarId)), nullptr,
                                   nullptr);
        EXPECT_NE(hwnd, nullptr);
        m_driver.RunUntilIdle();
        return hwnd;
    }

    // Reads the whole log since it was last cleared, keeping just the scroll messages that reached
    // the parent. The sender is checked here, so the tests need not repeat it.
    std::vector<Request> Requests(HWND hwndBar) const
    {
        std::vector<Request> out;
        for (const Logged& entry : TheLog()) {
            if (entry.hwnd == m_parent && (entry.message == WM_VSCROLL || entry.message == WM_HSCROLL)) {
                EXPECT_EQ(entry.lParam, reinterpret_cast<LPARAM>(hwndBar));
                // The position travels in the high word alone, so it is cast to SHORT to keep a
                // negative one negative; one outside 16 bits would not survive the trip.
                out.push_back(
                    {entry.message, LOWORD(entry.wParam), static_cast<SHORT>(HIWORD(entry.wParam))});
            }
        }
        return out;
    }

    static int Pos(HWND bar) { return static_cast<int>(SendMessage(bar, TBM_GETPOS, 0, 0)); }
    // The rectangle is in the bar's client coordinates, which is what the driver's mouse calls and
    // the canvas take too.
    static RECT Thumb(HWND bar)
    {
        RECT rc{};
        SendMessage(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rc));
        return rc;
    }
    static POINT Centre(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

    HWND m_parent = nullptr;
};

TEST_F(Trackbar, RangePositionAndSizesKeepTheirRules)
{
    HWND bar = MakeBar(0);
    EXPECT_EQ(SendMessage(bar, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessage(bar, TBM_GETRANGEMAX, 0, 0), 100);
    EXPECT_EQ(SendMessage(bar, TBM_GETPAGESIZE, 0, 0), 20) << "a fifth of the range";
    EXPECT_EQ(SendMessage(bar, TBM_GETLINESIZE, 0, 0), 1);
    EXPECT_EQ(SendMessage(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);

    // The rows run on one bar, each starting from the state the last one left, so their order
    // matters: the range of -10 to 40 keeps the position 0 that the clamped -4 gave. Until a page
    // size is set it follows the range at a fifth of it: 50 / 5 = 10, 40 / 5 = 8, 1000000 / 5 =
    // 200000, and 1 for the empty range from 30 to 30. The wide range uses TBM_SETRANGEMAX since
    // TBM_SETRANGE packs both ends into 16 bits.
    struct Row {
        const char* id;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        int nMin, nMax, nPos, nPage;
    };
    const Row rows[] = {
        {"a position inside", TBM_SETPOS, TRUE, 37, 0, 100, 37, 20},
        {"a position past the maximum is clamped", TBM_SETPOS, TRUE, 500, 0, 100, 100, 20},
        {"a position below the minimum is clamped", TBM_SETPOS, FALSE, -4, 0, 100, 0, 20},
        {"a packed range with a negative minimum", TBM_SETRANGE, TRUE, MAKELONG(-10, 40), -10, 40, 0, 10},
        {"a smaller maximum pulls the position in", TBM_SETPOS, TRUE, 35, -10, 40, 35, 10},
        {"", TBM_SETRANGEMAX, FALSE, 30, -10, 30, 30, 8},
        {"a greater minimum pushes the position up", TBM_SETRANGEMIN, FALSE, 30, 30, 30, 30, 1},
        {"a wide range", TBM_SETRANGEMAX, FALSE, 1000030, 30, 1000030, 30, 200000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SendMessage(bar, row.message, row.wParam, row.lParam);
        EXPECT_EQ(SendMessage(bar, TBM_GETRANGEMIN, 0, 0), row.nMin);
        EXPECT_EQ(SendMessage(bar, TBM_GETRANGEMAX, 0, 0), row.nMax);
        EXPECT_EQ(Pos(bar), row.nPos);
        EXPECT_EQ(SendMessage(bar, TBM_GETPAGESIZE, 0, 0), row.nPage);
    }
    EXPECT_EQ(SendMessage(bar, TBM_SETPAGESIZE, 0, 7), 200000) << "the size before";
    // Were the page still derived, this range would bring it back to 20; having been set to 7, it
    // no longer follows.
    SendMessage(bar, TBM_SETRANGE, TRUE, MAKELONG(0, 100));
    EXPECT_EQ(SendMessage(bar, TBM_GETPAGESIZE, 0, 0), 7) << "a size set stays with a new range";
    EXPECT_EQ(SendMessage(bar, TBM_SETLINESIZE, 0, 3), 1);
    EXPECT_EQ(SendMessage(bar, TBM_GETLINESIZE, 0, 0), 3);
    EXPECT_TRUE(TheLog().empty() || Requests(bar).empty()) << "messages tell the parent nothing";
}

// With a line of 2 and a page of 10, right takes 50 to 52 and page down takes it to 60, while page
// up from 4 stops at 0, not -6. TB_ENDTRACK is expected in every row, even where the bar cannot
// move and sends no other request.
TEST_F(Trackbar, KeysMoveByTheirStepAndTellTheParent)
{
    struct Row {
        const char* id;
        DWORD style;
        int nStart;
        UINT vk;
        int nPos;
        std::vector<int> codes;  // the requests before TB_ENDTRACK
    };
    const Row rows[] = {
        {"right, a line on", 0, 50, VK_RIGHT, 52, {TB_LINEDOWN}},
        {"down acts as right", 0, 50, VK_DOWN, 52, {TB_LINEDOWN}},
        {"left, a line back", 0, 50, VK_LEFT, 48, {TB_LINEUP}},
        {"up acts as left", TBS_VERT, 50, VK_UP, 48, {TB_LINEUP}},
        {"page down", 0, 50, VK_NEXT, 60, {TB_PAGEDOWN}},
        {"page up stops at the minimum", 0, 4, VK_PRIOR, 0, {TB_PAGEUP}},
        {"home", TBS_VERT, 50, VK_HOME, 0, {TB_TOP}},
        {"end", 0, 50, VK_END, 100, {TB_BOTTOM}},
        {"at the end already: no move, no request", 0, 100, VK_END, 100, {}},
        {"at the minimum a line back tells nothing", 0, 0, VK_LEFT, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND bar = MakeBar(row.style);
        SendMessage(bar, TBM_SETLINESIZE, 0, 2);
        SendMessage(bar, TBM_SETPAGESIZE, 0, 10);
        SendMessage(bar, TBM_SETPOS, TRUE, row.nStart);
        SetFocus(bar);
        // Setting the position and the focus may log messages of its own; only what the key causes
        // should be compared.
        ClearLog();
        m_driver.PressKey(row.vk);
        m_driver.RunUntilIdle();
        EXPECT_EQ(Pos(bar), row.nPos);
        // The style picks the message: a vertical bar sends WM_VSCROLL and a horizontal one
        // WM_HSCROLL, whichever arrow was pressed.
        const UINT message = (row.style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        std::vector<Request> expected;
        for (int nCode : row.codes)
            expected.push_back({message, nCode, 0});
        expected.push_back({message, TB_ENDTRACK, 0});
        EXPECT_EQ(Describe(Requests(bar)), Describe(expected));
        // The next row makes its bar in the same place with the same id, so this one has to go
        // first.
        DestroyWindow(bar);
    }
}

// Position 0 puts the thumb's centre at x = 8. The press itself is checked by focus and capture,
// then the log is cleared so that only the moves and the release are compared.
TEST_F(Trackbar, DraggingTheThumbTracksThenSettles)
{
    HWND bar = MakeBar(0);
    const POINT start = Centre(Thumb(bar));
    m_driver.MoveMouse(bar, start);
    m_driver.ButtonDown(bar, start);
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Focus(), bar) << "a press takes the focus";
    EXPECT_EQ(m_driver.Capture(), bar);
    ClearLog();
    // The thumb's centre travels from 8 to 211 of 220 pixels: 203 pixels for
    // 100 steps.
    m_driver.MoveMouse(bar, {start.x + 102, start.y + 9});
    m_driver.RunUntilIdle();
    // 102 of 203 pixels is 50.2 steps, which gives 50; the 9 pixels downwards leave that
    // unchanged.
    EXPECT_EQ(Pos(bar), 50) << "across the channel counts nothing";
    // Only y changes here, so the position stays 50 and no second TB_THUMBTRACK may follow; the
    // expected list holds one for 50.
    m_driver.MoveMouse(bar, {start.x + 102, start.y});
    m_driver.RunUntilIdle();
    // x = 500 lies outside the bar, which hears of the move only through its capture. The position
    // is held at the maximum.
    m_driver.MoveMouse(bar, {500, start.y});
    m_driver.RunUntilIdle();
    m_driver.ButtonUp(bar, {500, start.y});
    m_driver.RunUntilIdle();
    // The two thumb codes carry the position in the high word; TB_ENDTRACK carries 0 although the
    // bar stands at 100.
    const std::vector<Request> expected = {{WM_HSCROLL, TB_THUMBTRACK, 50},
                                           {WM_HSCROLL, TB_THUMBTRACK, 100},
                                           {WM_HSCROLL, TB_THUMBPOSITION, 100},
                                           {WM_HSCROLL, TB_ENDTRACK, 0}};
    EXPECT_EQ(Describe(Requests(bar)), Describe(expected));
    EXPECT_EQ(Pos(bar), 100);
    EXPECT_EQ(m_driver.Capture(), nullptr);

    // The thumb follows the position: at 100 it sits at the channel's end.
    const RECT rcThumb = Thumb(bar);
    EXPECT_EQ(Centre(rcThumb).x, 211);
}

// The bar is 220 pixels tall, so y = 150 means (150 - 8) * 100 / 203, about 70. Pages of 25 go 0,
// 25, 50, 75, and the third passes the pointer, which ends the paging.
TEST_F(Trackbar, APressOnTheChannelPagesTowardsThePointerWhileHeld)
{
    HWND bar = MakeBar(TBS_VERT, {10, 10, 40, 230});
    SendMessage(bar, TBM_SETPAGESIZE, 0, 25);
    const RECT rcThumb = Thumb(bar);
    const POINT pt{Centre(rcThumb).x, 150};  // position 70 or so
    ClearLog();
    m_driver.MoveMouse(bar, pt);
    m_driver.ButtonDown(bar, pt);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Pos(bar), 25) << "one page at once";
    // The first repeat is due 400 after the press on the driver's clock and the next 100 later.
    // Stopping at 399 and then adding 1 pins the delay exactly.
    m_driver.Advance(399);
    EXPECT_EQ(Pos(bar), 25) << "the repeat waits";
    m_driver.Advance(1);
    EXPECT_EQ(Pos(bar), 50);
    m_driver.Advance(100);
    EXPECT_EQ(Pos(bar), 75);
    // Enough time for five more repeats, so a bar that went on paging would reach 100 here.
    m_driver.Advance(500);
    EXPECT_EQ(Pos(bar), 75) << "stops once the thumb reaches the pointer";
    m_driver.ButtonUp(bar, pt);
    m_driver.RunUntilIdle();
    const std::vector<Request> expected = {{WM_VSCROLL, TB_PAGEDOWN, 0},
                                           {WM_VSCROLL, TB_PAGEDOWN, 0},
                                           {WM_VSCROLL, TB_PAGEDOWN, 0},
                                           {WM_VSCROLL, TB_ENDTRACK, 0}};
    EXPECT_EQ(Describe(Requests(bar)), Describe(expected));
    m_driver.Advance(1000);
    EXPECT_EQ(Pos(bar), 75) << "nothing repeats after the release";
}

TEST_F(Trackbar, TheLookShowsThumbTicksBrushAndFocus)
{
    // A green picked by the test, so finding it in the picture shows that the brush came from the
    // parent's answer.
    const COLORREF kBack = RGB(0, 128, 0);
    HBRUSH hbrBack = CreateSolidBrush(kBack);
    SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CTLCOLORSTATIC)
            return reinterpret_cast<LRESULT>(hbrBack);
        return std::nullopt;
    });
    HWND bar = MakeBar(TBS_AUTOTICKS);
    // A tick every 10 steps from 0 to 100, both ends included, makes 100 / 10 + 1 = 11.
    SendMessage(bar, TBM_SETTICFREQ, 10, 0);
    EXPECT_EQ(SendMessage(bar, TBM_GETNUMTICS, 0, 0), 11);

    // Lets pending paints finish before copying the pixels, so each canvas holds the settled
    // picture.
    auto image = [&](PixelCanvas& canvas) {
        m_driver.RunUntilIdle();
        ReadImage(bar, canvas);
    };
    RECT rcWindow;
    GetWindowRect(bar, &rcWindow);
    const int cx = rcWindow.right - rcWindow.left;
    const int cy = rcWindow.bottom - rcWindow.top;
    PixelCanvas before(cx, cy);
    image(before);
    EXPECT_EQ(before.Pixel(1, cy - 1), kBack) << "the parent's brush";

    // The ticks: one column of text colour per tick under the thumb.
    const RECT rcThumb = Thumb(bar);
    // Two pixels below the thumb the row crosses the ticks but not the thumb, so each tick adds
    // one pixel to the count.
    const int nTickRow = rcThumb.bottom + 2;
    int nTicks = 0;
    for (int x = 0; x < cx; ++x)
        nTicks += before.Pixel(x, nTickRow) == GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_EQ(nTicks, 11);

    // The thumb's face where the position says, and the background where it
    // was.
    const POINT face = Centre(rcThumb);
    EXPECT_EQ(before.Pixel(face.x, face.y), GetSysColor(COLOR_3DFACE));
    SendMessage(bar, TBM_SETPOS, TRUE, 60);
    PixelCanvas after(cx, cy);
    image(after);
    const POINT moved = Centre(Thumb(bar));
    // 60 * 203 / 100 is 121.8, and the thumb stands on the whole pixel below.
    EXPECT_EQ(moved.x, face.x + 121) << "60 of 100 steps over 203 pixels";
    EXPECT_EQ(after.Pixel(moved.x, moved.y), GetSysColor(COLOR_3DFACE));
    // Background in the old thumb's top row shows that the old thumb was erased, not just drawn
    // again further on.
    EXPECT_EQ(after.Pixel(face.x, rcThumb.top), kBack);

    // SETPOS without a redraw leaves the picture alone until it repaints.
    SendMessage(bar, TBM_SETPOS, FALSE, 0);
    PixelCanvas stale(cx, cy);
    image(stale);
    EXPECT_EQ(stale.Pixel(moved.x, moved.y), GetSysColor(COLOR_3DFACE));

    // The focus draws a dotted frame round the client area.
    SetFocus(bar);
    PixelCanvas focused(cx, cy);
    image(focused);
    int nChanged = 0;
    for (int x = 0; x < cx; ++x)
        nChanged += focused.Pixel(x, 0) != kBack;
    // The frame is dotted, so part of the top row keeps the background; of 220 pixels more than 73
    // must differ.
    EXPECT_GT(nChanged, cx / 3);
    // The bar paints with this brush, so the window goes before the brush is deleted.
    DestroyWindow(bar);
    DeleteObject(hbrBack);
}

}  // namespace
}  // namespace wmtest
