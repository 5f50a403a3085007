// The FTP fixture: the server process, the temporary folders and the
// helpers that work the dialog as a person does.
#include "tests/platform/os/FtpFixture.h"

#include <filesystem>

#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "resources/PlatformIds.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"

namespace ostest {

// Works the FTP dialog against a server process on this machine. SetUp makes the folders and
// shortens the transfer limits, and TearDown stops the server and restores the limits.
// AnswerDialog merely registers a callback. It runs once the test calls DoModal, and there Press,
// RunUntil, Status and ListItems act on the open dialog. Boxes shown meanwhile collect in m_boxes,
// which the test reads afterwards.
void FtpTest::SetUp()
{
    REQUIRE_OR_SKIP(m_server.Prepare("ftp"), testftp::kServerNeed);
    m_python = m_server.Python();
    m_dir = m_server.Dir();
    m_home = m_server.Home();
    m_local = m_dir + "/local";
    std::filesystem::create_directories(m_local);
    // Short limits keep the failing cases to seconds.
    m_previousTimeouts = platform::SetFtpTimeouts({2000, 2, 1});
}

void FtpTest::TearDown()
{
    m_server.Stop();
    platform::SetFtpTimeouts(m_previousTimeouts);
}

void FtpTest::StartServer(long dropAfter, bool bStall)
{
    std::string error;
    ASSERT_TRUE(m_server.Start(error, dropAfter, bStall)) << error;
}

FtpFields FtpTest::Fields(const std::string& folder) const
{
    FtpFields fields;
    fields.server = ServerName();
    fields.folder = folder;
    return fields;
}

void FtpTest::AnswerDialog(const FtpFields& fields, std::function<void(HWND)> then)
{
    // Captured by value: the callback runs after this call has returned, when a temporary such as
    // Fields("maps") is gone.
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this, fields, then](HWND hDlg) {
        testftp::TypeFtpFields(hDlg, fields);
        Press(hDlg, IDOK);
        if (then)
            then(hDlg);
    });
}

void FtpTest::RecordBoxes()
{
    // MB_TYPEMASK strips the icon and default-button bits, so a question is known by its buttons
    // alone.
    m_driver.AnswerEveryMessageBox([this](const CString& text, const CString& caption, UINT type) {
        // The save dialog's own question (replace the file?) is answered
        // Yes and not counted.
        if (caption == "Save As")
            return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        m_boxes.push_back(static_cast<LPCTSTR>(text));
        return IDOK;
    });
}

bool FtpTest::RunUntil(const std::function<bool()>& done)
{
    return testftp::RunUntil(m_driver, done);
}

void FtpTest::Press(HWND hDlg, int nID)
{
    testftp::PressButton(m_driver, hDlg, nID);
}

std::string FtpTest::Status(HWND hDlg)
{
    // Starts empty, so a call that copies nothing gives an empty string and no stray bytes.
    char text[512] = "";
    ::GetDlgItemText(hDlg, IDC_FTP_STATUS, text, sizeof text);
    return text;
}

std::vector<std::string> FtpTest::ListItems(HWND hDlg)
{
    std::vector<std::string> items;
    // On failure LB_GETCOUNT answers LB_ERR, which is -1; the loop is then skipped and the result
    // is empty.
    const auto nCount = static_cast<int>(::SendDlgItemMessage(hDlg, IDC_FTP_FILES, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        char text[1100] = "";
        ::SendDlgItemMessage(hDlg, IDC_FTP_FILES, LB_GETTEXT, static_cast<WPARAM>(i),
                             reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

std::vector<std::string> FtpTest::HomeTree() const
{
    return m_server.HomeTree();
}

std::vector<std::string> FtpTest::LocalTree() const
{
    return testftp::FileTree(m_local);
}

}  // namespace ostest
