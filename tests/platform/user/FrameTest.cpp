// Moving, sizing and closing windows by their frame, through the driver:
// caption drags, edge and corner sizes within the WM_GETMINMAXINFO limits,
// WM_MOVING/WM_SIZING answers, Esc and a lost capture ending a drag, the
// close button, double clicks on the caption, Alt+F4, and the windows that
// must not react (CS_NOCLOSE classes, disabled windows).
#include <gtest/gtest.h>

#include <optional>

#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

using pixeltest::PixelCanvas;

// Screen coordinates, 400 x 300. The expected rectangles in the tables below are worked out from
// these numbers by hand, so a change here means changing them too.
constexpr RECT kStart{100, 100, 500, 400};
// Points of the window rectangle of a 400 x 300 overlapped window.
constexpr POINT kCaption{150, 12};
// Thirteen pixels in from the right edge and down from the top, and so tied to the window being
// 400 wide.
constexpr POINT kCloseButton{387, 13};
// Measured from the window's corner like the two points above, not from the client area's. At()
// does the conversion.
constexpr POINT kClient{200, 150};

constexpr const char* kNoCloseClass = "WmTestNoClose";
// The size a maximised window is expected to take. The tracking limit test writes the same 1024
// and 768 out as literals, so keep them in step.
constexpr int kScreenWidthForTest = 1024;  // the headless screen
constexpr int kScreenHeightForTest = 768;

// Tells which frame messages a move or size sends; sizes and places come from
// the window rectangle.
const std::vector<UINT> kDragMessages = {WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING,       WM_SIZING,
                                         WM_MOVE,       WM_SIZE,          WM_EXITSIZEMOVE, WM_CLOSE};

// The whole window including its frame, in screen coordinates, for child windows too.
RECT WindowRectOf(HWND hwnd)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    return rc;
}

// Rectangles are compared as text so that a failing EXPECT_EQ prints the coordinates of both.
std::string Text(const RECT& rc)
{
    return "{" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + ","
        + std::to_string(rc.bottom) + "}";
}

// Adds a window class without a close command and helpers that aim at points of the frame. The
// log, the message handler and the input driver come from WindowTest.
class Frame : public WindowTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before anything of this one, which builds on it.
        WindowTest::SetUp();
        WNDCLASS wc;
        wc.style = CS_NOCLOSE;
        // The same logging procedure is used here, so Log and Messages also work for windows of
        // this class.
        wc.lpfnWndProc = LoggingProc;
        wc.lpszClassName = kNoCloseClass;
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    // Each test, or each row of one, starts from a new window at kStart with an empty log.
    HWND MakeFramed(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
        HWND hwnd = MakeTop("framed", style, kStart);
        // The messages that creation leaves in the queue must run before the log is cleared, or
        // they would be counted with those of the drag.
        m_driver.RunUntilIdle();
        ClearLog();
        return hwnd;
    }

    // A point of the window rectangle as a client point, for the driver.
    static POINT At(HWND hwnd, POINT ptWindow)
    {
        // Goes from window to screen to client coordinates. Points on the frame come out beyond
        // the client area: the caption, above it, gets a negative y. The result fits the window's
        // place at the time of the call and is out of date once the window moves.
        const RECT rc = WindowRectOf(hwnd);
        POINT pt{rc.left + ptWindow.x, rc.top + ptWindow.y};
        ScreenToClient(hwnd, &pt);
        return pt;
    }

    static POINT Offset(POINT pt, int dx, int dy) { return {pt.x + dx, pt.y + dy}; }

    // The frame's pixels as the window's image holds them.
    static std::vector<COLORREF> FramePixels(HWND hwnd)
    {
        // The canvas has the size of the window at this moment, so two results can be compared
        // when the window was not sized in between.
        const RECT rc = WindowRectOf(hwnd);
        PixelCanvas canvas(rc.right - rc.left, rc.bottom - rc.top);
        // EXPECT and not ASSERT, because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(CopyWindowImage(hwnd, canvas.m_hdc, 0, 0));
        return canvas.Pixels();
    }
};

