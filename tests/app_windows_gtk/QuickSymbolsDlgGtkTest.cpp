// "Edit Quick Symbols" on the desktop host, on a private X server: shown
// once over a frame with the build's symbols library, its grid showing the
// symbols' icons as read back from the server.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "maps/BuiltInLibraries.h"
#include "maps/QuickSymbolsDlg.h"
#include "platform/host/TestDriver.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "resources/MapsIds.h"
#include "tests/app_windows_gtk/FrameGtkTest.h"
#include "tests/app_windows_gtk/MindDataFolder.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TestEnv.h"
#include "tests/support/XServer.h"

namespace {

// The colours the server shows in the rectangle (screen coordinates).
std::set<uint32_t> ColoursOnScreen(const RECT& rc)
{
    // GDK's requests still on their way are carried out by the server before the picture is taken.
    gdk_display_sync(gdk_display_get_default());
    std::set<uint32_t> colours;
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rc.left, rc.top,
                                                   rc.right - rc.left, rc.bottom - rc.top);
    // A rectangle that cannot be read gives an empty set, so the caller's check on the number of
    // colours fails without touching a null picture.
    if (pixbuf == nullptr)
        return colours;
    // Rows may be padded, so a pixel is found by the stride and not by the width: with a stride of
    // 12 and 3 channels, the pixel at x 2, y 1 starts at byte 12 + 6 = 18.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* data = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < rc.bottom - rc.top; ++y)
        for (int x = 0; x < rc.right - rc.left; ++x) {
            const guchar* p =
                data + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(x) * channels;
            // Packed as 0x00RRGGBB, so FF, 80, 00 becomes 0xFF8000; a fourth channel, if there is
            // one, is left out and cannot split one colour into two.
            colours.insert((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
        }
    g_object_unref(pixbuf);
    return colours;
}

class QuickSymbolsDlgGtkTest : public CFrameGtkTest {
public:
    QuickSymbolsDlgGtkTest()
        : CFrameGtkTest("Quick symbols")
    {
    }
    void TearDown() override
    {
        DeleteBuiltInLibraries();
        CFrameGtkTest::TearDown();
    }
};

TEST_F(QuickSymbolsDlgGtkTest, ShowsOnceWithTheSymbolsIcons)
{
    ASSERT_TRUE(LoadBuiltInLibrariesFrom(apptest::MindDataFolder().c_str()));
    // The timer's callback is a lambda without captures, as a plain function pointer needs, so it
    // reaches the dialog, the test and the results through statics.
    static CQuickSymbolsDlg* s_pDlg = nullptr;
    static QuickSymbolsDlgGtkTest* s_pTest = nullptr;
    static int s_nShown = 0;
    static size_t s_nColours = 0;
    CQuickSymbolsDlg dlg(&m_frame);
    s_pDlg = &dlg;
    s_pTest = this;
    s_nShown = 0;
    // DoModal does not return until the dialog closes, so the checks run from a timer that the
    // modal loop turns; the IDCANCEL posted at their end lets DoModal return.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        const HWND hDlg = s_pDlg != nullptr ? s_pDlg->GetSafeHwnd() : nullptr;
        // Ticks before the dialog is visible do nothing, and ticks after the first check are
        // ignored, so IDCANCEL is posted once.
        if (hDlg == nullptr || !::IsWindowVisible(hDlg) || s_nShown > 0)
            return;
        ++s_nShown;
        // What is drawn must reach the server before the pixels are read back, or the picture
        // could be an older one.
        platform::PresentChanges();
        s_pTest->m_host->Flush();
        RECT rc{};
        ::GetWindowRect(::GetDlgItem(hDlg, IDC_QS_GRID), &rc);
        s_nColours = ColoursOnScreen(rc).size();
        ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    KillTimer(nullptr, timer);
    // The dialog is a local object, so the static must not keep its address after the test.
    s_pDlg = nullptr;
    EXPECT_EQ(s_nShown, 1);
    // The icons' colours, their labels' white and the grid's own.
    EXPECT_GT(s_nColours, 6u);
}

}  // namespace
