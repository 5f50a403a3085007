// What the FTP dialog does when a transfer cannot be made: a refused login,
// a server that is no FTP server, a closed port, a missing folder without
// flag 1, names the server could misread, a connection lost in the middle
// of an upload or a download, a local folder that refuses the file, and
// Cancel during a transfer. Each ends in IDCANCEL, a box naming the server
// and the cause (none after Cancel), the server's copy as it was, no
// temporary file on the server and no partial file on the disk.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Window.h"
#include "resources/PlatformIds.h"
#include "tests/platform/os/FtpFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"

using namespace ostest;

namespace {

using Tree = std::vector<std::string>;

// A port nothing listens on: bound by the system, then given back.
int ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &nLength);
    ::close(fd);
    return ntohs(address.sin_port);
}

class FtpFailure : public FtpTest {
protected:
    // The server's home every case starts from.
    void MakeHome()
    {
        std::filesystem::create_directories(HomePath("maps"));
        testenv::WriteFile(HomePath("maps/keep.txt"), "keep");
        testenv::WriteFile(HomePath("maps/plan.tvd"), "old plan");
    }
    const Tree kHome = {"maps/", "maps/keep.txt", "maps/plan.tvd"};

    // One box, naming the server and holding the cause.
    void ExpectOneBox(const std::string& server, const std::string& cause)
    {
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_NE(m_boxes[0].find(server), std::string::npos) << m_boxes[0];
        EXPECT_NE(m_boxes[0].find(cause), std::string::npos) << m_boxes[0];
    }

    static bool IsSaveDialog(HWND hwnd)
    {
        char text[64] = "";
        ::GetWindowText(hwnd, text, sizeof text);
        return std::string(text) == "Save As";
    }

