// The application's FTP command and thread messages against a local FTP
// server through the real FTP dialog: Open from FTP Server receives the
// picked file under the local name the user gives and hands it back as
// WM_FTP_FILE_RECEIVED, whose handling opens it by type with its origin;
// WM_FTP_DIALOG_REQUEST sending several files makes the missing folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/FtpAppActions.h"
#include "app/FtpCommands.h"
#include "app/FtpMessageText.h"
#include "document/FtpLocation.h"
#include "document/VelmoraDoc.h"
#include "platform/base/GlobalMemory.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/os/FarlinkDlg.h"
#include "platform/os/FtpTransfer.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "resources/PlatformIds.h"
#include "tests/support/FtpServer.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"

namespace {

using testftp::FtpFields;

// The application as the FTP code reaches it: opens answer the test's
// document and are logged; nothing else is expected.
class COpeningApp : public CFtpAppActions {
public:
    CWnd* GetMainWindow() override { return nullptr; }
    // Answers the same m_doc for each path, so a test can read from it the origin that the command
    // code attached after the open.
    CVelmoraDoc* OpenFileByType(LPCTSTR pszPath) override
    {
        m_opened.push_back(pszPath);
        return &m_doc;
    }
    CVelmoraDoc* NewDocument() override
    {
        ADD_FAILURE() << "no new document expected";
        return nullptr;
    }
    void InsertPictureFile(CVelmoraDoc&, LPCTSTR, int) override { ADD_FAILURE() << "no picture expected"; }
    void ImportOutlineFile(LPCTSTR) override { ADD_FAILURE() << "no outline expected"; }
    // Hands out the pointer itself by reference, so the command code can both fill and empty it;
    // the receive test checks that it ends up null.
    std::unique_ptr<CFtpLocation>& FtpOrigin() override { return m_pOrigin; }

    CVelmoraDoc m_doc;
    std::unique_ptr<CFtpLocation> m_pOrigin;
    std::vector<std::string> m_opened;
};

class FtpServerCommands : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_OR_SKIP(m_server.Prepare("app-ftp"), testftp::kServerNeed);
        // Short limits keep a lost exchange to seconds.
        m_previousTimeouts = platform::SetFtpTimeouts({2000, 2, 1});
        // TearDown runs even when SetUp stops early, as on a skip. The flag keeps it from setting
        // timeouts that were never saved.
        m_bTimeoutsSet = true;
        m_strLocal = m_server.Dir() + "/local";
        std::filesystem::create_directories(m_strLocal);
        std::string error;
        ASSERT_TRUE(m_server.Start(error)) << error;
        // Each message box is answered with OK and its text kept, so an error box can't hold up
        // the run and shows up in the test's own check instead.
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_boxes.push_back(static_cast<LPCTSTR>(text));
            return IDOK;
        });
    }
    void TearDown() override
    {
        m_server.Stop();
        if (m_bTimeoutsSet)
            platform::SetFtpTimeouts(m_previousTimeouts);
        // Nothing a test posted may reach the next one.
        for (const MSG& msg : TakeThreadMessages())
            if (msg.message == WM_FTP_FILE_RECEIVED || msg.message == WM_FTP_DIALOG_REQUEST)
                GlobalFree(reinterpret_cast<HGLOBAL>(msg.lParam));
    }

    // A window handle of -1 makes PeekMessage return just the messages posted to the thread
    // itself, not those of its windows. They are removed from the queue, so the caller takes over
    // the memory blocks that FTP messages carry in lParam: it passes them to the handler or frees
    // them.
    static std::vector<MSG> TakeThreadMessages()
    {
        std::vector<MSG> out;
        MSG msg;
        while (PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE))
            out.push_back(msg);
        return out;
    }

    // Tells the file dialog apart by its caption, as the FTP dialog is still open beneath it when
    // it appears.
    static bool IsSaveDialog(HWND hwnd)
    {
        char text[64] = "";
        ::GetWindowText(hwnd, text, sizeof text);
        return std::string(text) == "Save As";
    }

    // No location gives "-", which can't be mistaken for a location with four empty strings,
    // "|||".
    static std::string Strings(const CFtpLocation* pLocation)
    {
        if (pLocation == nullptr)
            return "-";
        return std::string(pLocation->m_strConnection1) + "|" + std::string(pLocation->m_strConnection2) + "|"
            + std::string(pLocation->m_strConnection3) + "|" + std::string(pLocation->m_strConnection4);
    }
    // Uses the same order as the overload above, server, user, password, folder, so that a
    // document's origin can be compared directly with what was typed.
    static std::string Strings(const FtpFields& fields)
    {
        return fields.server + "|" + fields.user + "|" + fields.password + "|" + fields.folder;
    }

    platform::CTestDriver m_driver;
    CWinApp m_winApp{"FTP command tests"};
    testftp::CLocalFtpServer m_server;
    platform::FtpTimeouts m_previousTimeouts;
    bool m_bTimeoutsSet = false;
    std::string m_strLocal;
    std::vector<std::string> m_boxes;
    COpeningApp m_app;
    // Must stay declared after m_app: members are built in order of declaration, and this one is
    // given m_app when it is built.
    CFtpCommands m_commands{m_app};
};

