// "Sort Branches" on the desktop host, on a private X server: shown once
// over a frame with the options of a first use, then cancelled.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "maps/SortBranchesDlg.h"
#include "platform/host/TestDriver.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "resources/MapsIds.h"
#include "tests/app_windows_gtk/FrameGtkTest.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TestEnv.h"

namespace {

class SortBranchesDlgGtkTest : public CFrameGtkTest {
public:
    SortBranchesDlgGtkTest()
        : CFrameGtkTest("Sort branches")
    {
    }
};

TEST_F(SortBranchesDlgGtkTest, ShowsOnceWithTheFirstUsesOptions)
{
    // Statics carry the dialog and the results, since the timer's callback is a plain function
    // without a context of its own.
    static CSortBranchesDlg* s_pDlg = nullptr;
    static SortBranchesDlgGtkTest* s_pTest = nullptr;
    static int s_nShown = 0;
    static bool s_bNameChecked = false;
    static bool s_bMainOnlyChecked = false;
    // Left as constructed: these are the options of a first use, which the dialog is opened with.
    CSortOptions options;
    CSortBranchesDlg dlg(options, &m_frame);
    s_pDlg = &dlg;
    s_pTest = this;
    s_nShown = 0;
    // The timer ticks inside DoModal's loop, the one place where the open dialog can be looked at.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        const HWND hDlg = s_pDlg != nullptr ? s_pDlg->GetSafeHwnd() : nullptr;
        // Waits until the dialog is visible, then lets one tick through.
        if (hDlg == nullptr || !::IsWindowVisible(hDlg) || s_nShown > 0)
            return;
        ++s_nShown;
        platform::PresentChanges();
        s_pTest->m_host->Flush();
        // Asks the buttons themselves, so the test covers how the dialog turns its options into
        // checks and not just the stored bytes.
        s_bNameChecked = ::SendMessage(::GetDlgItem(hDlg, IDC_SORT_BY_NAME_AZ), BM_GETCHECK, 0, 0)
            == BST_CHECKED;
        s_bMainOnlyChecked = ::SendMessage(::GetDlgItem(hDlg, IDC_SORT_MAIN_ONLY), BM_GETCHECK, 0, 0)
            == BST_CHECKED;
        ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    KillTimer(nullptr, timer);
    // Cleared because the dialog lives on this function's stack and the static outlasts it.
    s_pDlg = nullptr;
    EXPECT_EQ(s_nShown, 1);
    EXPECT_TRUE(s_bNameChecked);
    EXPECT_TRUE(s_bMainOnlyChecked);
    // After Cancel the options still hold a first use's bytes: 1, then two zeros.
    EXPECT_EQ(options.m_bytes, (std::array<BYTE, 3>{1, 0, 0}));
}

}  // namespace
