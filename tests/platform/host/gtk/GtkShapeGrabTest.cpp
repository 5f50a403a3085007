// What the GTK host gives the server for a window that follows the pointer:
// the window's shape as its X window's bounding and input shape, the pointer
// moved by SetCursorPos (read back from the server), and a capture held with
// no button down as a grab of the pointer and the keyboard, so that a press
// far from our windows and the keys reach the holder, until the capture ends.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"

using namespace gtktest;

namespace {

constexpr const char* kGrabWindowClass = "GtkShapeGrabTest";
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

std::map<HWND, COLORREF>& Colors()
{
    static std::map<HWND, COLORREF> s_colors;
    return s_colors;
}

// "press 600 400", "key 41": the presses and keys the windows had.
std::vector<std::string>& Heard()
{
    static std::vector<std::string> s_heard;
    return s_heard;
}

// "move 200 150": the moves the capture's holder had.
std::vector<std::string>& Moves()
{
    static std::vector<std::string> s_moves;
    return s_moves;
}

LRESULT CALLBACK ColorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        HBRUSH hbr = CreateSolidBrush(Colors()[hwnd]);
        const RECT all{0, 0, 2000, 2000};
        FillRect(hdc, &all, hbr);
        DeleteObject(hbr);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        Heard().push_back("press " + std::to_string(static_cast<SHORT>(LOWORD(lParam))) + " "
                          + std::to_string(static_cast<SHORT>(HIWORD(lParam))));
        return 0;
    case WM_KEYDOWN:
        Heard().push_back("key " + std::to_string(wParam));
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == hwnd)
            Moves().push_back("move " + std::to_string(static_cast<SHORT>(LOWORD(lParam))) + " "
                              + std::to_string(static_cast<SHORT>(HIWORD(lParam))));
        return 0;
    case WM_TIMER: {
        // A tick that lasts until the timer is due again, as a slow one
        // does: the loop always finds a timer due.
        DWORD due = 0;
        const DWORD start = GetTickCount();
        while (platform::GetNextTimerDue(due) && static_cast<int32_t>(due - GetTickCount()) > 0
               && GetTickCount() - start < 1000) {}
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// A cross: two bars through a 100 x 100 window, its corners left out.
HRGN Cross()
{
    HRGN hrgn = CreateRectRgn(30, 0, 70, 100);
    HRGN hrgnBar = CreateRectRgn(0, 30, 100, 70);
    CombineRgn(hrgn, hrgn, hrgnBar, RGN_OR);
    DeleteObject(hrgnBar);
    return hrgn;
}

class GtkShapeGrab : public GtkTest {
protected:
    void SetUp() override
    {
        GtkTest::SetUp();
        // Without the desktop host the test was skipped (failed under CI).
        if (m_host == nullptr)
            return;
        WNDCLASS wc{};
        wc.lpfnWndProc = ColorProc;
        wc.lpszClassName = kGrabWindowClass;
        ASSERT_NE(RegisterClass(&wc), 0);
        Colors().clear();
        Heard().clear();
        m_hwndBelow = MakePopup({100, 100, 400, 400}, kRed, nullptr);
        ShowWindow(m_hwndBelow, SW_SHOWNA);
    }
    void TearDown() override
    {
        ReleaseCapture();
        DestroyWindow(m_hwndBelow);
        UnregisterClass(kGrabWindowClass, nullptr);
        GtkTest::TearDown();
    }

    HWND MakePopup(RECT rc, COLORREF color, HWND hwndOwner)
    {
        HWND hwnd = CreateWindowEx(WS_EX_TOOLWINDOW, kGrabWindowClass, "", WS_POPUP, rc.left, rc.top,
                                   rc.right - rc.left, rc.bottom - rc.top, hwndOwner, nullptr, nullptr,
                                   nullptr);
        EXPECT_NE(hwnd, nullptr);
        Colors()[hwnd] = color;
        return hwnd;
    }

    // The X window's shape of a kind (ShapeBounding, ShapeInput) as one
    // region of ours, in window coordinates.
    HRGN ServerShape(HWND hwnd, int kind)
    {
        HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
        GdkWindow* window = m_host->WindowOf(hwnd);
        if (window == nullptr)
            return hrgn;
        int nCount = 0;
        int nOrdering = 0;
        XRectangle* rects = XShapeGetRectangles(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), kind,
                                                &nCount, &nOrdering);
        for (int i = 0; i < nCount; ++i) {
            HRGN hrgnPart = CreateRectRgn(rects[i].x, rects[i].y, rects[i].x + rects[i].width,
                                          rects[i].y + rects[i].height);
            CombineRgn(hrgn, hrgn, hrgnPart, RGN_OR);
            DeleteObject(hrgnPart);
        }
        if (rects != nullptr)
            XFree(rects);
        return hrgn;
    }
    bool ServerShapesAre(HWND hwnd, HRGN hrgnExpected)
    {
        HRGN hrgnBounding = ServerShape(hwnd, ShapeBounding);
        HRGN hrgnInput = ServerShape(hwnd, ShapeInput);
        const bool bSame = EqualRgn(hrgnBounding, hrgnExpected) && EqualRgn(hrgnInput, hrgnExpected);
        DeleteObject(hrgnBounding);
        DeleteObject(hrgnInput);
        return bSame;
    }
    static uint32_t ScreenPixel(int x, int y)
    {
        const Pixels pixels = ReadScreen({x, y, x + 1, y + 1});
        return pixels.empty() ? 0xFFFFFFFF : pixels[0];
    }
    static bool Grabbed(bool bKeyboard)
    {
        GdkDisplay* display = gdk_display_get_default();
        GdkSeat* seat = gdk_display_get_default_seat(display);
        return gdk_display_device_is_grabbed(
            display, bKeyboard ? gdk_seat_get_keyboard(seat) : gdk_seat_get_pointer(seat));
    }

    HWND m_hwndBelow = nullptr;
};

}  // namespace

