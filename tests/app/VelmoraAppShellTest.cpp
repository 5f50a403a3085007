// The shell command of a start (the start dialog's choices and its check box,
// a plain start without it, printing and unregistering from the command
// line), the desktop registration it writes, and the commands of later starts
// over the socket and in the DDE form.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "app/AppHooks.h"
#include "app/DesktopRegistration.h"
#include "app/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/os/SingleInstance.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Window.h"
#include "resources/PellomarIds.h"
#include "tests/app/AppTestFixture.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// New maps are blank here, not made from the template beside the program.
class ShellAppTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SetSetting("StartUsingTemplate", "0");
    }

    // Stops the application; the main window's end asked the loop to quit,
    // and the next start runs in the same loop, so that request goes.
    void StopForRestart()
    {
        Stop();
        MSG msg;
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
    }
};

class VelmoraAppShellTest : public ShellAppTest {
protected:
    // Answers the start dialog: optionally ticks "Do not show this dialog",
    // then presses the button (IDCANCEL: Escape).
    void AnswerStartDialog(int nButton, bool bDontShow = false)
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, nButton, bDontShow](HWND hwnd) {
            if (bDontShow)
                m_driver.Click(::GetDlgItem(hwnd, IDC_START_SHOW_CHECK), {4, 4});
            if (nButton == IDCANCEL)
                m_driver.PressKey(VK_ESCAPE);
            else
                m_driver.Click(::GetDlgItem(hwnd, nButton), {10, 10});
        });
    }

    size_t OpenCount() const { return m_pApp->m_openDocuments.size(); }

    // The start-up map saved under a name in the test's folder.
    std::string SavedMap(const char* name)
    {
        std::string path = m_dir + "/" + name;
        CVelmoraDoc* pDoc = m_pApp->m_openDocuments.empty() ? nullptr : m_pApp->m_openDocuments.front();
        EXPECT_NE(pDoc, nullptr);
        if (pDoc != nullptr) {
            EXPECT_TRUE(pDoc->OnSaveDocument(path.c_str()));
        }
        return path;
    }
};

TEST_F(VelmoraAppShellTest, APlainStartWithoutTheStartDialogOpensAReplaceableMap)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(OpenCount(), 1u);
    EXPECT_EQ(App().m_bReplaceUntouched, 1);
    EXPECT_EQ(App().m_bOpeningTemplate, 0);
}

