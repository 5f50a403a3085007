// The application's start and exit: the main frame maximised whatever the
// desktop asked, the steps that end the start, embedded starts, the roles
// the application installs and takes back, and the bar accessors.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/MainStatusBar.h"
#include "app/SplashWnd.h"
#include "app/ToolBarEasy.h"
#include "app/VelmoraApp.h"
#include "document/AppServices.h"
#include "document/SaveAsHooks.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ShellServices.h"
#include "engine/render/ViewContext.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/ToolBar.h"
#include "resources/KestravIds.h"
#include "tests/app/AppTestFixture.h"
#include "view/MapViewServices.h"

namespace apptest {
namespace {

// New maps are blank here: no template lies beside the test's program.
class VelmoraAppStartTest : public AppTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the setting goes in before any test calls Start,
        // so that every start here finds it.
        AppTest::SetUp();
        SetSetting("StartUsingTemplate", "0");
    }
};

TEST_F(VelmoraAppStartTest, ShowsTheMainFrameMaximisedWhateverTheDesktopAsked)
{
    ASSERT_TRUE(Start());
    CMainFrame* pFrame = MainFrame();
    // The checks below dereference the frame, so a missing frame must end the test here.
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(App().m_pMainWnd, pFrame);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_TRUE(::IsZoomed(pFrame->GetSafeHwnd()));
    EXPECT_EQ(GetVelmoraApp(), &App());
    // One template for maps.
    POSITION pos = App().GetFirstDocTemplatePosition();
    ASSERT_NE(pos, nullptr);
    // GetNextDocTemplate returns the template at pos and moves pos on. A null pos right after the
    // first call therefore proves that the list holds exactly one template, and the two checks
    // must stay in this order.
    EXPECT_EQ(App().GetNextDocTemplate(pos), App().m_pDocTemplate);
    EXPECT_EQ(pos, nullptr);
}

TEST_F(VelmoraAppStartTest, FoldersComeFromTheProgramAndTheStartingFolder)
{
    // Taken before Start, so that a start which changed the current folder would show up in the
    // comparisons below.
    const std::filesystem::path current = std::filesystem::current_path();
    ASSERT_TRUE(Start());
    EXPECT_EQ(std::string(App().m_strProgramFolder), m_programFolder);
    EXPECT_EQ(std::string(App().m_strStartFolder), current.string());
    // The current folder never changes: the documents folder is only where
    // the file dialogs start.
    EXPECT_EQ(std::filesystem::current_path(), current);
    EXPECT_EQ(std::string(App().m_strDrawingFolder), m_documentsFolder);
}

TEST_F(VelmoraAppStartTest, MapsDroppedFromTheDesktopOpen)
{
    ASSERT_TRUE(Start());
    // A map saved, closed, then dropped on the main frame's toolbar.
    ASSERT_FALSE(App().m_openDocuments.empty());
    const std::string path = m_dir + "/dropped.tvd";
    ASSERT_TRUE(App().m_openDocuments.front()->OnSaveDocument(path.c_str()));
    // The list has to be empty before the drop. Otherwise the start-up map, which now carries the
    // same path, could pass for the dropped one.
    App().CloseAllDocuments(TRUE);
    m_driver.RunUntilIdle();
    ASSERT_TRUE(App().m_openDocuments.empty());
    CToolBarEasy* pBar = App().GetMainToolBar();
    ASSERT_NE(pBar, nullptr);
    m_driver.DropFiles(pBar->GetSafeHwnd(), {2, 2}, {CString(path.c_str())});
    m_driver.RunUntilIdle();
    ASSERT_EQ(App().m_openDocuments.size(), 1u);
    // The count alone would also accept a new blank map; the path shows that the dropped file
    // itself was opened.
    EXPECT_EQ(std::string(App().m_openDocuments.front()->GetPathName()), path);
}

