// The application object: the main loop with its idle time, the
// PreTranslateMessage walk, the main window's end ending the loop, the
// application's name, AfxWinMain's order, the wait cursor, a handler's
// exception reported through the application, the class library's message
// boxes owned by the main window, and the test reset.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/base/Resource.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/ModalLoop.h"
#include "resources/PlatformIds.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

// Runs the application object's loop, startup, naming, wait cursor and message boxes under test
// control. CTestApp overrides the virtual steps to record them and to post the messages that make
// Run and AfxWinMain return on their own. CLoopWnd records what it sees before and after dispatch.
// Both write to one shared log, so comparing it proves the order of events across objects. Tests
// with a main window take care over when it is cleared, because its destruction ends the loop.
class CTestApp : public CWinApp {
public:
    explicit CTestApp(LPCTSTR lpszAppName = "Test App")
        : CWinApp(lpszAppName)
    {
    }
    std::vector<LONG> m_idle;
    HWND m_hTarget = nullptr;
    // Counts how often idle time reached count 1. A test that presets it to 1 skips the posted
    // message and goes straight to the quit.
    int m_nRounds = 0;
    BOOL m_bInit = TRUE;
    // Returned only when InitInstance fails; a negative value that the quit codes 0, 4 and 7
    // cannot be mistaken for.
    int m_nExitCode = -7;
    int m_nExceptions = 0;

    BOOL OnIdle(LONG lCount) override
    {
        m_idle.push_back(lCount);
        // The base class decides whether idle time goes on. Its answer is returned unchanged, so
        // the recorded counts are the library's own.
        const BOOL bMore = CWinApp::OnIdle(lCount);
        // Idle time ends with count 1: the first time a message arrives,
        // the second time the loop is told to end.
        if (lCount == 1 && m_nRounds++ == 0)
            ::PostMessage(m_hTarget, WM_USER + 7, 0, 0);
        else if (lCount == 1)
            ::PostQuitMessage(7);
        return bMore;
    }
    // On success the quit is already posted when the loop starts, so AfxWinMain returns with 4
    // instead of waiting for input.
    BOOL InitInstance() override
    {
        Log().push_back("init instance");
        if (m_bInit)
            ::PostQuitMessage(4);
        return m_bInit;
    }
    int ExitInstance() override
    {
        Log().push_back("exit instance");
        // After a good start the base class supplies the code from the quit message; after a
        // failed one the test's own code is returned.
        return m_bInit ? CWinApp::ExitInstance() : m_nExitCode;
    }
    LRESULT ProcessWndProcException(CException& e, const MSG* pMsg) override
    {
        // Counted first, then passed on, so the library's report still appears.
        ++m_nExceptions;
        return CWinApp::ProcessWndProcException(e, pMsg);
    }
};

class CLoopWnd : public CWnd {
public:
    const char* m_pszName = "";
    UINT m_nConsume = 0;  // a message PreTranslateMessage keeps from dispatch
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Only these two messages are logged, since others passing through would upset the exact
        // comparisons.
        if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_USER + 9)
            Log().push_back(std::string(m_pszName) + " pretranslate");
        // The entry above is written even when the message is consumed, so a consuming window
        // still appears in the log.
        return pMsg->message == m_nConsume ? TRUE : FALSE;
    }
    afx_msg LRESULT OnPosted(WPARAM, LPARAM)
    {
        Log().push_back("posted");
        return 0;
    }
    // Destroys the window from inside its own handler, as a close command would. The C++ object is
    // a local of the test and stays.
    afx_msg LRESULT OnEnd(WPARAM, LPARAM)
    {
        DestroyWindow();
        return 0;
    }
    // The throw does not return, so no result is needed.
    afx_msg LRESULT OnThrow(WPARAM, LPARAM) { AfxThrowNotSupportedException(); }
    afx_msg LRESULT OnHelp(WPARAM, LPARAM lParam)
    {
        // lParam points to a HELPINFO whose context id tells which help was asked for.
        Log().push_back("help " + std::to_string(reinterpret_cast<const HELPINFO*>(lParam)->dwContextId));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoopWnd, CWnd)