TEST_F(VelmoraAppShellTest, TheStartDialogsChoices)
{
    struct Case {
        const char* name;
        int nButton;
        size_t nMaps;
        // The choice shows a dialog: a file dialog, the map assistant or
        // Brainstorming (cancelled here; a cancelled assistant or
        // brainstorm closes its new map again).
        bool bModal;
    };
    const Case cases[] = {
        {"blank document", IDC_START_BLANK, 1, false}, {"assistant", IDC_START_ASSISTANT, 0, true},
        {"brainstorm", IDC_START_BRAINSTORM, 0, true}, {"templates", IDC_START_TEMPLATES, 0, true},
        {"open file", IDC_START_OPEN_FILE, 0, true},   {"cancel", IDCANCEL, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSetting("ShowStartDlg", "1");
        AnswerStartDialog(c.nButton);
        if (c.bModal) {
            m_driver.AnswerModal(platform::ModalKind::Dialog, [this, &c](HWND hwnd) {
                // The new map's flag is up while its dialog shows.
                EXPECT_EQ(App().m_bAssistantOnNew, c.nButton == IDC_START_ASSISTANT ? 1 : 0);
                EXPECT_EQ(App().m_bBrainstormOnNew, c.nButton == IDC_START_BRAINSTORM ? 1 : 0);
                m_driver.PressKey(VK_ESCAPE);
                // Brainstorming's first Escape ends the typing of the main
                // idea; the second cancels.
                if (c.nButton == IDC_START_BRAINSTORM) {
                    EXPECT_TRUE(::IsWindow(hwnd));
                    m_driver.PressKey(VK_ESCAPE);
                }
            });
        }
        ASSERT_TRUE(Start());
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        EXPECT_EQ(OpenCount(), c.nMaps);
        // Only the plain start without the dialog marks its map replaceable,
        // and the flags of the choice are down again.
        EXPECT_EQ(App().m_bReplaceUntouched, 0);
        EXPECT_EQ(App().m_bAssistantOnNew, 0);
        EXPECT_EQ(App().m_bBrainstormOnNew, 0);
        // The dialog stays on for the next start.
        EXPECT_EQ(Setting("ShowStartDlg"), "1");
        Stop();
        // The main window's end asked the loop to quit; the next start
        // runs in the same loop.
        MSG msg;
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
    }
}

TEST_F(VelmoraAppShellTest, AskingNotToSeeTheDialogAgainCountsEvenOnCancel)
{
    SetSetting("ShowStartDlg", "1");
    AnswerStartDialog(IDCANCEL, true);
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    EXPECT_EQ(OpenCount(), 0u);
    EXPECT_EQ(Setting("ShowStartDlg"), "0");
    StopForRestart();
    // The next start goes straight to a new map.
    ASSERT_TRUE(Start());
    EXPECT_EQ(OpenCount(), 1u);
}

TEST_F(VelmoraAppShellTest, PrintingFromTheCommandLineEndsTheProgram)
{
    ASSERT_TRUE(Start());
    const std::string path = SavedMap("print.tvd");
    StopForRestart();
    int nPrinted = 0;
    GetAppHooks().printDirect = [&](CVelmoraDoc&) {
        ++nPrinted;
        EXPECT_NE(GetVelmoraApp()->m_pCmdInfo, nullptr);
        return TRUE;
    };
    // The second start would hand the file over: this one is the first.
    EXPECT_FALSE(Start({"/p", path}));
    EXPECT_EQ(nPrinted, 1);
    EXPECT_EQ(App().m_pCmdInfo, nullptr);
}

class DesktopRegistrationTest : public ShellAppTest {
protected:
    DesktopRegistrationTest() { m_bRegisteredOnDesktop = false; }
    std::string Data(const std::string& relative) const { return m_dir + "/data/" + relative; }

    // Runs a program with arguments and waits; its exit code and output.
    static int Run(const std::string& command, std::string* pOutput = nullptr)
    {
        std::string line = command + " 2>&1";
        FILE* pipe = popen(line.c_str(), "r");
        if (pipe == nullptr)
            return -1;
        std::string output;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        int status = pclose(pipe);
        if (pOutput != nullptr)
            *pOutput = output;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Whether the desktop's tools are here; under CI they must be.
    static bool HaveTool(const char* name)
    {
        bool bHave = Run(std::string("command -v ") + name + " >/dev/null") == 0;
        if (!bHave && std::getenv("CI") != nullptr && std::string(std::getenv("CI")) == "true")
            ADD_FAILURE() << name << " is missing (scripts/setup installs it)";
        return bHave;
    }
};

TEST_F(DesktopRegistrationTest, TheEntryAndTheTypesAreWrittenOnceAndPassTheDesktopsChecks)
{
    ASSERT_TRUE(Start());
    const std::string entry = testenv::ReadFile(Data("applications/kestrav.desktop"));
    EXPECT_NE(entry.find("MimeType=application/x-kestrav-document;application/x-kestrav-template;"
                         "application/x-kestrav-library;application/x-kestrav-xml;"),
              std::string::npos)
        << entry;
    EXPECT_NE(entry.find("Exec=\""), std::string::npos) << entry;
    EXPECT_NE(entry.find("\" %f\n"), std::string::npos) << entry;
    const std::string types = testenv::ReadFile(Data("mime/packages/kestrav.xml"));
    for (const char* pattern : {"*.tvd", "*.tvt", "*.tvl", "*.tvx"})
        EXPECT_NE(types.find(pattern), std::string::npos) << pattern;
    EXPECT_TRUE(fs::exists(Data("icons/hicolor/scalable/mimetypes/application-x-kestrav-document.svg")));
    EXPECT_TRUE(fs::exists(Data("icons/hicolor/scalable/apps/kestrav.svg")));

    // A start that changes nothing writes nothing.
    const auto written = fs::last_write_time(Data("applications/kestrav.desktop"));
    StopForRestart();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(Start());
    EXPECT_EQ(fs::last_write_time(Data("applications/kestrav.desktop")), written);

    if (HaveTool("desktop-file-validate")) {
        std::string output;
        EXPECT_EQ(Run("desktop-file-validate '" + Data("applications/kestrav.desktop") + "'", &output), 0)
            << output;
    }
}

TEST_F(DesktopRegistrationTest, TheDesktopNamesTheProgramForEachTypeUntilUnregistered)
{
    REQUIRE_OR_SKIP(HaveTool("xdg-mime") && HaveTool("update-mime-database")
                        && HaveTool("update-desktop-database"),
                    "the desktop's tools (xdg-utils, shared-mime-info, desktop-file-utils)");
    ASSERT_TRUE(Start());
    // The tools run in the background: wait for their result.
    const char* types[] = {"application/x-kestrav-document", "application/x-kestrav-template",
                           "application/x-kestrav-library", "application/x-kestrav-xml"};
    for (const char* type : types) {
        std::string output;
        for (int i = 0; i < 200; ++i) {
            Run(std::string("xdg-mime query default ") + type, &output);
            if (output == "kestrav.desktop\n")
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(output, "kestrav.desktop\n") << type;
    }
    // The types are in the desktop's database.
    const std::string globs = testenv::ReadFile(Data("mime/globs2"));
    EXPECT_NE(globs.find("application/x-kestrav-document:*.tvd"), std::string::npos) << globs;
    StopForRestart();

    m_driver.AnswerMessageBox([](const CString& text, const CString&, UINT) {
        EXPECT_NE(std::string(text).find("were removed"), std::string::npos) << text;
        return IDOK;
    });
    ASSERT_TRUE(Start({"/unregister"}));
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    EXPECT_FALSE(fs::exists(Data("applications/kestrav.desktop")));
    EXPECT_FALSE(fs::exists(Data("mime/packages/kestrav.xml")));
    EXPECT_FALSE(fs::exists(Data("icons/hicolor/scalable/apps/kestrav.svg")));
    for (const char* type : types) {
        std::string output;
        Run(std::string("xdg-mime query default ") + type, &output);
        EXPECT_EQ(output.find("kestrav.desktop"), std::string::npos) << type;
    }
}

TEST(DesktopExecValueTest, QuotesTheProgramByTheDesktopEntryRules)
{
    const struct {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/usr/bin/kestrav", "\"/usr/bin/kestrav\" %f"},
        {"/opt/my maps/kestrav", "\"/opt/my maps/kestrav\" %f"},
        {"/opt/a\"b/k", "\"/opt/a\\\\\"b/k\" %f"},
        {"/opt/$HOME/`x`/k", "\"/opt/\\\\$HOME/\\\\`x\\\\`/k\" %f"},
        {"/opt/100%/k", "\"/opt/100%%/k\" %f"},
        {"/opt/back\\slash/k", "\"/opt/back\\\\\\\\slash/k\" %f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopExecValue(c.program), c.exec) << c.program;
}

class InstanceCommandAppTest : public ShellAppTest {
protected:
    std::string Socket() const { return platform::InstanceSocketPath("kestrav"); }

    platform::InstanceHandover HandOver(const platform::InstanceCommand& command)
    {
        auto sent = std::async(std::launch::async, [this, command] {
            return platform::SendToRunningInstance(Socket(), command);
        });
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            m_driver.ServeDescriptors(50);
        return sent.get();
    }

    size_t OpenCount() const { return m_pApp->m_openDocuments.size(); }
};

TEST_F(InstanceCommandAppTest, ALaterStartsMapOpensInTheRunningProgram)
{
    ASSERT_TRUE(Start());
    ASSERT_EQ(OpenCount(), 1u);
    const std::string first = m_dir + "/first.tvd";
    ASSERT_TRUE(App().m_openDocuments.front()->OnSaveDocument(first.c_str()));
    const std::string second = m_dir + "/second map.tvd";
    fs::copy_file(first, second);

    EXPECT_EQ(HandOver({"open", {second}}), platform::InstanceHandover::Done);
    EXPECT_EQ(OpenCount(), 2u);
    // A map open already is only brought forward.
    EXPECT_EQ(HandOver({"open", {first}}), platform::InstanceHandover::Done);
    EXPECT_EQ(OpenCount(), 2u);
}

TEST_F(InstanceCommandAppTest, WhatIsNoFileIsRefusedWithAMessageAndTheProgramRunsOn)
{
    ASSERT_TRUE(Start());
    fs::create_directory(m_dir + "/folder.tvd");
    for (const std::string& path : {m_dir + "/missing.tvd", m_dir + "/folder.tvd"}) {
        SCOPED_TRACE(path);
        std::string shown;
        m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
            shown = text;
            return IDOK;
        });
        EXPECT_EQ(HandOver({"open", {path}}), platform::InstanceHandover::Failed);
        EXPECT_NE(shown.find(path), std::string::npos) << shown;
    }
    EXPECT_EQ(OpenCount(), 1u);
}

TEST_F(InstanceCommandAppTest, PrintRequestsGoToPrintingAndAnswerItsResult)
{
    ASSERT_TRUE(Start());
    const std::string path = m_dir + "/print.tvd";
    ASSERT_TRUE(App().m_openDocuments.front()->OnSaveDocument(path.c_str()));
    std::string printer;
    BOOL bResult = TRUE;
    GetAppHooks().printDirect = [&](CVelmoraDoc&) {
        printer = GetVelmoraApp()->m_pCmdInfo->m_strPrinterName;
        return bResult;
    };
    EXPECT_EQ(HandOver({"printto", {path, "Office", "drv", "port"}}), platform::InstanceHandover::Done);
    EXPECT_EQ(printer, "Office");
    bResult = FALSE;
    EXPECT_EQ(HandOver({"print", {path}}), platform::InstanceHandover::Failed);
    EXPECT_EQ(App().m_pCmdInfo, nullptr);
}

TEST_F(InstanceCommandAppTest, CommandsWaitWhileAModalWindowRuns)
{
    ASSERT_TRUE(Start());
    const std::string first = m_dir + "/a.tvd";
    ASSERT_TRUE(App().m_openDocuments.front()->OnSaveDocument(first.c_str()));
    const std::string second = m_dir + "/b.tvd";
    fs::copy_file(first, second);
    std::future<platform::InstanceHandover> sent;
    size_t nOpenDuringBox = 0;
    m_driver.AnswerMessageBox([&](const CString&, const CString&, UINT) {
        sent = std::async(std::launch::async, [this, second] {
            return platform::SendToRunningInstance(Socket(), {"open", {second}});
        });
        while (App().m_pInstanceServer->GetWaitingCommands() == 0)
            m_driver.ServeDescriptors(50);
        m_driver.Advance(1000);
        nOpenDuringBox = OpenCount();
        return IDOK;
    });
    AfxMessageBox("A question", MB_OK);
    EXPECT_EQ(nOpenDuringBox, 1u);
    m_driver.Advance(1000);
    EXPECT_EQ(sent.get(), platform::InstanceHandover::Done);
    EXPECT_EQ(OpenCount(), 2u);
}

TEST_F(InstanceCommandAppTest, DdeFormsBecomeTheSameCommands)
{
    ASSERT_TRUE(Start());
    const std::string path = m_dir + "/dde.tvd";
    ASSERT_TRUE(App().m_openDocuments.front()->OnSaveDocument(path.c_str()));
    App().m_openDocuments.front()->OnCloseDocument();
    m_driver.RunUntilIdle();
    ASSERT_EQ(OpenCount(), 0u);
    std::string command = "[open(\"" + path + "\")]";
    EXPECT_TRUE(App().OnDDECommand(command.data()));
    EXPECT_EQ(OpenCount(), 1u);
    // Malformed forms do nothing and say nothing.
    for (std::string bad :
         {std::string("open(\"/a.tvd\")"), std::string("[open(/a.tvd)]"), std::string("[open(\"/a.tvd\"]"),
          std::string("[delete(\"/a.tvd\")]"), std::string("[open(\"/a.tvd\",\"/b.tvd\")]"),
          std::string("[printto(\"/a.tvd\")]")})
        EXPECT_FALSE(App().OnDDECommand(bad.data())) << bad;
    EXPECT_EQ(OpenCount(), 1u);
}

}  // namespace
}  // namespace apptest
