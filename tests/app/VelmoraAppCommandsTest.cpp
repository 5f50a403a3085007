// The application's small commands on the real application object: the
// next and close window commands, the printer metrics, help pages and web
// pages through the opener, the browser check, the Update item that never
// shows, Preferences (cancel, the page-size tables, folders), the About box
// and the Toolbars dialog, and the splash at start.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AboutDlg.h"
#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/MainStatusBar.h"
#include "app/SplashWnd.h"
#include "app/ToolBarEasy.h"
#include "dialogs/FontCombo.h"
#include "document/VelmoraDoc.h"
#include "platform/gdi/Printer.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "platform/os/Opener.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Cursor.h"
#include "platform/user/Dialog.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "resources/PellomarIds.h"
#include "tests/app/AppTestFixture.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestEnv.h"

namespace apptest {
namespace {

class VelmoraAppCommandsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SetSetting("StartUsingTemplate", "0");
    }
    // Starts, then closes the map the start may have opened, so the test
    // counts its own maps.
    bool StartWithoutMaps()
    {
        if (!Start())
            return false;
        while (!App().m_openDocuments.empty())
            App().m_openDocuments.front()->OnCloseDocument();
        m_driver.RunUntilIdle();
        return true;
    }
    void TearDown() override
    {
        AppTest::TearDown();
        platform::ResetPrinters();
    }

    // The child frames in creation order after n File/New commands.
    std::vector<CChildFrame*> NewMaps(int n)
    {
        for (int i = 0; i < n; ++i)
            App().OnFileNew();
        m_driver.RunUntilIdle();
        return App().m_childFrames;
    }
    CFrameWnd* ActiveFrame() { return MainFrame()->GetActiveFrame(); }