ON_MESSAGE(WM_USER + 7, OnPosted)
ON_MESSAGE(WM_USER + 8, OnEnd)
ON_MESSAGE(WM_USER + 10, OnThrow)
ON_MESSAGE(WM_HELP, OnHelp)
END_MESSAGE_MAP()

class WinApp : public WndTest {};

}  // namespace

TEST_F(WinApp, OneObjectPerProcess)
{
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        CTestApp app;
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(AfxGetThread(), &app);
        EXPECT_TRUE(app.IsKindOf(RUNTIME_CLASS(CWinThread)));
    }
    // The object's destructor takes it out of its place; the name is then an empty string, not
    // null.
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_STREQ(AfxGetAppName(), "");
}

TEST_F(WinApp, RunIdlesWhenTheQueueIsEmptyAndEndsOnQuit)
{
    CTestApp app;
    CLoopWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "loop", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    app.m_hTarget = wnd.m_hWnd;
    Log().clear();
    EXPECT_EQ(app.Run(), 7);
    // Counts 0 and 1, then the posted message; its arrival starts the count again at 0, and the
    // second 1 posts the quit with 7.
    EXPECT_EQ(app.m_idle, (std::vector<LONG>{0, 1, 0, 1}));
    // Run calls ExitInstance itself once the loop has ended.
    EXPECT_EQ(Log(), (std::vector<std::string>{"posted", "exit instance"}));
}

