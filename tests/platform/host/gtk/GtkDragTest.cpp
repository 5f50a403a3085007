// A drag sent by xdotool through the GTK host: pressed in one top-level
// window, moved out of it and over another, released there. The capture
// window gets every move and the release, the other window nothing, and the
// inverting feedback the window draws outside WM_PAINT shows on the server
// during the drag and leaves no trace after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"

using namespace gtktest;

namespace {

// Runs one drag between two windows of the same class and compares screen readings taken before,
// during and after it. DragProc records what each window receives in the shared log and draws the
// feedback, while the test's loop steps through its phases by polling the tools and reading that
// log. Press and release are separate xdotool runs, so the button stays down while the middle
// reading is taken. The log must be reset, and the dragger's handle stored in it, before the input
// starts.
constexpr const char* kDragWindowClass = "GtkDragTest";
constexpr int kSquare = 16;

struct DragLog {
    std::vector<POINT> moves;  // client points of captured moves
    bool bUp = false;
    POINT ptUp{};
    int nOtherMouse = 0;  // mouse messages the other window got
    HWND hwndDragger = nullptr;
    bool bFeedback = false;
    POINT ptFeedback{};  // client top-left of the inverted square
};

// A window procedure gets no pointer to the test, so both reach the log through this one static
// object.
DragLog& Log()
{
    static DragLog s_log;
    return s_log;
}

// Centres the square on the point, then keeps it inside the client area, so a pointer outside
// still has visible feedback at the edge. In a client 300 wide, x = 500 gives 492, clamped to 284.
// The client must be at least kSquare wide and high, as std::clamp needs its lower bound not above
// the upper.
POINT SquareAt(HWND hwnd, POINT pt)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return POINT{std::clamp<LONG>(pt.x - kSquare / 2, 0, rc.right - kSquare),
                 std::clamp<LONG>(pt.y - kSquare / 2, 0, rc.bottom - kSquare)};
}

// Inverts the feedback square: drawn twice, it is gone.
void Invert(HWND hwnd, POINT ptSquare)
{
    HDC hdc = GetDC(hwnd);
    PatBlt(hdc, ptSquare.x, ptSquare.y, kSquare, kSquare, DSTINVERT);
    ReleaseDC(hwnd, hdc);
}

LRESULT CALLBACK DragProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DragLog& log = Log();
    // Captured moves can lie left of or above the client area, so the words are read as signed:
    // 0xFFF6 is -10, not 65526.
    const POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    // Until the test stores the dragger's handle, the dragger's own creation messages take this
    // branch too and get default handling.
    if (hwnd != log.hwndDragger) {
        if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK)
            ++log.nOtherMouse;
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    switch (message) {
    case WM_LBUTTONDOWN:
        // Without the capture, moves past the window's edge would go to the window under the
        // pointer.
        SetCapture(hwnd);
        log.ptFeedback = SquareAt(hwnd, pt);
        log.bFeedback = true;
        Invert(hwnd, log.ptFeedback);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == hwnd && log.bFeedback) {
            log.moves.push_back(pt);
            // The order matters: the old square must be inverted back before ptFeedback is
            // overwritten, or its place is lost and it stays on the screen.
            Invert(hwnd, log.ptFeedback);
            log.ptFeedback = SquareAt(hwnd, pt);
            Invert(hwnd, log.ptFeedback);
        }
        return 0;
    case WM_LBUTTONUP:
        if (log.bFeedback)
            Invert(hwnd, log.ptFeedback);
        // From here on, moves are neither logged nor drawn until the next press.
        log.bFeedback = false;
        log.bUp = true;
        log.ptUp = pt;
        ReleaseCapture();
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

HWND MakeWindow(const char* caption, int x)
{
    return CreateWindowEx(0, kDragWindowClass, caption, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, x, 100, 300,
                          200, nullptr, nullptr, nullptr, nullptr);
}

std::vector<std::string> Args(std::initializer_list<std::string> args)
{
    return std::vector<std::string>(args);
}

class GtkDrag : public GtkTest {};

}  // namespace