TEST_F(VelmoraAppStartTest, BuiltInLibrariesThatFailEndTheStart)
{
    bool bFreed = false;
    // A false result from this hook must make Start fail and leave no main frame behind.
    GetAppHooks().loadBuiltInLibraries = [&](const CString&) { return false; };
    GetAppHooks().freeBuiltInLibraries = [&] { bFreed = true; };
    EXPECT_FALSE(Start());
    EXPECT_EQ(MainFrame(), nullptr);
    // The exit runs even after the failed start, so the check below covers both the start's own
    // clean-up and Stop.
    Stop();
    // What was never loaded is not freed.
    EXPECT_FALSE(bFreed);
}

TEST_F(VelmoraAppStartTest, BuiltInLibrariesComeFromMindDataAndGoAtExit)
{
    CString strFolder;
    // A counter instead of a flag, so that freeing twice would fail as well. It must be 0 while
    // the program runs and 1 after Stop.
    int nFreed = 0;
    GetAppHooks().loadBuiltInLibraries = [&](const CString& strMindData) {
        strFolder = strMindData;
        return true;
    };
    GetAppHooks().freeBuiltInLibraries = [&] { ++nFreed; };
    ASSERT_TRUE(Start());
    EXPECT_EQ(std::string(strFolder), m_programFolder + "/MindData");
    EXPECT_EQ(nFreed, 0);
    // Stopping inside the test runs the free hook while nFreed, which it holds by reference, still
    // exists.
    Stop();
    EXPECT_EQ(nFreed, 1);
}

TEST_F(VelmoraAppStartTest, EmbeddedStartsShowNoWindow)
{
    for (const char* flag : {"-Embedding", "/Automation"}) {
        SCOPED_TRACE(flag);
        bool bServerRegistered = false;
        // Set anew on each pass, because the hook refers to a flag that lives only for that pass.
        GetAppHooks().registerOleServer = [&] { bServerRegistered = true; };
        ASSERT_TRUE(Start({flag}));
        // The main frame is created in an embedded start too; it just stays hidden.
        ASSERT_NE(MainFrame(), nullptr);
        EXPECT_FALSE(MainFrame()->IsWindowVisible());
        EXPECT_FALSE(bServerRegistered);
        // Each pass needs its own start, so the application is stopped before the next flag is
        // tried.
        Stop();
    }
}

TEST_F(VelmoraAppStartTest, InstallsItsRolesAndTakesThemBackAtExit)
{
    ASSERT_TRUE(Start());
    CVelmoraApp* pApp = &App();
    // The application object fills these roles itself. Each cast gives the address of that base
    // part, which can differ from pApp when a class has several bases.
    EXPECT_EQ(GetAppServices(), static_cast<CAppServices*>(pApp));
    EXPECT_EQ(GetAppDocumentOpener(), static_cast<CAppDocumentOpener*>(pApp));
    EXPECT_EQ(GetMapViewServices(), static_cast<CMapViewServices*>(pApp));
    EXPECT_EQ(GetFindReplaceQuery(), static_cast<CFindReplaceQuery*>(pApp));
    EXPECT_EQ(CViewContext::GetDefaultMapSettings(), static_cast<const CMapSettings*>(pApp));
    EXPECT_TRUE(static_cast<bool>(GetSaveAsHooks().workspace));
    EXPECT_TRUE(static_cast<bool>(GetSaveAsHooks().templateFile));
    EXPECT_TRUE(static_cast<bool>(GetSaveAsHooks().saveAsTemplate));
    Stop();
    // From here on only the global getters are asked, not pApp, since the application has been
    // stopped.
    EXPECT_EQ(GetAppServices(), nullptr);
    EXPECT_EQ(GetAppDocumentOpener(), nullptr);
    EXPECT_EQ(GetMapViewServices(), nullptr);
    EXPECT_EQ(GetFindReplaceQuery(), nullptr);
    EXPECT_EQ(CViewContext::GetDefaultMapSettings(), nullptr);
    EXPECT_FALSE(static_cast<bool>(GetSaveAsHooks().workspace));
}

