// What menus need of the GTK host, with input sent by xdotool: Alt with a
// letter, F10 and Alt alone arrive as the same system-key messages the
// headless host gives; an Alt released while another window had the keyboard
// is up for the next key; and while a menu's loop runs, a popup shows where
// our window manager put it without taking the focus, the pointer is ours,
// and a click outside every window of ours reaches the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"
#include "tests/platform/user/KeyTrace.h"
// Last: Xlib's macros (None, Bool) would clash with the headers above.
#include <gdk/gdkx.h>

using namespace gtktest;

namespace {

constexpr const char* kMainClass = "GtkMenuInputMain";
constexpr const char* kPopupClass = "GtkMenuInputPopup";
constexpr RECT kMainRect{100, 100, 500, 400};

// The key messages the main window heard, as "SYSKEYDOWN 46 20210001" lines.
std::string s_trail;

LRESULT CALLBACK TrailProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    s_trail += wmtest::KeyTraceLine(message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The stand-in menu popup: a press outside it, which reaches it through the
// capture, ends the menu loop.
POINT s_ptOutside{-1, -1};

LRESULT CALLBACK PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT rc{};
        GetClientRect(hwnd, &rc);
        if (!PtInRect(&rc, pt)) {
            ClientToScreen(hwnd, &pt);
            s_ptOutside = pt;
            platform::EndModalLoop(hwnd);
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterClasses()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = TrailProc;
    wc.lpszClassName = kMainClass;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClass(&wc);
    wc.lpfnWndProc = PopupProc;
    wc.lpszClassName = kPopupClass;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    RegisterClass(&wc);
}

HWND MakeMain()
{
    return CreateWindowEx(0, kMainClass, "Keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kMainRect.left,
                          kMainRect.top, kMainRect.right - kMainRect.left, kMainRect.bottom - kMainRect.top,
                          nullptr, nullptr, nullptr, nullptr);
}

// The trail the headless host gives for input its test driver sends.
std::string HeadlessTrail(const std::function<void(platform::CTestDriver&)>& input)
{
    platform::CTestDriver driver;
    RegisterClasses();
    HWND hwnd = MakeMain();
    driver.RunUntilIdle();
    s_trail.clear();
    input(driver);
    driver.RunUntilIdle();
    DestroyWindow(hwnd);
    return s_trail;
}

// The step a timer of the thread runs inside a modal loop.
std::function<void()>* s_loopStep = nullptr;

void CALLBACK OnLoopStep(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_loopStep != nullptr)
        (*s_loopStep)();
}

class GtkMenuInput : public GtkTest {
protected:
    void SetUp() override
    {
        GtkTest::SetUp();
        // Without the desktop host the test was skipped (failed under CI).
        if (m_host == nullptr)
            return;
        RegisterClasses();
        m_hwndMain = MakeMain();
        ASSERT_NE(m_hwndMain, nullptr);
        ASSERT_TRUE(RunLoop([&] { return ServerDifferences(m_hwndMain, ImageOf(m_hwndMain)) == 0; }))
            << "the main window never showed";
        // A click on it, as a user gives first: from now on the host asks
        // the server to focus the window we activate.
        testenv::CChildProcess tool;
        StartTool(tool, {"xdotool", "mousemove", "300", "250", "click", "1"});
        int nAfter = 0;
        ASSERT_TRUE(RunLoop([&] { return tool.Poll() && ++nAfter > 5; })) << "the click never ended";
        s_trail.clear();
    }
    void TearDown() override
    {
        s_loopStep = nullptr;
        if (IsWindow(m_hwndMain))
            DestroyWindow(m_hwndMain);
        GtkTest::TearDown();
        UnregisterClass(kMainClass, nullptr);
        UnregisterClass(kPopupClass, nullptr);
    }

    static Pixels ImageOf(HWND hwndTop)
    {
        HBITMAP hbm = platform::TopLevelImageBitmap(hwndTop);
        return hbm != nullptr ? ReadBitmap(hbm) : Pixels{};
    }