// Drives one drag in two steps, the second from inside the capture loop, to show that the window
// follows the pointer before the button is released.
TEST_F(Frame, CaptionDragMovesTheWindowByThePointersOffsetLive)
{
    HWND hwnd = MakeFramed();
    std::vector<RECT> moving;
    // Returning nullopt leaves the message to its usual handling, so this handler watches without
    // changing the drag.
    SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // The rectangle is copied, because lParam points at data that belongs to the message being
        // sent.
        if (message == WM_MOVING)
            moving.push_back(*reinterpret_cast<RECT*>(lParam));
        return std::nullopt;
    });
    const POINT from = At(hwnd, kCaption);
    m_driver.MoveMouse(hwnd, from);
    m_driver.ButtonDown(hwnd, from);
    // Takes the pointer 20 right and 10 down of the press, so the window should go from {100, 100,
    // 500, 400} to {120, 110, 520, 410}.
    m_driver.MoveMouse(hwnd, Offset(from, 20, 10));
    std::optional<RECT> during;
    HWND captureDuring = nullptr;
    // Has to be registered before RunUntilIdle, since the drag loop runs inside that call and asks
    // for this answer while it holds the capture.
    m_driver.AnswerModal(platform::ModalKind::Capture, [&](HWND) {
        // The window already stands where the pointer took it.
        during = WindowRectOf(hwnd);
        captureDuring = GetCapture();
        // Worked out from the screen place of the press and not from the window, which has moved
        // meanwhile. The total offset of (37, 21) gives {137, 121, 537, 421}; adding it to the
        // first step would give a different result.
        POINT pt{kStart.left + kCaption.x + 37, kStart.top + kCaption.y + 21};
        m_driver.MoveMouseOnScreen(pt);
        ScreenToClient(hwnd, &pt);
        m_driver.ButtonUp(hwnd, pt);
    });
    m_driver.RunUntilIdle();

    // Empty if the callback never ran, that is, if no capture loop was entered.
    ASSERT_TRUE(during.has_value());
    EXPECT_EQ(Text(*during), Text({120, 110, 520, 410}));
    EXPECT_EQ(captureDuring, hwnd);
    EXPECT_EQ(Text(WindowRectOf(hwnd)), Text({137, 121, 537, 421}));
    EXPECT_EQ(m_driver.Capture(), nullptr);
    // One WM_MOVING and WM_MOVE pair for each pointer step. WM_SIZE is among the filtered
    // messages, so its absence shows that a move does not report a size.
    EXPECT_EQ(
        Names(Messages(hwnd, kDragMessages)),
        Names({WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING, WM_MOVE, WM_MOVING, WM_MOVE, WM_EXITSIZEMOVE}));
    ASSERT_EQ(Log(hwnd, WM_SYSCOMMAND).size(), 1u);
    // The low four bits of a system command carry extra detail, here the hit code of the place
    // that was pressed.
    EXPECT_EQ(Log(hwnd, WM_SYSCOMMAND)[0].wParam, SC_MOVE + HTCAPTION);
    ASSERT_EQ(moving.size(), 2u);
    // What WM_MOVING proposes is the place the window then takes, as long as the handler leaves
    // the rectangle alone.
    EXPECT_EQ(Text(moving[0]), Text({120, 110, 520, 410}));
    EXPECT_EQ(Text(moving[1]), Text({137, 121, 537, 421}));
}

