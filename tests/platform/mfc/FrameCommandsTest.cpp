// Commands, command updates and keys in an MDI frame: the route from the
// active view to the application with a handler at each level, menu items
// updated when their popup opens (WM_INITMENUPOPUP), commands whose update
// disables them not running, and accelerators after the PreTranslateMessage
// walk (the frame's table, then the active child's).
#include "platform/mfc/FrameWnd.h"

#include "platform/mfc/Menu.h"
#include "platform/user/Keyboard.h"
#include "tests/platform/mfc/MdiFixture.h"

namespace mfctest {
namespace {

std::string LogText()
{
    std::string text;
    for (const std::string& line : Log())
        text += (text.empty() ? "" : "; ") + line;
    return text;
}

// A window inside a view that keeps F12 for itself.
class CKeyTaker : public CWnd {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F12) {
            Log().push_back("taker F12");
            return TRUE;
        }
        return FALSE;
    }
};

}  // namespace

TEST_F(MdiTest, CommandsRouteFromTheViewToTheApplication)
{
    struct Case {
        const char* id;
        bool bChild;    // a child is open
        bool bToChild;  // sent to the child frame rather than the main frame
        UINT nID;
        const char* expected;
    };
    const Case cases[] = {
        {"view", true, false, ID_TEST_VIEW, "view 101"},
        {"document", true, false, ID_TEST_DOC, "doc 102"},
        {"child frame", true, false, ID_TEST_FRAME, "child 103"},
        {"main frame", true, false, ID_TEST_MAIN, "main 108"},
        {"application", true, false, ID_TEST_APP, "app 104"},
        {"view before document", true, false, ID_TEST_VIEW_AND_DOC, "view 105"},
        {"child before main frame and application", true, false, ID_TEST_FRAME_AND_APP, "child 106"},
        {"main frame before application", true, false, ID_TEST_MAIN_AND_APP, "main 109"},
        {"nobody", true, false, ID_TEST_NOBODY, ""},
        {"no child: the main frame", false, false, ID_TEST_FRAME_AND_APP, "main 106"},
        {"no child: no view", false, false, ID_TEST_VIEW, ""},
        {"no child: the application", false, false, ID_TEST_APP, "app 104"},
        {"to the child: its view", true, true, ID_TEST_VIEW, "view 101"},
        {"to the child: on to the main frame", true, true, ID_TEST_MAIN, "main 108"},
        {"to the child: on to the application", true, true, ID_TEST_APP, "app 104"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const bool bHasChild = Active() != nullptr;
        if (c.bChild && !bHasChild) {
            ASSERT_NE(NewNote(), nullptr);
        }
        if (!c.bChild && bHasChild)
            m_pApp->CloseAllDocuments(FALSE);
        Log().clear();
        CWnd* pTarget = c.bToChild ? static_cast<CWnd*>(Active()) : m_pMain;
        ASSERT_NE(pTarget, nullptr);
        pTarget->SendMessage(WM_COMMAND, c.nID);
        EXPECT_EQ(LogText(), c.expected);
    }
}

TEST_F(MdiTest, MenuItemsAreUpdatedAlongTheRouteWhenTheirPopupOpens)
{
    ASSERT_NE(NewNote(), nullptr);
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    for (UINT nID = 110; nID <= 118; ++nID)
        popup.AppendMenu(MF_STRING | MF_CHECKED, nID, "none");
    Log().clear();
    m_pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu),
                         static_cast<LPARAM>(MAKELONG(0, FALSE)));
    struct Case {
        UINT nID;
        const char* text;  // the level that took the update
        bool bEnabled;
    };
    const Case cases[] = {
        {110, "view", true},
        {111, "doc", true},
        {112, "child", true},
        {113, "main", true},
        {114, "app", true},
        {115, "view", true},
        {116, "child", true},
        {117, "main", true},
        // No level took it and no command handler exists: disabled, the
        // text and check mark as they were.
        {118, "none", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        CString strText;
        popup.GetMenuString(c.nID, strText, MF_BYCOMMAND);
        EXPECT_STREQ(strText, c.text);
        const UINT nState = popup.GetMenuState(c.nID, MF_BYCOMMAND);
        EXPECT_EQ((nState & MF_GRAYED) == 0, c.bEnabled);
        EXPECT_NE(nState & MF_CHECKED, 0u);
    }
    // Each update ran once, at the first level that took it.
    EXPECT_EQ(LogText(),
              "view update 110; doc update 111; child update 112; main update 113; app update 114; "
              "view update 115; child update 116; main update 117");
}