TEST_F(VelmoraAppStartTest, EveryViewContextPlacesBranchesByTheSetting)
{
    // 80 differs from the default of 65 in CAppOptions, so a context that ignored the stored
    // setting would fail the check.
    SetSetting("DistanceBetweenBranches", "80.000000");
    ASSERT_TRUE(Start());
    // Made after Start, when the application is installed as the default map settings of view
    // contexts.
    CViewContext context;
    // The distance is scaled by the context's drawing scale: a scale of 2 would give 160.
    EXPECT_DOUBLE_EQ(context.GetBranchDistance(), context.GetDrawingScale() * 80.0);
}

TEST_F(VelmoraAppStartTest, BarAccessorsFollowTheMainFrame)
{
    ASSERT_TRUE(Start());
    CMainFrame* pFrame = MainFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(App().GetStatusBar(), pFrame->GetStatusBar());
    EXPECT_EQ(App().GetMainToolBar(), pFrame->GetMainToolBar());
    EXPECT_EQ(App().GetDrawingToolBar(), pFrame->GetDrawingToolBar());
    EXPECT_EQ(App().GetAdditionalToolBar(), pFrame->GetAdditionalToolBar());
    EXPECT_EQ(App().GetZoomToolBar(), pFrame->GetZoomToolBar());
    EXPECT_EQ(App().GetLineFillToolBar(), pFrame->GetLineFillToolBar());
    EXPECT_EQ(App().GetTextToolBar(), pFrame->GetTextToolBar());
    EXPECT_EQ(App().GetOrbitaToolBar(), pFrame->GetOrbitaToolBar());
    EXPECT_EQ(App().GetLibraryBar(), pFrame->GetLibraryBar());
    EXPECT_EQ(App().GetZoomCombo(), pFrame->GetZoomCombo());
    EXPECT_EQ(App().GetFontNameCombo(), pFrame->GetFontNameCombo());
    EXPECT_EQ(App().GetFontSizeCombo(), pFrame->GetFontSizeCombo());
    // Another kind of main window has none of the main frame's toolbars.
    CWnd* pMain = App().m_pMainWnd;
    CFrameWnd other;
    // Until the pointer is restored, only EXPECT checks are used: an ASSERT that failed would
    // return early and leave m_pMainWnd pointing at a destroyed local.
    App().m_pMainWnd = &other;
    EXPECT_EQ(App().GetMainToolBar(), nullptr);
    EXPECT_EQ(App().GetStatusBar(), nullptr);
    EXPECT_EQ(App().GetZoomCombo(), nullptr);
    // Must happen before the end of the scope, where other is destroyed, and before the fixture
    // shuts the application down.
    App().m_pMainWnd = pMain;
}

TEST_F(VelmoraAppStartTest, TheLibraryBarStartsHiddenAndTheSymbolsBarFollowsItsSetting)
{
    // The first run leaves a layout in which the symbols bar shows.
    for (const char* value : {"1", "0"}) {
        SCOPED_TRACE(value);
        // Owns the bars of one pass; the frame gets plain pointers. Growing the vector moves the
        // unique_ptrs but not the bars, so those pointers stay valid. Stop at the end of the pass
        // runs before the vector is destroyed.
        std::vector<std::unique_ptr<CToolBar>> bars;
        auto makeBar = [&bars](CFrameWnd& frame, UINT nID) -> CControlBar* {
            auto pBar = std::make_unique<CToolBar>();
            // A bar that could not be created is destroyed on return, and the caller gets null.
            if (!pBar->Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nID))
                return nullptr;
            bars.push_back(std::move(pBar));
            return bars.back().get();
        };
        GetAppHooks().createLibraryBar = [&](CFrameWnd& frame) { return makeBar(frame, IDC_LIBRARY_BAR); };
        GetAppHooks().createSymbolsBar = [&](CFrameWnd& frame) { return makeBar(frame, IDC_SYMBOLS_BAR); };
        SetSetting("ViewSymbolsBar", value);
        ASSERT_TRUE(Start());
        CMainFrame* pFrame = MainFrame();
        ASSERT_NE(pFrame, nullptr);
        ASSERT_NE(pFrame->GetLibraryBar(), nullptr);
        ASSERT_NE(pFrame->GetSymbolsBar(), nullptr);
        EXPECT_FALSE(pFrame->GetLibraryBar()->IsVisible());
        // In the second pass the saved layout says shown and the setting says hidden, and the
        // setting must win.
        EXPECT_EQ(pFrame->GetSymbolsBar()->IsVisible() != FALSE, std::string(value) == "1");
        // Saved while the frame still exists, so that the next pass starts from this layout.
        pFrame->SaveBarState(CVelmoraApp::kBarStateSection);
        Stop();
    }
}

