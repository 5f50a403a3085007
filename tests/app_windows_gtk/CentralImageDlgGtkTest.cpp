// "Central Theme" on the desktop host, on a private X server: shown once
// over a frame with its chooser's controls and the build's topical set,
// then cancelled. KESTRAV_SCREENSHOT_DIR, when set, receives a picture of
// it.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "maps/CentralImageDlg.h"
#include "maps/PictureChooser.h"
#include "platform/host/TestDriver.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "resources/MapsIds.h"
#include "tests/app_windows_gtk/FrameGtkTest.h"
#include "tests/app_windows_gtk/MindDataFolder.h"
#include "tests/app_windows_gtk/ScreenPicture.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TestEnv.h"

namespace {

using apptest::SaveScreenPicture;

class CentralImageDlgGtkTest : public CFrameGtkTest {
public:
    CentralImageDlgGtkTest()
        : CFrameGtkTest("Central theme")
    {
    }
    // The base class comes first because it provides m_host; without a host the chooser's folders
    // are left alone.
    void SetUp() override
    {
        CFrameGtkTest::SetUp();
        if (m_host == nullptr)
            return;
        const std::string strFolder = apptest::MindDataFolder();
        // Both functions return the same folder. Each holds its own copy of the string, as they
        // are called after SetUp has returned.
        SetPictureChooserFolders({[strFolder] { return CString(strFolder.c_str()); },
                                  [strFolder] { return CString(strFolder.c_str()); }});
    }
    void TearDown() override
    {
        // Also runs when SetUp returned early; setting empty folders again does no harm to the
        // order, which undoes SetUp backwards.
        SetPictureChooserFolders({});
        CFrameGtkTest::TearDown();
    }
};

// What the timer callback sees.
struct Shown {
    CDialog* pDlg = nullptr;
    platform::CGtkHost* pHost = nullptr;
    // Counts the passes that found the dialog visible, and keeps later ticks from cancelling it
    // again.
    int nShown = 0;
    int nControls = 0;
    int nSets = 0;
    RECT rcDialog{};
};
// Global because a timer procedure is given no pointer of the caller's.
Shown s_shown;

void CALLBACK CancelOnceShown(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND hDlg = s_shown.pDlg != nullptr ? s_shown.pDlg->GetSafeHwnd() : nullptr;
    // Ticks that come before the dialog is visible, or after it was handled, do nothing.
    if (hDlg == nullptr || !::IsWindowVisible(hDlg) || s_shown.nShown > 0)
        return;
    ++s_shown.nShown;
    platform::PresentChanges();
    s_shown.pHost->Flush();
    // A control counts only if it exists and is visible, so one that is missing or hidden brings
    // the total below the nine the test expects.
    for (int nID : {IDC_CI_SETS, IDC_CI_GRID, IDC_CI_ADD_SET, IDC_CI_REMOVE_SET, IDC_CI_BROWSE,
                    IDC_CI_PREVIEW, static_cast<int>(IDOK), static_cast<int>(IDCANCEL), 57670})
        if (const HWND hItem = ::GetDlgItem(hDlg, nID); hItem != nullptr && ::IsWindowVisible(hItem))
            ++s_shown.nControls;
    ::GetWindowRect(hDlg, &s_shown.rcDialog);
    // Read here because the controls are gone once DoModal returns.
    s_shown.nSets = static_cast<int>(::SendMessage(::GetDlgItem(hDlg, IDC_CI_SETS), CB_GETCOUNT, 0, 0));
    // The picture is taken before the cancel is posted, while the dialog is still up.
    SaveScreenPicture(hDlg, "central-theme.png");
    ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(CentralImageDlgGtkTest, ShowsOnceWithTheTopicalSet)
{
    CCentralImageDlg dlg(&m_frame, nullptr);
    // Must come before the timer starts. The fields not named go back to their defaults, so the
    // counts begin at 0.
    s_shown = {&dlg, m_host};
    // The timer belongs to no window; its ticks arrive through the loop that DoModal runs.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CancelOnceShown);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    KillTimer(nullptr, timer);
    EXPECT_EQ(s_shown.nShown, 1);
    EXPECT_EQ(s_shown.nControls, 9);
    // The build's MindData holds one topical set, 0.tvl.
    EXPECT_EQ(s_shown.nSets, 1);
    // Taller than wide, as its template is.
    EXPECT_GT(s_shown.rcDialog.bottom - s_shown.rcDialog.top, s_shown.rcDialog.right - s_shown.rcDialog.left);
    // Drops the pointer to dlg, which ends with this test.
    s_shown = {};
}

}  // namespace