TEST_F(FtpServerCommands, OpenFromFtpReceivesThePickedFileAndOpensItWithItsOrigin)
{
    std::filesystem::create_directories(m_server.HomePath("maps"));
    const std::string content(200000, 'm');
    testenv::WriteFile(m_server.HomePath("maps/plan.tvd"), content);
    testenv::WriteFile(m_server.HomePath("maps/notes.txt"), "notes");
    const std::string strLocalPath = m_strLocal + "/mine.tvd";

    FtpFields typed;
    typed.server = m_server.Name();
    typed.folder = "maps";
    // Stays -1 if the dialog never came up, becomes 1 for the receiving caption and 0 for another
    // one.
    int nMode = -1;
    // Registered before the command runs, because the dialog is modal and the whole exchange
    // happens inside OnOpenFromFtp. OK is pressed twice: first to connect and list the folder,
    // then to receive the selected file.
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        char caption[128] = "";
        ::GetWindowText(hDlg, caption, sizeof caption);
        nMode = std::string(caption) == "Receive from FTP Server" ? 1 : 0;
        testftp::TypeFtpFields(hDlg, typed);
        testftp::PressButton(m_driver, hDlg, IDOK);
        // The folder listed, the user picks the file and a local name.
        ASSERT_TRUE(testftp::RunUntil(m_driver,
                                      [&] { return ::IsWindowEnabled(::GetDlgItem(hDlg, IDOK)) != FALSE; }));
        // The answer for the file dialog has to be in place before the second OK, since that press
        // brings the dialog up and doesn't return until it is closed.
        m_driver.AnswerModal(
            platform::ModalKind::Dialog,
            [&](HWND hSave) {
                ::SetDlgItemText(hSave, edt1, strLocalPath.c_str());
                testftp::PressButton(m_driver, hSave, IDOK);
            },
            IsSaveDialog);
        // Starting at -1 searches the list from its top. A missing name gives LB_ERR, which is -1,
        // so the check below for an index of at least 0 catches it.
        const auto nItem = ::SendDlgItemMessage(hDlg, IDC_FTP_FILES, LB_FINDSTRINGEXACT,
                                                static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>("plan.tvd"));
        ASSERT_GE(nItem, 0);
        ::SendDlgItemMessage(hDlg, IDC_FTP_FILES, LB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
        testftp::PressButton(m_driver, hDlg, IDOK);
    });

    m_commands.OnOpenFromFtp();

    EXPECT_EQ(nMode, 1);
    // The streamed part is evaluated just when the check fails, and then there is a box, so
    // front() never meets an empty vector.
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    EXPECT_EQ(testenv::ReadFile(strLocalPath), content);
    EXPECT_TRUE(m_app.m_opened.empty()) << "the file is opened when the message arrives";
    // The command has posted its message and gone no further. The test takes it off the queue and
    // hands it to the handler itself, which lets it check the state before and after the open.
    std::vector<MSG> messages = TakeThreadMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_FTP_FILE_RECEIVED);

    EXPECT_TRUE(m_commands.HandleThreadMessage(messages[0]));

    EXPECT_EQ(m_app.m_opened, (std::vector<std::string>{strLocalPath}));
    EXPECT_EQ(Strings(m_app.m_doc.GetFtpLocation()), Strings(typed))
        << "the document keeps where it came from";
    EXPECT_EQ(m_app.m_pOrigin, nullptr) << "no origin is left behind";
    EXPECT_TRUE(TakeThreadMessages().empty());
}

TEST_F(FtpServerCommands, DialogRequestSendsSeveralFilesIntoMissingNestedFolders)
{
    testenv::WriteFile(m_strLocal + "/index.html", "<html></html>");
    testenv::WriteFile(m_strLocal + "/map.gif", std::string(70000, 'g'));
    CFtpMessageText text;
    // The fields go in the order server, user, password, folder, and the rest holds the local
    // paths, separated by "\r\n" with none after the last.
    text.m_strFields[0] = m_server.Name().c_str();
    text.m_strFields[1] = testftp::kUser;
    text.m_strFields[2] = testftp::kPassword;
    text.m_strFields[3] = "site/maps/2026";
    text.m_strRest = (m_strLocal + "/index.html\r\n" + m_strLocal + "/map.gif").c_str();
    HGLOBAL hText = MakeFtpMessageBlock(text);
    ASSERT_NE(hText, nullptr);
    // The message carries the block's handle in lParam. Once the post succeeds, the block belongs
    // to whoever takes the message, so the test doesn't free it.
    ASSERT_TRUE(::PostThreadMessage(::GetCurrentThreadId(), WM_FTP_DIALOG_REQUEST, 0,
                                    reinterpret_cast<LPARAM>(hText)));

    FtpFields shown;
    std::string caption;
    // Set up before HandleThreadMessage is called, because the dialog opens and closes within that
    // call.
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        char buffer[128] = "";
        ::GetWindowText(hDlg, buffer, sizeof buffer);
        caption = buffer;
        // Read before OK is pressed, so these are the strings the request put into the dialog,
        // with nothing typed by the test.
        shown = testftp::ReadFtpFields(hDlg);
        testftp::PressButton(m_driver, hDlg, IDOK);
    });
    std::vector<MSG> messages = TakeThreadMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(m_commands.HandleThreadMessage(messages[0]));

    EXPECT_EQ(caption, "Send to FTP Server");
    EXPECT_EQ(Strings(shown), m_server.Name() + "|kestrav|s3cret|site/maps/2026") << "the request's strings";
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    // The whole tree is compared, so each of the three folder levels must have been made and a
    // stray file or folder would fail the test too.
    EXPECT_EQ(m_server.HomeTree(),
              (std::vector<std::string>{"site/", "site/maps/", "site/maps/2026/", "site/maps/2026/index.html",
                                        "site/maps/2026/map.gif"}));
    EXPECT_EQ(testenv::ReadFile(m_server.HomePath("site/maps/2026/index.html")), "<html></html>");
    EXPECT_EQ(testenv::ReadFile(m_server.HomePath("site/maps/2026/map.gif")), std::string(70000, 'g'));
    EXPECT_TRUE(m_app.m_opened.empty());
    EXPECT_TRUE(TakeThreadMessages().empty()) << "a send hands nothing back";
}

}  // namespace