TEST_F(MdiTest, AnUpdateMayRemoveItemsOrDestroyTheMenu)
{
    ASSERT_NE(NewNote(), nullptr);
    struct Case {
        const char* id;
        std::function<void(CCmdUI*)> update;  // of ID_UPDATE_LAST, the second item
        const char* expectedLog;
        int nItemsAfter;  // -1: the menu is gone
    };
    // Item 118 has no handler: greyed when the walk reaches it.
    const Case cases[] = {
        // Each enables its own item first, so that nothing greys the item that
        // takes its place but the walk.
        {"an item before it removed",
         [](CCmdUI* pCmdUI) {
             pCmdUI->Enable(TRUE);
             pCmdUI->m_pMenu->DeleteMenu(0, MF_BYPOSITION);
         },
         "view update 110; doc update 111", 3},
        {"items after it removed",
         [](CCmdUI* pCmdUI) {
             pCmdUI->Enable(TRUE);
             pCmdUI->m_pMenu->DeleteMenu(2, MF_BYPOSITION);
             pCmdUI->m_pMenu->DeleteMenu(2, MF_BYPOSITION);
         },
         "view update 110", 2},
        {"the menu destroyed", [](CCmdUI* pCmdUI) { pCmdUI->m_pMenu->DestroyMenu(); }, "view update 110", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const HMENU hPopup = ::CreatePopupMenu();
        for (UINT nID : {110u, static_cast<UINT>(ID_UPDATE_LAST), 118u, 111u})
            ::AppendMenu(hPopup, MF_STRING, nID, "none");
        CNoteMainFrame::s_onUpdateLast = c.update;
        Log().clear();
        m_pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), 0);
        EXPECT_EQ(LogText(), c.expectedLog);
        if (c.nItemsAfter < 0) {
            EXPECT_FALSE(::IsMenu(hPopup));
        } else {
            EXPECT_EQ(::GetMenuItemCount(hPopup), c.nItemsAfter);
            const UINT nState118 = ::GetMenuState(hPopup, 118, MF_BYCOMMAND);
            if (nState118 != static_cast<UINT>(-1)) {
                EXPECT_NE(nState118 & MF_GRAYED, 0u) << "the walk passed an item over";
            }
            ::DestroyMenu(hPopup);
        }
    }
    CNoteMainFrame::s_onUpdateLast = nullptr;
}

