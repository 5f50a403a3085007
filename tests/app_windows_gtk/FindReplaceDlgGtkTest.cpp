// The Find/Replace dialog on the desktop host, on a private X server: the
// program started with a map of one box holding a word runs command 33400;
// xdotool types the word, clicks In Folder (the window grows by the folder
// rows on the screen) and again (it shrinks back), clicks Find Next (the box
// is selected in the view) and Close. Pictures of the dialog collapsed and
// expanded, and of the view with the box found, are written for a person to
// look at (KESTRAV_FIND_REPLACE_GTK_SHOTS names the folder).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/TextBlock.h"
#include "library/FindReplaceDlg.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "resources/KestravIds.h"
#include "tests/app_windows_gtk/AppGtkFixture.h"

namespace apptest {
namespace {

constexpr const char* kWord = "Needle";
// Long enough for a slow machine; the dialog is closed then, so the test
// fails rather than hangs.
constexpr DWORD kFindGiveUpMs = 30000;

// The steps, run from a timer inside the dialog's own loop.
struct FindScript {
    platform::CGtkHost* pHost = nullptr;
    CVelmoraView* pView = nullptr;
    CPaint* pBox = nullptr;
    HWND hDlg = nullptr;
    int nStage = 0;
    DWORD nStart = 0;
    bool bGaveUp = false;
    std::string strError;
    std::string strShots;
    std::unique_ptr<testenv::CChildProcess> pTool;
    // What the screen showed of the dialog's full rectangle, collapsed and
    // expanded, and the heights it had.
    Pixels collapsed;
    Pixels expanded;
    RECT rcFull{};
    int nCollapsedHeight = 0;
    int nExpandedHeight = 0;
    bool bSelected = false;
};
FindScript* s_pFindScript = nullptr;

bool RunTool(FindScript& s, const std::vector<std::string>& argv)
{
    s.pTool = std::make_unique<testenv::CChildProcess>();
    return s.pTool->Start(argv, s.strError);
}

bool ClickItem(FindScript& s, int nID)
{
    RECT rc{};
    ::GetWindowRect(::GetDlgItem(s.hDlg, nID), &rc);
    return RunTool(s,
                   {"xdotool", "mousemove", std::to_string((rc.left + rc.right) / 2),
                    std::to_string((rc.top + rc.bottom) / 2), "click", "1"});
}

int Height(HWND hwnd)
{
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    return rc.bottom - rc.top;
}

bool InFolder(HWND hDlg)
{
    return ::IsDlgButtonChecked(hDlg, IDC_FR_IN_FOLDER) == BST_CHECKED;
}

// The screen where the full dialog stands, once it shows what it holds.
Pixels Shot(FindScript& s, const char* pszName)
{
    ::RedrawWindow(s.hDlg, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    platform::PresentChanges();
    s.pHost->Flush();
    Pixels pixels = testenv::ReadScreen(s.rcFull);
    testenv::SavePng(pixels, s.rcFull.right - s.rcFull.left, s.rcFull.bottom - s.rcFull.top,
                     s.strShots + "/" + pszName);
    return pixels;
}

void CALLBACK FindStep(HWND, UINT, UINT_PTR, DWORD)
{
    FindScript& s = *s_pFindScript;
    if (s.hDlg == nullptr) {
        for (const platform::ModalLoopInfo& loop : platform::GetModalLoops())
            if (loop.kind == platform::ModalKind::Dialog && ::IsWindowVisible(loop.hwnd))
                s.hDlg = loop.hwnd;
        if (s.hDlg == nullptr)
            return;
        s.nStart = ::GetTickCount();
    }
    if (::GetTickCount() - s.nStart > kFindGiveUpMs && !s.bGaveUp) {
        s.bGaveUp = true;
        ::PostMessage(s.hDlg, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    platform::PresentChanges();
    s.pHost->Flush();
    if (s.pTool != nullptr && !s.pTool->Poll())
        return;
    auto* pDlg = dynamic_cast<CFindReplaceDlg*>(CWnd::FromHandlePermanent(s.hDlg));
    if (pDlg == nullptr)
        return;
    switch (s.nStage) {
    case 0:
        // The dialog is up, collapsed, with the focus in the find box.
        if (Height(s.hDlg) == pDlg->m_nCollapsedHeight && RunTool(s, {"xdotool", "type", kWord}))
            s.nStage = 1;
        break;
    case 1:
        if (::IsWindowEnabled(::GetDlgItem(s.hDlg, IDC_FR_FIND_NEXT))) {
            ::GetWindowRect(s.hDlg, &s.rcFull);
            s.rcFull.bottom = s.rcFull.top + pDlg->m_nFullHeight;
            s.nCollapsedHeight = Height(s.hDlg);
            s.collapsed = Shot(s, "find-replace-collapsed.png");
            if (ClickItem(s, IDC_FR_IN_FOLDER))
                s.nStage = 2;
        }
        break;
    case 2:
        if (InFolder(s.hDlg)) {
            s.nExpandedHeight = Height(s.hDlg);
            s.expanded = Shot(s, "find-replace-expanded.png");
            if (ClickItem(s, IDC_FR_IN_FOLDER))
                s.nStage = 3;
        }
        break;
    case 3:
        if (!InFolder(s.hDlg) && Height(s.hDlg) == s.nCollapsedHeight && ClickItem(s, IDC_FR_FIND_NEXT))
            s.nStage = 4;
        break;
    case 4:
        if (s.pView->GetSelectionCount() == 1 && s.pView->IsSelected(s.pBox)) {
            s.bSelected = true;
            // The view with the box selected, beside the dialog.
            const HWND hView = s.pView->GetSafeHwnd();
            ::RedrawWindow(hView, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            platform::PresentChanges();
            s.pHost->Flush();
            RECT rcView{};
            ::GetWindowRect(hView, &rcView);
            testenv::SavePng(testenv::ReadScreen(rcView), rcView.right - rcView.left,
                             rcView.bottom - rcView.top, s.strShots + "/find-replace-found.png");
            if (ClickItem(s, IDCANCEL))
                s.nStage = 5;
        }
        break;
    default:
        break;
    }
}

class FindReplaceDlgGtkTest : public CAppGtkTest {
protected:
    const char* ShotsVariable() const override { return "KESTRAV_FIND_REPLACE_GTK_SHOTS"; }
    const char* ShotsPrefix() const override { return "find-replace-gtk"; }

    static CTextBlock* BoxText(CVelmoraView* pView)
    {
        CGroup* pRoot = pView->GetPageGroup();
        if (pRoot == nullptr || pRoot->GetMemberCount() != 1)
            return nullptr;
        return pRoot->GetMember(0)->GetTextBlock(0);
    }

    // A map of one box holding the word, written by a headless program.
    std::string WriteMap()
    {
        CVelmoraDoc* pDoc = StartNewMap();
        if (pDoc == nullptr)
            return {};
        CVelmoraView* pView = ActiveView();
        DrawBox({100, 100}, {300, 180});
        Key('A', {VK_CONTROL});
        Key(VK_F2);
        m_driver.TypeText(kWord);
        Key(VK_ESCAPE);
        m_driver.Advance(1000);
        if (BoxText(pView) == nullptr || std::string(BoxText(pView)->GetText()) != kWord)
            return {};
        pView->DeselectAll();
        const std::string path = SaveMap(pDoc, "find.tvd");
        // The exit code is the last message's: the box's drag turned timers.
        Stop();
        return path;
    }
};

TEST_F(FindReplaceDlgGtkTest, InFolderCollapsesAndExpandsAndFindNextSelectsTheBox)
{
    const std::string path = WriteMap();
    ASSERT_FALSE(path.empty()) << "the map of one box with its word";

    platform::SetHost(m_host);
    CVelmoraView* pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    // As the program does as it starts.
    RunAppHooksInstallers();
    CGroup* pRoot = pView->GetPageGroup();
    ASSERT_NE(pRoot, nullptr);
    ASSERT_EQ(pRoot->GetMemberCount(), 1);
    pView->DeselectAll();

    FindScript script;
    script.pHost = m_host;
    script.pView = pView;
    script.pBox = pRoot->GetMember(0);
    script.strShots = m_shots;
    s_pFindScript = &script;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &FindStep);
    MainFrame()->SendMessage(WM_COMMAND, ID_EDIT_FIND_REPLACE, 0);
    ::KillTimer(nullptr, timer);
    s_pFindScript = nullptr;

    EXPECT_TRUE(script.strError.empty()) << script.strError;
    EXPECT_FALSE(script.bGaveUp) << "stuck at stage " << script.nStage;
    EXPECT_EQ(script.nStage, 5);
    EXPECT_TRUE(script.bSelected) << "Find Next selects the box";
    EXPECT_GT(script.nExpandedHeight, script.nCollapsedHeight);
    // On the screen the folder rows appear below the collapsed window.
    const int cx = script.rcFull.right - script.rcFull.left;
    ASSERT_EQ(script.collapsed.size(), script.expanded.size());
    size_t nBelow = 0;
    for (size_t i = static_cast<size_t>(script.nCollapsedHeight) * cx; i < script.collapsed.size(); ++i)
        nBelow += script.collapsed[i] != script.expanded[i] ? 1 : 0;
    EXPECT_GT(nBelow, static_cast<size_t>(cx)) << "see " << m_shots << "/find-replace-*.png";
    // The exit code is the last message's: the loop above turned timers.
    Stop();
    platform::SetHost(&m_driver.Host());
}

}  // namespace
}  // namespace apptest