    void ClickItem(HWND hParent, int nID)
    {
        const HWND hItem = ::GetDlgItem(hParent, nID);
        ASSERT_NE(hItem, nullptr) << nID;
        RECT rc{};
        ::GetClientRect(hItem, &rc);
        m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
        m_driver.RunUntilIdle();
    }
    // An executable file standing for a browser program.
    std::string FakeBrowser()
    {
        const std::string path = WriteFile("bin/browser", "#!/bin/sh\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }
    std::string HelpFolder() const { return m_programFolder + "/Help"; }
};

// Ctrl+Tab's command walks the frames in creation order and wraps from the
// last to the first; with one frame nothing happens.
TEST_F(VelmoraAppCommandsTest, NextWindowFollowsCreationOrderAndWraps)
{
    ASSERT_TRUE(StartWithoutMaps());
    std::vector<CChildFrame*> frames = NewMaps(1);
    ASSERT_EQ(frames.size(), 1u);
    App().OnNextWindow();
    EXPECT_EQ(ActiveFrame(), frames[0]);

    frames = NewMaps(2);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(ActiveFrame(), frames[2]);
    App().OnNextWindow();
    m_driver.RunUntilIdle();
    EXPECT_EQ(ActiveFrame(), frames[0]);
    App().OnNextWindow();
    m_driver.RunUntilIdle();
    EXPECT_EQ(ActiveFrame(), frames[1]);
}

// Ctrl+F4's command closes the active map window; with none it does
// nothing (the main frame stays).
TEST_F(VelmoraAppCommandsTest, CloseWindowClosesTheActiveMapOnly)
{
    ASSERT_TRUE(StartWithoutMaps());
    App().OnCloseWindow();
    m_driver.RunUntilIdle();
    EXPECT_TRUE(MainFrame()->IsWindowVisible());

    std::vector<CChildFrame*> frames = NewMaps(2);
    ASSERT_EQ(frames.size(), 2u);
    const HWND hSecond = frames[1]->GetSafeHwnd();
    App().OnCloseWindow();
    m_driver.RunUntilIdle();
    EXPECT_FALSE(::IsWindow(hSecond));
    ASSERT_EQ(App().m_childFrames.size(), 1u);
    EXPECT_EQ(App().m_childFrames[0], frames[0]);
    EXPECT_EQ(App().m_openDocuments.size(), 1u);
    EXPECT_TRUE(MainFrame()->IsWindowVisible());
}

// The metrics add up to the paper (margins on both sides of the printable
// area); without a printer they are zero, and a reset takes the default
// printer again.
TEST_F(VelmoraAppCommandsTest, PrinterMetricsAddUpAndAreZeroWithoutPrinter)
{
    ASSERT_TRUE(StartWithoutMaps());
    App().UpdatePrinterMetrics(TRUE);
    const RECT rc = App().m_rcPrinterMargins;
    EXPECT_GT(App().m_szPaper.cx, 0);
    EXPECT_GT(App().m_szPaper.cy, 0);
    EXPECT_NEAR(rc.left + App().m_szPrintable.cx + rc.right, App().m_szPaper.cx, 1);
    EXPECT_NEAR(rc.top + App().m_szPrintable.cy + rc.bottom, App().m_szPaper.cy, 1);
    EXPECT_EQ(App().m_nMaxMargin, std::max({rc.left, rc.top, rc.right, rc.bottom}));
    EXPECT_TRUE(App().m_hDevMode != nullptr && App().m_hDevNames != nullptr);

    platform::SetPrinterInstalled(FALSE);
    App().UpdatePrinterMetrics(TRUE);
    EXPECT_EQ(App().m_szPaper.cx, 0);
    EXPECT_EQ(App().m_szPrintable.cy, 0);
    EXPECT_EQ(App().m_nMaxMargin, 0);
    EXPECT_EQ(App().m_rcPrinterMargins.right, 0);
}

// The active map takes the printer's orientation and scale.
TEST_F(VelmoraAppCommandsTest, PrinterOrientationReachesTheActiveMap)
{
    ASSERT_TRUE(StartWithoutMaps());
    NewMaps(1);
    App().SetPrinterOrientationAndScale(2, 75);
    EXPECT_EQ(App().m_nPrintOrientation, 2);
    EXPECT_EQ(App().m_nPrintScale, 75);
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(ActiveFrame()->GetActiveDocument());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetPrintOrientation(), 2);
    EXPECT_EQ(pDoc->GetPrintScale(), 75);
}

// Help topics name pages of the help folder; an empty topic and a page the
// folder lacks open the index. With the desktop's browser the page's path
// goes to the opener; a browser set in the preferences gets a file URL with
// the anchor.
TEST_F(VelmoraAppCommandsTest, HelpTopicsOpenPagesOfTheHelpFolder)
{
    testenv::WriteFile(HelpFolder() + "/index.html", "<html></html>");
    testenv::WriteFile(HelpFolder() + "/WhatsNews.html", "<html></html>");
    testenv::WriteFile(HelpFolder() + "/Branch Map.html", "<html></html>");
    ASSERT_TRUE(StartWithoutMaps());
    testenv::RecordingOpener opener;
    struct Case {
        const char* id;
        const char* topic;
        std::string page;
    };
    const Case cases[] = {
        {"empty", "", "index.html"},
        {"whats new", "::/HelpHtml/WhatsNews.html", "WhatsNews.html"},
        {"anchor", "::/HelpHtml/WhatsNews.html#Top", "WhatsNews.html"},
        {"missing page", "::/HelpHtml/Nothing.html#x", "index.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        opener.calls.clear();
        App().ShowHelpTopic(c.topic);
        ASSERT_EQ(opener.calls.size(), 1u);
        EXPECT_EQ(opener.calls[0], (std::vector<std::string>{"xdg-open", HelpFolder() + "/" + c.page}));
    }
    opener.calls.clear();
    App().OnWhatsNew();
    ASSERT_EQ(opener.calls.size(), 1u);
    EXPECT_EQ(opener.calls[0].back(), HelpFolder() + "/WhatsNews.html");
    // The context topic goes through the main frame's help.
    opener.calls.clear();
    App().OnContextHelp();
    ASSERT_EQ(opener.calls.size(), 1u);
    EXPECT_EQ(opener.calls[0][1].rfind(HelpFolder() + "/", 0), 0u) << opener.calls[0][1];

    const std::string browser = FakeBrowser();
    GetAppOptions().m_strPathBrowser = browser.c_str();
    opener.calls.clear();
    App().ShowHelpTopic("::/HelpHtml/Branch Map.html#BrWizard");
    ASSERT_EQ(opener.calls.size(), 1u);
    EXPECT_EQ(opener.calls[0],
              (std::vector<std::string>{browser, "file://" + HelpFolder() + "/Branch%20Map.html#BrWizard"}));
}

// The web commands open their addresses in the desktop's browser, or in the
// one set in the preferences.
TEST_F(VelmoraAppCommandsTest, WebCommandsOpenTheirAddresses)
{
    ASSERT_TRUE(StartWithoutMaps());
    testenv::RecordingOpener opener;
    App().OnWebSite();
    App().OnSupport();
    App().OnCheckUpdate();
    ASSERT_EQ(opener.calls.size(), 3u);
    EXPECT_EQ(opener.calls[0], (std::vector<std::string>{"xdg-open", "https://kestrav.example/"}));
    EXPECT_EQ(opener.calls[1][1], "https://kestrav.example/");
    const std::string update = opener.calls[2][1];
    EXPECT_NE(update.find("/scripts/resources/newversion.php?"), std::string::npos) << update;
    for (const char* key : {"lang=en", "platf=win", "prod="})
        EXPECT_NE(update.find(key), std::string::npos) << key;

    const std::string browser = FakeBrowser();
    GetAppOptions().m_strPathBrowser = browser.c_str();
    opener.calls.clear();
    App().OnWebSite();
    ASSERT_EQ(opener.calls.size(), 1u);
    EXPECT_EQ(opener.calls[0], (std::vector<std::string>{browser, "https://kestrav.example/"}));
}

// A browser set in the preferences that does not exist: the user is told
// and the preferences open at the browser page; cancelled, nothing opens.
// A browser that cannot start: two messages, then the browser page.
TEST_F(VelmoraAppCommandsTest, MissingOrFailingBrowserLeadsToThePreferences)
{
    ASSERT_TRUE(StartWithoutMaps());
    testenv::RecordingOpener opener;
    GetAppOptions().m_strPathBrowser = (m_dir + "/no-such-browser").c_str();
    CString strShown;
    m_driver.AnswerMessageBox([&](const CString& text, const CString& caption, UINT) {
        strShown = caption + ": " + text;
        return IDOK;
    });
    bool bBrowserPage = false;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hSheet) {
        const HWND hBrowser = m_driver.Find({.id = IDC_PREF_BROWSER, .hwndParent = hSheet});
        bBrowserPage = hBrowser != nullptr && ::IsWindowVisible(hBrowser);
        ClickItem(hSheet, IDCANCEL);
    });
    App().OnWebSite();
    EXPECT_EQ(strShown,
              "Internet browser setup: Choose Internet browser for Tavolen Orbita in the menu: "
              "Edit/Preferences/Internet");
    EXPECT_TRUE(bBrowserPage);
    EXPECT_TRUE(opener.calls.empty());
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);

    // A browser that exists but cannot start.
    GetAppOptions().m_strPathBrowser = FakeBrowser().c_str();
    const platform::OpenerForTests previous =
        platform::SetOpenerForTests([](const std::vector<std::string>&) { return SE_ERR_ACCESSDENIED; });
    std::vector<CString> boxes;
    m_driver.AnswerEveryMessageBox([&](const CString& text, const CString& caption, UINT) {
        boxes.push_back(caption + ": " + text);
        return IDOK;
    });
    bBrowserPage = false;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hSheet) {
        const HWND hBrowser = m_driver.Find({.id = IDC_PREF_BROWSER, .hwndParent = hSheet});
        bBrowserPage = hBrowser != nullptr && ::IsWindowVisible(hBrowser);
        ClickItem(hSheet, IDCANCEL);
    });
    App().OnSupport();
    platform::SetOpenerForTests(previous);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Warning: Access is denied.");
    EXPECT_EQ(boxes[1].Left(boxes[1].Find(':')), "HyperLink");
    EXPECT_NE(boxes[1].Find("Check Default Internet Browser!"), -1);
    EXPECT_TRUE(bBrowserPage);
}