TEST_F(MdiTest, TheTemplatesMenuShowsWhatRunsAndDisabledCommandsDoNotRun)
{
    ASSERT_NE(NewNote(), nullptr);
    const int nTest = 1;
    const HMENU hTest = ::GetSubMenu(::GetMenu(m_pMain->m_hWnd), nTest);
    ASSERT_NE(hTest, nullptr);
    struct Case {
        const char* id;
        bool bDisableDoc;
        BOOL bAutoEnable;
        int nItem;
        bool bEnabledBefore;
        bool bEnabled;
    };
    const Case cases[] = {
        {"a view command", false, TRUE, 0, false, true},
        {"a document command", false, TRUE, 1, false, true},
        {"the application's", false, TRUE, 3, false, true},
        {"no handler", false, TRUE, 6, true, false},
        {"disabled by its update", true, TRUE, 1, true, false},
        // A popup item is never changed by its first item's update.
        {"a popup is never disabled", true, TRUE, 7, true, true},
        {"a greyed popup stays as it is", false, TRUE, 7, false, false},
        // Without automatic enabling an item without handler is left alone.
        {"no handler, automatic enabling off", false, FALSE, 6, true, true},
        {"no handler, automatic enabling off, greyed", false, FALSE, 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CNoteMainFrame::s_bDisableDoc = c.bDisableDoc;
        m_pMain->m_bAutoMenuEnable = c.bAutoEnable;
        ::EnableMenuItem(hTest, static_cast<UINT>(c.nItem),
                         MF_BYPOSITION | (c.bEnabledBefore ? MF_ENABLED : MF_GRAYED));
        m_pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hTest),
                             static_cast<LPARAM>(MAKELONG(nTest, FALSE)));
        EXPECT_EQ((BarItemState(nTest, c.nItem) & MF_GRAYED) == 0, c.bEnabled);
    }
    m_pMain->m_bAutoMenuEnable = TRUE;
    // The submenu's own item follows its update.
    CNoteMainFrame::s_bDisableDoc = true;
    const HMENU hMore = ::GetSubMenu(hTest, 7);
    m_pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMore),
                         static_cast<LPARAM>(MAKELONG(7, FALSE)));
    EXPECT_NE(::GetMenuState(hMore, 0, MF_BYPOSITION) & MF_GRAYED, 0u);

    // A command its update disables does not run, from a menu or a key.
    Log().clear();
    m_pMain->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(ID_TEST_DOC, 0)));
    m_pMain->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(ID_TEST_DOC, 1)));
    EXPECT_EQ(LogText(), "");
    CNoteMainFrame::s_bDisableDoc = false;
    m_pMain->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(ID_TEST_DOC, 0)));
    EXPECT_EQ(LogText(), "doc 102");
}

TEST_F(MdiTest, KeysReachTheFramesTableThenTheChildsAfterTheWindowsThatTakeThem)
{
    ASSERT_NE(NewNote(), nullptr);
    ASSERT_NE(NewNote(), nullptr);
    CView* pView = Active()->GetActiveView();
    ASSERT_NE(pView, nullptr);
    CKeyTaker taker;
    ASSERT_TRUE(
        taker.CreateEx(0, nullptr, "taker", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, pView->m_hWnd, nullptr));

    struct Case {
        const char* id;
        UINT nKey;
        std::initializer_list<UINT> modifiers;
        bool bFocusTaker;
        bool bDisableDoc;
        const char* expected;
    };
    const Case cases[] = {
        // F12 is in both tables: the frame's wins.
        {"the frame's table first", VK_F12, {}, false, false, "child 103"},
        {"the child's table", VK_F4, {}, false, false, "doc 102"},
        {"the frame's table, routed through the child", VK_INSERT, {}, false, false, "child 106"},
        {"a key whose command nobody handles", VK_F6, {VK_SHIFT}, false, false, ""},
        {"a disabled command", VK_F4, {}, false, true, ""},
        {"a window that takes the key keeps it", VK_F12, {}, true, false, "taker F12"},
        {"other keys pass the taker", VK_F4, {}, true, false, "doc 102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CNoteMainFrame::s_bDisableDoc = c.bDisableDoc;
        ::SetFocus(c.bFocusTaker ? taker.m_hWnd : pView->m_hWnd);
        Log().clear();
        m_driver.PressKeyWith(c.nKey, c.modifiers);
        Pump();
        EXPECT_EQ(LogText(), c.expected);
    }

    // The children's own keys: Ctrl+F6 goes to the next child.
    ::SetFocus(pView->m_hWnd);
    const HWND hWndBefore = Active()->m_hWnd;
    m_driver.PressKeyWith(VK_F6, {VK_CONTROL});
    Pump();
    ASSERT_NE(Active(), nullptr);
    EXPECT_NE(Active()->m_hWnd, hWndBefore);
    taker.DestroyWindow();
}

}  // namespace mfctest