    // Runs xdotool with the arguments and the loop until it ended and the
    // trail has nLines lines (or a watchdog ends it).
    void RunKeys(const std::vector<std::string>& args, size_t nLines)
    {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        testenv::CChildProcess tool;
        StartTool(tool, argv);
        bool bEnded = false;
        RunLoop([&] {
            bEnded = bEnded || tool.Poll();
            return bEnded && static_cast<size_t>(std::count(s_trail.begin(), s_trail.end(), '\n')) >= nLines;
        });
        // A tool killed between a press and its release would leave the key held.
        EXPECT_TRUE(bEnded || tool.Wait(5000)) << "xdotool never finished";
        EXPECT_EQ(tool.ExitCode(), 0) << tool.Output();
    }

    HWND m_hwndMain = nullptr;
};

}  // namespace

TEST_F(GtkMenuInput, SystemKeysArriveAsOnTheHeadlessHost)
{
    struct Row {
        const char* id;
        std::vector<std::string> xdotool;
        std::function<void(platform::CTestDriver&)> headless;
    };
    // xdotool's "key" with a chord lets the keys go in the order it pressed
    // them; the driver lets the modifiers go last, so each goes explicitly.
    const Row rows[] = {
        {"Alt with a letter is a system key and its character a system character",
         {"keydown", "alt", "key", "f", "keyup", "alt"},
         [](platform::CTestDriver& d) { d.PressKeyWith('F', {VK_MENU}); }},
        {"F10 alone is a system key", {"key", "F10"}, [](platform::CTestDriver& d) { d.PressKey(VK_F10); }},
        {"Alt pressed and released alone",
         {"key", "alt"},
         [](platform::CTestDriver& d) { d.PressKey(VK_MENU); }},
        {"Alt with Shift and a letter",
         {"keydown", "alt", "keydown", "shift", "key", "e", "keyup", "shift", "keyup", "alt"},
         [](platform::CTestDriver& d) {
             d.PressKeyWith('E', {VK_MENU, VK_SHIFT});
         }},
        {"Control with Alt is no system key",
         {"keydown", "ctrl", "keydown", "alt", "key", "q", "keyup", "alt", "keyup", "ctrl"},
         [](platform::CTestDriver& d) {
             d.PressKeyWith('Q', {VK_CONTROL, VK_MENU});
         }},
    };
    // The driver resets the window manager: our window goes, and comes back.
    DestroyWindow(m_hwndMain);
    std::vector<std::string> expected;
    for (const Row& row : rows)
        expected.push_back(HeadlessTrail(row.headless));
    RegisterClasses();
    m_hwndMain = MakeMain();
    ASSERT_TRUE(RunLoop([&] { return ServerDifferences(m_hwndMain, ImageOf(m_hwndMain)) == 0; }));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].id);
        ASSERT_FALSE(expected[i].empty());
        s_trail.clear();
        RunKeys(rows[i].xdotool,
                static_cast<size_t>(std::count(expected[i].begin(), expected[i].end(), '\n')));
        EXPECT_EQ(s_trail, expected[i]);
    }
}

TEST_F(GtkMenuInput, AnAltReleasedWhileTheKeyboardWasElsewhereIsUpForTheNextKey)
{
    const unsigned long root = GDK_WINDOW_XID(gdk_get_default_root_window());
    const unsigned long ours = GDK_WINDOW_XID(m_host->WindowOf(m_hwndMain));
    // Alt goes down in our window, the keyboard goes to the root window,
    // where Alt comes up unseen by us, and back; then a plain letter.
    // The pointer away from our windows: the keyboard at the root window
    // would go to the window under it.
    RunKeys({"mousemove", "1200", "1000", "keydown", "alt", "windowfocus", std::to_string(root), "keyup",
             "alt", "windowfocus", std::to_string(ours), "key", "a"},
            4);
    EXPECT_EQ(s_trail, "SYSKEYDOWN 12 20380001\nKEYDOWN 41 001E0001\nCHAR 61 001E0001\nKEYUP 41 C01E0001\n");
    EXPECT_GE(GetKeyState(VK_MENU), 0);
}

