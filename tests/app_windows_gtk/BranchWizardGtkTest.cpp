// The Branch Wizard on the desktop host, on a private X server: xdotool
// types two topics into it, then clicks the map view; the wizard closes,
// both branches are on the page and the view's selection is as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SplashWnd.h"
#include "document/Drawing.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/TextBlock.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/View.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "resources/MapsIds.h"
#include "tests/app/EmbeddedMapFixture.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TestEnv.h"
#include "tests/support/XServer.h"

namespace apptest {
namespace {

// Sent to the view as WM_COMMAND; the wizard then runs inside that send.
constexpr UINT kIdBranchWizard = 1239;
// Long enough for a slow machine; the wizard is closed then, so the test
// fails rather than hangs.
constexpr DWORD kGiveUpMs = 30000;

// The steps run from a timer inside the wizard's own loop.
struct Script {
    platform::CGtkHost* pHost = nullptr;
    HWND hView = nullptr;
    // Null until Step finds the wizard on the screen; nStart counts from that moment and means
    // nothing before it.
    HWND hDlg = nullptr;
    // Moves on only when a stage's tool has started; 5, set with the click, is the last.
    int nStage = 0;
    DWORD nStart = 0;
    bool bGaveUp = false;
    std::string strError;
    // The tool started last. Step takes no further stage until Poll reports that it has ended.
    std::unique_ptr<testenv::CChildProcess> pTool;
};
// A timer procedure is given no pointer of the caller's, so Step finds the script here. It points
// to a local of the test: set before the timer starts, cleared after it is killed.
Script* s_pScript = nullptr;

int ListCount(HWND hDlg)
{
    return static_cast<int>(::SendMessage(::GetDlgItem(hDlg, IDC_BW_TOPICS), LB_GETCOUNT, 0, 0));
}

// Starts the tool and returns without waiting, since the wizard can take the keys only while its
// loop turns. It replaces the previous tool, so call it only once that one has ended.
bool Run(Script& s, const std::vector<std::string>& argv)
{
    s.pTool = std::make_unique<testenv::CChildProcess>();
    return s.pTool->Start(argv, s.strError);
}

void CALLBACK Step(HWND, UINT, UINT_PTR, DWORD)
{
    Script& s = *s_pScript;
    if (s.hDlg == nullptr) {
        for (const platform::ModalLoopInfo& loop : platform::GetModalLoops())
            if (loop.kind == platform::ModalKind::Dialog && ::IsWindowVisible(loop.hwnd))
                s.hDlg = loop.hwnd;
        // Ticks before the wizard shows do not count towards kGiveUpMs.
        if (s.hDlg == nullptr)
            return;
        s.nStart = ::GetTickCount();
    }
    // The unsigned difference stays right when the tick count wraps to 0. bGaveUp lets the closing
    // command be posted only once.
    if (::GetTickCount() - s.nStart > kGiveUpMs && !s.bGaveUp) {
        s.bGaveUp = true;
        ::PostMessage(s.hDlg, WM_COMMAND, IDOK, 0);
        return;
    }
    platform::PresentChanges();
    s.pHost->Flush();
    // An ended xdotool has sent its keys, but the wizard may not have taken them yet, so stages 2
    // and 4 also look at the wizard's controls.
    const bool bToolDone = s.pTool == nullptr || s.pTool->Poll();
    if (!bToolDone)
        return;
    switch (s.nStage) {
    // The focus is tested first, so nothing is typed before the box can take it; until then each
    // tick comes back to this stage.
    case 0:
        // The wizard is up with the focus in its box.
        if (::GetFocus() == ::GetDlgItem(s.hDlg, IDC_BW_NEW_TOPIC) && Run(s, {"xdotool", "type", "Alpha"}))
            s.nStage = 1;
        break;
    case 1:
        if (Run(s, {"xdotool", "key", "Return"}))
            s.nStage = 2;
        break;
    case 2:
        // An empty list alone does not show that Return was taken; the single entry in the path
        // box does.
        if (ListCount(s.hDlg) == 0 && ::IsWindowVisible(s.hDlg)) {
            // The first topic became the root: its list is empty; the path
            // box holds it.
            if (::SendMessage(::GetDlgItem(s.hDlg, IDC_BW_LEVEL), CB_GETCOUNT, 0, 0) == 1
                && Run(s, {"xdotool", "type", "Beta"}))
                s.nStage = 3;
        }
        break;
    case 3:
        if (Run(s, {"xdotool", "key", "Return"}))
            s.nStage = 4;
        break;
    case 4:
        // One entry means Beta was taken. The click must wait for it, as it closes the wizard.
        if (ListCount(s.hDlg) == 1) {
            RECT rc{};
            ::GetWindowRect(s.hView, &rc);
            // The gap between the left edges picks the side. With a view from 100 to 900, a wizard
            // at 200 leaves 100, more than 60, so x is 130; a wizard at 150 leaves 50, so x is
            // 870.
            RECT rcDlg{};
            ::GetWindowRect(s.hDlg, &rcDlg);
            // A point of the view the wizard does not cover.
            const int x = rcDlg.left - rc.left > 60 ? rc.left + 30 : rc.right - 30;
            const int y = (rc.top + rc.bottom) / 2;
            if (Run(s, {"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}))
                s.nStage = 5;
        }
        break;
    // Stage 5 has nothing left to start: the click closes the wizard, or the time limit does.
    default:
        break;
    }
}

class BranchWizardGtkTest : public EmbeddedMapTest {
protected:
    void SetUp() override
    {
        REQUIRE_GTK_HOST(m_host, 1280, 1024);
        // The base class is set up on the driver's host; the test itself changes to the desktop
        // host.
        platform::SetHost(&m_driver.Host());
        EmbeddedMapTest::SetUp();
    }
    void TearDown() override
    {
        if (m_host == nullptr)
            return;
        // A failed ASSERT leaves the test with the desktop host still set, so the driver's host is
        // put back before the base class cleans up.
        platform::SetHost(&m_driver.Host());
        EmbeddedMapTest::TearDown();
        m_host->Flush();
    }

    platform::CGtkHost* m_host = nullptr;
};

// The text of the shape's first block, or an empty string for a shape without one, which then
// matches neither topic.
std::string TextOf(CPaint* pShape)
{
    CTextBlock* pText = pShape->GetTextBlock(0);
    return pText != nullptr ? std::string(static_cast<const char*>(pText->GetText())) : std::string();
}

TEST_F(BranchWizardGtkTest, TwoTypedTopicsThenAClickOnTheViewClosesIt)
{
    platform::SetHost(m_host);
    ASSERT_TRUE(Start());
    if (CSplashWindow* pSplash = CSplashWindow::GetCurrent())
        pSplash->HideSplash();
    CVelmoraDoc* pDoc = NewMap();
    ASSERT_NE(pDoc, nullptr);
    CView* pView = ViewOf(pDoc);
    ASSERT_NE(pView, nullptr);
    CMapViewBase* pMapView = pDoc->GetMapView(0);
    ASSERT_NE(pMapView, nullptr);
    CGroup* pRoot = pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
    // Counted first, so the check for two more holds whatever a new map starts with.
    const int nMembersBefore = pRoot->GetMemberCount();
    ASSERT_EQ(pMapView->GetSelectionCount(), 0);

    Script script;
    script.pHost = m_host;
    script.hView = pView->GetSafeHwnd();
    s_pScript = &script;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &Step);
    // Sent, not posted: the call returns once the wizard has closed, with Step ticking meanwhile,
    // so the script's results are final below.
    pView->SendMessage(WM_COMMAND, kIdBranchWizard, 0);
    ::KillTimer(nullptr, timer);
    s_pScript = nullptr;

    EXPECT_TRUE(script.strError.empty()) << script.strError;
    EXPECT_FALSE(script.bGaveUp) << "stuck at stage " << script.nStage;
    // A wizard that closed before the click was started would leave a lower stage.
    EXPECT_EQ(script.nStage, 5) << "the click on the view closed the wizard";
    ASSERT_EQ(pRoot->GetMemberCount(), nMembersBefore + 2);
    CPaint* pAlpha = nullptr;
    CPaint* pBeta = nullptr;
    for (int i = 0; i < pRoot->GetMemberCount(); i++) {
        CPaint* pShape = pRoot->GetMember(i);
        if (TextOf(pShape) == "Alpha")
            pAlpha = pShape;
        else if (TextOf(pShape) == "Beta")
            pBeta = pShape;
    }
    ASSERT_NE(pAlpha, nullptr);
    ASSERT_NE(pBeta, nullptr);
    // Alpha was the root when Beta was typed, so Beta hangs from it.
    EXPECT_EQ(pBeta->GetParentBranch(), pAlpha);
    EXPECT_EQ(pMapView->GetSelectionCount(), 0) << "the click reached nothing";
    EXPECT_EQ(Stop(), 0);
    platform::SetHost(&m_driver.Host());
}

}  // namespace
}  // namespace apptest
