// The map assistant on the desktop host, on a private X server: shown once
// over a frame, walked to its last step and cancelled. KESTRAV_SCREENSHOT_DIR,
// when set, receives a picture of the first and the last step as shown.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "maps/MindWizard.h"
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

class MindWizardGtkTest : public CFrameGtkTest {
public:
    MindWizardGtkTest()
        : CFrameGtkTest("Map assistant")
    {
    }
};

// What the timer callback sees and does: shows step 1, then step 3, then
// cancels.
struct Walk {
    CMindWizard* pWizard = nullptr;
    platform::CGtkHost* pHost = nullptr;
    int nStep = 0;
    std::string captions;
    bool bPreview = false;
};
Walk s_walk;

void CALLBACK StepOnceShown(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND hSheet = s_walk.pWizard != nullptr ? s_walk.pWizard->GetSafeHwnd() : nullptr;
    if (hSheet == nullptr || !::IsWindowVisible(hSheet))
        return;
    platform::PresentChanges();
    s_walk.pHost->Flush();
    char caption[64] = {};
    ::GetWindowText(hSheet, caption, sizeof caption);
    s_walk.captions += std::string(caption) + ";";
    if (s_walk.nStep == 0) {
        SaveScreenPicture(hSheet, "map-assistant-1.png");
        ::PostMessage(hSheet, WM_COMMAND, ID_WIZNEXT, 0);
        ::PostMessage(hSheet, WM_COMMAND, ID_WIZNEXT, 0);
    } else if (s_walk.nStep == 1) {
        const HWND hPreview = ::GetDlgItem(s_walk.pWizard->m_step3.GetSafeHwnd(), IDC_MW_FORM_PREVIEW);
        s_walk.bPreview = ::SendMessage(hPreview, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
        SaveScreenPicture(hSheet, "map-assistant-3.png");
        ::PostMessage(hSheet, WM_COMMAND, IDCANCEL, 0);
    }
    ++s_walk.nStep;
}

TEST_F(MindWizardGtkTest, ShowsOnceAndWalksToItsLastStep)
{
    CMindWizard wizard(&m_frame, 0, nullptr);
    s_walk = Walk{};
    s_walk.pWizard = &wizard;
    s_walk.pHost = m_host;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, StepOnceShown);
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    KillTimer(nullptr, timer);
    EXPECT_EQ(s_walk.nStep, 2);
    EXPECT_EQ(s_walk.captions, "Orbita Assistant: Step1;Orbita Assistant: Step3;");
    EXPECT_TRUE(s_walk.bPreview);
    s_walk = {};
    SetMindWizardDoc(nullptr);
}

}  // namespace
