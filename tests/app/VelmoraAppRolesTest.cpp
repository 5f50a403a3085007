// The roles of the application: what later parts' openers and printing say
// until they are there, the printer metrics it hands the documents, the
// restore hints, the progress dialog, closing the first document after
// saving the others, and a later start handing its file to the running
// program.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/MainFrame.h"
#include "app/ToolBarEasy.h"
#include "app/VelmoraApp.h"
#include "document/AppServices.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ProgressSink.h"
#include "platform/base/CodePage.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/os/SingleInstance.h"
#include "resources/KestravIds.h"
#include "tests/app/AppTestFixture.h"
#include "view/InsertPictureHook.h"
#include "view/MapViewServices.h"

namespace apptest {
namespace {

// New maps are blank here: no template lies beside the test's program.
class VelmoraAppRolesTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SetSetting("StartUsingTemplate", "0");
    }
};

// Sort Branches' options are the settings record's: by name A to Z, main
// branches only, until a dialog is confirmed.
TEST_F(VelmoraAppRolesTest, SortOptionsLiveInTheSettingsRecord)
{
    ASSERT_TRUE(Start());
    CSortOptions* pOptions = GetAppServices()->GetSortOptions();
    ASSERT_EQ(pOptions, &GetAppOptions().m_sortOptions);
    EXPECT_EQ(pOptions->m_bytes, (std::array<BYTE, 3>{1, 0, 0}));
}

