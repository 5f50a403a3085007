// The desktop as the window manager sees it through the GTK host: the screen
// is the server's primary monitor (a maximised window fills it, DCs measure
// it), and double clicks follow GTK's double-click time and distance, read
// again when they change, for presses that xdotool sends.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"

using namespace gtktest;

namespace {

constexpr const char* kClickWindowClass = "GtkDesktopTest";

int s_nDoubleClicks = 0;
int s_nPresses = 0;

LRESULT CALLBACK ClickProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN)
        ++s_nPresses;
    if (message == WM_LBUTTONDBLCLK)
        ++s_nDoubleClicks;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// GTK's double-click settings, put back after each test.
class GtkDesktop : public GtkTest {
protected:
    void SetUp() override
    {
        GtkTest::SetUp();
        // Without the desktop host the test was skipped (failed under CI).
        if (m_host == nullptr)
            return;
        g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &m_nTime,
                     "gtk-double-click-distance", &m_nDistance, nullptr);
    }
    void TearDown() override
    {
        if (m_host != nullptr)
            SetDoubleClick(m_nTime, m_nDistance);
        GtkTest::TearDown();
    }
    static void SetDoubleClick(int time, int distance)
    {
        g_object_set(gtk_settings_get_default(), "gtk-double-click-time", time, "gtk-double-click-distance",
                     distance, nullptr);
    }

    int m_nTime = 0;
    int m_nDistance = 0;
};

}  // namespace

TEST_F(GtkDesktop, TheScreenIsTheServersMonitor)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    RECT rcWork{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0));
    EXPECT_EQ(rcWork.right, 1280);
    EXPECT_EQ(rcWork.bottom, 1024);
    HWND hwnd = CreateWindowEx(0, "Static", "Maximised", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    EXPECT_GE(rc.right - rc.left, 1280);
    EXPECT_GE(rc.bottom - rc.top, 1024);
    DestroyWindow(hwnd);
    // The headless host keeps its own screen.
    platform::SetHost(nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    platform::SetHost(m_host);
}

TEST_F(GtkDesktop, DeviceContextsMeasureTheScreenOfTheInstalledHost)
{
    struct Row {
        const char* id;
        platform::CHost* host;  // null: the headless host
        int cx;
        int cy;
    };
    const Row rows[] = {
        {"GTK host", m_host, 1280, 1024},
        {"headless host", nullptr, 1024, 768},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        platform::SetHost(row.host);
        HWND hwnd = CreateWindowEx(0, "Static", "Measured", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                                   nullptr);
        HDC hdcScreen = GetDC(nullptr);
        HDC hdcWindow = GetDC(hwnd);
        HDC hdcMemory = CreateCompatibleDC(nullptr);
        for (HDC hdc : {hdcScreen, hdcWindow, hdcMemory}) {
            EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), row.cx);
            EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), row.cy);
            // Millimetres at the fixed 96 dpi, rounded.
            EXPECT_EQ(GetDeviceCaps(hdc, HORZSIZE), std::lround(row.cx * 25.4 / 96));
            EXPECT_EQ(GetDeviceCaps(hdc, VERTSIZE), std::lround(row.cy * 25.4 / 96));
            EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 96);
            EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 96);
        }
        DeleteDC(hdcMemory);
        ReleaseDC(hwnd, hdcWindow);
        ReleaseDC(nullptr, hdcScreen);
        DestroyWindow(hwnd);
    }
    platform::SetHost(m_host);
}

TEST_F(GtkDesktop, DoubleClicksFollowGtksTimeAndDistance)
{
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ClickProc;
    wc.lpszClassName = kClickWindowClass;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hwnd = CreateWindowEx(0, kClickWindowClass, "Clicks", WS_POPUP | WS_VISIBLE, 100, 100, 400, 400,
                               nullptr, nullptr, nullptr, nullptr);

    struct Row {
        const char* id;
        int nTime;  // GTK's settings
        int nDistance;
        int nOffset;   // how far right the second press is
        int nPauseMs;  // between the presses
        bool bDouble;
    };
    const Row rows[] = {
        {"near and soon", 400, 5, 0, 0, true},
        {"within GTK's distance", 400, 5, 5, 0, true},
        {"beyond GTK's distance", 400, 5, 6, 0, false},
        {"within GTK's long time", 1500, 5, 0, 700, true},
        {"beyond GTK's short time", 150, 5, 0, 400, false},
    };
    int nRow = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SetDoubleClick(row.nTime, row.nDistance);
        ASSERT_EQ(GetDoubleClickTime(), static_cast<UINT>(row.nTime));
        ASSERT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 2 * row.nDistance);
        // Each row clicks its own spot, far from the last row's.
        const int x = 150;
        const int y = 130 + 40 * nRow++;
        s_nDoubleClicks = 0;
        s_nPresses = 0;
        std::vector<std::string> argv{"xdotool",         "mousemove", std::to_string(x),
                                      std::to_string(y), "click",     "1"};
        if (row.nPauseMs > 0)
            argv.insert(argv.end(), {"sleep", std::to_string(row.nPauseMs / 1000.0)});
        argv.insert(argv.end(),
                    {"mousemove", std::to_string(x + row.nOffset), std::to_string(y), "click", "1"});
        // The clicks go to the window only once the server shows it.
        const RECT rcSpot{x, y, x + 1, y + 1};
        ASSERT_TRUE(RunLoop([&] {
            ShowDrawn();
            return ReadScreen(rcSpot) == Pixels{0xFFFFFF};
        }));
        testenv::CChildProcess tool;
        StartTool(tool, argv);
        const bool bDone =
            RunLoop([&] { return tool.Poll() && s_nPresses + s_nDoubleClicks == 2; }, testenv::kPatientMs);
        ASSERT_TRUE(bDone) << "the clicks never arrived: " << tool.Output();
        EXPECT_EQ(s_nDoubleClicks, row.bDouble ? 1 : 0);
    }
    DestroyWindow(hwnd);
    UnregisterClass(kClickWindowClass, nullptr);
}