TEST_F(GtkMenuInput, AMenuLoopHoldsThePointerAndAClickOutsideReachesIt)
{
    // A popup as a menu makes one, over the main window and past its edge.
    HWND hwndPopup = CreateWindowEx(WS_EX_TOOLWINDOW, kPopupClass, "", WS_POPUP | WS_BORDER, 400, 200, 160,
                                    120, m_hwndMain, nullptr, nullptr, nullptr);
    ASSERT_NE(hwndPopup, nullptr);
    SetWindowPos(hwndPopup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetCapture(hwndPopup);

    enum class Phase { Shown, Nested, Regrabbed, Click, Clicking } phase = Phase::Shown;
    int nSteps = 0;
    bool bWatchdog = false;
    bool bGrabbedInLoop = false;
    bool bReleasedInNestedLoop = false;
    bool bPlacedAndShown = false;
    bool bFocusKept = false;
    testenv::CChildProcess tool;
    std::function<void()> step = [&] {
        if (++nSteps > 500) {
            bWatchdog = true;
            platform::EndModalLoop(hwndPopup);
            return;
        }
        switch (phase) {
        case Phase::Shown: {
            GdkWindow* window = m_host->WindowOf(hwndPopup);
            if (window == nullptr || m_host->PointerGrabWindow() == nullptr
                || ServerDifferences(hwndPopup, ImageOf(hwndPopup)) != 0)
                return;
            bGrabbedInLoop = true;
            gint x = 0;
            gint y = 0;
            gdk_window_get_origin(window, &x, &y);
            bPlacedAndShown = x == 400 && y == 200 && gdk_window_get_window_type(window) == GDK_WINDOW_TEMP
                && !gdk_window_get_accept_focus(window);
            bFocusKept = GetActiveWindow() == m_hwndMain;
            phase = Phase::Nested;
            return;
        }
        case Phase::Nested: {
            // A loop run inside the menu's (a message box a handler shows)
            // gives the pointer back while it runs.
            phase = Phase::Regrabbed;
            int nInner = 0;
            platform::RunModalLoop(platform::ModalKind::Dialog, m_hwndMain, [&] {
                bReleasedInNestedLoop = m_host->PointerGrabWindow() == nullptr;
                return ++nInner > 2;
            });
            SetCapture(hwndPopup);
            return;
        }
        case Phase::Regrabbed:
            if (m_host->PointerGrabWindow() != nullptr)
                phase = Phase::Click;
            return;
        case Phase::Click: {
            // Far from every window of ours: without the grab the root
            // window would take the press, and nobody would hear of it.
            std::string error;
            if (!tool.Start({"xdotool", "mousemove", "1100", "900", "click", "1"}, error)) {
                ADD_FAILURE() << error;
                platform::EndModalLoop(hwndPopup);
            }
            phase = Phase::Clicking;
            return;
        }
        case Phase::Clicking:
            tool.Poll();
            return;
        }
    };
    s_loopStep = &step;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, OnLoopStep);
    s_ptOutside = POINT{-1, -1};
    platform::RunModalLoop(platform::ModalKind::Menu, hwndPopup, {});
    KillTimer(nullptr, timer);
    s_loopStep = nullptr;
    // The release is let finish: a tool killed between press and release
    // leaves the button held on the server.
    EXPECT_TRUE(tool.Wait(5000));
    ReleaseCapture();

    EXPECT_FALSE(bWatchdog) << "the click outside never reached the menu loop";
    EXPECT_TRUE(bGrabbedInLoop);
    EXPECT_TRUE(bPlacedAndShown) << "the popup is an override-redirect window where we put it, never focused";
    EXPECT_TRUE(bFocusKept);
    EXPECT_TRUE(bReleasedInNestedLoop);
    EXPECT_EQ(s_ptOutside.x, 1100);
    EXPECT_EQ(s_ptOutside.y, 900);
    EXPECT_EQ(m_host->PointerGrabWindow(), nullptr) << "the grab ends with the loop";
    // GDK hears of the grab's end with the server's next events.
    int nAfter = 0;
    RunLoop([&] { return ++nAfter > 3; });
    GdkDisplay* display = gdk_display_get_default();
    EXPECT_FALSE(
        gdk_display_device_is_grabbed(display, gdk_seat_get_pointer(gdk_display_get_default_seat(display))));
    DestroyWindow(hwndPopup);
}

// X11's None ("no resource") is a macro that would spoil enumerators of
// that name in the sources compiled after this one in a unity batch.
#undef None
