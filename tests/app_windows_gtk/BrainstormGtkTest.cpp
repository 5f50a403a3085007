// Brainstorming on the desktop host, on a private X server: xdotool types a
// main idea and two topics (Return between them) into the dialog, whose
// tree then holds them; Escape ends the last edit and Cancel, answered No,
// closes it. KESTRAV_SCREENSHOT_DIR, when set, receives a picture of the
// dialog as shown.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "maps/BrainstormDlg.h"
#include "platform/host/TestDriver.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Paint.h"
#include "platform/user/TreeView.h"
#include "platform/user/Window.h"
#include "resources/BrainstormIds.h"
#include "resources/MapsIds.h"
#include "tests/app_windows_gtk/FrameGtkTest.h"
#include "tests/app_windows_gtk/ScreenPicture.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TestEnv.h"
#include "tests/support/XServer.h"

namespace {

using apptest::SaveScreenPicture;

// Long enough for a slow machine; the dialog is closed then, so the test
// fails rather than hangs.
constexpr DWORD kGiveUpMs = 30000;

struct Script {
    CBrainstormDlg* pDlg = nullptr;
    platform::CGtkHost* pHost = nullptr;
    HWND hDlg = nullptr;
    int nStage = 0;
    DWORD nStart = 0;
    bool bGaveUp = false;
    std::string strError;
    std::string strTopics;
    std::unique_ptr<testenv::CChildProcess> pTool;
};
Script* s_pScript = nullptr;

bool Run(Script& s, const std::vector<std::string>& argv)
{
    s.pTool = std::make_unique<testenv::CChildProcess>();
    return s.pTool->Start(argv, s.strError);
}

std::string Topics(const CBrainstormDlg& dlg)
{
    std::string out;
    for (const CIdeaTopic& topic : dlg.GetTopics())
        out += std::to_string(topic.nDepth) + ":" + topic.label + ";";
    return out;
}

HWND EditOf(HWND hDlg)
{
    return reinterpret_cast<HWND>(::SendMessage(::GetDlgItem(hDlg, IDC_BS_TREE), TVM_GETEDITCONTROL, 0, 0));
}

void CALLBACK Step(HWND, UINT, UINT_PTR, DWORD)
{
    Script& s = *s_pScript;
    if (s.hDlg == nullptr) {
        const HWND hDlg = s.pDlg->GetSafeHwnd();
        if (hDlg == nullptr || !::IsWindowVisible(hDlg))
            return;
        s.hDlg = hDlg;
        s.nStart = ::GetTickCount();
    }
    if (::GetTickCount() - s.nStart > kGiveUpMs && !s.bGaveUp) {
        s.bGaveUp = true;
        s.pDlg->EndDialog(IDABORT);
        return;
    }
    platform::PresentChanges();
    s.pHost->Flush();
    if (s.pTool != nullptr && !s.pTool->Poll())
        return;
    switch (s.nStage) {
    case 0:
        // The main idea's label is open for typing, selected whole.
        if (::GetFocus() == EditOf(s.hDlg) && Run(s, {"xdotool", "type", "--delay", "20", "Holiday"}))
            s.nStage = 1;
        break;
    case 1:
        if (Run(s, {"xdotool", "key", "Return"}))
            s.nStage = 2;
        break;
    case 2:
        if (::GetFocus() == EditOf(s.hDlg) && Run(s, {"xdotool", "type", "--delay", "20", "Beach"}))
            s.nStage = 3;
        break;
    case 3:
        if (Run(s, {"xdotool", "key", "Return"}))
            s.nStage = 4;
        break;
    case 4:
        if (::GetFocus() == EditOf(s.hDlg) && Run(s, {"xdotool", "type", "--delay", "20", "Mountains"}))
            s.nStage = 5;
        break;
    case 5: {
        // xdotool has ended when its keys reach the server, not when the
        // dialog has taken them: the last topic is read once its edit holds it.
        char szText[64] = {};
        const HWND hEdit = EditOf(s.hDlg);
        if (hEdit == nullptr || ::GetWindowText(hEdit, szText, sizeof szText) <= 0
            || std::string(szText) != "Mountains")
            break;
        s.strTopics = Topics(*s.pDlg);
        SaveScreenPicture(s.hDlg, "brainstorm.png");
        if (Run(s, {"xdotool", "key", "Escape"}))
            s.nStage = 6;
        break;
    }
    case 6:
        // The edit has ended; the next Escape is Cancel, which asks.
        if (EditOf(s.hDlg) == nullptr && Run(s, {"xdotool", "key", "Escape"}))
            s.nStage = 7;
        break;
    case 7:
        for (const platform::ModalLoopInfo& loop : platform::GetModalLoops()) {
            if (loop.kind == platform::ModalKind::MessageBox && ::IsWindowVisible(loop.hwnd)) {
                ::PostMessage(loop.hwnd, WM_COMMAND, IDNO, 0);
                s.nStage = 8;
            }
        }
        break;
    default:
        break;
    }
}

class BrainstormGtkTest : public CFrameGtkTest {
public:
    BrainstormGtkTest()
        : CFrameGtkTest("Brainstorming")
    {
    }
};

TEST_F(BrainstormGtkTest, TypedTopicsFillTheTree)
{
    CBrainstormDlg dlg(&m_frame, nullptr);
    Script script;
    script.pDlg = &dlg;
    script.pHost = m_host;
    s_pScript = &script;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &Step);
    const INT_PTR nResult = dlg.DoModal();
    ::KillTimer(nullptr, timer);
    s_pScript = nullptr;

    EXPECT_TRUE(script.strError.empty()) << script.strError;
    EXPECT_FALSE(script.bGaveUp) << "stuck at stage " << script.nStage;
    EXPECT_EQ(script.strTopics, "0:Holiday;1:Beach;1:Mountains;");
    EXPECT_EQ(nResult, IDCANCEL);
}

}  // namespace