TEST_F(GtkShapeGrab, AShapedPopupShowsAndTakesThePointerOnlyWithinItsShape)
{
    // Shaped before it shows: the shape comes with it.
    HWND hwnd = MakePopup({200, 200, 300, 300}, kBlue, m_hwndBelow);
    ASSERT_EQ(SetWindowRgn(hwnd, Cross(), FALSE), 1);
    ShowWindow(hwnd, SW_SHOWNA);
    HRGN hrgnCross = Cross();
    HRGN hrgnWhole = CreateRectRgn(0, 0, 100, 100);
    struct Step {
        const char* id;
        std::function<void()> act;
        int x;  // the window's left
        HRGN hrgnShape;
    };
    const Step steps[] = {
        {"shown shaped", [] {}, 200, hrgnCross},
        {"moved",
         [&] { SetWindowPos(hwnd, nullptr, 220, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); },
         220, hrgnCross},
        {"the rectangle given back", [&] { SetWindowRgn(hwnd, nullptr, TRUE); }, 220, hrgnWhole},
        {"shaped again while it shows", [&] { SetWindowRgn(hwnd, Cross(), TRUE); }, 220, hrgnCross},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        step.act();
        const bool bShaped = step.hrgnShape == hrgnCross;
        // The corner shows the window below where the shape leaves it out.
        const uint32_t nCorner = bShaped ? 0xFF0000 : 0x0000FF;
        const bool bShown = RunLoop([&] {
            ShowDrawn();
            return ServerShapesAre(hwnd, step.hrgnShape) && ScreenPixel(step.x + 5, 205) == nCorner
                && ScreenPixel(step.x + 50, 250) == 0x0000FF;
        });
        EXPECT_TRUE(bShown) << "shapes " << ServerShapesAre(hwnd, step.hrgnShape) << ", corner " << std::hex
                            << ScreenPixel(step.x + 5, 205) << ", centre " << ScreenPixel(step.x + 50, 250);
    }
    // A click through the cut corner is the window below's.
    Heard().clear();
    testenv::CChildProcess tool;
    StartTool(tool, {"xdotool", "mousemove", "225", "205", "click", "1"});
    EXPECT_TRUE(RunLoop([&] { return tool.Poll() && !Heard().empty(); }));
    EXPECT_EQ(Heard(), std::vector<std::string>{"press 125 105"});
    DeleteObject(hrgnCross);
    DeleteObject(hrgnWhole);
    DestroyWindow(hwnd);
}

