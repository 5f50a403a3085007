// Command updates: update handlers and ranges found through the message map,
// ContinueRouting, disabling items without a handler, a test dialog's
// controls updated as commands, a menu or accelerator command its update
// disables not running, the application's idle time reaching the main window
// and the window objects below it, and command prompts.
#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Dialog.h"
#include "platform/user/Accelerator.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "tests/data/TestStringIds.h"
#include "tests/data/resources/TestResourceIds.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

// Sends updates and commands at small targets, windows and a dialog whose message maps decide the
// outcome, then compares what came out. Handlers leave their mark in the fixture's Log(), in a
// recorded state string or in real controls. CUpdateTarget serves both the table of bare CCmdUI
// updates and the dialog test, while CCommandWnd serves the command test and the idle-time test.
// In CCommandWnd command 100 has both a command and an update entry, because the update's answer
// decides whether the command runs; command 101 has no update entry and so always runs.
class CommandUpdates : public WndTest {};

// A target with an update handler of each kind.
class CUpdateTarget : public CCmdTarget {
public:
    // Stays FALSE throughout these tests, so an update of command 100 takes the disabling path.
    BOOL m_bEnable100 = FALSE;

    afx_msg void OnUpdate100(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bEnable100); }
    // Does not call Enable, so DoUpdate still applies its default afterwards: id 205 has no
    // command handler and ends disabled, although this handler took the update.
    afx_msg void OnUpdateRange(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(1);
        pCmdUI->SetText(("item " + std::to_string(pCmdUI->m_nID)).c_str());
    }
    // ContinueRouting makes DoUpdate report the update as not handled, yet the earlier Enable
    // still counts, so the default for items without a handler does not disable the item after
    // all.
    afx_msg void OnUpdatePassOn(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(TRUE);
        pCmdUI->ContinueRouting();
    }
    afx_msg void OnUpdateRadio(CCmdUI* pCmdUI) { pCmdUI->SetRadio(TRUE); }
    // Its presence in the map is what enables item 300 during an update. The log entry would
    // betray an update that ran the command instead of only looking for it.
    afx_msg void OnCommand300() { Log().push_back("cmd 300"); }
    afx_msg void OnOk() { Log().push_back("ok"); }
    afx_msg void OnUpdateDialogCheck(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdateDialogText(CCmdUI* pCmdUI) { pCmdUI->SetText("Changed"); }
    afx_msg void OnUpdateDialogEnable(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpdateTarget, CCmdTarget)
ON_UPDATE_COMMAND_UI(100, OnUpdate100)
ON_UPDATE_COMMAND_UI_RANGE(200, 210, OnUpdateRange)
ON_COMMAND(300, OnCommand300)
ON_UPDATE_COMMAND_UI(500, OnUpdatePassOn)
ON_UPDATE_COMMAND_UI(600, OnUpdateRadio)
ON_COMMAND(IDOK, OnOk)
ON_UPDATE_COMMAND_UI(IDC_TEST_CHECK, OnUpdateDialogCheck)
ON_UPDATE_COMMAND_UI(IDC_TEST_RTEXT, OnUpdateDialogText)
ON_UPDATE_COMMAND_UI(IDC_TEST_NOTAB, OnUpdateDialogEnable)
END_MESSAGE_MAP()

// Records what a handler asks of the item.
class CRecordingCmdUI : public CCmdUI {
public:
    std::string m_strState;
    // The base call keeps the base class's own note that enabling was decided, which DoUpdate
    // consults before it applies its default. The other overrides only record. The default itself
    // also arrives here, so it shows in the string after whatever the handler asked for.
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        m_strState += bOn ? "enable " : "disable ";
    }
    void SetCheck(int nCheck) override { m_strState += "check" + std::to_string(nCheck) + " "; }
    void SetRadio(BOOL bOn) override { m_strState += bOn ? "radio " : "noradio "; }
    void SetText(LPCTSTR lpszText) override { m_strState += std::string("text'") + lpszText + "' "; }
};