// Checks each drag at three points: the hit code under the pointer, the edge passed on with the
// size command, and the final rectangle.
TEST_F(Frame, DraggingAnEdgeOrCornerSizesFromIt)
{
    struct Row {
        const char* id;
        POINT ptWindow;
        LRESULT hit;
        int nEdge;
        // Single edges get movement on both axes to show that the other one is ignored: {-30, 5}
        // on the left edge changes left from 100 to 70 and nothing else.
        POINT delta;
        RECT expected;
    };
    // The last row presses on the left border 14 pixels down and still gets the corner, so both
    // left and top follow: {5, 5} gives {105, 105, 500, 400}.
    const Row rows[] = {
        {"left", {1, 150}, HTLEFT, WMSZ_LEFT, {-30, 5}, {70, 100, 500, 400}},
        {"right", {398, 150}, HTRIGHT, WMSZ_RIGHT, {30, 5}, {100, 100, 530, 400}},
        {"top", {200, 1}, HTTOP, WMSZ_TOP, {7, -20}, {100, 80, 500, 400}},
        {"bottom", {200, 298}, HTBOTTOM, WMSZ_BOTTOM, {7, 20}, {100, 100, 500, 420}},
        {"top left", {1, 1}, HTTOPLEFT, WMSZ_TOPLEFT, {-10, -12}, {90, 88, 500, 400}},
        {"top right", {398, 1}, HTTOPRIGHT, WMSZ_TOPRIGHT, {10, -12}, {100, 88, 510, 400}},
        {"bottom left", {1, 298}, HTBOTTOMLEFT, WMSZ_BOTTOMLEFT, {-10, 12}, {90, 100, 500, 412}},
        {"bottom right", {398, 298}, HTBOTTOMRIGHT, WMSZ_BOTTOMRIGHT, {10, 12}, {100, 100, 510, 412}},
        {"corner reach along the side", {1, 14}, HTTOPLEFT, WMSZ_TOPLEFT, {5, 5}, {105, 105, 500, 400}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeFramed();
        const RECT rc = WindowRectOf(hwnd);
        const POINT screen{rc.left + row.ptWindow.x, rc.top + row.ptWindow.y};
        // WM_NCHITTEST takes screen coordinates packed into lParam, unlike the driver calls, which
        // take client points.
        EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(screen.x, screen.y)), row.hit);
        const POINT from = At(hwnd, row.ptWindow);
        m_driver.Drag(hwnd, from, Offset(from, row.delta.x, row.delta.y));
        m_driver.RunUntilIdle();

        EXPECT_EQ(Text(WindowRectOf(hwnd)), Text(row.expected));
        ASSERT_EQ(Log(hwnd, WM_SYSCOMMAND).size(), 1u);
        // A size command carries the WMSZ_ edge in its low bits, where a caption drag carries the
        // hit code.
        EXPECT_EQ(Log(hwnd, WM_SYSCOMMAND)[0].wParam, SC_SIZE + static_cast<WPARAM>(row.nEdge));
        // The drag makes a single pointer step, so one WM_SIZING is expected, with the same edge
        // in wParam.
        ASSERT_EQ(Log(hwnd, WM_SIZING).size(), 1u);
        EXPECT_EQ(Log(hwnd, WM_SIZING)[0].wParam, static_cast<WPARAM>(row.nEdge));
        // The client area moves only when the left or top edge does.
        std::vector<UINT> expected = {WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_SIZING};
        // WM_MOVE is expected ahead of WM_SIZE. The right, bottom and bottom right rows go without
        // it.
        if (row.expected.left != kStart.left || row.expected.top != kStart.top)
            expected.push_back(WM_MOVE);
        expected.insert(expected.end(), {WM_SIZE, WM_EXITSIZEMOVE});
        EXPECT_EQ(Names(Messages(hwnd, kDragMessages)), Names(expected));
        EXPECT_EQ(m_driver.Capture(), nullptr);
        // The window goes first and the log after it, so that the messages of its destruction are
        // cleared as well.
        DestroyWindow(hwnd);
        ClearLog();
    }
}

