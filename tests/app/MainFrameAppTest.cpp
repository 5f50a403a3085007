// The frames inside the real application: a map's child frame (maximised,
// its caption, scroll-bar bars, rulers from their part and their toggle,
// registration with the application), the close sequence keeping the bars
// and the settings also when the user refuses, Close All asking for every
// modified map, Close Window, and Exit; the commands that need a map stay
// disabled without one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/PopupMessages.h"
#include "app/ToolBarEasy.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DocCommands.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/ToolBar.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuBar.h"
#include "platform/user/MenuLoop.h"
#include "platform/user/MessageBox.h"
#include "platform/user/ModalLoop.h"
#include "resources/KestravIds.h"
#include "tests/app/AppTestFixture.h"

namespace apptest {
namespace {

class MainFrameAppTest : public AppTest {
protected:
    void TearDown() override
    {
        Stop();
        AppTest::TearDown();
    }

    CVelmoraDoc* NewMap()
    {
        auto* pDoc = dynamic_cast<CVelmoraDoc*>(App().m_pDocTemplate->OpenDocumentFile(nullptr));
        m_driver.RunUntilIdle();
        return pDoc;
    }

    // The child frame showing pDoc (its first), or null.
    CChildFrame* FrameOf(CDocument* pDoc) const
    {
        for (CChildFrame* pFrame : m_pApp->m_childFrames) {
            if (pFrame->GetActiveDocument() == pDoc)
                return pFrame;
        }
        return nullptr;
    }

    void Command(UINT nID)
    {
        MainFrame()->SendMessage(WM_COMMAND, nID, 0);
        m_driver.RunUntilIdle();
    }