    // Lists the folder, picks the file and types the local path into the
    // save dialog (answered with Yes when it asks to replace).
    void AnswerReceive(const FtpFields& fields, const char* name, const std::string& localPath)
    {
        AnswerDialog(fields, [this, name, localPath](HWND hDlg) {
            if (!RunUntil([&] { return ::IsWindowEnabled(::GetDlgItem(hDlg, IDOK)) != FALSE; }))
                return;
            m_driver.AnswerModal(
                platform::ModalKind::Dialog,
                [this, localPath](HWND hSave) {
                    ::SetDlgItemText(hSave, edt1, localPath.c_str());
                    Press(hSave, IDOK);
                },
                IsSaveDialog);
            const auto nItem = ::SendDlgItemMessage(hDlg, IDC_FTP_FILES, LB_FINDSTRINGEXACT,
                                                    static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
            ::SendDlgItemMessage(hDlg, IDC_FTP_FILES, LB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
            Press(hDlg, IDOK);
        });
    }
};

TEST_F(FtpFailure, EachRefusalIsReportedNamingTheServerAndLeavesEverythingAsItWas)
{
    MakeHome();
    testenv::WriteFile(LocalPath("plan.tvd"), "new plan");
    std::filesystem::create_directories(LocalPath("sub"));
    struct Case {
        const char* id;
        enum { Ftp, Garbage, Closed } server;
        int nMode;
        std::string local;  // the file list (mode 0)
        FtpFields fields;   // server filled in below
        int nFlag;
        const char* cause;
        const char* remote = nullptr;  // the caller's remote path
    };
    FtpFields wrongPassword;
    wrongPassword.password = "wrong";
    FtpFields missing;
    missing.folder = "maps/none/deeper";
    FtpFields dotDot;
    dotDot.folder = "maps/../maps";
    FtpFields injected;
    injected.folder = "maps\r\nDELE keep.txt";
    FtpFields maps;
    maps.folder = "maps";
    const Case cases[] = {
        {"refused login", Case::Ftp, CFarlinkDlg::modeSend, LocalPath("plan.tvd"), wrongPassword, 0,
         "refused the user name or the password"},
        {"refused login, listing", Case::Ftp, CFarlinkDlg::modeReceive, "", wrongPassword, 0,
         "refused the user name or the password"},
        {"garbage server", Case::Garbage, CFarlinkDlg::modeSend, LocalPath("plan.tvd"), maps, 0,
         "does not answer as an FTP server"},
        {"closed port", Case::Closed, CFarlinkDlg::modeReceive, "", maps, 0, "refused the connection"},
        {"missing folder, flag 0", Case::Ftp, CFarlinkDlg::modeSend, LocalPath("plan.tvd"), missing, 0,
         "has no folder \"maps/none/deeper\""},
        {"missing folder, listing", Case::Ftp, CFarlinkDlg::modeReceive, "", missing, 0,
         "has no folder \"maps/none/deeper\""},
        {"folder with ..", Case::Ftp, CFarlinkDlg::modeSend, LocalPath("plan.tvd"), dotDot, 1,
         "the name \"maps/../maps\" cannot be used"},
        {"folder with a second command", Case::Ftp, CFarlinkDlg::modeReceive, "", injected, 0,
         "cannot be used"},
        {"local name ..", Case::Ftp, CFarlinkDlg::modeSend, LocalPath("sub/.."), maps, 1,
         "the name \"..\" cannot be used"},
        {"local name ., among good ones", Case::Ftp, CFarlinkDlg::modeSend,
         LocalPath("plan.tvd") + "\r\n" + LocalPath("sub/."), maps, 1, "the name \".\" cannot be used"},
        {"the caller's folder with ..", Case::Ftp, CFarlinkDlg::modeSend, LocalPath("plan.tvd"), maps, 1,
         "the name \"maps/../up\" cannot be used", "../up"},
        {"unreadable local file", Case::Ftp, CFarlinkDlg::modeSend, LocalPath("gone.tvd"), maps, 0,
         "gone.tvd cannot be read"},
    };
    // One server of each kind for all the cases: none changes anything.
    StartServer();
    CFtpServerProcess garbage;
    std::string error;
    ASSERT_TRUE(garbage.Start(m_python, {"garbage"}, error)) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_boxes.clear();
        std::string server;
        if (c.server == Case::Ftp)
            server = ServerName();
        else if (c.server == Case::Garbage)
            server = "127.0.0.1:" + std::to_string(garbage.Port());
        else
            server = "127.0.0.1:" + std::to_string(ClosedPort());
        RecordBoxes();
        FtpFields fields = c.fields;
        fields.server = server;
        CFarlinkDlg dlg(nullptr, c.nMode, c.local.c_str(), c.remote, c.nFlag);
        dlg.m_strConnection4 = "before";
        AnswerDialog(fields);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        ExpectOneBox(server, c.cause);
        EXPECT_EQ(HomeTree(), kHome);
        EXPECT_EQ(testenv::ReadFile(HomePath("maps/plan.tvd")), "old plan");
        EXPECT_EQ(testenv::ReadFile(LocalPath("plan.tvd")), "new plan");
        EXPECT_EQ(dlg.GetLocalPath(), c.local.c_str());
    }
}

TEST_F(FtpFailure, AConnectionLostMidUploadKeepsTheServersCopy)
{
    MakeHome();
    StartServer(64 * 1024);
    testenv::WriteFile(LocalPath("plan.tvd"), std::string(1 << 20, 'n'));
    RecordBoxes();
    CFarlinkDlg dlg(nullptr, CFarlinkDlg::modeSend, LocalPath("plan.tvd").c_str(), nullptr, 0);
    AnswerDialog(Fields("maps"));
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ExpectOneBox(ServerName(), "was lost before \"plan.tvd\" arrived whole");
    EXPECT_EQ(HomeTree(), kHome) << "no temporary file stays";
    EXPECT_EQ(testenv::ReadFile(HomePath("maps/plan.tvd")), "old plan");
    EXPECT_EQ(dlg.m_strConnection4, "maps");
}

TEST_F(FtpFailure, AConnectionLostMidDownloadLeavesNoPartialFile)
{
    MakeHome();
    testenv::WriteFile(HomePath("maps/big.tvd"), std::string(1 << 20, 'b'));
    testenv::WriteFile(LocalPath("old.tvd"), "old local");
    StartServer(64 * 1024);
    RecordBoxes();
    struct Case {
        const char* id;
        const char* target;
    };
    const Case cases[] = {{"a new file", "big.tvd"}, {"over an old file", "old.tvd"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_boxes.clear();
        CFarlinkDlg dlg(nullptr, CFarlinkDlg::modeReceive, nullptr, nullptr, 0);
        AnswerReceive(Fields("maps"), "big.tvd", LocalPath(c.target));
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        ExpectOneBox(ServerName(), "was lost before \"big.tvd\" arrived whole");
        EXPECT_EQ(LocalTree(), (Tree{"old.tvd"}));
        EXPECT_EQ(testenv::ReadFile(LocalPath("old.tvd")), "old local");
        EXPECT_EQ(dlg.GetLocalPath(), "");
    }
}

TEST_F(FtpFailure, ALocalFolderThatRefusesTheFileIsReported)
{
    MakeHome();
    StartServer();
    const std::string locked = LocalPath("locked");
    std::filesystem::create_directories(locked);
    ::chmod(locked.c_str(), 0555);
    testenv::LetOthersSearch(m_local);
    const std::string server = ServerName();
    // As root every folder takes files: the dialog runs as a user who may
    // not write there.
    const int nStatus = testenv::RunUnprivileged([&] {
        RecordBoxes();
        CFarlinkDlg dlg(nullptr, CFarlinkDlg::modeReceive, nullptr, nullptr, 0);
        AnswerReceive(Fields("maps"), "plan.tvd", locked + "/plan.tvd");
        if (dlg.DoModal() != IDCANCEL)
            return 1;
        if (m_boxes.size() != 1 || m_boxes[0].find(server) == std::string::npos
            || m_boxes[0].find("cannot be saved as " + locked + "/plan.tvd") == std::string::npos)
            return 2;
        return dlg.GetLocalPath().IsEmpty() ? 0 : 3;
    });
    EXPECT_EQ(nStatus, 0);
    EXPECT_TRUE(std::filesystem::is_empty(locked));
    ::chmod(locked.c_str(), 0755);
}

TEST_F(FtpFailure, CancelDuringAnUploadRemovesTheTemporaryFile)
{
    MakeHome();
    // The server takes 64 KiB, then reads no more: the upload hangs until
    // the user cancels it.
    StartServer(64 * 1024, true);
    testenv::WriteFile(LocalPath("plan.tvd"), std::string(16 << 20, 'n'));
    RecordBoxes();
    CFarlinkDlg dlg(nullptr, CFarlinkDlg::modeSend, LocalPath("plan.tvd").c_str(), nullptr, 0);
    std::string status;
    int nPos = 0;
    AnswerDialog(Fields("maps"), [&](HWND hDlg) {
        ASSERT_TRUE(RunUntil([&] { return Status(hDlg).rfind("Sending", 0) == 0; }));
        status = Status(hDlg);
        nPos = static_cast<int>(::SendDlgItemMessage(hDlg, IDC_FTP_PROGRESS, PBM_GETPOS, 0, 0));
        Press(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(status, "Sending plan.tvd...");
    EXPECT_GT(nPos, 0);
    EXPECT_LT(nPos, 1000);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    EXPECT_EQ(HomeTree(), kHome);
    EXPECT_EQ(testenv::ReadFile(HomePath("maps/plan.tvd")), "old plan");
}

}  // namespace
