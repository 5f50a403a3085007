// The progress window of a long operation on the desktop host, on a private
// X server, while only the operation's steps turn the loop: the server shows
// the window as it is drawn, also after another program's window covered it,
// and a real click on Cancel or the Escape key stops the work.
#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/ProgressDlg.h"
#include "platform/base/Exceptions.h"
#include "platform/host/TestDriver.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "tests/app_windows_gtk/FrameGtkTest.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/XServer.h"

namespace {

using testenv::Pixels;

// A work that lasts until it is cancelled or this long has passed; only a
// failing test gets there.
constexpr auto kGiveUp = std::chrono::seconds(60);

class ProgressDlgGtkTest : public CFrameGtkTest {
public:
    ProgressDlgGtkTest()
        : CFrameGtkTest("Progress")
    {
    }

protected:
    // The window made and shown as the operations make it, and shown on the
    // server by the program's loop before the work starts.
    void Show(CProgressDlg& dlg)
    {
        ASSERT_TRUE(dlg.Create(IDD_PROGRESS, &m_frame));
        dlg.ShowWindow(SW_SHOWNORMAL);
        // The bar moves by a pixel only every many steps: the picture holds
        // still while the test compares it.
        dlg.SetRange(0, 1000000);
        dlg.SetText("Arranging the map");
        ASSERT_TRUE(testenv::RunLoopUntil([&] { return ServerShows(dlg.m_hWnd); }, testenv::kPatientMs))
            << "the program's loop shows the window";
    }

    // Whether the server shows the window as the program drew it.
    static bool ServerShows(HWND hwnd)
    {
        RECT rc{};
        ::GetWindowRect(hwnd, &rc);
        const Pixels screen = testenv::ReadScreen(rc);
        return !screen.empty() && testenv::Differences(screen, Drawn(hwnd)) == 0;
    }

    // The window's own picture, 0x00RRGGBB.
    static Pixels Drawn(HWND hwnd)
    {
        RECT rc{};
        ::GetWindowRect(hwnd, &rc);
        const int cx = rc.right - rc.left;
        const int cy = rc.bottom - rc.top;
        pixeltest::PixelCanvas canvas(cx, cy);
        ::CopyWindowImage(hwnd, canvas.m_hdc, 0, 0);
        Pixels pixels;
        for (int y = 0; y < cy; ++y) {
            for (int x = 0; x < cx; ++x) {
                const COLORREF c = canvas.Pixel(x, y);
                pixels.push_back((uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8)
                                 | GetBValue(c));
            }
        }
        return pixels;
    }

    // The operation: steps until done answers true after a step (true), or
    // until it is cancelled (false); a step every millisecond, so that the
    // desktop's events have time to come.
    static bool Work(CProgressDlg& dlg, const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + kGiveUp;
        try {
            while (std::chrono::steady_clock::now() < end) {
                dlg.StepIt();
                if (done())
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        } catch (CCancelException&) {
            return false;
        }
        ADD_FAILURE() << "the work was neither done nor cancelled";
        return true;
    }
};

// Another program's window over rc, shown and taken away again: the server
// then asks what lies below for what it uncovered.
void CoverAndUncover(const RECT& rc)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    ASSERT_NE(pDisplay, nullptr);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xFF00FF;
    const Window cover = XCreateWindow(
        pDisplay, DefaultRootWindow(pDisplay), rc.left, rc.top, static_cast<unsigned>(rc.right - rc.left),
        static_cast<unsigned>(rc.bottom - rc.top), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(pDisplay, cover);
    XSync(pDisplay, False);
    XDestroyWindow(pDisplay, cover);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
}

TEST_F(ProgressDlgGtkTest, TheServerShowsTheWindowAsDrawnWhileTheWorkRuns)
{
    CProgressDlg dlg;
    Show(dlg);
    ASSERT_FALSE(HasFailure());
    RECT rc{};
    ::GetWindowRect(dlg.m_hWnd, &rc);

    // The work's own text, and another program's window over it for a
    // moment: only the steps turn the loop now.
    dlg.SetText("Arranging the branches");
    CoverAndUncover(rc);
    const bool bDone = Work(dlg, [&] { return ServerShows(dlg.m_hWnd); });
    EXPECT_TRUE(bDone) << "the window was cancelled";
    EXPECT_TRUE(ServerShows(dlg.m_hWnd)) << "the server shows the window as drawn";
    dlg.DestroyWindow();
}

TEST_F(ProgressDlgGtkTest, ARealClickOrKeyOnCancelStopsTheWork)
{
    struct Case {
        const char* id;
        bool bClick;  // a click on Cancel, else the Escape key
    };
    const Case cases[] = {{"Cancel clicked", true}, {"Escape pressed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CProgressDlg dlg;
        Show(dlg);
        ASSERT_FALSE(HasFailure());
        RECT rcCancel{};
        ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, IDCANCEL), &rcCancel);
        const int x = (rcCancel.left + rcCancel.right) / 2;
        const int y = (rcCancel.top + rcCancel.bottom) / 2;

        int nSteps = 0;
        testenv::CChildProcess tool;
        std::string strError;
        const std::vector<std::string> argv = c.bClick
            ? std::vector<std::string>{"xdotool",         "mousemove", std::to_string(x),
                                       std::to_string(y), "click",     "1"}
            : std::vector<std::string>{"xdotool", "key", "Escape"};
        const bool bDone = Work(dlg, [&] {
            if (++nSteps == 1)
                EXPECT_TRUE(tool.Start(argv, strError)) << strError;
            return false;
        });
        tool.Wait(static_cast<int>(testenv::kPatientMs));
        EXPECT_FALSE(bDone) << "the work stopped";
        EXPECT_TRUE(dlg.IsCancelled());
        dlg.DestroyWindow();
        // The button is let go before the next case.
        testenv::RunLoopUntil([] { return false; }, 200);
    }
}

}  // namespace
