// "Format Map" and "Save Theme" on the desktop host, on a private X server:
// each shown once over a frame, then cancelled. KESTRAV_SCREENSHOT_DIR, when
// set, receives a picture of each as shown.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "engine/render/FillPatterns.h"
#include "maps/FormatMapDlg.h"
#include "maps/FormatMapList.h"
#include "platform/host/TestDriver.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "resources/MapsIds.h"
#include "tests/maps/FakeMapView.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TestEnv.h"

namespace {

class FormatMapDlgGtkTest : public testing::Test {
public:
    void SetUp() override
    {
        REQUIRE_GTK_HOST(m_host, 1280, 1024);
        platform::SetHost(m_host);
        m_frame.CreateEx(0, nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 900, 700, nullptr,
                         nullptr);
        m_app.m_pMainWnd = &m_frame;
        g_FormatMaps.RemoveAll();
        CFormatMap preset;
        for (int n = 0; n < CFormatMap::kPresetCount; ++n) {
            preset.ApplyPreset(n);
            g_FormatMaps.Add(preset, FALSE);
        }
        for (int i = 0; i < 256; ++i)
            m_palette[i] = RGB((i * 37) & 0xFF, (i * 91) & 0xFF, (i * 53) & 0xFF);
    }
    void TearDown() override
    {
        if (m_host == nullptr)
            return;
        g_FormatMaps.RemoveAll();
        m_app.m_pMainWnd = nullptr;
        m_frame.DestroyWindow();
        platform::SetHost(&m_driver.Host());
        m_host->Flush();
    }

    platform::CTestDriver m_driver;  // the window manager's reset at the end
    platform::CGtkHost* m_host = nullptr;
    CWinApp m_app{"Format map"};
    CWnd m_frame;
    CFakeMapView m_view;
    CFormatMap m_map;
    COLORREF m_palette[256] = {};
};

// What the timer callbacks see.
struct Shown {
    CDialog* pDlg = nullptr;
    platform::CGtkHost* pHost = nullptr;
    int nShown = 0;
    CString strTheme;
    const char* pszPicture = nullptr;
};
Shown s_shown;

// The window's pixels on the X screen, as a PNG file.
void SaveScreenPicture(HWND hwnd, const std::string& strPath)
{
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    gdk_display_sync(gdk_display_get_default());
    GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rc.left, rc.top,
                                                    rc.right - rc.left, rc.bottom - rc.top);
    if (pPixbuf == nullptr)
        return;
    gdk_pixbuf_save(pPixbuf, strPath.c_str(), "png", nullptr, nullptr);
    g_object_unref(pPixbuf);
}

void CALLBACK CancelOnceShown(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND hDlg = s_shown.pDlg != nullptr ? s_shown.pDlg->GetSafeHwnd() : nullptr;
    if (hDlg == nullptr || !::IsWindowVisible(hDlg) || s_shown.nShown > 0)
        return;
    ++s_shown.nShown;
    platform::PresentChanges();
    s_shown.pHost->Flush();
    char buffer[64] = {};
    ::GetWindowText(::GetDlgItem(hDlg, IDC_FM_THEME), buffer, sizeof buffer);
    s_shown.strTheme = buffer;
    if (const char* pszDir = std::getenv("KESTRAV_SCREENSHOT_DIR"); pszDir != nullptr && *pszDir != '\0')
        SaveScreenPicture(hDlg, std::string(pszDir) + "/" + s_shown.pszPicture);
    ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(FormatMapDlgGtkTest, FormatMapShowsOnce)
{
    m_map.ApplyPreset(3);
    CFormatMapDlg dlg(m_view, m_map, &m_frame);
    dlg.m_pPalette = m_palette;
    dlg.m_pPatterns = StockFillPatternWords();
    dlg.m_PatternCount = kStockPatternCount;
    s_shown = {&dlg, m_host, 0, CString(), "format-map.png"};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CancelOnceShown);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    KillTimer(nullptr, timer);
    EXPECT_EQ(s_shown.nShown, 1);
    EXPECT_EQ(s_shown.strTheme, "Cloudy");
    s_shown = {};
}

TEST_F(FormatMapDlgGtkTest, SaveThemeShowsOnce)
{
    CSaveThemeDlg dlg("My Theme", &m_frame);
    s_shown = {&dlg, m_host, 0, CString(), "save-theme.png"};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CancelOnceShown);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    KillTimer(nullptr, timer);
    EXPECT_EQ(s_shown.nShown, 1);
    s_shown = {};
}

}  // namespace
