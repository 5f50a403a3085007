// Mouse messages: double clicks on the virtual clock (CS_DBLCLKS classes in
// the client area, every window on the frame; too slow, too far, another
// button, a third press, an activation between), and the capture window
// taking the mouse wherever the pointer goes, in its own client coordinates.
#include <gtest/gtest.h>

#include "platform/user/Keyboard.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;
using namespace platform;

namespace {

// Plays clicks and moves through m_driver, then compares the press messages each window logged
// with an expected list. The fixture registers a second window class beside kClass, so one test
// can run with and without double clicks. Each test first runs the driver until idle and clears
// the log, so that messages from creating the windows don't mix with those of the presses. Where a
// window must react in the middle of the input, a handler set with SetHandler does it and returns
// nullopt.
constexpr const char* kPlainClass = "WmTestNoDoubleClicks";

class Mouse : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        WNDCLASS wc;
        wc.lpfnWndProc = LoggingProc;
        wc.lpszClassName = kPlainClass;
        ASSERT_NE(RegisterClass(&wc), 0);
    }
};

// The filter for the log: releases and moves are left out, so an expected list holds one entry for
// each press, in order.
const std::vector<UINT> kPresses = {WM_LBUTTONDOWN,   WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                                    WM_RBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK};

}  // namespace