TEST_F(VelmoraAppRolesTest, LaterOpenersSayTheKindCannotBeOpenedYetNamingTheFile)
{
    ASSERT_TRUE(Start());
    struct Case {
        const char* kind;
        std::function<void(const CString&)> open;
    };
    const Case cases[] = {
        {"libraries", [](const CString& s) { EXPECT_FALSE(GetAppHooks().openLibrary(s)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::string text;
        m_driver.AnswerMessageBox([&](const CString& strText, const CString&, UINT) {
            text = strText;
            return IDOK;
        });
        const std::string path = m_dir + "/odd %2 name.xyz";
        c.open(path.c_str());
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_NE(text.find(c.kind), std::string::npos) << text;
    }
}

// A picture opens as a new map holding it. A kind nothing inserts (a ".vsd"
// file's 6) is refused naming the file before any map is made; a picture
// that does not come closes the map made for it.
TEST_F(VelmoraAppRolesTest, PicturesOpenAsMapsAndAFailedOneLeavesNoMap)
{
    ASSERT_TRUE(Start());
    // Other tests of this program reset the export hooks.
    InstallInsertPictureHook();
    std::vector<std::string> texts;
    m_driver.AnswerEveryMessageBox([&](const CString& strText, const CString&, UINT) {
        texts.push_back(strText.str());
        return IDOK;
    });
    const size_t nOpen = App().m_openDocuments.size();
    const std::string strVsd = m_dir + "/drawing.vsd";
    EXPECT_EQ(GetAppHooks().openPicture(strVsd.c_str(), 6), nullptr);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Cannot open the file " + strVsd + ".");
    EXPECT_EQ(App().m_openDocuments.size(), nOpen);

    texts.clear();
    const std::string strBad = m_dir + "/bad.png";
    std::FILE* pFile = std::fopen(strBad.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    std::fputs("not a picture", pFile);
    std::fclose(pFile);
    EXPECT_EQ(GetAppHooks().openPicture(strBad.c_str(), 9), nullptr);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("Failed to insert picture", 0), 0u) << texts[0];
    m_driver.RunUntilIdle();
    EXPECT_EQ(App().m_openDocuments.size(), nOpen);
    m_driver.AnswerEveryMessageBox({});
}

// Outlines open now: a file that is not there is named, and nothing is made.
TEST_F(VelmoraAppRolesTest, OutlineOpenerNamesAFileItCannotRead)
{
    ASSERT_TRUE(Start());
    std::string text;
    m_driver.AnswerMessageBox([&](const CString& strText, const CString&, UINT) {
        text = strText;
        return IDOK;
    });
    const std::string path = m_dir + "/odd %2 name.txt";
    GetAppHooks().openOutline(path.c_str());
    EXPECT_EQ(text, "Cannot open the file " + path + ".");
}

TEST_F(VelmoraAppRolesTest, PrinterMetricsReachTheDocumentsOnceTaken)
{
    ASSERT_TRUE(Start());
    CAppServices* pServices = GetAppServices();
    ASSERT_NE(pServices, nullptr);
    CPrinterMetrics metrics;
    App().m_bHavePrinterMetrics = FALSE;
    EXPECT_FALSE(pServices->GetPrinterMetrics(metrics));
    App().m_bHavePrinterMetrics = TRUE;
    App().m_rcPrinterMargins = {42, 43, 44, 45};
    App().m_szPrintable = {2016, 2884};
    App().m_szPaper = {2100, 2970};
    App().m_nMaxMargin = 45;
    App().m_nPrintOrientation = 2;
    App().m_nPrintScale = 75;
    ASSERT_TRUE(pServices->GetPrinterMetrics(metrics));
    EXPECT_DOUBLE_EQ(metrics.dLeft, 42);
    EXPECT_DOUBLE_EQ(metrics.dBottom, 45);
    EXPECT_DOUBLE_EQ(metrics.cxPrintable, 2016);
    EXPECT_DOUBLE_EQ(metrics.cyPaper, 2970);
    EXPECT_DOUBLE_EQ(metrics.dLargestMargin, 45);
    EXPECT_EQ(metrics.nOrientation, 2);
    EXPECT_EQ(metrics.nScale, 75);
    EXPECT_EQ(pServices->GetMeasureIndex(), 7);
}

TEST_F(VelmoraAppRolesTest, RestoreHintsAndFramesAreKeptForTheWorkspace)
{
    ASSERT_TRUE(Start());
    CAppServices* pServices = GetAppServices();
    pServices->SetCreationHint(2, RECT{10, 20, 300, 400});
    EXPECT_EQ(App().m_nRestoreFlags, 2u);
    EXPECT_EQ(App().m_rcRestore.right, 300);
    CFrameWnd* pFrame = MainFrame();
    pServices->AddRestoredFrame(pFrame, 3);
    ASSERT_EQ(App().m_frameStacking.size(), 1u);
    EXPECT_EQ(App().m_frameStacking[0].first, pFrame);
    EXPECT_EQ(App().m_frameStacking[0].second, 3);
    EXPECT_EQ(pServices->GetFileState(), &App().m_fileState);
}

TEST_F(VelmoraAppRolesTest, ProgressDialogIsMadeShownAndDestroyed)
{
    ASSERT_TRUE(Start());
    CProgressSink* pProgress = GetAppServices()->CreateProgress(MainFrame());
    ASSERT_NE(pProgress, nullptr);
    auto* pDialog = dynamic_cast<CWnd*>(pProgress);
    ASSERT_NE(pDialog, nullptr);
    const HWND hwnd = pDialog->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    GetAppServices()->DestroyProgress(pProgress);
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(VelmoraAppRolesTest, SaveAllAndCloseFirstAsksAndClosesTheFirstDocument)
{
    ASSERT_TRUE(Start());
    // Only the maps made here.
    App().CloseAllDocuments(TRUE);
    m_driver.RunUntilIdle();
    struct Case {
        int answer;
        BOOL bResult;
        bool bFirstClosed;
    };
    for (const Case& c : {Case{IDCANCEL, FALSE, false}, Case{IDNO, TRUE, true}}) {
        SCOPED_TRACE(c.answer);
        CDocument* pFirst = App().m_pDocTemplate->OpenDocumentFile(nullptr);
        CDocument* pSecond = App().m_pDocTemplate->OpenDocumentFile(nullptr);
        ASSERT_NE(pFirst, nullptr);
        ASSERT_NE(pSecond, nullptr);
        m_driver.RunUntilIdle();
        pSecond->SetModifiedFlag(TRUE);
        int nAsked = 0;
        m_driver.AnswerEveryMessageBox([&](const CString&, const CString&, UINT) {
            ++nAsked;
            return c.answer;
        });
        EXPECT_EQ(App().SaveAllAndCloseFirst(), c.bResult);
        m_driver.AnswerEveryMessageBox({});
        // Only the modified map asks.
        EXPECT_EQ(nAsked, 1);
        std::vector<CDocument*> open;
        for (POSITION pos = App().m_pDocTemplate->GetFirstDocPosition(); pos != nullptr;)
            open.push_back(App().m_pDocTemplate->GetNextDoc(pos));
        const std::vector<CDocument*> expected = c.bFirstClosed ? std::vector<CDocument*>{pSecond}
                                                                : std::vector<CDocument*>{pFirst, pSecond};
        EXPECT_EQ(open, expected);
        for (CDocument* pDoc : open)
            pDoc->SetModifiedFlag(FALSE);
        App().CloseAllDocuments(TRUE);
        m_driver.RunUntilIdle();
    }
}

// A program that serves the socket on a thread, as the first start does,
// answering every command with the result given.
class RunningProgram {
public:
    RunningProgram(const std::string& path, bool bResult)
    {
        m_bListening = m_server.Listen(path, [this, bResult](const platform::InstanceCommand& command) {
            m_verb = command.verb;
            m_arguments = command.arguments;
            return bResult;
        });
        if (m_bListening) {
            m_thread = std::thread([this] {
                while (!m_bStop) {
                    pollfd pfd{m_server.GetDescriptor(), POLLIN, 0};
                    if (::poll(&pfd, 1, 20) > 0)
                        m_server.ServeReady();
                }
            });
        }
    }
    ~RunningProgram()
    {
        m_bStop = true;
        if (m_thread.joinable())
            m_thread.join();
        m_server.Close();
    }
    bool Listening() const { return m_bListening; }
    std::string m_verb;
    std::vector<std::string> m_arguments;

private:
    platform::CSingleInstanceServer m_server;
    bool m_bListening = false;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

TEST_F(VelmoraAppRolesTest, ALaterStartHandsItsFileOverAndEndsWithTheAnswer)
{
    const std::string socket = platform::InstanceSocketPath("kestrav");
    for (const bool bResult : {true, false}) {
        SCOPED_TRACE(bResult);
        RunningProgram running(socket, bResult);
        ASSERT_TRUE(running.Listening());
        // Relative names are relative to the folder the start was made in.
        const std::string cwd = std::filesystem::current_path().string();
        EXPECT_FALSE(Start({"some map.tvd"}));
        EXPECT_EQ(MainFrame(), nullptr);
        EXPECT_EQ(Stop(), bResult ? 0 : 1);
        EXPECT_EQ(running.m_verb, "open");
        ASSERT_EQ(running.m_arguments.size(), 1u);
        EXPECT_EQ(running.m_arguments[0], cwd + "/some map.tvd");
    }
}

// A running program that takes the connection and never answers: a later
// start tells the user once and opens its file itself. A watchdog ends the
// connection should the start wait past a generous bound, so that a start
// that waits for good fails instead of hanging.
TEST_F(VelmoraAppRolesTest, ALaterStartRunsOnItsOwnWhenTheRunningProgramNeverAnswers)
{
    ASSERT_TRUE(Start());
    const std::string path = m_dir + "/mute.tvd";
    ASSERT_FALSE(App().m_openDocuments.empty());
    ASSERT_TRUE(App().m_openDocuments.front()->OnSaveDocument(path.c_str()));
    Stop();

    const std::string socketPath = platform::InstanceSocketPath("kestrav");
    int fdListen = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fdListen, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ::unlink(socketPath.c_str());
    ASSERT_EQ(bind(fdListen, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(fdListen, 16), 0);
    std::atomic<int> fdAccepted{-1};
    std::atomic<bool> bStarted{false};
    std::thread first([&] {
        pollfd p{fdListen, POLLIN, 0};
        if (::poll(&p, 1, 20000) > 0)
            fdAccepted = accept4(fdListen, nullptr, nullptr, SOCK_CLOEXEC);
        // The watchdog: give up on the start after a generous bound.
        for (int i = 0; i < 600 && !bStarted; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!bStarted && fdAccepted >= 0)
            ::shutdown(fdAccepted, SHUT_RDWR);
    });

    m_pApp = new CVelmoraApp;
    m_pApp->m_pszExeName = strdup("kestrav");
    m_pApp->m_strProgramFolder = m_programFolder.c_str();
    m_pApp->m_nHandoverTimeoutMs = 200;
    std::vector<CString> shown;
    m_driver.AnswerEveryMessageBox([&](const CString& strText, const CString&, UINT) {
        shown.push_back(strText);
        return IDOK;
    });
    const BOOL bRuns = Start({path});
    bStarted = true;
    first.join();
    m_driver.AnswerEveryMessageBox({});
    EXPECT_GE(fdAccepted.load(), 0);
    EXPECT_TRUE(bRuns);
    CString strExpected;
    strExpected.LoadString(IDS_INSTANCE_NO_ANSWER);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], strExpected);
    EXPECT_NE(MainFrame(), nullptr);
    ASSERT_EQ(App().m_openDocuments.size(), 1u);
    EXPECT_EQ(platform::PathToFileSystem(App().m_openDocuments.front()->GetPathName()), path);
    EXPECT_EQ(Stop(), 0);
    if (fdAccepted >= 0)
        ::close(fdAccepted);
    ::close(fdListen);
}

TEST_F(VelmoraAppRolesTest, APlainStartBesideARunningProgramRunsOnItsOwn)
{
    RunningProgram running(platform::InstanceSocketPath("kestrav"), true);
    ASSERT_TRUE(running.Listening());
    ASSERT_TRUE(Start());
    EXPECT_NE(MainFrame(), nullptr);
    EXPECT_EQ(running.m_verb, "");
    EXPECT_EQ(Stop(), 0);
}

// An activated view's tool reaches the drawing toolbar's drop-down button
// that holds its command; a command no drop-down holds changes no button.
TEST_F(VelmoraAppRolesTest, TheDrawingToolbarShowsTheActiveViewsTool)
{
    ASSERT_TRUE(Start());
    CToolBarEasy* pBar = App().GetDrawingToolBar();
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(pBar->GetSafeHwnd(), nullptr);
    const int nIndex = pBar->CommandToIndex(ID_TOOL_RECTANGLE);
    ASSERT_GE(nIndex, 0);
    const UINT shapes[] = {ID_TOOL_RECTANGLE, ID_TOOL_ELLIPSE};
    pBar->AddDropDown(nIndex, IDB_INPLACE_ALIGN, 16);
    pBar->SetDropDownCommands(nIndex, shapes, 2);
    CMapViewServices* pServices = GetMapViewServices();
    ASSERT_EQ(pServices, static_cast<CMapViewServices*>(&App()));

    pServices->ShowDrawingToolCommand(ID_TOOL_ELLIPSE);
    EXPECT_EQ(pBar->GetItemID(nIndex), static_cast<UINT>(ID_TOOL_ELLIPSE));
    const int nLine = pBar->CommandToIndex(ID_TOOL_LINE);
    pServices->ShowDrawingToolCommand(ID_TOOL_CONNECTOR);
    EXPECT_EQ(pBar->GetItemID(nIndex), static_cast<UINT>(ID_TOOL_ELLIPSE));
    EXPECT_EQ(pBar->CommandToIndex(ID_TOOL_LINE), nLine);
    pServices->ShowDrawingToolCommand(ID_TOOL_RECTANGLE);
    EXPECT_EQ(pBar->GetItemID(nIndex), static_cast<UINT>(ID_TOOL_RECTANGLE));
}

}  // namespace
}  // namespace apptest