TEST_F(GtkDrag, CaptureTakesTheDragOverAnotherWindowAndTheFeedbackShowsAndGoes)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = DragProc;
    wc.lpszClassName = kDragWindowClass;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    ASSERT_NE(RegisterClass(&wc), 0);
    Log() = DragLog();
    HWND hwndDragger = MakeWindow("Dragger", 100);
    // Set before the second window exists, so that DragProc can tell the two apart from that
    // window's first message.
    Log().hwndDragger = hwndDragger;
    HWND hwndOther = MakeWindow("Other", 450);
    ASSERT_NE(hwndOther, nullptr);

    RECT rcClient{};
    GetClientRect(hwndDragger, &rcClient);
    POINT ptClient{0, 0};
    ClientToScreen(hwndDragger, &ptClient);
    const RECT rcScreenClient{ptClient.x, ptClient.y, ptClient.x + rcClient.right,
                              ptClient.y + rcClient.bottom};
    RECT rcOther{};
    GetWindowRect(hwndOther, &rcOther);
    const POINT ptStart{ptClient.x + 100, ptClient.y + 80};
    const POINT ptOver{(rcOther.left + rcOther.right) / 2, (rcOther.top + rcOther.bottom) / 2};
    // The drag ends over the other window, but the captured messages carry points relative to the
    // dragger, here beyond its right edge.
    const POINT ptOverClient{ptOver.x - ptClient.x, ptOver.y - ptClient.y};

    Pixels before;
    Pixels feedbackSeen;
    Pixels after;
    testenv::CChildProcess press;
    testenv::CChildProcess release;
    enum class Phase { Shown, Dragging, Releasing } phase = Phase::Shown;
    const bool bDone = RunLoop([&] {
        switch (phase) {
        case Phase::Shown: {
            ShowDrawn();
            before = ReadScreen(rcScreenClient);
            // Shown once the window's whole background reached the server.
            if (before.empty()
                || !std::all_of(before.begin(), before.end(), [](uint32_t p) { return p == 0xFFFFFF; }))
                return false;
            // The path goes 60 pixels along inside the window, then 20 past the client's right
            // edge, then to the middle of the other window. No mouseup is sent, so the button is
            // still down when the tool exits.
            StartTool(
                press,
                Args({"xdotool", "mousemove", Num(ptStart.x), Num(ptStart.y), "mousedown", "1", "mousemove",
                      Num(ptStart.x + 60), Num(ptStart.y), "mousemove", Num(rcScreenClient.right + 20),
                      Num(ptOver.y), "mousemove", Num(ptOver.x), Num(ptOver.y)}));
            phase = Phase::Dragging;
            return false;
        }
        case Phase::Dragging: {
            // Moves may still be on their way when the tool has exited, so the last one logged
            // must be the drag's end point before the screen is read. The empty check has to come
            // before back().
            if (!press.Poll() || Log().moves.empty() || Log().moves.back().x != ptOverClient.x
                || Log().moves.back().y != ptOverClient.y)
                return false;
            ShowDrawn();
            feedbackSeen = ReadScreen(rcScreenClient);
            StartTool(release, Args({"xdotool", "mouseup", "1"}));
            phase = Phase::Releasing;
            return false;
        }
        case Phase::Releasing:
            if (!release.Poll() || !Log().bUp)
                return false;
            ShowDrawn();
            after = ReadScreen(rcScreenClient);
            return true;
        }
        return false;
    });
    ASSERT_TRUE(bDone) << "the drag did not end: an event was lost (press exit " << press.ExitCode() << ": "
                       << press.Output() << ")";
    EXPECT_EQ(Log().ptUp.x, ptOverClient.x);
    EXPECT_EQ(Log().ptUp.y, ptOverClient.y);
    EXPECT_EQ(Log().nOtherMouse, 0);
    // During the drag: the square inverted at the client's right edge, level
    // with the pointer; nothing else changed.
    const POINT ptSquare = SquareAt(hwndDragger, ptOverClient);
    // The loop below indexes both readings with the same i, so a size mismatch must stop the test
    // here.
    ASSERT_EQ(feedbackSeen.size(), before.size());
    size_t nWrong = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        // The pixels are taken row by row: with a client 300 wide, i = 650 is x = 50, y = 2.
        const LONG x = static_cast<LONG>(i % static_cast<size_t>(rcClient.right));
        const LONG y = static_cast<LONG>(i / static_cast<size_t>(rcClient.right));
        const bool bInSquare = x >= ptSquare.x && x < ptSquare.x + kSquare && y >= ptSquare.y
            && y < ptSquare.y + kSquare;
        // The mask drops the top byte that the complement sets: white 0xFFFFFF becomes 0xFF000000,
        // then 0x000000.
        const uint32_t expected = bInSquare ? (~before[i] & 0xFFFFFF) : before[i];
        nWrong += feedbackSeen[i] != expected ? 1 : 0;
    }
    EXPECT_EQ(nWrong, 0u) << "pixels of the client area that do not show the feedback as drawn";
    EXPECT_EQ(Differences(after, before), 0u) << "the feedback left a trace";
    // Both windows go before the class, since a class cannot be unregistered while a window still
    // uses it.
    DestroyWindow(hwndDragger);
    DestroyWindow(hwndOther);
    UnregisterClass(kDragWindowClass, nullptr);
}