    // Two new maps, both changed.
    void TwoChangedMaps()
    {
        CVelmoraDoc* pFirst = NewMap();
        CVelmoraDoc* pSecond = NewMap();
        ASSERT_NE(pFirst, nullptr);
        ASSERT_NE(pSecond, nullptr);
        pFirst->SetModifiedFlag(TRUE);
        pSecond->SetModifiedFlag(TRUE);
    }
    // The command run with No given to every box it shows; how many it showed.
    int BoxesAnsweredNo(UINT nID)
    {
        int nAsked = 0;
        m_driver.AnswerEveryMessageBox([&](const CString&, const CString&, UINT) {
            ++nAsked;
            return IDNO;
        });
        Command(nID);
        m_driver.AnswerEveryMessageBox({});
        return nAsked;
    }
};

TEST_F(MainFrameAppTest, ANewMapOpensMaximisedWithItsBars)
{
    ASSERT_TRUE(Start());
    const size_t nBefore = App().m_childFrames.size();
    CVelmoraDoc* pDoc = NewMap();
    ASSERT_NE(pDoc, nullptr);
    ASSERT_EQ(App().m_childFrames.size(), nBefore + 1);
    CChildFrame* pChild = FrameOf(pDoc);
    ASSERT_NE(pChild, nullptr);
    EXPECT_TRUE(::IsZoomed(pChild->GetSafeHwnd()));
    EXPECT_EQ(MainFrame()->MDIGetActive(), pChild);

    CString strCaption;
    pChild->GetWindowText(strCaption);
    EXPECT_EQ(strCaption, CChildFrame::CaptionOf(pDoc->GetTitle(), 0));

    ASSERT_NE(pChild->GetHScrollBarCtrl(), nullptr);
    ASSERT_NE(pChild->GetVScrollBarCtrl(), nullptr);
    EXPECT_EQ(pChild->GetScrollBarCtrl(SB_HORZ), pChild->GetHScrollBarCtrl());
    EXPECT_EQ(pChild->GetScrollBarCtrl(SB_VERT), pChild->GetVScrollBarCtrl());
    EXPECT_TRUE(pChild->GetHScrollBarCtrl()->IsWindowVisible());

    // The rulers, 18 pixels along the top and the left, the horizontal
    // one over the whole width; they toggle together, the scroll bars stay.
    ASSERT_NE(pChild->GetHorzRuler(), nullptr);
    ASSERT_NE(pChild->GetVertRuler(), nullptr);
    EXPECT_TRUE(pChild->GetHorzRuler()->IsHorizontal());
    EXPECT_FALSE(pChild->GetVertRuler()->IsHorizontal());
    CRect rcChild;
    CRect rcHorz;
    CRect rcVert;
    pChild->GetClientRect(&rcChild);
    pChild->GetHorzRuler()->GetWindowRect(&rcHorz);
    pChild->GetVertRuler()->GetWindowRect(&rcVert);
    EXPECT_EQ(rcHorz.Height(), CRulerBar::kThickness);
    EXPECT_EQ(rcHorz.Width(), rcChild.Width());
    EXPECT_EQ(rcVert.Width(), CRulerBar::kThickness);
    EXPECT_EQ(rcVert.top, rcHorz.bottom);
    EXPECT_TRUE(pChild->GetHorzRuler()->IsWindowVisible());
    Command(ID_VIEW_RULERS);
    EXPECT_FALSE(pChild->m_bRulersShown);
    EXPECT_FALSE(pChild->GetHorzRuler()->IsWindowVisible());
    EXPECT_FALSE(pChild->GetVertRuler()->IsWindowVisible());
    EXPECT_TRUE(pChild->GetHScrollBarCtrl()->IsWindowVisible());
    Command(ID_VIEW_RULERS);
    EXPECT_TRUE(pChild->GetHorzRuler()->IsWindowVisible());
    EXPECT_TRUE(pChild->GetVertRuler()->IsWindowVisible());

    pDoc->OnCloseDocument();
    m_driver.RunUntilIdle();
    EXPECT_EQ(App().m_childFrames.size(), nBefore);
    EXPECT_EQ(FrameOf(pDoc), nullptr);
}

TEST_F(MainFrameAppTest, ClosingKeepsBarsAndSettingsEvenWhenRefused)
{
    ASSERT_TRUE(Start());
    CVelmoraDoc* pDoc = NewMap();
    ASSERT_NE(pDoc, nullptr);
    const size_t nFrames = App().m_childFrames.size();
    pDoc->SetModifiedFlag(TRUE);
    Command(ID_VIEW_STATUS_BAR_TOGGLE);
    Command(ID_VIEW_TOOLBAR_MAIN);
    ASSERT_EQ(GetAppOptions().m_bViewStatusBar, 1);
    ASSERT_FALSE(MainFrame()->GetMainToolBar()->IsVisible());

    int nAsked = 0;
    m_driver.AnswerEveryMessageBox([&](const CString&, const CString&, UINT) {
        ++nAsked;
        return IDCANCEL;
    });
    MainFrame()->SendMessage(WM_CLOSE);
    m_driver.RunUntilIdle();
    m_driver.AnswerEveryMessageBox({});
    EXPECT_EQ(nAsked, 1);
    ASSERT_NE(MainFrame(), nullptr);
    EXPECT_EQ(App().m_childFrames.size(), nFrames);
    EXPECT_EQ(Setting("ViewStatusBar"), "1");

    // The next start takes the bars as they were left.
    pDoc->SetModifiedFlag(FALSE);
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(MainFrame()->GetMainToolBar()->IsVisible());
    EXPECT_TRUE(MainFrame()->GetStatusBar()->IsVisible());
}

TEST_F(MainFrameAppTest, CloseAllOffersEveryModifiedMap)
{
    ASSERT_TRUE(Start());
    TwoChangedMaps();
    ASSERT_FALSE(HasFatalFailure());

    // Refused: both stay.
    const size_t nFrames = App().m_childFrames.size();
    m_driver.AnswerMessageBox(IDCANCEL);
    Command(ID_FILE_CLOSE_ALL);
    EXPECT_EQ(App().m_childFrames.size(), nFrames);

    // Each modified map is asked about, then all go.
    EXPECT_EQ(BoxesAnsweredNo(ID_FILE_CLOSE_ALL), 2);
    EXPECT_TRUE(App().m_childFrames.empty());
    EXPECT_NE(MainFrame(), nullptr);
}

TEST_F(MainFrameAppTest, CloseWindowClosesTheActiveMapWindow)
{
    ASSERT_TRUE(Start());
    CVelmoraDoc* pFirst = NewMap();
    CVelmoraDoc* pSecond = NewMap();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    const size_t nFrames = App().m_childFrames.size();
    CChildFrame* pActive = dynamic_cast<CChildFrame*>(MainFrame()->MDIGetActive());
    ASSERT_NE(pActive, nullptr);
    EXPECT_EQ(pActive, FrameOf(pSecond));
    Command(ID_WINDOW_CLOSE);
    ASSERT_EQ(App().m_childFrames.size(), nFrames - 1);
    EXPECT_EQ(FrameOf(pSecond), nullptr);
    EXPECT_NE(FrameOf(pFirst), nullptr);
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

TEST_F(MainFrameAppTest, ExitAsksForEveryChangedMapAndEndsTheProgram)
{
    ASSERT_TRUE(Start());
    TwoChangedMaps();
    ASSERT_FALSE(HasFatalFailure());

    // The menu offers it as the frame's menus update their items.
    struct CRecordingCmdUI : CCmdUI {
        bool bEnabled = false;
        void Enable(BOOL bOn) override { bEnabled = bOn != FALSE; }
    } ui;
    ui.m_nID = ID_APP_EXIT;
    ui.DoUpdate(MainFrame(), TRUE);
    EXPECT_TRUE(ui.bEnabled);

    // Cancel keeps the program and its maps.
    const size_t nFrames = App().m_childFrames.size();
    m_driver.AnswerMessageBox(IDCANCEL);
    Command(ID_APP_EXIT);
    ASSERT_NE(MainFrame(), nullptr);
    EXPECT_EQ(App().m_childFrames.size(), nFrames);

    // Each changed map is asked about, then the main window goes.
    const HWND hMain = MainFrame()->GetSafeHwnd();
    EXPECT_EQ(BoxesAnsweredNo(ID_APP_EXIT), 2);
    EXPECT_FALSE(::IsWindow(hMain));
    EXPECT_TRUE(App().m_childFrames.empty());
}

TEST_F(MainFrameAppTest, BeforeAnyMapTheStartDialogShowsTheEditButtonsDisabled)
{
    SetSetting("ShowStartDlg", "1");
    std::vector<UINT> enabled;
    bool bAsked = false;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND) {
        bAsked = true;
        CToolBarEasy* pBar = MainFrame()->GetMainToolBar();
        for (UINT nID : {ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}) {
            const int nIndex = pBar->CommandToIndex(nID);
            if (nIndex < 0 || !(pBar->GetButtonStyle(nIndex) & TBBS_DISABLED))
                enabled.push_back(nID);
        }
        m_driver.PressKey(VK_ESCAPE);
    });
    ASSERT_TRUE(Start());
    EXPECT_TRUE(bAsked) << "the start dialog showed";
    EXPECT_EQ(enabled, std::vector<UINT>{}) << "buttons that look enabled with no map";
}

TEST_F(MainFrameAppTest, BranchLevelsOpensTheViewMenusSubmenuRebuiltByTheView)
{
    int nRebuilt = 0;
    GetAppHooks().rebuildBranchLevels = [&](CView&, CMenu& viewMenu) {
        ++nRebuilt;
        // The second submenu of the View menu is Branch Levels.
        EXPECT_NE(viewMenu.GetSubMenu(1), nullptr);
    };
    ASSERT_TRUE(Start());
    ASSERT_NE(NewMap(), nullptr);

    std::vector<UINT> shown;
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        const HMENU hMenu = ::GetTrackedPopupMenu();
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
            shown.push_back(::GetMenuItemID(hMenu, i));
        ::EndMenu();
    });
    RECT rcButton{100, 40, 123, 62};
    const LRESULT lResult = MainFrame()->SendMessage(PopupToolbarMessage(), ID_POPUP_BRANCH_LEVELS,
                                                     reinterpret_cast<LPARAM>(&rcButton));
    m_driver.RunUntilIdle();
    EXPECT_EQ(lResult, 0);
    EXPECT_EQ(nRebuilt, 1);
    EXPECT_EQ(shown, std::vector<UINT>{ID_BRANCH_LEVELS_ALL});
}