// The Update item is taken out of whatever menu holds it, each time.
TEST_F(VelmoraAppCommandsTest, UpdateItemNeverShows)
{
    ASSERT_TRUE(StartWithoutMaps());
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_HELP_WEB_SITE, "Web Site");
    menu.AppendMenu(MF_STRING, ID_HELP_UPDATE, "Update Tavolen Orbita");
    CCmdUI state;
    state.m_nID = ID_HELP_UPDATE;
    state.m_pMenu = &menu;
    state.m_nIndex = 1;
    state.m_nIndexMax = menu.GetMenuItemCount();
    App().OnUpdateCheckUpdate(&state);
    EXPECT_EQ(menu.GetMenuItemCount(), 1u);
    EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(ID_HELP_WEB_SITE));
}

// Page Setup runs the printer set-up dialog: the command is enabled.
TEST_F(VelmoraAppCommandsTest, PageSetupIsEnabled)
{
    ASSERT_TRUE(StartWithoutMaps());
    EXPECT_TRUE(AfxIsCommandEnabled(&App(), ID_FILE_PRINT_SETUP));
    EXPECT_TRUE(AfxIsCommandEnabled(&App(), ID_APP_ABOUT));
}

// Cancel changes no setting and writes nothing; OK puts the standard or
// metric size chosen in place of the typed one.
TEST_F(VelmoraAppCommandsTest, PreferencesCancelKeepsAllAndOkTakesTheSizeTables)
{
    SetSetting("PageSizeX", "1234");
    SetSetting("PageSizeY", "567");
    ASSERT_TRUE(StartWithoutMaps());
    const std::string before = testenv::ReadFile(ProfilePath());
    CAppOptions& options = GetAppOptions();
    options.m_nPageSizeIndex = 2;
    options.m_nCasePageSize = 1;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hSheet) { ClickItem(hSheet, IDCANCEL); });
    App().OnPreferences();
    EXPECT_DOUBLE_EQ(options.m_dPageSizeX, 1234.0);
    EXPECT_EQ(testenv::ReadFile(ProfilePath()), before);

    struct Case {
        const char* id;
        int nKind;
        int nCase;
        double dWidth;
        double dHeight;
    };
    const Case cases[] = {
        {"A4", 2, 1, 2100, 2970},
        {"A0", 2, 5, 8410, 11890},
        {"Letter", 1, 0, 2159, 2794},
        {"Tabloid", 1, 3, 2794, 4318},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        options.m_dPageSizeX = 1234;
        options.m_dPageSizeY = 567;
        options.m_nPageSizeIndex = c.nKind;
        options.m_nCasePageSize = c.nCase;
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hSheet) { ClickItem(hSheet, IDOK); });
        App().OnPreferences();
        EXPECT_EQ(options.m_nPageSizeIndex, c.nKind);
        EXPECT_DOUBLE_EQ(options.m_dPageSizeX, c.dWidth);
        EXPECT_DOUBLE_EQ(options.m_dPageSizeY, c.dHeight);
        EXPECT_EQ(std::stod(Setting("PageSizeX")), c.dWidth);
    }
}

