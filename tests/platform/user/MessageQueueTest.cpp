// The message queue: retrieval order over tables of queue states (posted
// messages, WM_QUIT, input, update regions, due timers), filters, quit in
// nested loops, and registered message codes.
#include <gtest/gtest.h>

#include "platform/user/ModalLoop.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;

namespace {

class MessageQueue : public WindowTest {
protected:
    // Retrieves and dispatches until the queue is empty; the codes in order.
    std::vector<UINT> Drain()
    {
        std::vector<UINT> out;
        MSG msg;
        // PeekMessage returns WM_QUIT like any other message, so the quit is listed and the loop
        // goes on, where a GetMessage loop would stop.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            out.push_back(msg.message);
            // Dispatching is needed for the loop to end: WM_PAINT keeps coming back until the
            // window's update region has been validated, which happens while it is handled.
            DispatchMessage(&msg);
        }
        return out;
    }
};

}  // namespace

TEST_F(MessageQueue, RetrievalOrderFollowsThePlatform)
{
    // The values are separate bits, so a row can combine them. The test applies them in the fixed
    // order of its own code, whatever order a row names them in.
    enum Setup : unsigned {
        Posted = 1,        // WM_USER+1, WM_USER+2 posted
        Quit = 2,          // PostQuitMessage
        Input = 4,         // a click in the client area
        Invalid = 8,       // an update region
        DueTimer = 16,     // a timer due
        QuitFirst = 32,    // quit before the posts
        TwoMoves = 64,     // two mouse moves in a row
        PostedLate = 128,  // WM_USER+3 posted after the input
    };
    struct Row {
        const char* id;
        unsigned setup;
        std::vector<UINT> expected;
    };
    const Row rows[] = {
        {"everything",
         Posted | Quit | Input | Invalid | DueTimer,
         {WM_USER + 1, WM_USER + 2, WM_QUIT, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_PAINT, WM_TIMER}},
        {"quit waits for the posted messages", QuitFirst | Posted, {WM_USER + 1, WM_USER + 2, WM_QUIT}},
        {"posted before input however late",
         Input | PostedLate,
         {WM_USER + 3, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"paint before timer", DueTimer | Invalid, {WM_PAINT, WM_TIMER}},
        {"input before paint", Invalid | Input, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_PAINT}},
        {"adjacent moves merge", TwoMoves, {WM_MOUSEMOVE}},
        {"timer alone", DueTimer, {WM_TIMER}},
        {"nothing", 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeTop("order");
        Drain();  // what showing the window left
        ClearLog();
        if (row.setup & QuitFirst)
            PostQuitMessage(3);
        // The timer is set early but is not due until the clock is moved on at the end of the
        // setup, so it cannot fire while the other messages are being prepared.
        if (row.setup & DueTimer)
            SetTimer(hwnd, 7, 50, nullptr);
        if (row.setup & Invalid)
            InvalidateRect(hwnd, nullptr, TRUE);
        if (row.setup & Input)
            m_driver.Click(hwnd, {10, 10});
        if (row.setup & TwoMoves) {
            m_driver.MoveMouse(hwnd, {5, 5});
            m_driver.MoveMouse(hwnd, {6, 7});
        }
        if (row.setup & Posted) {
            PostMessage(hwnd, WM_USER + 1, 0, 0);
            PostMessage(hwnd, WM_USER + 2, 0, 0);
        }
        if (row.setup & PostedLate)
            PostMessage(hwnd, WM_USER + 3, 0, 0);
        if (row.setup & Quit)
            PostQuitMessage(3);
        // Going 60 ms forward passes the 50 ms period once; the next would end at 100. That makes
        // exactly one WM_TIMER.
        if (row.setup & DueTimer)
            m_driver.Host().AdvanceClock(60);
        const auto got = Drain();
        EXPECT_EQ(Names(got), Names(row.expected));
        if (row.setup & TwoMoves) {
            const auto moves = Log(hwnd, WM_MOUSEMOVE);
            ASSERT_EQ(moves.size(), 1u);
            // The position has x in the low word and y in the high word, so MAKELONG(6, 7) is the
            // second move's point. The first, (5, 5), must leave no message of its own.
            EXPECT_EQ(moves[0].lParam, MAKELONG(6, 7)) << "the later move wins";
        }
        // Rows without a timer come through here as well; killing one that does not exist merely
        // fails. The last Drain removes what destroying the window left, so the next row starts
        // with an empty queue.
        KillTimer(hwnd, 7);
        DestroyWindow(hwnd);
        Drain();
    }
}

TEST_F(MessageQueue, FiltersTakeTheirMessagesAndLeaveTheRestInOrder)
{
    HWND top = MakeTop("filters");
    HWND child = MakeChild(top, 1, {0, 0, 50, 50});
    HWND other = MakeTop("other");
    m_driver.RunUntilIdle();
    PostMessage(other, WM_USER + 1, 0, 0);
    PostMessage(child, WM_USER + 2, 0, 0);
    PostMessage(nullptr, WM_USER + 3, 0, 0);
    PostMessage(top, WM_USER, 0, 0);

    struct Row {
        const char* id;
        HWND filter;
        UINT min;
        UINT max;
        UINT expected;  // 0: nothing
    };
    // A window filter takes its children's messages too, so top finds the child's WM_USER + 2,
    // posted before its own WM_USER. The handle -1 matches only messages without a window. In the
    // last row, the one message for other is WM_USER + 1, just below the range.
    const Row rows[] = {
        {"window and its children", top, 0, 0, WM_USER + 2},
        {"thread messages only", reinterpret_cast<HWND>(-1), 0, 0, WM_USER + 3},
        {"range", nullptr, WM_USER, WM_USER, WM_USER},
        {"range and window without a match", other, WM_USER + 2, WM_USER + 3, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        MSG msg;
        // Nothing is removed, so each row searches the same four messages and the order of the
        // rows does not matter.
        const BOOL got = PeekMessage(&msg, row.filter, row.min, row.max, PM_NOREMOVE);
        EXPECT_EQ(got != 0, row.expected != 0);
        if (got) {
            EXPECT_EQ(msg.message, row.expected);
        }
    }
    // PM_NOREMOVE left everything; removal takes the first in order.
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1u);
    EXPECT_EQ(msg.hwnd, other);
    ASSERT_TRUE(PeekMessage(&msg, top, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2u);
    EXPECT_EQ(msg.hwnd, child);
    // A filter naming a destroyed window is an error for GetMessage.
    DestroyWindow(other);
    // The error is -1, not 0, so a loop that only tests for a nonzero result would take it for a
    // message.
    EXPECT_EQ(GetMessage(&msg, other, 0, 0), -1);
    // Messages posted to a destroyed window are gone with it.
    PostMessage(child, WM_USER, 0, 0);
    DestroyWindow(child);
    EXPECT_FALSE(PeekMessage(&msg, child, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(PostMessage(child, WM_USER, 0, 0));
}

TEST_F(MessageQueue, QuitEndsEveryNestedLoopAndIsSeenOnceOutside)
{
    HWND hwnd = MakeTop("nested");
    m_driver.RunUntilIdle();
    std::vector<std::string> trail;
    // Each of the first two messages starts a modal loop inside its own handler, so the loops
    // nest: the outer one dispatches WM_USER + 2, and the inner one dispatches WM_USER + 3, which
    // posts the quit.
    SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER + 1) {
            trail.push_back("outer starts");
            // The condition never becomes true, so only a quit can end this loop, and RunModalLoop
            // reports that by returning false.
            const bool ended =
                platform::RunModalLoop(platform::ModalKind::Dialog, hwnd, [] { return false; });
            trail.push_back(ended ? "outer ended" : "outer met quit");
            return 0;
        }
        if (message == WM_USER + 2) {
            trail.push_back("inner starts");
            const bool ended = platform::RunModalLoop(platform::ModalKind::Menu, hwnd, [] { return false; });
            trail.push_back(ended ? "inner ended" : "inner met quit");
            return 0;
        }
        if (message == WM_USER + 3) {
            PostQuitMessage(42);
            PostMessage(hwnd, WM_USER, 0, 0);  // posted after the quit: still comes first
            return 0;
        }
        return std::nullopt;
    });
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    PostMessage(hwnd, WM_USER + 2, 0, 0);
    PostMessage(hwnd, WM_USER + 3, 0, 0);
    // The code 42 has to pass through both modal loops: each one that meets the quit leaves it for
    // the loop outside, and this outermost one takes it for good.
    EXPECT_EQ(platform::RunMessageLoop(), 42);
    const std::vector<std::string> expected = {"outer starts", "inner starts", "inner met quit",
                                               "outer met quit"};
    EXPECT_EQ(trail, expected);
    // The innermost loop handled this message before it met the quit, so it arrives once and is
    // not lost with the loops.
    EXPECT_EQ(Log(hwnd, WM_USER).size(), 1u);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "the quit was taken once";
    EXPECT_TRUE(platform::GetModalLoops().empty());
}

TEST_F(MessageQueue, RegisteredMessagesShareOneTableIgnoringCase)
{
    // Registered messages get codes from 0xC000 to 0xFFFF, above the WM_USER and WM_APP ranges, so
    // they cannot collide with a window's private messages.
    const UINT preview = RegisterWindowMessage("ImageExport Preview Notify");
    EXPECT_GE(preview, 0xC000u);
    EXPECT_LE(preview, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage("imageexport preview notify"), preview);
    const UINT popup = RegisterWindowMessage("Popup toolbar");
    EXPECT_NE(popup, preview);
    EXPECT_EQ(RegisterWindowMessage("POPUP TOOLBAR"), popup);
    // An empty or null name registers nothing and gives 0, which lies outside the range of valid
    // codes.
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

TEST_F(MessageQueue, SendCallsAtOnceAndDispatchSkipsDestroyedWindows)
{
    HWND hwnd = MakeTop("send");
    ClearLog();
    SetHandler([](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER)
            return static_cast<LRESULT>(wParam * 2);
        return std::nullopt;
    });
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 21, 0), 42);
    EXPECT_EQ(Messages(hwnd), std::vector<UINT>{WM_USER});
    MSG msg;
    // Filled in by hand to stand for a message that was retrieved before its window was destroyed.
    msg.hwnd = hwnd;
    msg.message = WM_USER;
    DestroyWindow(hwnd);
    // Drops the messages that the destruction itself logged. The log being empty further down then
    // proves that neither call reached the handler, which would have returned 2 for the
    // SendMessage with 1.
    ClearLog();
    EXPECT_EQ(DispatchMessage(&msg), 0);
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 1, 0), 0);
    EXPECT_TRUE(TheLog().empty());
    EXPECT_TRUE(PostThreadMessage(GetCurrentThreadId(), WM_USER, 0, 0));
    EXPECT_FALSE(PostThreadMessage(GetCurrentThreadId() + 1, WM_USER, 0, 0));
}