// Drags past the limits from the bottom-right and top-left corners, to show which side gives way
// when the size is held.
TEST_F(Frame, SizesStayWithinTheTrackingLimits)
{
    struct Row {
        const char* id;
        std::optional<MINMAXINFO> answer;  // none: the default limits
        POINT ptWindow;
        POINT delta;
        RECT expected;
    };
    // Just the two track sizes are filled in, as they are all the handler copies from here.
    MINMAXINFO limits;
    limits.ptMinTrackSize = {200, 150};
    limits.ptMaxTrackSize = {450, 350};
    // Read from the system and not written as numbers, so the row follows whatever minimum the
    // platform reports.
    const int cxMin = GetSystemMetrics(SM_CXMINTRACK);
    const int cyMin = GetSystemMetrics(SM_CYMINTRACK);
    // A corner dragged by {-300, -300} asks for 100 x 0 and gets 200 x 150. From the bottom right
    // that leaves {100, 100, 300, 250}; from the top left, dragged by {300, 300}, the far corner
    // stays and left becomes 500 - 200 = 300, top 400 - 150 = 250. The maximum of 450 x 350 puts
    // the top left at (50, 50) in the same way.
    const Row rows[] = {
        {"answered minimum", limits, {398, 298}, {-300, -300}, {100, 100, 300, 250}},
        {"answered maximum", limits, {398, 298}, {200, 200}, {100, 100, 550, 450}},
        {"minimum keeps the opposite corner", limits, {1, 1}, {300, 300}, {300, 250, 500, 400}},
        {"maximum keeps the opposite corner", limits, {1, 1}, {-300, -300}, {50, 50, 500, 400}},
        {"within the limits", limits, {398, 298}, {-100, 20}, {100, 100, 400, 420}},
        {"system minimum", std::nullopt, {398, 298}, {-1000, -1000}, {100, 100, 100 + cxMin, 100 + cyMin}},
        {"screen maximum", std::nullopt, {1, 1}, {-1000, -1000}, {500 - 1024, 400 - 768, 500, 400}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeFramed();
        SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            // Rows without an answer fall through to the default limits, as do all other messages.
            if (message != WM_GETMINMAXINFO || !row.answer)
                return std::nullopt;
            auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
            // The other members keep the values they came with.
            mmi->ptMinTrackSize = row.answer->ptMinTrackSize;
            mmi->ptMaxTrackSize = row.answer->ptMaxTrackSize;
            return 0;
        });
        const POINT from = At(hwnd, row.ptWindow);
        m_driver.Drag(hwnd, from, Offset(from, row.delta.x, row.delta.y));
        m_driver.RunUntilIdle();
        EXPECT_EQ(Text(WindowRectOf(hwnd)), Text(row.expected));
        // Cleared before the window is destroyed, so neither its last messages nor the creation of
        // the next row's window meet this row's limits.
        SetHandler({});
        DestroyWindow(hwnd);
        ClearLog();
    }
}

TEST_F(Frame, TheWindowTakesTheRectangleTheMovingOrSizingAnswerLeaves)
{
    struct Row {
        const char* id;
        // Selects both the message to answer and, in the handler, which change is made to the
        // rectangle.
        UINT message;
        POINT ptWindow;
        POINT delta;
        RECT expected;
    };
    // Dragging the right edge by 67 proposes a width of 467, which snaps to 450 and puts right at
    // 550. The move proposes {130, 140, 530, 440}, and the handler shifts it back up by 40.
    const Row rows[] = {
        // Widths snap to 50 pixels; a move keeps its height on the screen.
        {"sizing snaps the width", WM_SIZING, {398, 150}, {67, 0}, {100, 100, 550, 400}},
        {"moving keeps the top", WM_MOVING, kCaption, {30, 40}, {130, 100, 530, 400}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeFramed();
        SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != row.message)
                return std::nullopt;
            auto* rc = reinterpret_cast<RECT*>(lParam);
            // Integer division drops the remainder: 467 / 50 * 50 is 450. The left edge is kept,
            // which suits a drag of the right edge.
            if (message == WM_SIZING)
                rc->right = rc->left + (rc->right - rc->left) / 50 * 50;
            else
                OffsetRect(rc, 0, kStart.top - rc->top);
            // The rectangle was changed in place through lParam; TRUE reports the message as
            // handled.
            return TRUE;
        });
        const POINT from = At(hwnd, row.ptWindow);
        m_driver.Drag(hwnd, from, Offset(from, row.delta.x, row.delta.y));
        m_driver.RunUntilIdle();
        EXPECT_EQ(Text(WindowRectOf(hwnd)), Text(row.expected));
        SetHandler({});
        DestroyWindow(hwnd);
        ClearLog();
    }
}