// A folder typed with another letter case is a change: the setting and the
// application's folder take it, and the settings are written.
TEST_F(VelmoraAppCommandsTest, PreferencesTakeAFolderThatDiffersOnlyInCase)
{
    std::filesystem::create_directories(m_dir + "/maps");
    std::filesystem::create_directories(m_dir + "/MAPS");
    SetSetting("PathDraw", m_dir + "/maps");
    ASSERT_TRUE(StartWithoutMaps());
    ASSERT_EQ(std::string(App().m_strDrawingFolder), m_dir + "/maps");
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hSheet) {
        const HWND hEdit = m_driver.Get({.id = IDC_PREF_DOCUMENTS, .hwndParent = hSheet});
        ::SetWindowText(hEdit, (m_dir + "/MAPS").c_str());
        ClickItem(hSheet, IDOK);
    });
    App().DoPreferences(1);
    EXPECT_EQ(std::string(GetAppOptions().m_strPathDraw), m_dir + "/MAPS");
    EXPECT_EQ(std::string(App().m_strDrawingFolder), m_dir + "/MAPS");
    EXPECT_EQ(Setting("PathDraw"), m_dir + "/MAPS");
}

// The distance between branches is read in the current unit; a negative
// one is ignored, and the nick name is taken as typed.
TEST_F(VelmoraAppCommandsTest, PreferencesIgnoreANegativeBranchDistance)
{
    SetSetting("MeasureIndex", "8");  // millimetres
    ASSERT_TRUE(StartWithoutMaps());
    struct Case {
        const char* id;
        const char* text;
        double dExpected;
    };
    const Case cases[] = {{"negative", "-5", 65.0}, {"zero", "0", 0.0}, {"ten mm", "10", 100.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GetAppOptions().m_dDistanceBetweenBranches = 65.0;
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hSheet) {
            ::SetWindowText(m_driver.Get({.id = IDC_PREF_BRANCH_DISTANCE, .hwndParent = hSheet}), c.text);
            ::SetWindowText(m_driver.Get({.id = IDC_PREF_NICK_NAME, .hwndParent = hSheet}), "Ann");
            ClickItem(hSheet, IDOK);
        });
        App().DoPreferences(3);
        EXPECT_DOUBLE_EQ(GetAppOptions().m_dDistanceBetweenBranches, c.dExpected);
        EXPECT_EQ(GetAppOptions().m_strNickName, "Ann");
    }
}

