// Receiving a file with the FTP dialog from a local server: the folder's
// files listed, one picked, saved under the name the save dialog proposes
// in the user's download folder, and the local path the caller announces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Window.h"
#include "resources/PlatformIds.h"
#include "tests/platform/os/FtpFixture.h"
#include "tests/support/TestEnv.h"

using namespace ostest;

namespace {

// Runs the dialog in receive mode with the desktop's download folder redirected to the test's
// local folder. SetUp writes a user-dirs.dirs file into a made-up home and points HOME and
// XDG_CONFIG_HOME at it; TearDown puts the variables back. In each test DoModal runs the
// registered callback, which waits for the listing before it touches the list or the buttons.
class FtpReceive : public FtpTest {
protected:
    void SetUp() override
    {
        FtpTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked again here before m_dir and m_local are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_strOldHome = std::getenv("HOME");
        m_strOldConfig = std::getenv("XDG_CONFIG_HOME");
        // The desktop's setting names the download folder.
        const std::string home = m_dir + "/home";
        std::filesystem::create_directories(home + "/.config");
        std::filesystem::create_directories(m_local);
        testenv::WriteFile(home + "/.config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"" + m_local + "\"\n");
        setenv("HOME", home.c_str(), 1);
        // XDG_CONFIG_HOME takes precedence over HOME/.config, so a value inherited from the user's
        // session would hide the file written above.
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    }
    void TearDown() override
    {
        // Still empty when SetUp returned early, because gtest runs TearDown even then. Restoring
        // in that case would blank both variables.
        if (!m_strOldHome.empty()) {
            setenv("HOME", m_strOldHome.c_str(), 1);
            setenv("XDG_CONFIG_HOME", m_strOldConfig.c_str(), 1);
        }
        FtpTest::TearDown();
    }

    // Tells the save dialog from the FTP dialog below it, which is modal too but titled "Receive
    // from FTP Server".
    static bool IsSaveDialog(HWND hwnd)
    {
        char text[64] = "";
        ::GetWindowText(hwnd, text, sizeof text);
        return std::string(text) == "Save As";
    }

    std::string m_strOldHome;
    std::string m_strOldConfig;
};

TEST_F(FtpReceive, ThePickedFileArrivesInTheDownloadFolder)
{
    StartServer();
    std::filesystem::create_directories(HomePath("maps/old"));
    const std::string content(500000, 'm');
    testenv::WriteFile(HomePath("maps/plan.tvd"), content);
    testenv::WriteFile(HomePath("maps/notes.txt"), "notes");
    RecordBoxes();

    CFarlinkDlg dlg(nullptr, CFarlinkDlg::modeReceive, nullptr, nullptr, 0);
    std::vector<std::string> items;
    std::string caption, status, savedFolder;
    AnswerDialog(Fields("maps"), [&](HWND hDlg) {
        char text[128] = "";
        ::GetWindowText(hDlg, text, sizeof text);
        caption = text;
        // OK becomes enabled once the listing has arrived; reading the list box earlier could find
        // it empty or half filled.
        ASSERT_TRUE(RunUntil([&] { return ::IsWindowEnabled(::GetDlgItem(hDlg, IDOK)) != FALSE; }));
        items = ListItems(hDlg);
        // The order of a server's listing is not fixed, so the names are sorted before they are
        // compared.
        std::sort(items.begin(), items.end());
        status = Status(hDlg);
        // Registered before OK is pressed below, since that press leads to the save dialog and its
        // answer must be waiting by then.
        m_driver.AnswerModal(
            platform::ModalKind::Dialog,
            [&](HWND hSave) {
                char name[512] = "";
                ::GetDlgItemText(hSave, edt1, name, sizeof name);
                // Holds the text of the name field, here "plan.tvd" with no folder in front. That
                // the file still lands in m_local shows the download folder setting was followed.
                savedFolder = name;
                Press(hSave, IDOK);
            },
            IsSaveDialog);
        // Searches from the top (-1) for the whole name, as the item's index depends on the
        // listing's order.
        const auto nItem = ::SendDlgItemMessage(hDlg, IDC_FTP_FILES, LB_FINDSTRINGEXACT,
                                                static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>("plan.tvd"));
        ::SendDlgItemMessage(hDlg, IDC_FTP_FILES, LB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
        Press(hDlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(caption, "Receive from FTP Server");
    EXPECT_EQ(items, (std::vector<std::string>{"notes.txt", "old", "plan.tvd"}));
    EXPECT_EQ(status, "Choose the file to receive, then OK.");
    EXPECT_EQ(savedFolder, "plan.tvd") << "the server's name is proposed";
    // The streamed front() is evaluated when the check fails, so never on an empty vector.
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    EXPECT_EQ(testenv::ReadFile(LocalPath("plan.tvd")), content);
    EXPECT_EQ(LocalTree(), (std::vector<std::string>{"plan.tvd"}));
    // What the caller announces: the local file and where it came from.
    EXPECT_EQ(dlg.GetLocalPath(), LocalPath("plan.tvd").c_str());
    EXPECT_EQ(dlg.m_strConnection1, ServerName().c_str());
    EXPECT_EQ(dlg.m_strConnection4, "maps") << "the folder stays the folder";
}

TEST_F(FtpReceive, AnEmptyFolderSaysSoAndCancelEnds)
{
    StartServer();
    std::filesystem::create_directories(HomePath("empty"));
    RecordBoxes();
    CFarlinkDlg dlg(nullptr, CFarlinkDlg::modeReceive, nullptr, nullptr, 0);
    std::string status;
    AnswerDialog(Fields("empty"), [&](HWND hDlg) {
        ASSERT_TRUE(RunUntil([&] { return ::IsWindowEnabled(::GetDlgItem(hDlg, IDOK)) != FALSE; }));
        // Read before OK is pressed, because that press replaces this text with the request to
        // choose.
        status = Status(hDlg);
        // OK with nothing chosen asks for a choice.
        Press(hDlg, IDOK);
        EXPECT_EQ(Status(hDlg), "Choose the file to receive, then OK.");
        // OK without a choice leaves the dialog open, so Cancel is what ends DoModal here.
        Press(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(status, "The folder holds no files.");
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(dlg.GetLocalPath(), "");
}

}  // namespace