TEST_F(WinApp, DestroyingTheMainWindowEndsTheLoop)
{
    CTestApp app;
    CLoopWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    app.m_pMainWnd = &wnd;
    EXPECT_EQ(AfxGetMainWnd(), &wnd);
    // Queued before Run, so the loop handles it before it falls idle. The result 0 shows that the
    // window's end stopped the loop, not the 7 that OnIdle posts.
    wnd.PostMessage(WM_USER + 8);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST_F(WinApp, PreTranslateMessageWalksUpToTheTopLevelWindow)
{
    CTestApp app;
    CLoopWnd top;
    top.m_pszName = "top";
    ASSERT_TRUE(
        top.CreateEx(0, nullptr, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CLoopWnd child;
    child.m_pszName = "child";
    ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(0, 0, 100, 100), &top, 1));
    // A plain window with no C++ object. The walk has nothing to ask there, so the first entry
    // comes from its parent.
    const HWND hGrandchild = MakePlain(child.m_hWnd, 2);
    // Owned by top but not its child; the walk follows parents and ends here, unless top is also
    // the main window.
    CLoopWnd popup;
    popup.m_pszName = "popup";
    ASSERT_TRUE(
        popup.CreateEx(0, nullptr, "popup", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, top.m_hWnd, nullptr));

    struct Row {
        const char* id;
        HWND hWnd;
        bool bTopIsMain;
        UINT nTopConsumes;
        std::vector<std::string> expected;
    };
    // Logged by the plain window's own procedure, so its presence proves that the message was
    // dispatched.
    const std::string dispatched = "plain " + std::to_string(WM_USER + 9);
    const Row rows[] = {
        {"child, then its top-level",
         hGrandchild,
         false,
         0,
         {"child pretranslate", "top pretranslate", dispatched}},
        {"consumed on the way: not dispatched",
         hGrandchild,
         false,
         WM_USER + 9,
         {"child pretranslate", "top pretranslate"}},
        {"the walk ends at a top-level window", popup.m_hWnd, false, 0, {"popup pretranslate"}},
        {"the main window sees other top-levels' messages",
         popup.m_hWnd,
         true,
         0,
         {"popup pretranslate", "top pretranslate"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        app.m_pMainWnd = row.bTopIsMain ? &top : nullptr;
        top.m_nConsume = row.nTopConsumes;
        Log().clear();
        ::PostMessage(row.hWnd, WM_USER + 9, 0, 0);
        // Takes the one posted message through the walk and returns TRUE because it is not a quit.
        EXPECT_TRUE(app.PumpMessage());
        EXPECT_EQ(Log(), row.expected);
    }
    // Cleared before the windows go out of scope, since destroying the main window would post a
    // quit.
    app.m_pMainWnd = nullptr;
}

TEST_F(WinApp, TheApplicationsName)
{
    // Static, so the strings outlive the registrar that refers to them. The 10 is the length of
    // the text.
    static const platform::StringResource strings[] = {{AFX_IDS_APP_TITLE, 10, "Mind Maker"}};
    static const platform::ResourceModule module{"app-title-test", 3, strings, 1};
    struct Row {
        const char* id;
        const char* given;
        bool bTitleResource;
        const char* expected;
    };
    const Row rows[] = {
        {"given to the constructor", "Kestrav", true, "Kestrav"},
        {"from the title string", nullptr, true, "Mind Maker"},
        {"else the program's file name", nullptr, false, program_invocation_short_name},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Lives for one row only, so the last row runs without a title string and falls back to
        // the program's name. It is declared before the application and so goes after it.
        std::optional<platform::ResourceModuleRegistrar> registrar;
        if (row.bTitleResource)
            registrar.emplace(module);
        CTestApp app(row.given);
        ASSERT_TRUE(app.InitApplication());
        EXPECT_STREQ(app.m_pszAppName, row.expected);
        EXPECT_STREQ(AfxGetAppName(), row.expected);
    }
}

TEST_F(WinApp, AfxWinMainRunsOnlyAfterASuccessfulInitInstance)
{
    {
        CTestApp app;
        app.m_bInit = FALSE;
        Log().clear();
        // Run is skipped, but ExitInstance is still called and gives the result.
        EXPECT_EQ(AfxWinMain(), -7);
        EXPECT_EQ(Log(), (std::vector<std::string>{"init instance", "exit instance"}));
    }
    {
        CTestApp app;
        app.m_hTarget = MakePlain();
        app.m_nRounds = 1;  // no message to post: quit at once
        Log().clear();
        EXPECT_EQ(AfxWinMain(), 4);  // the quit InitInstance posted
        // The log is the same as after the failure; only the returned code tells the two paths
        // apart.
        EXPECT_EQ(Log(), (std::vector<std::string>{"init instance", "exit instance"}));
    }
    EXPECT_EQ(AfxWinMain(), -1);  // no application object
}

TEST_F(WinApp, TheWaitCursorCountsAndRestores)
{
    CTestApp app;
    const HCURSOR hArrow = ::LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR hWait = ::LoadCursor(nullptr, IDC_WAIT);
    ::SetCursor(hArrow);
    CWnd wnd;
    // The count is kept by the application, so a CWnd without a window can begin and end it. It is
    // 1 here and 2 inside the block.
    wnd.BeginWaitCursor();
    EXPECT_EQ(::GetCursor(), hWait);
    {
        CWaitCursor nested;
        EXPECT_EQ(app.GetWaitCursorCount(), 2);
        ::SetCursor(hArrow);  // a box showed its own cursor
        // Restore sets the wait cursor again without changing the count.
        nested.Restore();
        EXPECT_EQ(::GetCursor(), hWait);
    }
    // The nested object's end lowers the count from 2 to 1, so the wait cursor stays.
    EXPECT_EQ(::GetCursor(), hWait);
    wnd.EndWaitCursor();
    EXPECT_EQ(::GetCursor(), hArrow);
    wnd.EndWaitCursor();  // one end too many
    // The count stops at 0. If it went to -1, the next begin would only bring it back to 0.
    EXPECT_EQ(app.GetWaitCursorCount(), 0);
    EXPECT_EQ(::GetCursor(), hArrow);
}

TEST_F(WinApp, ResetClearsTheMainWindowAndTheWaitCursor)
{
    CTestApp app;
    CLoopWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    app.m_pMainWnd = &wnd;
    const HCURSOR hArrow = ::LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(hArrow);
    app.DoWaitCursor(1);
    app.DoWaitCursor(1);
    // One reset clears both nested counts and brings back the cursor from before the first.
    platform::ResetClassLibrary();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.GetWaitCursorCount(), 0);
    EXPECT_EQ(::GetCursor(), hArrow);
}

TEST_F(WinApp, HandlerExceptionsGoThroughTheApplication)
{
    CTestApp app;
    CLoopWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    std::vector<CString> captions;
    // The answer is set up before the exception is raised, because the report is a modal box that
    // would otherwise wait for a user.
    m_driver.AnswerMessageBox([&](const CString&, const CString& caption, UINT) {
        captions.push_back(caption);
        return IDOK;
    });
    // The exception ends within the window procedure: the call returns normally and the
    // application has been told.
    wnd.SendMessage(WM_USER + 10);
    EXPECT_EQ(app.m_nExceptions, 1);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "Test App");  // the application's name
}

TEST_F(WinApp, AfxMessageBoxIsOwnedByTheMainWindowWhichF1AsksForHelp)
{
    static const platform::StringResource strings[] = {{64002, 12, "Delete page?"}};
    static const platform::ResourceModule module{"win-app-test", 3, strings, 1};
    platform::ResourceModuleRegistrar registrar(module);
    CTestApp app;
    CLoopWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    app.m_pMainWnd = &wnd;
    struct Row {
        const char* id;
        // A callable, so the box opens only after the row's answer has been set up.
        std::function<int()> show;
        std::vector<std::string> log;
    };
    const Row rows[] = {
        {"prompt id: its own help id", [] { return AfxMessageBox(64002, MB_YESNO); }, {"help 64002"}},
        {"text with a help id", [] { return AfxMessageBox("Delete page?", MB_YESNO, 900); }, {"help 900"}},
        {"text without one", [] { return AfxMessageBox("Delete page?", MB_YESNO); }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Log().clear();
        // Starts as true so that the check for false fails if the box never ran the answer.
        bool bMainEnabled = true;
        // Runs while AfxMessageBox is still waiting, the only time at which the owner's disabled
        // state can be seen.
        m_driver.AnswerModal(platform::ModalKind::MessageBox, [&](HWND hwndBox) {
            platform::MessageBoxInfo info;
            EXPECT_TRUE(platform::GetMessageBoxInfo(hwndBox, info));
            EXPECT_EQ(info.caption, "Test App");
            EXPECT_EQ(info.text, "Delete page?");
            EXPECT_EQ(info.hwndOwner, wnd.m_hWnd);
            bMainEnabled = wnd.IsWindowEnabled() != FALSE;
            // F1 comes before the button, as the box must still be open to ask its owner for help.
            // Without a help id nothing is logged.
            m_driver.PressKey(VK_F1);
            m_driver.PressMessageBoxButton(hwndBox, IDNO);
        });
        EXPECT_EQ(row.show(), IDNO);
        EXPECT_FALSE(bMainEnabled);
        // The owner must be enabled again once the box has closed.
        EXPECT_TRUE(wnd.IsWindowEnabled());
        EXPECT_EQ(Log(), row.log);
    }
    app.m_pMainWnd = nullptr;
}

// A window the main window owns, active in front of it (a modal dialog,
// say), owns the box instead, and has the activation back when it closes.
TEST_F(WinApp, AfxMessageBoxIsOwnedByThePopupInFrontOfTheMainWindow)
{
    CTestApp app;
    CLoopWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    app.m_pMainWnd = &wnd;
    CLoopWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, nullptr, "popup", WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40, 200, 100,
                               wnd.m_hWnd, nullptr));
    ::SetActiveWindow(popup.m_hWnd);
    HWND hwndOwner = nullptr;
    m_driver.AnswerModal(platform::ModalKind::MessageBox, [&](HWND hwndBox) {
        platform::MessageBoxInfo info;
        EXPECT_TRUE(platform::GetMessageBoxInfo(hwndBox, info));
        // The owner is copied out here because the box is gone by the time it is compared.
        hwndOwner = info.hwndOwner;
        m_driver.PressMessageBoxButton(hwndBox, IDOK);
    });
    EXPECT_EQ(AfxMessageBox("Saved.", MB_OK), IDOK);
    EXPECT_EQ(hwndOwner, popup.m_hWnd);
    // The activation returns to the popup, not to the main window behind it.
    EXPECT_EQ(::GetActiveWindow(), popup.m_hWnd);
    popup.DestroyWindow();
    app.m_pMainWnd = nullptr;
}