TEST_F(CommandUpdates, UpdateHandlersAreFoundThroughTheMap)
{
    struct Case {
        const char* id;
        UINT nID;
        BOOL bDisableIfNoHndler;
        const char* expected;  // what the item was told | whether a handler took the update
    };
    // The strings keep the order of the calls. For 205 the handler's check and text come first and
    // the default "disable" last; for 210 the flag is FALSE, so no default follows. 211 lies one
    // past the inclusive range and reaches no handler. For 300 the result is 0 because only a
    // command handler exists, but that is enough to enable the item. Ids 0 and 0xFFFF report 1
    // with nothing asked of the item.
    const Case cases[] = {
        {"update handler disables", 100, TRUE, "disable |1"},
        {"range handler without Enable, no command handler", 205, TRUE, "check1 text'item 205' disable |1"},
        {"range's last id", 210, FALSE, "check1 text'item 210' |1"},
        {"past the range: no handler", 211, TRUE, "disable |0"},
        {"command handler without update handler is enabled", 300, TRUE, "enable |0"},
        {"no handler, not disabling", 400, FALSE, "|0"},
        {"no handler at all is disabled", 400, TRUE, "disable |0"},
        {"continue routing: Enable kept, not handled", 500, TRUE, "enable |0"},
        {"radio", 600, FALSE, "radio |1"},
        {"a separator is left alone", 0, TRUE, "|1"},
        {"a static id is left alone", 0xFFFF, TRUE, "|1"},
    };
    CUpdateTarget target;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh item for each row, since both the recorded text and the note that Enable was
        // called belong to one update.
        CRecordingCmdUI state;
        state.m_nID = c.nID;
        const BOOL bHandled = state.DoUpdate(&target, c.bDisableIfNoHndler);
        EXPECT_EQ(state.m_strState + "|" + std::to_string(bHandled), c.expected);
    }
    EXPECT_TRUE(Log().empty()) << "an update never runs the command";
}

// A window whose command 100 runs only while its update enables it.
class CCommandWnd : public CWnd {
public:
    // Read by the update handler at the moment a command arrives, so setting it just before
    // sending is enough.
    BOOL m_bEnabled = TRUE;
    afx_msg void OnCommand100() { Log().push_back("cmd 100"); }
    afx_msg void OnUpdate100(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bEnabled); }
    afx_msg void OnCommand101() { Log().push_back("cmd 101"); }
    // Logs the control id, which tells the windows of one tree apart, and the wParam, which is 1
    // when idle time sends the message.
    afx_msg LRESULT OnIdleUpdate(WPARAM wParam, LPARAM)
    {
        Log().push_back("idle " + std::to_string(GetDlgCtrlID()) + " " + std::to_string(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWnd, CWnd)
ON_COMMAND(100, OnCommand100)
ON_UPDATE_COMMAND_UI(100, OnUpdate100)
ON_COMMAND(101, OnCommand101)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

TEST_F(CommandUpdates, MenuAndAcceleratorCommandsRunOnlyWhenEnabled)
{
    CCommandWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "commands", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                             nullptr, nullptr));
    struct Case {
        const char* id;
        BOOL bEnabled;
        WPARAM wParam;
        const char* expected;
    };
    // The low word of wParam is the command id and the high word tells the source: 0 for a menu, 1
    // for an accelerator. The lParam sent is 0, since no control is involved. Command 101 runs
    // even with the flag FALSE, because no update handler exists to disable it.
    const Case cases[] = {
        {"menu command enabled", TRUE, static_cast<WPARAM>(MAKELONG(100, 0)), "cmd 100"},
        {"accelerator command enabled", TRUE, static_cast<WPARAM>(MAKELONG(100, 1)), "cmd 100"},
        {"menu command disabled", FALSE, static_cast<WPARAM>(MAKELONG(100, 0)), ""},
        {"accelerator command disabled", FALSE, static_cast<WPARAM>(MAKELONG(100, 1)), ""},
        {"accelerator without update handler", FALSE, static_cast<WPARAM>(MAKELONG(101, 1)), "cmd 101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Log().clear();
        wnd.m_bEnabled = c.bEnabled;
        wnd.SendMessage(WM_COMMAND, c.wParam, 0);
        // An empty log stands for a command that did not run; front() on an empty log would be
        // undefined.
        EXPECT_EQ(Log().empty() ? "" : Log().front(), std::string(c.expected));
    }

    // The whole path: a key through an accelerator table.
    const ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'K', 100}};
    // FVIRTKEY makes 'K' a virtual key code rather than a character, and FCONTROL asks for Ctrl to
    // be held, so Ctrl+K gives command 100.
    HACCEL hAccel = CreateAcceleratorTable(entries, 1);
    ::SetFocus(wnd.m_hWnd);
    for (BOOL bEnabled : {TRUE, FALSE}) {
        SCOPED_TRACE(bEnabled ? "key enabled" : "key disabled");
        Log().clear();
        wnd.m_bEnabled = bEnabled;
        m_driver.PressKeyWith('K', {VK_CONTROL});
        MSG msg;
        int nTranslated = 0;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A translated message must not be dispatched as well, or the window would also get
            // the key itself. The press of Ctrl alone matches no entry and takes the normal way.
            if (TranslateAccelerator(wnd.m_hWnd, hAccel, &msg)) {
                ++nTranslated;
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        // Exactly one message is translated in both rounds: TranslateAccelerator reports the key
        // as used even when the update handler keeps the command from running.
        EXPECT_EQ(nTranslated, 1) << "a disabled command still takes its key";
        EXPECT_EQ(Log().size(), bEnabled ? 1u : 0u);
    }
    DestroyAcceleratorTable(hAccel);
}

