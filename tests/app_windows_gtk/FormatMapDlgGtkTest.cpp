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
#include "tests/app_windows_gtk/FrameGtkTest.h"
#include "tests/app_windows_gtk/ScreenPicture.h"
#include "tests/maps/FakeMapView.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TestEnv.h"

namespace {

using apptest::SaveScreenPicture;

// Shows two dialogs modally, each closed from inside its own loop by a timer callback. The fixture
// fills the global theme list with the presets and builds a palette; each test then points
// s_themeSeen at its dialog, starts the timer and blocks in DoModal. The callback records what it
// saw there and posts IDCANCEL, which lets DoModal return so the test can check the record.
class FormatMapDlgGtkTest : public CFrameGtkTest {
public:
    FormatMapDlgGtkTest()
        : CFrameGtkTest("Format map")
    {
    }
    void SetUp() override
    {
        CFrameGtkTest::SetUp();
        // A return inside the base SetUp leaves only that function, so a null host has to be
        // caught again here.
        if (m_host == nullptr)
            return;
        g_FormatMaps.RemoveAll();
        CFormatMap preset;
        for (int n = 0; n < CFormatMap::kPresetCount; ++n) {
            preset.ApplyPreset(n);
            g_FormatMaps.Add(preset, FALSE);
        }
        // Masking wraps each product into a byte: entry 7 gives 259, 637 and 371, stored as 3, 125
        // and 115.
        for (int i = 0; i < 256; ++i)
            m_palette[i] = RGB((i * 37) & 0xFF, (i * 91) & 0xFF, (i * 53) & 0xFF);
    }
    void TearDown() override
    {
        // The list is global and outlives the fixture, so the presets would otherwise carry over
        // into later tests.
        g_FormatMaps.RemoveAll();
        CFrameGtkTest::TearDown();
    }

    CFakeMapView m_view;
    CFormatMap m_map;
    COLORREF m_palette[256] = {};
};

// What the timer callbacks see.
struct ThemeSeen {
    CDialog* pDlg = nullptr;
    platform::CGtkHost* pHost = nullptr;
    int nShown = 0;
    CString strTheme;
    const char* pszPicture = nullptr;
};
ThemeSeen s_themeSeen;

void CALLBACK ReadThemeAndCancel(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND hDlg = s_themeSeen.pDlg != nullptr ? s_themeSeen.pDlg->GetSafeHwnd() : nullptr;
    // Ticks may come before the window is up, and again before the posted cancel is handled; only
    // the first tick that finds it visible counts.
    if (hDlg == nullptr || !::IsWindowVisible(hDlg) || s_themeSeen.nShown > 0)
        return;
    ++s_themeSeen.nShown;
    platform::PresentChanges();
    s_themeSeen.pHost->Flush();
    char buffer[64] = {};
    ::GetWindowText(::GetDlgItem(hDlg, IDC_FM_THEME), buffer, sizeof buffer);
    s_themeSeen.strTheme = buffer;
    SaveScreenPicture(hDlg, s_themeSeen.pszPicture);
    ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(FormatMapDlgGtkTest, FormatMapShowsOnce)
{
    m_map.ApplyPreset(3);
    CFormatMapDlg dlg(m_view, m_map, &m_frame);
    dlg.m_pPalette = m_palette;
    dlg.m_pPatterns = StockFillPatternWords();
    dlg.m_PatternCount = kStockPatternCount;
    // Set before the timer starts, since the callback reads the dialog and host from here.
    s_themeSeen = {&dlg, m_host, 0, CString(), "format-map.png"};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadThemeAndCancel);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    KillTimer(nullptr, timer);
    EXPECT_EQ(s_themeSeen.nShown, 1);
    EXPECT_EQ(s_themeSeen.strTheme, "Cloudy");
    // Drops the pointer to dlg, which dies with this scope.
    s_themeSeen = {};
}

TEST_F(FormatMapDlgGtkTest, SaveThemeShowsOnce)
{
    CSaveThemeDlg dlg("My Theme", &m_frame);
    s_themeSeen = {&dlg, m_host, 0, CString(), "save-theme.png"};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadThemeAndCancel);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    KillTimer(nullptr, timer);
    EXPECT_EQ(s_themeSeen.nShown, 1);
    s_themeSeen = {};
}

}  // namespace
