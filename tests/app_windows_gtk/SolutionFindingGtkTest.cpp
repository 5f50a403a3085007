// The Solution Finding Assistant on the desktop host, on a private X server:
// shown once over a frame, moved on to its second step and cancelled.
// KESTRAV_SCREENSHOT_DIR, when set, receives a picture of both steps as
// shown.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "maps/MindWizard.h"
#include "maps/SolutionFindingSheet.h"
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
#include "tests/support/MessageLoop.h"
#include "tests/support/TestEnv.h"

namespace {

using apptest::SaveScreenPicture;

class SolutionFindingGtkTest : public CFrameGtkTest {
public:
    SolutionFindingGtkTest()
        : CFrameGtkTest("Solution finding")
    {
    }
};

// What the timer callback sees and does: shows step 1, then step 2, then
// cancels.
struct SheetWalk {
    // Borrowed from the running test, which sets both pointers before the timer starts and clears
    // them at its end.
    CSolutionFindingSheet* pSheet = nullptr;
    platform::CGtkHost* pHost = nullptr;
    int nStep = 0;
    // One caption for each tick that found the sheet visible, each closed by a semicolon, so an
    // extra or missing tick shows up in the text.
    std::string captions;
    bool bStep2Shown = false;
    int nCategories = 0;
};
SheetWalk s_sheetWalk;

// Runs on the sheet's modal loop and handles one step per tick, with nStep choosing what to do. A
// tick after the second would only add a caption and raise nStep, which the test's checks would
// then report.
void CALLBACK StepThroughSheet(HWND, UINT, UINT_PTR, DWORD)
{
    // The timer starts before DoModal, so early ticks may find no window yet; they leave nStep as
    // it is.
    const HWND hSheet = s_sheetWalk.pSheet != nullptr ? s_sheetWalk.pSheet->GetSafeHwnd() : nullptr;
    if (hSheet == nullptr || !::IsWindowVisible(hSheet))
        return;
    platform::PresentChanges();
    s_sheetWalk.pHost->Flush();
    // Room for 63 characters and the closing null; the expected captions have 34.
    char caption[64] = {};
    ::GetWindowText(hSheet, caption, sizeof caption);
    s_sheetWalk.captions += std::string(caption) + ";";
    if (s_sheetWalk.nStep == 0) {
        // The picture is saved before Next is posted; the message is handled after this callback
        // returns, so the second step is looked at on a later tick.
        SaveScreenPicture(hSheet, "solution-finding-1.png");
        ::PostMessage(hSheet, WM_COMMAND, ID_WIZNEXT, 0);
    } else if (s_sheetWalk.nStep == 1) {
        // The page is asked for only now, after Next, and its handle is tested before its
        // visibility counts.
        const HWND hPage = s_sheetWalk.pSheet->m_pStep2->GetSafeHwnd();
        s_sheetWalk.bStep2Shown = hPage != nullptr && ::IsWindowVisible(hPage)
            && ::IsWindowVisible(::GetDlgItem(hPage, IDC_SF_FACTORS));
        // The number of entries in the category list, read from the control itself.
        s_sheetWalk.nCategories =
            static_cast<int>(::SendMessage(::GetDlgItem(hPage, IDC_SF_CATEGORY), CB_GETCOUNT, 0, 0));
        SaveScreenPicture(hSheet, "solution-finding-2.png");
        ::PostMessage(hSheet, WM_COMMAND, IDCANCEL, 0);
    }
    ++s_sheetWalk.nStep;
}

TEST_F(SolutionFindingGtkTest, ShowsOnceAndMovesOnToItsSecondStep)
{
    CSolutionFindingSheet sheet;
    // The walk is a global, so it starts from step 0 with no captions whatever ran before.
    s_sheetWalk = {};
    s_sheetWalk.pSheet = &sheet;
    s_sheetWalk.pHost = m_host;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, StepThroughSheet);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    KillTimer(nullptr, timer);
    EXPECT_EQ(s_sheetWalk.nStep, 2);
    // The exact text proves the order: one tick on step 1, then one on step 2.
    EXPECT_EQ(s_sheetWalk.captions, "Solution Finding Assistant: Step 1;Solution Finding Assistant: Step 2;");
    EXPECT_TRUE(s_sheetWalk.bStep2Shown);
    EXPECT_EQ(s_sheetWalk.nCategories, 7);
    // The sheet is about to go out of scope, so the global lets go of its address.
    s_sheetWalk = {};
    SetMindWizardDoc(nullptr);
}

}  // namespace
