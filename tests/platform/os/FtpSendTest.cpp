// Sending files with the FTP dialog to a local server: one file replacing
// the server's copy, several files into folders that flag 1 makes (the one
// typed, and the caller's remote path below it), and what the fourth
// connection string says afterwards. Nothing is left under a temporary name.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/user/CommonControls.h"
#include "platform/user/Dialog.h"
#include "resources/PlatformIds.h"
#include "tests/platform/os/FtpFixture.h"
#include "tests/support/TestEnv.h"

using namespace ostest;

namespace {

// Uploads local files through the dialog and compares the server's home on disk with what was
// sent. Each test starts the server, registers the typed fields and then calls DoModal, which does
// the transfer. The callback runs after OK has been pressed, so what it reads is the dialog at
// work. The connection strings are checked once DoModal has returned.
class FtpSend : public FtpTest {};

TEST_F(FtpSend, OneFileReplacesTheServersCopyAndTheFourthStringNamesIt)
{
    StartServer();
    // Flag 0 makes no folders, so the target has to exist before the upload.
    std::filesystem::create_directories(HomePath("maps"));
    testenv::WriteFile(HomePath("maps/plan.tvd"), "old plan");
    const std::string content(300000, 'p');
    testenv::WriteFile(LocalPath("plan.tvd"), content);
    RecordBoxes();

    CFarlinkDlg dlg(nullptr, CFarlinkDlg::modeSend, LocalPath("plan.tvd").c_str(), nullptr, 0);
    std::string caption, password;
    DWORD passwordStyle = 0;
    AnswerDialog(Fields("maps"), [&](HWND hDlg) {
        char text[128] = "";
        ::GetWindowText(hDlg, text, sizeof text);
        caption = text;
        // The style is collected inside the callback because the edit control is gone once DoModal
        // returns.
        passwordStyle = static_cast<DWORD>(::GetWindowLong(::GetDlgItem(hDlg, IDC_FTP_PASSWORD), GWL_STYLE));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(caption, "Send to FTP Server");
    EXPECT_NE(passwordStyle & ES_PASSWORD, 0u);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    EXPECT_EQ(testenv::ReadFile(HomePath("maps/plan.tvd")), content);
    // The whole tree is compared, so a leftover under another name would fail here as well.
    EXPECT_EQ(HomeTree(), (std::vector<std::string>{"maps/", "maps/plan.tvd"}));
    // The strings as typed, the fourth pointing at the file.
    EXPECT_EQ(dlg.m_strConnection1, ServerName().c_str());
    EXPECT_EQ(dlg.m_strConnection2, kUser);
    EXPECT_EQ(dlg.m_strConnection3, kPassword);
    EXPECT_EQ(dlg.m_strConnection4, "maps/plan.tvd");
}

TEST_F(FtpSend, SeveralFilesWithFlagOneMakeTheMissingFolders)
{
    StartServer();
    testenv::WriteFile(LocalPath("index.html"), "<html></html>");
    testenv::WriteFile(LocalPath("map.gif"), std::string(70000, 'g'));
    testenv::WriteFile(LocalPath("empty.txt"), "");
    // The file list is one string with CR LF between the paths and none after the last.
    const std::string list =
        LocalPath("index.html") + "\r\n" + LocalPath("map.gif") + "\r\n" + LocalPath("empty.txt");
    RecordBoxes();

    struct Case {
        const char* id;
        const char* folder;  // typed
        const char* remote;  // the caller's remote path
        const char* where;   // below the server's home
        const char* fourth;  // after OK
    };
    // The fourth string names the last file of the list, hence empty.txt throughout. Typed "www"
    // and the caller's "export\map1" join to www/export/map1, the backslash turned into a slash. A
    // leading slash is kept and a trailing one not doubled: "/web/" gives /web/empty.txt. With
    // both empty the login folder is written as ".", giving ./empty.txt.
    const Case cases[] = {
        {"nested, relative", "site/maps/2026", "", "site/maps/2026/", "site/maps/2026/empty.txt"},
        {"from the root, trailing slash", "/web/", "", "web/", "/web/empty.txt"},
        {"the login folder", "", "", "", "./empty.txt"},
        {"the caller's folder below", "www", "export\\map1", "www/export/map1/", "www/export/map1/empty.txt"},
        {"the caller's folder alone", "", "map2", "map2/", "map2/empty.txt"},
    };
    // The cases share one server and its home, so each needs a folder of its own; files left by an
    // earlier case would otherwise satisfy the checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CFarlinkDlg dlg(nullptr, CFarlinkDlg::modeSend, list.c_str(), c.remote, 1);
        std::vector<std::string> names;
        AnswerDialog(Fields(c.folder), [&](HWND hDlg) { names = ListItems(hDlg); });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // The list box keeps the caller's order; sorted, empty.txt would come first.
        EXPECT_EQ(names, (std::vector<std::string>{"index.html", "map.gif", "empty.txt"}));
        EXPECT_EQ(dlg.m_strConnection4, c.fourth);
        const std::string folder = c.where;
        EXPECT_EQ(testenv::ReadFile(HomePath(folder + "index.html")), "<html></html>");
        EXPECT_EQ(testenv::ReadFile(HomePath(folder + "map.gif")), std::string(70000, 'g'));
        // A file of zero bytes has no content to compare, so its presence is the check.
        EXPECT_TRUE(std::filesystem::exists(HomePath(folder + "empty.txt")));
    }
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    // Runs after the loop and so covers the folders of all the cases at once.
    for (const std::string& entry : HomeTree())
        EXPECT_EQ(entry.find(".part"), std::string::npos) << entry;
}

}  // namespace
