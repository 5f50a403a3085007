// The pointer: WM_MOUSELEAVE for a window that tracks it (once, however the
// pointer comes to be outside its client area), the move synthesised when
// the window under a still pointer changes, and GetCursorPos/SetCursorPos
// within ClipCursor's rectangle.
#include <gtest/gtest.h>

#include "platform/user/Cursor.h"
#include "platform/user/Mouse.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;
using namespace platform;

namespace {

// Tests the pointer by moving it with m_driver over test windows and reading what their message
// logs recorded. Track and Query wrap the two sides of TrackMouseEvent, so a test can ask for a
// leave and then see whether the request still stands. The usual order is to settle the queue with
// RunUntilIdle, clear the log, act and settle again before checking; without the clearing,
// messages from the set-up would be counted too.
class Pointer : public WindowTest {
protected:
    static BOOL Track(HWND hwnd, DWORD flags = TME_LEAVE)
    {
        TRACKMOUSEEVENT track;
        track.dwFlags = flags;
        track.hwndTrack = hwnd;
        return TrackMouseEvent(&track);
    }
    static TRACKMOUSEEVENT Query()
    {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_QUERY;
        EXPECT_TRUE(TrackMouseEvent(&track));
        return track;
    }
};

// What a window receives for one move, in order. It serves both as the filter on the log and as
// the expected result, so a second move would fail the comparison.
const std::vector<UINT> kMove = {WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE};

}  // namespace