// The About box: four hidden links placed from the centre of the box; over
// one the cursor is a hand and the status bar shows its address; a click
// in one opens its address, a click elsewhere opens nothing.
TEST_F(VelmoraAppCommandsTest, AboutBoxLinksOpenTheirAddresses)
{
    ASSERT_TRUE(StartWithoutMaps());
    testenv::RecordingOpener opener;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        CString strCaption;
        EXPECT_EQ(m_driver.FindAll({.id = 0xFFFF, .hwndParent = hDlg}).size(), 4u);
        RECT rcClient{};
        ::GetClientRect(hDlg, &rcClient);
        const int cx = rcClient.right / 2, cy = rcClient.bottom / 2;
        for (const HWND hLink : m_driver.FindAll({.id = 0xFFFF, .hwndParent = hDlg}))
            EXPECT_FALSE(::IsWindowVisible(hLink));

        // Link 3, the product's site: (cx + 60, cy + 145) to (cx + 235, cy + 156).
        m_driver.MoveMouse(hDlg, {cx + 100, cy + 150});
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_driver.Cursor(), ::LoadCursor(nullptr, IDC_HAND));
        EXPECT_EQ(MainFrame()->GetStatusBar()->GetPaneText(0), "https://kestrav.example/");
        m_driver.MoveMouse(hDlg, {10, cy});
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_driver.Cursor(), ::LoadCursor(nullptr, IDC_ARROW));
        EXPECT_EQ(MainFrame()->GetStatusBar()->GetPaneText(0), "Ready");

        m_driver.Click(hDlg, {cx + 100, cy + 150});
        m_driver.Click(hDlg, {cx + 215, cy - 170});  // the mail link
        m_driver.Click(hDlg, {cx, cy});              // no link
        m_driver.RunUntilIdle();
        ClickItem(hDlg, IDOK);
    });
    App().OnAppAbout();
    ASSERT_EQ(opener.calls.size(), 2u);
    EXPECT_EQ(opener.calls[0][1], "https://kestrav.example/");
    EXPECT_EQ(opener.calls[1][1], "mailto:info@velmora.example");
}

// The Toolbars dialog shows each toolbar's visibility and OK applies the
// boxes; Cancel changes nothing.
TEST_F(VelmoraAppCommandsTest, ToolbarsDialogShowsAndSetsVisibility)
{
    ASSERT_TRUE(StartWithoutMaps());
    CMainFrame* pFrame = MainFrame();
    pFrame->ShowControlBar(pFrame->GetAdditionalToolBar(), FALSE, FALSE);
    m_driver.RunUntilIdle();
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_TOOLBARS_ADDITIONAL), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_TOOLBARS_MAIN), static_cast<UINT>(BST_CHECKED));
        ClickItem(hDlg, IDC_TOOLBARS_ZOOM);
        ClickItem(hDlg, IDCANCEL);
    });
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE, 0);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(pFrame->GetZoomToolBar()->IsVisible());

    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        ClickItem(hDlg, IDC_TOOLBARS_ZOOM);
        ClickItem(hDlg, IDC_TOOLBARS_ADDITIONAL);
        ClickItem(hDlg, IDOK);
    });
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE, 0);
    m_driver.RunUntilIdle();
    EXPECT_FALSE(pFrame->GetZoomToolBar()->IsVisible());
    EXPECT_TRUE(pFrame->GetAdditionalToolBar()->IsVisible());
    EXPECT_TRUE(pFrame->GetMainToolBar()->IsVisible());
    EXPECT_TRUE(pFrame->GetTextToolBar()->IsVisible());
}