// Three ways for a drag to end without a button release. Escape restores the starting rectangle,
// while the other two keep the place reached so far.
TEST_F(Frame, EscapePutsTheWindowBackAndALostCaptureEndsTheDragWhereItIs)
{
    enum class End { Escape, CancelMode, CaptureElsewhere };
    struct Row {
        const char* id;
        POINT ptWindow;
        End end;
        RECT expected;
    };
    // Each drag goes 40 right and 30 down. Moved by the caption that gives {140, 130, 540, 430};
    // sized by the bottom-right corner it gives {100, 100, 540, 430}.
    const Row rows[] = {
        {"escape after a move", kCaption, End::Escape, kStart},
        {"escape after a size", {398, 298}, End::Escape, kStart},
        {"WM_CANCELMODE", kCaption, End::CancelMode, {140, 130, 540, 430}},
        {"capture taken by another window", {398, 298}, End::CaptureElsewhere, {100, 100, 540, 430}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeFramed();
        // A second window to take the capture, placed clear of the framed one even after the drag.
        HWND other = MakeTop("other", WS_POPUP | WS_VISIBLE, {600, 600, 700, 700});
        // The other window was created last, so the framed one is made active again before the
        // drag and the Escape key.
        SetActiveWindow(hwnd);
        m_driver.RunUntilIdle();
        ClearLog();
        const POINT from = At(hwnd, row.ptWindow);
        m_driver.MoveMouse(hwnd, from);
        m_driver.ButtonDown(hwnd, from);
        m_driver.MoveMouse(hwnd, Offset(from, 40, 30));
        // No button release is given here, so the loop can end just by what the row does.
        m_driver.AnswerModal(platform::ModalKind::Capture, [&](HWND) {
            switch (row.end) {
            case End::Escape:
                m_driver.PressKey(VK_ESCAPE);
                break;
            case End::CancelMode:
                SendMessage(hwnd, WM_CANCELMODE, 0, 0);
                break;
            case End::CaptureElsewhere:
                SetCapture(other);
                break;
            }
        });
        m_driver.RunUntilIdle();

        EXPECT_EQ(Text(WindowRectOf(hwnd)), Text(row.expected));
        // The end message comes last, after any move or size that put the window back, and is sent
        // once.
        EXPECT_EQ(Messages(hwnd, kDragMessages).back(), WM_EXITSIZEMOVE);
        EXPECT_EQ(Log(hwnd, WM_EXITSIZEMOVE).size(), 1u);
        // Not compared with nullptr, because in the last row the other window holds the capture at
        // this point.
        EXPECT_NE(m_driver.Capture(), hwnd);
        // The queued answer was used up, so a capture loop did run in this row.
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        // Takes the capture away from the other window, so the release below is not directed
        // there.
        ReleaseCapture();
        // The release that follows is an ordinary frame message again.
        m_driver.ButtonUp(hwnd, At(hwnd, kClient));
        m_driver.RunUntilIdle();
        // The late release must not move the window again or resume the drag.
        EXPECT_EQ(Text(WindowRectOf(hwnd)), Text(row.expected));
        DestroyWindow(other);
        DestroyWindow(hwnd);
        ClearLog();
    }
}

// A child is dragged by a pointer confined to the parent's client area, and its place is checked
// in both screen and parent coordinates.
TEST_F(Frame, ChildWindowsMoveInTheirParentsClientArea)
{
    HWND parent = MakeFramed();
    HWND child = MakeChild(parent, 7, {10, 10, 210, 160}, WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME);
    m_driver.RunUntilIdle();
    const RECT rcChild = WindowRectOf(child);
    RECT rcParentClient;
    GetClientRect(parent, &rcParentClient);
    // Maps the rectangle as two points, its corners, from the parent's client area to the screen.
    MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&rcParentClient), 2);
    ClearLog();

    struct Row {
        const char* id;
        POINT delta;  // of the pointer, from the child's caption
        POINT moved;  // of the window
    };
    // A point on the child's caption in screen coordinates. It stays valid for each row because
    // the child is put back to the same place first.
    const POINT start{rcChild.left + 60, rcChild.top + 10};
    // The confined pointer sets the limit, not the child's border. The window moves as far as the
    // pointer could go, so part of the child may end up beyond the parent's client area.
    const Row rows[] = {
        {"inside", {30, 20}, {30, 20}},
        // The pointer stops at the parent's client area's last pixels.
        {"beyond the right and bottom",
         {2000, 2000},
         {rcParentClient.right - 1 - start.x, rcParentClient.bottom - 1 - start.y}},
        {"beyond the left and top",
         {-2000, -2000},
         {rcParentClient.left - start.x, rcParentClient.top - start.y}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The child is reused, so each row begins by undoing the move of the one before.
        SetWindowPos(child, nullptr, 10, 10, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
        m_driver.Advance(1000);  // no double click with the last row's press
        std::vector<RECT> moving;
        SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            // The handler sees the messages of both windows, and those of the parent are not
            // wanted here.
            if (hwnd == child && message == WM_MOVING)
                moving.push_back(*reinterpret_cast<RECT*>(lParam));
            return std::nullopt;
        });
        POINT from = start;
        POINT to{start.x + row.delta.x, start.y + row.delta.y};
        // Converted after SetWindowPos, when the child is back at the place that start was
        // measured from.
        ScreenToClient(child, &from);
        ScreenToClient(child, &to);
        m_driver.Drag(child, from, to);
        m_driver.RunUntilIdle();

        RECT expected = rcChild;
        OffsetRect(&expected, row.moved.x, row.moved.y);
        EXPECT_EQ(Text(WindowRectOf(child)), Text(expected));
        // WM_MOVING speaks in screen coordinates, the window's place in its parent's.
        ASSERT_EQ(moving.size(), 1u);
        EXPECT_EQ(Text(moving[0]), Text(expected));
        RECT inParent = WindowRectOf(child);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&inParent), 2);
        EXPECT_EQ(Text(inParent),
                  Text({10 + row.moved.x, 10 + row.moved.y, 210 + row.moved.x, 160 + row.moved.y}));
        // The parent must not be carried along by its child's drag.
        EXPECT_EQ(Text(WindowRectOf(parent)), Text(kStart));
        // The handler refers to this row's moving vector and must be gone before that goes out of
        // scope.
        SetHandler({});
    }
}