TEST_F(Mouse, DoubleClicksNeedTheClassTheTimeAndTheDistance)
{
    struct Row {
        const char* id;
        bool bDoubleClickClass;
        POINT pt;  // client point of the presses; y < 0 is the caption
        // Virtual milliseconds between the two clicks: 500 still makes a pair, 501 doesn't.
        DWORD delay;
        // Shift of the second press along x: 2 px still makes a pair, 3 px doesn't.
        int dx;
        MouseButton second;
        std::vector<UINT> expected;
    };
    const Row rows[] = {
        {"quick and near", true, {50, 50}, 0, 0, MouseButton::Left, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
        {"at the time limit, 2 px off",
         true,
         {50, 50},
         500,
         2,
         MouseButton::Left,
         {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
        {"too slow", true, {50, 50}, 501, 0, MouseButton::Left, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
        {"too far", true, {50, 50}, 0, 3, MouseButton::Left, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
        {"another button", true, {50, 50}, 0, 0, MouseButton::Right, {WM_LBUTTONDOWN, WM_RBUTTONDOWN}},
        {"class without CS_DBLCLKS",
         false,
         {50, 50},
         0,
         0,
         MouseButton::Left,
         {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
        {"the caption of any class",
         false,
         {50, -10},
         0,
         0,
         MouseButton::Left,
         {WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = CreateWindowEx(0, row.bDoubleClickClass ? kClass : kPlainClass, "clicks",
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        m_driver.RunUntilIdle();
        ClearLog();
        m_driver.Click(hwnd, row.pt);
        m_driver.Advance(row.delay);
        // Moves along x alone: with dx 2 the presses land at (50, 50) and (52, 50).
        m_driver.Click(hwnd, {row.pt.x + row.dx, row.pt.y}, row.second);
        m_driver.RunUntilIdle();
        EXPECT_EQ(Names(Messages(hwnd, kPresses)), Names(row.expected));
        DestroyWindow(hwnd);
        m_driver.Advance(1000);  // no pair with the next row's first press
    }
}

// All four presses are near enough and quick enough to pair with the one before. The second press
// uses up the first, so the third has no partner and comes as a plain press, and the fourth pairs
// with the third.
TEST_F(Mouse, AThirdQuickPressStartsANewPair)
{
    HWND hwnd = MakeTop("clicks");
    m_driver.RunUntilIdle();
    ClearLog();
    m_driver.DoubleClick(hwnd, {40, 40});
    m_driver.Click(hwnd, {40, 40});
    m_driver.Click(hwnd, {40, 40});
    m_driver.RunUntilIdle();
    EXPECT_EQ(Names(Messages(hwnd, kPresses)),
              Names({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}));
}

// A window activated between two quick presses (a dialog the first click
// opened and a key closed) breaks the pair: the second press is a press.
TEST_F(Mouse, AnActivationBetweenPressesStartsANewPair)
{
    struct Row {
        const char* id;
        bool bDialogBetween;
        std::vector<UINT> expected;
    };
    const Row rows[] = {
        {"nothing between", false, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
        {"a window activated and closed between", true, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeTop("clicks");
        m_driver.RunUntilIdle();
        // The second click's WM_LBUTTONUP reaches the handler as well; this flag keeps it from
        // opening another dialog.
        bool bOpened = false;
        SetHandler([&](HWND hwndTo, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (hwndTo == hwnd && message == WM_LBUTTONUP && row.bDialogBetween && !bOpened) {
                bOpened = true;
                HWND hwndDialog =
                    MakeTop("dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, {150, 150, 350, 250}, hwnd);
                // Opened and destroyed inside the first click's release, so the activation falls
                // between the two presses. The clock isn't advanced, so the time limit can't be
                // what breaks the pair.
                SetActiveWindow(hwndDialog);
                DestroyWindow(hwndDialog);
            }
            return std::nullopt;
        });
        ClearLog();
        m_driver.Click(hwnd, {40, 40});
        m_driver.RunUntilIdle();
        // The activation has come back to the clicked window, so the second press doesn't itself
        // have to activate it.
        EXPECT_EQ(GetActiveWindow(), hwnd);
        m_driver.Click(hwnd, {40, 40});
        m_driver.RunUntilIdle();
        // The handler holds references to this row's locals and must go before they do.
        SetHandler(nullptr);
        EXPECT_EQ(Names(Messages(hwnd, kPresses)), Names(row.expected));
        DestroyWindow(hwnd);
        m_driver.Advance(1000);
    }
}

TEST_F(Mouse, TheCaptureWindowTakesTheMouseInItsClientCoordinates)
{
    HWND top = MakeTop("drag", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    // The pane is 100 by 50 in the client area of top, and the window called other starts 100 px
    // to the right of top, so the later points are well outside the pane.
    HWND pane = MakeChild(top, 1, {10, 10, 110, 60});
    HWND other = MakeTop("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {500, 100, 800, 300});
    m_driver.RunUntilIdle();
    SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == pane && message == WM_LBUTTONDOWN)
            SetCapture(pane);
        if (hwnd == pane && message == WM_LBUTTONUP)
            ReleaseCapture();
        return std::nullopt;
    });
    ClearLog();
    m_driver.ButtonDown(pane, {5, 5});
    // The point is given in the client area of the other window; the capture taken on the press
    // sends the move to the pane.
    m_driver.MoveMouse(other, {20, 30});
    m_driver.ButtonUp(other, {20, 30});
    // Comes after the release, so this move must go to the window under the pointer.
    m_driver.MoveMouse(other, {25, 30});
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Capture(), nullptr);
    const std::vector<UINT> mouse = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_NCMOUSEMOVE,
                                     WM_CAPTURECHANGED};
    EXPECT_EQ(Names(Messages(pane, mouse)),
              Names({WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_CAPTURECHANGED}));
    EXPECT_EQ(Names(Messages(other, mouse)), Names({WM_MOUSEMOVE}))
        << "after the release, the window under it";
    POINT pt{20, 30};
    // Both top windows have the same style, so their frames cancel out: x is 500 + 20 - (100 + 10)
    // = 410 and y is 30 - 10 = 20.
    MapWindowPoints(other, pane, &pt, 1);
    const auto up = Log(pane, WM_LBUTTONUP);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].lParam, MAKELONG(pt.x, pt.y));
    EXPECT_GT(pt.x, 110) << "outside the pane";
    const auto moves = Log(pane, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].lParam, MAKELONG(pt.x, pt.y)) << "the move over the other window too";
    // The button was still down during the captured move.
    EXPECT_EQ(moves[0].wParam, MK_LBUTTON);

    // Destroying the capture window takes the capture with WM_CAPTURECHANGED.
    SetCapture(pane);
    // Cleared after SetCapture, so the log holds what the destruction alone sends.
    ClearLog();
    DestroyWindow(pane);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Names(Messages(pane, {WM_CAPTURECHANGED, WM_DESTROY})), Names({WM_CAPTURECHANGED, WM_DESTROY}));
}