// The test dialog with an update handler of its own.
class CUpdatedDialog : public CDialog {
public:
    // Found in the dialog's own map, although UpdateDialogControls is handed a different target
    // that has no entry for this id.
    afx_msg void OnUpdateRadio(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpdatedDialog, CDialog)
ON_UPDATE_COMMAND_UI(IDC_TEST_RADIO, OnUpdateRadio)
END_MESSAGE_MAP()

TEST_F(CommandUpdates, DialogControlsAreUpdatedAsCommands)
{
    CCommandWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                              nullptr));
    CUpdatedDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_ALL, &main));
    // The push button that will lose its state has the focus.
    // The template has no WS_VISIBLE: a hidden dialog's control takes the
    // focus only once the dialog shows.
    dlg.ShowWindow(SW_SHOW);
    m_driver.RunUntilIdle();
    dlg.SetActiveWindow();
    ::SetFocus(dlg.GetDlgItem(IDC_TEST_PUSH)->m_hWnd);
    // Checked first, because the later expectation that the focus left this button means nothing
    // unless the button had it.
    ASSERT_EQ(::GetFocus(), dlg.GetDlgItem(IDC_TEST_PUSH)->m_hWnd);

    CUpdateTarget target;
    // Each control is treated as a command item with its id. TRUE asks for controls without any
    // handler to be disabled, which concerns push buttons and plain check boxes but not automatic
    // buttons, group boxes or controls that are no buttons.
    dlg.UpdateDialogControls(&target, TRUE);

    struct Case {
        const char* id;
        int nID;
        BOOL bEnabled;
    };
    // IDOK stays enabled only through the target's command handler, found without being run.
    // IDC_TEST_NOTAB goes the other way: it starts disabled and its update handler turns it on.
    const Case cases[] = {
        {"push button without handler", IDC_TEST_PUSH, FALSE},
        {"push button with a command handler", IDOK, TRUE},
        {"the dialog's own handler disables", IDC_TEST_RADIO, FALSE},
        {"automatic check box works by itself", IDC_TEST_AUTOCHECK, TRUE},
        {"automatic radio button works by itself", IDC_TEST_AUTORADIO, TRUE},
        {"group box", IDC_TEST_GROUP, TRUE},
        // Its update only checks it and nothing runs it: as for any item
        // whose update leaves Enable alone, no command handler disables it.
        {"plain check box whose update only checks it", IDC_TEST_CHECK, FALSE},
        {"a disabled push button its update enables", IDC_TEST_NOTAB, TRUE},
        {"plain check box without handler", IDC_TEST_STATE3, FALSE},
        {"edit field", IDC_TEST_EDIT, TRUE},
        {"list box", IDC_TEST_LIST, TRUE},
        {"static text", IDC_TEST_CTEXT, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(::IsWindowEnabled(dlg.GetDlgItem(c.nID)->m_hWnd), c.bEnabled);
    }
    // The check is set although the same update left the box disabled.
    EXPECT_EQ(dlg.SendDlgItemMessage(IDC_TEST_CHECK, BM_GETCHECK), 1);
    CString strText;
    dlg.GetDlgItemText(IDC_TEST_RTEXT, strText);
    EXPECT_EQ(strText, "Changed");
    EXPECT_NE(::GetFocus(), dlg.GetDlgItem(IDC_TEST_PUSH)->m_hWnd) << "the focus left the disabled button";
    // The focus has to land on another control of the dialog, not merely leave the button, or the
    // keyboard would stop working there.
    EXPECT_TRUE(::IsChild(dlg.m_hWnd, ::GetFocus()));
    // Without disabling, a later update leaves handler-less controls as
    // they are.
    ::EnableWindow(dlg.GetDlgItem(IDC_TEST_PUSH)->m_hWnd, TRUE);
    dlg.UpdateDialogControls(&target, FALSE);
    EXPECT_TRUE(::IsWindowEnabled(dlg.GetDlgItem(IDC_TEST_PUSH)->m_hWnd));
    dlg.DestroyWindow();
}