TEST_F(GtkShapeGrab, SetCursorPosMovesTheServersPointer)
{
    for (POINT pt : {POINT{300, 310}, POINT{17, 1000}}) {
        ASSERT_TRUE(SetCursorPos(pt.x, pt.y));
        Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
        Window root = 0;
        Window child = 0;
        int x = 0;
        int y = 0;
        int nWinX = 0;
        int nWinY = 0;
        unsigned mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &nWinX, &nWinY, &mask);
        EXPECT_EQ(x, pt.x);
        EXPECT_EQ(y, pt.y);
        POINT ptNow{};
        GetCursorPos(&ptNow);
        EXPECT_EQ(ptNow.x, pt.x);
        EXPECT_EQ(ptNow.y, pt.y);
    }
}

TEST_F(GtkShapeGrab, ACaptureWithoutAButtonGrabsThePointerAndTheKeysUntilItEnds)
{
    struct Ending {
        const char* id;
        std::function<void(HWND)> end;
    };
    const Ending endings[] = {
        {"released", [](HWND) { ReleaseCapture(); }},
        {"taken by another window", [&](HWND) { SetCapture(m_hwndBelow); }},
        {"its window destroyed", [](HWND h) { DestroyWindow(h); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.id);
        HWND hwnd = MakePopup({500, 500, 560, 560}, kBlue, m_hwndBelow);
        ShowWindow(hwnd, SW_SHOW);
        SetCapture(hwnd);
        SetFocus(hwnd);
        EXPECT_EQ(GetFocus(), hwnd);
        ASSERT_TRUE(RunLoop([&] { return m_host->IsCaptureGrab() && Grabbed(false) && Grabbed(true); }));
        EXPECT_EQ(m_host->PointerGrabWindow(), m_host->WindowOf(hwnd));
        // Far from every window of ours, and a key.
        Heard().clear();
        testenv::CChildProcess tool;
        StartTool(tool, {"xdotool", "mousemove", "1100", "900", "click", "1", "key", "a"});
        EXPECT_TRUE(RunLoop([&] { return tool.Poll() && Heard().size() >= 2; }));
        EXPECT_EQ(Heard(), (std::vector<std::string>{"press 600 400", "key 65"}));
        ending.end(hwnd);
        EXPECT_EQ(m_host->PointerGrabWindow(), nullptr);
        // Another window's capture, with no button down either, grabs anew.
        if (GetCapture() == m_hwndBelow) {
            EXPECT_TRUE(
                RunLoop([&] { return m_host->PointerGrabWindow() == m_host->WindowOf(m_hwndBelow); }));
            ReleaseCapture();
            EXPECT_EQ(m_host->PointerGrabWindow(), nullptr);
        }
        int nTurns = 0;
        EXPECT_TRUE(RunLoop([&] { return ++nTurns > 3 && !Grabbed(false) && !Grabbed(true); }));
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        SetActiveWindow(m_hwndBelow);
    }
}

TEST_F(GtkShapeGrab, AWindowWhoseTimerIsAlwaysDueStillHearsThePointerWhileItHoldsTheCapture)
{
    HWND hwnd = MakePopup({500, 500, 530, 530}, kBlue, m_hwndBelow);
    ShowWindow(hwnd, SW_SHOW);
    SetCapture(hwnd);
    SetFocus(hwnd);
    ASSERT_NE(SetTimer(hwnd, 1968, 10, nullptr), 0u);
    ASSERT_TRUE(RunLoop([&] { return m_host->IsCaptureGrab() && Grabbed(false); }));
    // The warp's position holds: no event from before it comes after.
    ASSERT_TRUE(SetCursorPos(485, 485));
    int nTurns = 0;
    EXPECT_TRUE(RunLoop([&] { return ++nTurns > 5; }));
    POINT pt{};
    GetCursorPos(&pt);
    EXPECT_EQ(pt.x, 485);
    EXPECT_EQ(pt.y, 485);
    // Moves outside every window of ours reach the holder, and GetCursorPos.
    Moves().clear();
    testenv::CChildProcess tool;
    StartTool(tool, {"xdotool", "mousemove", "525", "485", "mousemove", "700", "650"});
    EXPECT_TRUE(RunLoop([&] { return tool.Poll() && !Moves().empty() && Moves().back() == "move 200 150"; }))
        << (Moves().empty() ? std::string("no move") : Moves().back());
    GetCursorPos(&pt);
    EXPECT_EQ(pt.x, 700);
    EXPECT_EQ(pt.y, 650);
    KillTimer(hwnd, 1968);
    DestroyWindow(hwnd);
}

// X11's None ("no resource") is a macro that would spoil enumerators of
// that name in the sources compiled after this one in a unity batch.
#undef None
