// What the GTK host does for the program as a whole: a watched descriptor's
// call runs from our loop when data arrives and stops once unwatched, and a
// change of the desktop's fonts reaches every top-level window as
// WM_SETTINGCHANGE ("fonts").
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"

namespace {

using gtktest::GtkTest;

std::vector<std::string>& SettingChanges()
{
    static std::vector<std::string> changes;
    return changes;
}

LRESULT CALLBACK SettingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SETTINGCHANGE)
        SettingChanges().push_back(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

using GtkSession = GtkTest;

TEST_F(GtkSession, AWatchedDescriptorsCallRunsFromTheLoopUntilUnwatched)
{
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    int nCalls = 0;
    m_host->WatchDescriptor(fds[0], [&] {
        char buffer[16];
        while (read(fds[0], buffer, sizeof buffer) > 0) {}
        ++nCalls;
    });
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    EXPECT_TRUE(RunLoop([&] { return nCalls == 1; }));
    // Nothing more arrives: no more calls.
    int nTicks = 0;
    RunLoop([&] { return ++nTicks == 10; });
    EXPECT_EQ(nCalls, 1);
    m_host->UnwatchDescriptor(fds[0]);
    ASSERT_EQ(write(fds[1], "y", 1), 1);
    nTicks = 0;
    RunLoop([&] { return ++nTicks == 10; });
    EXPECT_EQ(nCalls, 1);
    close(fds[0]);
    close(fds[1]);
}

TEST_F(GtkSession, AChangeOfTheDesktopsFontsReachesTheTopLevelWindows)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = SettingProc;
    wc.lpszClassName = "GtkSessionSetting";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hwnd = CreateWindowEx(0, wc.lpszClassName, "Fonts", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    SettingChanges().clear();
    gchar* pszOld = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-font-name", &pszOld, nullptr);
    g_object_set(gtk_settings_get_default(), "gtk-font-name", "DejaVu Sans 13", nullptr);
    EXPECT_TRUE(RunLoop([] { return !SettingChanges().empty(); }));
    ASSERT_FALSE(SettingChanges().empty());
    EXPECT_EQ(SettingChanges().front(), "fonts");
    g_object_set(gtk_settings_get_default(), "gtk-font-name", pszOld, nullptr);
    g_free(pszOld);
    DestroyWindow(hwnd);
}

}  // namespace