class CIdleApp : public CWinApp {
public:
    CIdleApp()
        : CWinApp("Idle App")
    {
    }
};

TEST_F(CommandUpdates, IdleTimeUpdatesTheMainWindowAndItsWindowObjects)
{
    CIdleApp app;
    CCommandWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                              nullptr));
    // The ids 7 and 8 appear in the log; the main window was created without one and reports 0.
    CCommandWnd child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(0, 0, 100, 100), &main, 7));
    CCommandWnd grandchild;
    ASSERT_TRUE(grandchild.Create(nullptr, "grandchild", WS_VISIBLE, CRect(0, 0, 50, 50), &child, 8));
    const HWND hPlain = MakePlain(main.m_hWnd, 9);
    ASSERT_NE(hPlain, nullptr);
    app.m_pMainWnd = &main;
    Log().clear();

    // The nonzero result asks for another idle round; round 1 then returns FALSE and ends them.
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_EQ(Log(), (std::vector<std::string>{"idle 0 1", "idle 7 1", "idle 8 1"}))
        << "a window without its own object is passed over";
    Log().clear();
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_TRUE(Log().empty()) << "only the first idle round updates";

    // A hidden main window shows no command to update.
    main.ShowWindow(SW_HIDE);
    app.OnIdle(0);
    EXPECT_TRUE(Log().empty());
    // The main window is destroyed before the application object, being declared after it, so the
    // pointer must not stay behind.
    app.m_pMainWnd = nullptr;
}

TEST(CommandPrompt, PromptIsTheTextBeforeTheFirstNewline)
{
    CString strPrompt;
    AfxLoadMessageString(IDS_TEST_ESCAPES, strPrompt);
    EXPECT_EQ(strPrompt, "tab\there");
    AfxLoadMessageString(IDS_TEST_PLAIN, strPrompt);
    EXPECT_EQ(strPrompt, "Plain text");
    AfxLoadMessageString(IDS_TEST_EMPTY, strPrompt);
    // The same string object is reused, so this also shows that an empty text replaces "Plain
    // text" left by the previous call.
    EXPECT_EQ(strPrompt, "");
}

}  // namespace