TEST_F(Pointer, ATrackedWindowHearsOnceThatThePointerLeft)
{
    // The rows' lambdas capture these by reference, and the loop makes new windows for each row,
    // so an action works on the current ones.
    HWND top = nullptr;
    HWND child = nullptr;
    HWND other = nullptr;
    struct Row {
        const char* id;
        std::function<void()> act;
        bool bLeaves;
        bool bCancels = false;
    };
    const Row rows[] = {
        {"it moves within the client area",
         [&] {
             m_driver.MoveMouse(top, {160, 110});
         },
         false},
        {"it goes onto the frame",
         [&] {
             // Client coordinates: a negative y lies above the client area, so the pointer is
             // still over the window but no longer in the part that is tracked.
             m_driver.MoveMouse(top, {150, -5});
         },
         true},
        {"it goes onto a child",
         [&] {
             m_driver.MoveMouse(child, {5, 5});
         },
         true},
        {"it goes onto another top-level",
         [&] {
             m_driver.MoveMouse(other, {5, 5});
         },
         true},
        {"it goes off every window",
         [&] {
             m_driver.MoveMouseOnScreen({20, 20});
         },
         true},
        {"the window hides under it", [&] { ShowWindow(top, SW_HIDE); }, true},
        {"the window moves away", [&] { MoveWindow(top, 100, 500, 300, 200, TRUE); }, true},
        {"the tracking is cancelled",
         [&] {
             // The pointer leaves the window after the cancellation, so a request that had
             // survived would show as a WM_MOUSELEAVE.
             EXPECT_TRUE(Track(top, TME_LEAVE | TME_CANCEL));
             m_driver.MoveMouse(other, {5, 5});
         },
         false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        top = MakeTop("tracked", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
        child = MakeChild(top, 1, {10, 10, 110, 60});
        other = MakeTop("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {500, 100, 800, 300});
        // The child ends at (110, 60), so (150, 100) is on the top-level window itself; over the
        // child, tracking top would start from outside.
        m_driver.MoveMouse(top, {150, 100});
        m_driver.RunUntilIdle();
        ASSERT_TRUE(Track(top));
        EXPECT_EQ(Query().hwndTrack, top);
        EXPECT_EQ(Query().dwFlags, TME_LEAVE);
        ClearLog();
        row.act();
        m_driver.RunUntilIdle();
        EXPECT_EQ(Log(top, WM_MOUSELEAVE).size(), row.bLeaves ? 1u : 0u);
        // True only for the row that stays inside the client area. A delivered leave uses the
        // request up, just as a cancellation removes it.
        const bool bTracked = !row.bLeaves && !row.bCancels;
        EXPECT_EQ(Query().hwndTrack, bTracked ? top : nullptr);
        EXPECT_EQ(Query().dwFlags, bTracked ? TME_LEAVE : 0u);
        // However the pointer goes on, the leave comes once, and only while tracked.
        m_driver.MoveMouseOnScreen({900, 700});
        m_driver.MoveMouse(other, {50, 50});
        m_driver.RunUntilIdle();
        // The log was not cleared after the first check, so this is the total. The row that stayed
        // inside goes from 0 to 1, those that had left stay at 1, and the cancelled one stays at
        // 0.
        EXPECT_EQ(Log(top, WM_MOUSELEAVE).size(), row.bLeaves || bTracked ? 1u : 0u);
        EXPECT_EQ(Query().hwndTrack, nullptr);
        DestroyWindow(top);
        DestroyWindow(other);
    }
}

TEST_F(Pointer, TrackingFromOutsideLeavesAtOnceAndBadRequestsFail)
{
    HWND top = MakeTop("tracked", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    m_driver.MoveMouse(top, {10, -5});  // the caption
    m_driver.RunUntilIdle();
    ClearLog();
    // The request succeeds although the pointer is already outside the client area. It is used up
    // at once, so the query finds nothing, and the message arrives when the loop runs.
    EXPECT_TRUE(Track(top));
    EXPECT_EQ(Query().hwndTrack, nullptr);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Log(top, WM_MOUSELEAVE).size(), 1u);

    TRACKMOUSEEVENT bad;
    bad.cbSize = 0;
    bad.dwFlags = TME_LEAVE;
    bad.hwndTrack = top;
    EXPECT_FALSE(TrackMouseEvent(&bad)) << "size";
    EXPECT_FALSE(Track(nullptr)) << "no window";
    EXPECT_FALSE(Track(top, TME_LEAVE | 0x1)) << "hover";
}

TEST_F(Pointer, AMoveIsSynthesisedWhenTheWindowUnderAStillPointerChanges)
{
    // Until the pointer has been seen, nothing is synthesised.
    HWND back = MakeTop("back", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
    m_driver.RunUntilIdle();
    EXPECT_TRUE(Log(back, WM_MOUSEMOVE).empty());

    HWND front = nullptr;
    // In screen coordinates, inside both back and the place where front is created, so whichever
    // is visible and uppermost there is under the pointer.
    const POINT ptPointer{300, 250};
    struct Row {
        const char* id;
        std::function<void()> prepare;
        std::function<void()> act;
        bool bFrontGetsIt;
        bool bBackGetsIt;
    };
    // SW_SHOWNA shows the window without activating it.
    const auto show = [&] { ShowWindow(front, SW_SHOWNA); };
    const Row rows[] = {
        {"a window appears under it", [] {}, show, true, false},
        {"the window above hides", show, [&] { ShowWindow(front, SW_HIDE); }, false, true},
        {"the window above is destroyed", show, [&] { DestroyWindow(front); }, false, true},
        {"the window above moves away", show, [&] { MoveWindow(front, 600, 500, 100, 100, TRUE); }, false,
         true},
        {"a window moves in under it",
         [&] {
             MoveWindow(front, 600, 500, 100, 100, TRUE);
             show();
         },
         [&] { MoveWindow(front, 200, 200, 200, 100, TRUE); }, true, false},
        {"a window shrinks from under it", show, [&] { MoveWindow(front, 200, 200, 50, 50, TRUE); }, false,
         true},
        {"a window appears elsewhere", [&] { MoveWindow(front, 600, 500, 100, 100, TRUE); }, show, false,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Created without WS_VISIBLE, so each row's prepare decides whether it is shown, and
        // where, before the log is cleared.
        front = MakeTop("front", WS_OVERLAPPEDWINDOW, {200, 200, 400, 300});
        m_driver.MoveMouseOnScreen(ptPointer);
        row.prepare();
        m_driver.RunUntilIdle();
        ClearLog();
        row.act();
        m_driver.RunUntilIdle();
        EXPECT_EQ(Names(Messages(front, kMove)), Names(row.bFrontGetsIt ? kMove : std::vector<UINT>{}));
        EXPECT_EQ(Names(Messages(back, kMove)), Names(row.bBackGetsIt ? kMove : std::vector<UINT>{}));
        // When neither window gets a move, this picks back, whose log is empty, and the loop below
        // does nothing.
        const HWND receiver = row.bFrontGetsIt ? front : back;
        for (const Logged& move : Log(receiver, WM_MOUSEMOVE)) {
            POINT pt = ptPointer;
            // A move carries client coordinates, so the point is converted after the action, when
            // the receiver is where it was when the move was made.
            ScreenToClient(receiver, &pt);
            EXPECT_EQ(move.lParam, MAKELONG(pt.x, pt.y));
        }
        DestroyWindow(front);
        m_driver.RunUntilIdle();
    }
}

TEST_F(Pointer, SetCursorPosMovesThePointerWithinTheClip)
{
    // A popup at (0, 0) without a frame, so its client coordinates equal screen coordinates and
    // one expected point serves both checks.
    HWND back = MakeTop("back", WS_POPUP | WS_VISIBLE, {0, 0, 600, 400});
    m_driver.RunUntilIdle();
    struct Row {
        const char* id;
        std::function<void()> act;
        POINT expected;  // where the pointer is, and where back's last move was
    };
    // The rows build on each other: the clip set in the second lasts until the last one frees it.
    // Its right and bottom edges are exclusive, so 200 allows at most 199, and each axis is
    // limited alone: (500, 10) becomes (199, 10).
    const Row rows[] = {
        {"set", [] { SetCursorPos(300, 250); }, {300, 250}},
        {"clipping brings it inside",
         [] {
             const RECT rc{0, 0, 200, 200};
             ClipCursor(&rc);
         },
         {199, 199}},
        {"set inside the clip", [] { SetCursorPos(50, 60); }, {50, 60}},
        {"set beyond it", [] { SetCursorPos(500, 10); }, {199, 10}},
        {"moved by hand beyond it",
         [&] {
             m_driver.MoveMouseOnScreen({550, 350});
         },
         {199, 199}},
        {"freed",
         [&] {
             ClipCursor(nullptr);
             m_driver.MoveMouseOnScreen({550, 350});
         },
         {550, 350}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ClearLog();
        row.act();
        // Read before the loop runs: the position changes at once, while the window hears of it
        // only through the queue.
        EXPECT_EQ(m_driver.CursorPos().x, row.expected.x);
        EXPECT_EQ(m_driver.CursorPos().y, row.expected.y);
        m_driver.RunUntilIdle();
        const auto moves = Log(back, WM_MOUSEMOVE);
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.back().lParam, MAKELONG(row.expected.x, row.expected.y));
    }
}

TEST_F(Pointer, AWarpTheDisplayRefusesLeavesThePointerWhereItWas)
{
    HWND back = MakeTop("back", WS_POPUP | WS_VISIBLE, {0, 0, 600, 400});
    m_driver.MoveMouseOnScreen({100, 120});
    m_driver.RunUntilIdle();
    ClearLog();
    m_driver.Host().SetRefusesPointerWarp(true);
    // A refused warp has to fail as a whole: the call returns FALSE, the position stays at (100,
    // 120) and no move is sent.
    EXPECT_FALSE(SetCursorPos(300, 250));
    EXPECT_EQ(m_driver.CursorPos().x, 100);
    EXPECT_EQ(m_driver.CursorPos().y, 120);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(Log(back, WM_MOUSEMOVE).empty());
    // Warps succeed again once the display lets them.
    m_driver.Host().SetRefusesPointerWarp(false);
    EXPECT_TRUE(SetCursorPos(300, 250));
    EXPECT_EQ(m_driver.CursorPos().x, 300);
    m_driver.RunUntilIdle();
    ASSERT_FALSE(Log(back, WM_MOUSEMOVE).empty());
    EXPECT_EQ(Log(back, WM_MOUSEMOVE).back().lParam, MAKELONG(300, 250));
}