TEST_F(MainFrameAppTest, WithoutAMapBranchLevelsIsNotRebuilt)
{
    int nRebuilt = 0;
    GetAppHooks().rebuildBranchLevels = [&](CView&, CMenu&) { ++nRebuilt; };
    ASSERT_TRUE(Start());
    // The map a start may have opened goes first.
    App().CloseAllDocuments(FALSE);
    m_driver.RunUntilIdle();
    // The frame's own menu has no Branch Levels: nothing opens.
    RECT rcButton{100, 40, 123, 62};
    EXPECT_EQ(MainFrame()->SendMessage(PopupToolbarMessage(), ID_POPUP_BRANCH_LEVELS,
                                       reinterpret_cast<LPARAM>(&rcButton)),
              -1);
    EXPECT_EQ(nRebuilt, 0);
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

TEST_F(MainFrameAppTest, AWorkspaceBeingRestoredPlacesItsFrames)
{
    ASSERT_TRUE(Start());
    App().CloseAllDocuments(FALSE);
    m_driver.RunUntilIdle();
    struct Case {
        const char* name;
        UINT nFlags;
        RECT rcStored;
        bool bMaximised;
        CPoint ptExpected;
    };
    const Case cases[] = {
        {"at its place", 0, {30, 40, 430, 340}, false, {30, 40}},
        // A place wholly off the client area (a larger screen's) is pulled
        // back into it, its size kept.
        {"off the screen", 0, {5000, 4000, 5400, 4300}, false, {0, 0}},
        {"maximised (bit 0)", 1, {30, 40, 430, 340}, true, {}},
        {"maximised (bit 1)", 2, {30, 40, 430, 340}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App().m_bRestoringWorkspace = 1;
        App().m_nRestoreFlags = c.nFlags;
        App().m_rcRestore = c.rcStored;
        CVelmoraDoc* pDoc = NewMap();
        App().m_bRestoringWorkspace = 0;
        ASSERT_NE(pDoc, nullptr);
        CChildFrame* pChild = FrameOf(pDoc);
        ASSERT_NE(pChild, nullptr);
        EXPECT_EQ(::IsZoomed(pChild->GetSafeHwnd()) != FALSE, c.bMaximised);
        if (!c.bMaximised) {
            CRect rc;
            pChild->GetWindowRect(&rc);
            ::ScreenToClient(MainFrame()->m_hWndMDIClient, reinterpret_cast<POINT*>(&rc.left));
            EXPECT_EQ(rc.TopLeft(), c.ptExpected);
        }
        pDoc->OnCloseDocument();
        m_driver.RunUntilIdle();
    }
}

// Every menu of a map's bar is reached by Left and Right and by the pointer,
// whatever the number of its items (the Arrange, Tools and Help menus hold
// eight or more).
TEST_F(MainFrameAppTest, EveryMenuOfTheBarIsReachedByKeysAndByThePointer)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(NewMap(), nullptr);
    const HWND hFrame = MainFrame()->m_hWnd;
    const HMENU hBar = ::GetMenu(hFrame);
    auto name = [&](int nItem) {
        char sz[64] = {};
        ::GetMenuString(hBar, UINT(nItem), sz, sizeof sz, MF_BYPOSITION);
        return std::string(sz);
    };
    // The bar's menus with a text, in order (a maximised map adds its
    // system menu before them).
    std::vector<std::string> menus;
    for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
        if (::GetSubMenu(hBar, i) != nullptr && !name(i).empty())
            menus.push_back(name(i));
    }
    ASSERT_EQ(menus,
              (std::vector<std::string>{"&File", "&Edit", "&View", "&Insert", "F&ormat", "&Arrange", "&Tools",
                                        "&Window", "&Help"}));

    std::vector<std::string> byKeys;
    std::vector<std::string> byPointer;
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        // With a popup open, Right moves to each next menu and opens it.
        m_driver.PressKey(VK_DOWN);
        for (int n = 0; n < 2 * ::GetMenuItemCount(hBar) && byKeys.size() < menus.size(); ++n) {
            m_driver.RunUntilIdle();
            const int nItem = ::GetMenuBarHilite(hFrame, nullptr);
            // Right first opens the submenu selected in View and Arrange.
            if (!name(nItem).empty() && (byKeys.empty() || byKeys.back() != name(nItem)))
                byKeys.push_back(name(nItem));
            m_driver.PressKey(VK_RIGHT);
        }
        m_driver.RunUntilIdle();
        // The pointer over each menu opens that one.
        for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
            RECT rc;
            if (::GetSubMenu(hBar, i) == nullptr || name(i).empty() || !::GetMenuBarItemRect(hFrame, i, &rc))
                continue;
            m_driver.MoveMouseOnScreen(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
            m_driver.RunUntilIdle();
            const auto popups = platform::GetMenuLoopPopups();
            if (::GetMenuBarHilite(hFrame, nullptr) == i && !popups.empty()
                && popups[0].hMenu == ::GetSubMenu(hBar, i))
                byPointer.push_back(name(i));
        }
        ::EndMenu();
    });
    m_driver.PressKey(VK_F10);
    m_driver.RunUntilIdle();
    // F10 selects the first item (a maximised map's system menu, which has
    // no text); from there Right visits every menu in turn.
    EXPECT_EQ(byKeys, menus);
    EXPECT_EQ(byPointer, menus);
}

}  // namespace
}  // namespace apptest