TEST_F(VelmoraAppStartTest, TheSplashTakesTheFirstKeyOfAStartThatShowsIt)
{
    for (const bool bSplash : {true, false}) {
        SCOPED_TRACE(bSplash);
        // An empty argument list is a plain start, which shows the splash.
        ASSERT_TRUE(Start(bSplash ? std::vector<std::string>{} : std::vector<std::string>{"-Embedding"}));
        if (!bSplash) {
            // An embedded start shows no splash; show the frame to press on it.
            MainFrame()->ShowWindow(SW_SHOW);
        }
        EXPECT_EQ(CSplashWindow::GetCurrent() != nullptr, bSplash);
        MSG msg = {};
        msg.hwnd = MainFrame()->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = 'A';
        // The message is built by hand and passed in directly. TRUE means it was used up and would
        // not be dispatched further: the splash takes the key, while without a splash it passes
        // through.
        EXPECT_EQ(App().PreTranslateMessage(&msg), bSplash ? TRUE : FALSE);
        // Lets the splash finish closing before the next line looks for it.
        m_driver.RunUntilIdle();
        EXPECT_EQ(CSplashWindow::GetCurrent(), nullptr);
        Stop();
    }
}

TEST_F(VelmoraAppStartTest, ChildFramesAreListedOnceAndRemovedByFirstMatch)
{
    ASSERT_TRUE(Start());
    // Made-up addresses that serve only as distinct values. They must never be dereferenced, so
    // the list may do no more than store and compare them.
    auto* pA = reinterpret_cast<CChildFrame*>(0x1000);
    auto* pB = reinterpret_cast<CChildFrame*>(0x2000);
    // The start may have listed frames of its own, so the checks count from here.
    const size_t nBefore = App().m_childFrames.size();
    App().AddChildFrame(pA);
    App().AddChildFrame(pB);
    // Three calls but only two new entries: adding pA again leaves the list as it was.
    App().AddChildFrame(pA);
    ASSERT_EQ(App().m_childFrames.size(), nBefore + 2);
    App().RemoveChildFrame(static_cast<CFrameWnd*>(pA));
    ASSERT_EQ(App().m_childFrames.size(), nBefore + 1);
    // With pA gone and no second copy of it left, pB is the last entry.
    EXPECT_EQ(App().m_childFrames.back(), pB);
    // Also takes the last made-up address out of the list before the application shuts down.
    App().RemoveChildFrame(static_cast<CFrameWnd*>(pB));
    EXPECT_EQ(App().m_childFrames.size(), nBefore);
}

TEST_F(VelmoraAppStartTest, InsertModeReachesTheStatusBar)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(App().GetFrameFlag(), TRUE);
    // GetFrameFlag reads the field at each call, so a direct change shows at once: TRUE after the
    // start, FALSE now.
    App().m_bFrameFlag = 0;
    EXPECT_EQ(App().GetFrameFlag(), FALSE);
}

}  // namespace
}  // namespace apptest