// The press is the same in each row, on the button; where the release falls decides the outcome.
TEST_F(Frame, TheCloseButtonClosesWhenReleasedOverIt)
{
    struct Row {
        const char* id;
        POINT release;  // of the window rectangle
        bool bCloses;
    };
    const Row rows[] = {
        {"released over it", kCloseButton, true},
        {"released in the client area", kClient, false},
        {"released on the caption", kCaption, false},
        {"released outside the window", {-50, -50}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeFramed();
        m_driver.MoveMouse(hwnd, At(hwnd, kCloseButton));
        m_driver.ButtonDown(hwnd, At(hwnd, kCloseButton));
        // The point is converted while the window is still in place. {-50, -50} lies up and left
        // of the whole window, which the capture still has to deliver.
        m_driver.ButtonUp(hwnd, At(hwnd, row.release));
        m_driver.RunUntilIdle();

        // After a close the handle is used just for this question and to look up the log, which
        // still holds the messages of the destroyed window.
        EXPECT_EQ(IsWindow(hwnd) == FALSE, row.bCloses);
        EXPECT_EQ(m_driver.Capture(), nullptr);
        if (row.bCloses) {
            EXPECT_EQ(Names(Messages(hwnd, {WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY})),
                      Names({WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
            ASSERT_EQ(Log(hwnd, WM_SYSCOMMAND).size(), 1u);
            // Masks the low four bits, which may hold extra detail, and compares the command
            // alone.
            EXPECT_EQ(Log(hwnd, WM_SYSCOMMAND)[0].wParam & 0xFFF0, SC_CLOSE);
        } else {
            // A cancelled press must not send any system command, not just no close.
            EXPECT_TRUE(Log(hwnd, WM_SYSCOMMAND).empty());
            EXPECT_TRUE(Log(hwnd, WM_CLOSE).empty());
            DestroyWindow(hwnd);
        }
        ClearLog();
    }
}

// Compares images of the frame before, during and after the hold, so it does not depend on how the
// pushed button is drawn.
TEST_F(Frame, TheCloseButtonLooksPushedOnlyWhileHeldOverIt)
{
    HWND hwnd = MakeFramed();
    // Paints whatever is still due, so the reference image shows the finished frame.
    UpdateWindow(hwnd);
    const std::vector<COLORREF> released = FramePixels(hwnd);
    // The frame as each repaint leaves it while the button is held.
    std::vector<std::vector<COLORREF>> painted;
    SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        // The capture marks the time the button is held; frame paints outside it are left to the
        // usual handling.
        if (message != WM_NCPAINT || GetCapture() != hwnd)
            return std::nullopt;
        // The default procedure has to paint first, or the copy would show the previous state.
        // Returning 0 afterwards keeps the frame from being painted a second time.
        DefWindowProc(hwnd, message, wParam, lParam);
        painted.push_back(FramePixels(hwnd));
        return 0;
    });
    m_driver.MoveMouse(hwnd, At(hwnd, kCloseButton));
    m_driver.ButtonDown(hwnd, At(hwnd, kCloseButton));
    // Runs while the button is held. Moving away must bring it up, and releasing there must not
    // close the window.
    m_driver.AnswerModal(platform::ModalKind::Capture, [&](HWND) {
        // Still held, away from the button: it comes up.
        m_driver.MoveMouse(hwnd, At(hwnd, kClient));
        m_driver.ButtonUp(hwnd, At(hwnd, kClient));
    });
    m_driver.RunUntilIdle();

    ASSERT_TRUE(IsWindow(hwnd));
    // One paint for the press and one for leaving the button. A repaint without a change of state
    // would make it three.
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_NE(painted[0], released);
    EXPECT_EQ(painted[1], released);
    EXPECT_EQ(FramePixels(hwnd), released);
}

TEST_F(Frame, DoubleClickOnTheCaptionMaximisesAndRestores)
{
    struct Row {
        const char* id;
        DWORD style;
        bool bMaximises;
    };
    const Row rows[] = {
        {"with a maximise box", WS_OVERLAPPEDWINDOW | WS_VISIBLE, true},
        {"without one", (WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX) | WS_VISIBLE, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeFramed(row.style);
        // The window stands at kStart here, so kCaption is on its caption.
        m_driver.DoubleClick(hwnd, At(hwnd, kCaption));
        m_driver.RunUntilIdle();
        EXPECT_EQ(IsZoomed(hwnd) != FALSE, row.bMaximises);
        if (row.bMaximises) {
            ASSERT_FALSE(Log(hwnd, WM_SYSCOMMAND).empty());
            // The last command is looked at, because the presses of a double click may have sent
            // others before it.
            EXPECT_EQ(Log(hwnd, WM_SYSCOMMAND).back().wParam, SC_MAXIMIZE);
            EXPECT_EQ(Text(WindowRectOf(hwnd)), Text({0, 0, kScreenWidthForTest, kScreenHeightForTest}));
            // Moves the clock on, so the next press is not counted together with the clicks before
            // it.
            m_driver.Advance(1000);
            // The point is worked out afresh, since the maximised window has its corner at (0, 0).
            m_driver.DoubleClick(hwnd, At(hwnd, kCaption));
            m_driver.RunUntilIdle();
            EXPECT_FALSE(IsZoomed(hwnd));
            EXPECT_EQ(Log(hwnd, WM_SYSCOMMAND).back().wParam, SC_RESTORE);
        }
        // Holds for both rows: one window was restored to its old place, the other never left it.
        EXPECT_EQ(Text(WindowRectOf(hwnd)), Text(kStart));
        DestroyWindow(hwnd);
        ClearLog();
        m_driver.Advance(1000);
    }
}

// The key goes to the focused window, but the close must reach the top-level window above it.
TEST_F(Frame, AltF4ClosesTheTopLevelWindowOfTheFocus)
{
    struct Row {
        const char* id;
        bool bChildFocused;
    };
    const Row rows[] = {{"the window focused", false}, {"a child focused", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeFramed();
        HWND child = MakeChild(hwnd, 3, {10, 10, 60, 40});
        SetFocus(row.bChildFocused ? child : hwnd);
        m_driver.RunUntilIdle();
        // Drops the messages of the focus change, so the counts below belong to the key press
        // alone.
        ClearLog();
        m_driver.PressKeyWith(VK_F4, {VK_MENU});
        m_driver.RunUntilIdle();
        EXPECT_FALSE(IsWindow(hwnd));
        ASSERT_EQ(Log(hwnd, WM_SYSCOMMAND).size(), 1u);
        // Compared without a mask: from the keyboard the command comes with its low bits clear.
        EXPECT_EQ(Log(hwnd, WM_SYSCOMMAND)[0].wParam, SC_CLOSE);
        EXPECT_EQ(Log(hwnd, WM_CLOSE).size(), 1u);
        ClearLog();
    }
}

// Tries each way of closing, moving or maximising by the frame and expects the same outcome in
// every row: the window is alive, unmoved and free of the capture.
TEST_F(Frame, NoCloseClassesAndDisabledWindowsIgnoreTheFrame)
{
    enum class Action {
        ClickClose,
        AltF4,
        SysClose,
        DragCaption,
        DragCorner,
        DoubleClickCaption,
        SysMaximize
    };
    struct Row {
        const char* id;
        // When false the window is of the ordinary class and disabled, so each row tests one
        // reason to refuse and not both.
        bool bNoClose;
        Action action;
    };
    const Row rows[] = {
        {"no-close: close button", true, Action::ClickClose},
        {"no-close: Alt+F4", true, Action::AltF4},
        {"no-close: SC_CLOSE", true, Action::SysClose},
        {"disabled: close button", false, Action::ClickClose},
        {"disabled: Alt+F4", false, Action::AltF4},
        {"disabled: SC_CLOSE", false, Action::SysClose},
        {"disabled: caption drag", false, Action::DragCaption},
        {"disabled: corner drag", false, Action::DragCorner},
        {"disabled: caption double click", false, Action::DoubleClickCaption},
        {"disabled: SC_MAXIMIZE", false, Action::SysMaximize},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Created directly and not with MakeFramed, because the class differs from row to row.
        // Size, place and style are those of the other tests.
        HWND hwnd = CreateWindowEx(0, row.bNoClose ? kNoCloseClass : kClass, "framed",
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStart.left, kStart.top,
                                   kStart.right - kStart.left, kStart.bottom - kStart.top, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        // Disabled after creation and before the log is cleared, so the messages of the change do
        // not count.
        if (!row.bNoClose)
            EnableWindow(hwnd, FALSE);
        m_driver.RunUntilIdle();
        ClearLog();
        switch (row.action) {
        case Action::ClickClose:
            m_driver.Click(hwnd, At(hwnd, kCloseButton));
            break;
        case Action::AltF4:
            m_driver.PressKeyWith(VK_F4, {VK_MENU});
            break;
        case Action::SysClose:
            // Sent straight to the window without any input, so the refusal must come from the
            // handling of the command and not from the mouse or the keyboard.
            SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case Action::DragCaption:
            m_driver.Drag(hwnd, At(hwnd, kCaption), Offset(At(hwnd, kCaption), 40, 30));
            break;
        case Action::DragCorner:
            // A press on the bottom-right corner, which would size an enabled window to {100, 100,
            // 540, 430}.
            m_driver.Drag(hwnd, At(hwnd, {398, 298}), Offset(At(hwnd, {398, 298}), 40, 30));
            break;
        case Action::DoubleClickCaption:
            m_driver.DoubleClick(hwnd, At(hwnd, kCaption));
            break;
        case Action::SysMaximize:
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
            break;
        }
        m_driver.RunUntilIdle();
        // ASSERT, because the checks after it need a live window.
        ASSERT_TRUE(IsWindow(hwnd));
        EXPECT_TRUE(Log(hwnd, WM_CLOSE).empty());
        EXPECT_TRUE(Log(hwnd, WM_ENTERSIZEMOVE).empty());
        EXPECT_FALSE(IsZoomed(hwnd));
        EXPECT_EQ(Text(WindowRectOf(hwnd)), Text(kStart));
        EXPECT_EQ(m_driver.Capture(), nullptr);
        DestroyWindow(hwnd);
        ClearLog();
        // Keeps the clicks of this row from pairing with those of the next into a double click.
        m_driver.Advance(1000);
    }
}

}  // namespace
}  // namespace wmtest