// The font list is filled again from the printer's fonts when the system's
// fonts change.
TEST_F(VelmoraAppCommandsTest, FontListIsFilledAgain)
{
    ASSERT_TRUE(StartWithoutMaps());
    CFontCombo* pCombo = App().GetFontNameCombo();
    ASSERT_NE(pCombo, nullptr);
    pCombo->ResetContent();
    App().RefreshFontCombo();
    EXPECT_GT(pCombo->GetCount(), 0);
}

// Quick Symbols, Find/Replace, Brainstorming and the assistants reach their
// parts through the hooks: the main window, the active map's view, a new
// map with the flag raised only while the map is made.
TEST_F(VelmoraAppCommandsTest, LaterCommandsReachTheirHooks)
{
    ASSERT_TRUE(StartWithoutMaps());
    std::vector<std::string> calls;
    CAppHooks& hooks = GetAppHooks();
    hooks.quickSymbols = [&](CWnd* pParent) {
        calls.push_back(pParent == MainFrame() ? "symbols main" : "symbols ?");
    };
    hooks.findReplace = [&](CView* pView, CWnd*& pDialog) {
        calls.push_back(pView != nullptr ? "find view" : "find none");
        EXPECT_EQ(&pDialog, &App().m_pFindReplaceDlg);
        pDialog = MainFrame();
    };
    hooks.brainstorm = [&](CVelmoraDoc&) {
        calls.push_back(App().m_bBrainstormOnNew ? "brainstorm raised" : "brainstorm ?");
    };
    hooks.mapAssistant = [&](CVelmoraDoc&) {
        calls.push_back(App().m_bAssistantOnNew ? "assistant raised" : "assistant ?");
    };
    hooks.solutionAssistant = [&] { calls.push_back("solution"); };

    App().OnQuickSymbols();
    App().OnFindReplace();
    App().OnBrainstorming();
    m_driver.RunUntilIdle();
    App().OnFindReplace();
    App().OnAssistant();
    App().OnSolutionAssistant();
    m_driver.RunUntilIdle();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"symbols main", "find none", "brainstorm raised", "find view",
                                        "assistant raised", "solution"}));
    EXPECT_EQ(App().m_pFindReplaceDlg, nullptr);
    EXPECT_EQ(App().m_bBrainstormOnNew, 0);
    EXPECT_EQ(App().m_bAssistantOnNew, 0);
}

// The splash shows at start; the first click hides it and goes no
// further, a mouse move leaves it.
TEST_F(VelmoraAppCommandsTest, SplashAtStartGoesAtTheFirstClick)
{
    ASSERT_TRUE(StartWithoutMaps());
    ASSERT_NE(CSplashWindow::GetCurrent(), nullptr);
    const HWND hSplash = CSplashWindow::GetCurrent()->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(hSplash));
    // The application's loop offers each message to the splash first (the
    // driver's loop does not run the application's).
    MSG msg{};
    msg.hwnd = MainFrame()->GetSafeHwnd();
    msg.message = WM_MOUSEMOVE;
    EXPECT_FALSE(App().PreTranslateMessage(&msg));
    EXPECT_EQ(CSplashWindow::GetCurrent()->GetSafeHwnd(), hSplash);
    msg.message = WM_LBUTTONDOWN;
    EXPECT_TRUE(App().PreTranslateMessage(&msg));
    m_driver.RunUntilIdle();
    EXPECT_EQ(CSplashWindow::GetCurrent(), nullptr);
    EXPECT_FALSE(::IsWindow(hSplash));
}

}  // namespace
}  // namespace apptest
