// The FTP dialog without a server: its arguments, its fields filled from the
// connection strings (the password hidden), Cancel and an empty server
// changing nothing, and an installed service that takes the dialog's place,
// sees the arguments, sets the connection strings and answers.
#include "platform/os/FarlinkDlg.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"
#include "resources/PlatformIds.h"

namespace {

// Tests both ways a CFarlinkDlg can run: as a dialog answered by the test driver, and through a
// service set with SetFtpService. This service notes what it reads from the dialog object, changes
// one connection string and answers IDOK. For the dialog, the answer has to be queued before
// DoModal, which does not return until the dialog ends. The queued function therefore copies what
// it sees into locals, and the checks follow after DoModal.
class AnsweringFtp : public IFtpService {
public:
    INT_PTR Transfer(CFarlinkDlg& dlg) override
    {
        ++nCalls;
        pSeen = &dlg;
        strLocal = dlg.GetLocalPath();
        strRemote = dlg.GetRemotePath();
        nMode = dlg.GetMode();
        nFlag = dlg.GetFlag();
        strFirstConnection = dlg.m_strConnection1;
        dlg.m_strConnection4 = "/incoming";
        return IDOK;
    }
    int nCalls = 0;
    const CFarlinkDlg* pSeen = nullptr;
    CString strLocal, strRemote, strFirstConnection;
    // -1 is not a value the test expects, so a field the service never filled would be noticed.
    int nMode = -1, nFlag = -1;
};

TEST(FarlinkDlg, TheDialogShowsTheConnectionStringsAndCancelChangesNothing)
{
    platform::CTestDriver driver;
    CWinApp app{"FTP tests"};
    struct Case {
        const char* id;
        int nMode;
        LPCTSTR pLocal;
        const char* caption;
        std::vector<std::string> files;  // the list's items
    };
    // The local path may name several files, one to a line. The list shows them without their
    // folders, "/out/a.html" as "a.html", and the blank line at the end adds no item.
    const Case cases[] = {
        {"send files",
         CFarlinkDlg::modeSend,
         "/out/a.html\r\n/out/b.gif\r\n\r\n",
         "Send to FTP Server",
         {"a.html", "b.gif"}},
        {"receive, nothing given", CFarlinkDlg::modeReceive, nullptr, "Receive from FTP Server", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CFarlinkDlg dlg(nullptr, c.nMode, c.pLocal, "site/maps", 1);
        dlg.m_strConnection1 = "ftp.example.org";
        dlg.m_strConnection2 = "anna";
        dlg.m_strConnection3 = "pw";
        dlg.m_strConnection4 = "maps";
        // A null local path reads back as an empty string.
        EXPECT_EQ(dlg.GetLocalPath(), c.pLocal != nullptr ? c.pLocal : "");
        EXPECT_EQ(dlg.GetRemotePath(), "site/maps");
        std::map<int, std::string> texts;
        std::vector<std::string> files;
        std::string caption;
        DWORD passwordStyle = 0;
        // Runs inside DoModal, the only time the dialog's windows exist, so texts, style and list
        // items are all fetched here.
        driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            char text[256] = "";
            ::GetWindowText(hDlg, text, sizeof text);
            caption = text;
            for (int nID : {IDC_FTP_SERVER, IDC_FTP_USER, IDC_FTP_PASSWORD, IDC_FTP_FOLDER}) {
                ::GetDlgItemText(hDlg, nID, text, sizeof text);
                texts[nID] = text;
            }
            // The text of the password field can be read like any other, so whether it is hidden
            // shows only in its ES_PASSWORD style.
            passwordStyle =
                static_cast<DWORD>(::GetWindowLong(::GetDlgItem(hDlg, IDC_FTP_PASSWORD), GWL_STYLE));
            const auto nCount =
                static_cast<int>(::SendDlgItemMessage(hDlg, IDC_FTP_FILES, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < nCount; ++i) {
                ::SendDlgItemMessage(hDlg, IDC_FTP_FILES, LB_GETTEXT, static_cast<WPARAM>(i),
                                     reinterpret_cast<LPARAM>(text));
                files.push_back(text);
            }
            // Typed, then cancelled: the strings stay as they were.
            ::SetDlgItemText(hDlg, IDC_FTP_SERVER, "other.example.org");
            // Escape ends the dialog as Cancel does. Without it DoModal would go on waiting.
            driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(texts[IDC_FTP_SERVER], "ftp.example.org");
        EXPECT_EQ(texts[IDC_FTP_USER], "anna");
        EXPECT_EQ(texts[IDC_FTP_PASSWORD], "pw");
        EXPECT_EQ(texts[IDC_FTP_FOLDER], "maps");
        EXPECT_NE(passwordStyle & ES_PASSWORD, 0u);
        EXPECT_EQ(files, c.files);
        // The server name typed over the field has not reached the string.
        EXPECT_EQ(dlg.m_strConnection1, "ftp.example.org");
        EXPECT_EQ(dlg.m_strConnection4, "maps");
        // No answer is left in the queue, which proves that the dialog really came up and used it.
        EXPECT_EQ(driver.PendingAnswers(), 0u);
    }
}

TEST(FarlinkDlg, OkWithoutAServerAsksForOneAndSendsNothing)
{
    platform::CTestDriver driver;
    CWinApp app{"FTP tests"};
    CFarlinkDlg dlg(nullptr, CFarlinkDlg::modeSend, "/out/a.html", nullptr, 0);
    std::string status;
    HWND hFocus = nullptr, hServer = nullptr;
    // Three blanks count as no server name. The message sent next is what a click on OK sends: the
    // button's id with notification code 0, and its window.
    driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        ::SetDlgItemText(hDlg, IDC_FTP_SERVER, "   ");
        ::SendMessage(hDlg, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDOK)));
        // Lets work queued by OK finish before the status text and the focus are read.
        driver.RunUntilIdle();
        char text[256] = "";
        ::GetDlgItemText(hDlg, IDC_FTP_STATUS, text, sizeof text);
        status = text;
        hFocus = driver.Focus();
        hServer = ::GetDlgItem(hDlg, IDC_FTP_SERVER);
        // The dialog must still be open here, as OK was turned down. Had OK closed it, DoModal
        // would not give IDCANCEL.
        driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(status, "Type the name of the FTP server.");
    // Both handles were taken while the dialog was open and are only compared as values now, so
    // the window need not exist any more.
    EXPECT_EQ(hFocus, hServer);
}

TEST(FarlinkDlg, InstalledServiceSeesTheArgumentsAndAnswers)
{
    platform::CTestDriver driver;
    AnsweringFtp ftp;
    // Setting a service returns the one before it. Null here means that none was in place when the
    // test began.
    IFtpService* pBefore = platform::SetFtpService(&ftp);
    EXPECT_EQ(pBefore, nullptr);
    {
        CFarlinkDlg dlg(nullptr, CFarlinkDlg::modeSend, "/maps/plan.tvd", "", 0);
        dlg.m_strConnection1 = "ftp.example.org";
        // No answer is queued for this call: with a service installed no dialog appears, and the
        // result is what the service returned.
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(ftp.nCalls, 1);
        EXPECT_EQ(ftp.pSeen, &dlg);
        EXPECT_EQ(ftp.strLocal, "/maps/plan.tvd");
        EXPECT_EQ(ftp.strRemote, "");
        EXPECT_EQ(ftp.nMode, CFarlinkDlg::modeSend);
        EXPECT_EQ(ftp.nFlag, 0);
        EXPECT_EQ(ftp.strFirstConnection, "ftp.example.org");
        // The service worked on the caller's own object, so the string it set is there after
        // DoModal.
        EXPECT_EQ(dlg.m_strConnection4, "/incoming");
    }
    // Null puts the dialog back: it must be answered again.
    EXPECT_EQ(platform::SetFtpService(nullptr), &ftp);
    // The service is a local of this test and has been taken out above, so it is not left
    // installed after its end. From here a dialog appears again and needs an answer.
    driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND) { driver.PressKey(VK_ESCAPE); });
    CFarlinkDlg dlg(nullptr, CFarlinkDlg::modeReceive, nullptr, nullptr, 0);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Still the one call from before: the second DoModal did not reach the removed service.
    EXPECT_EQ(ftp.nCalls, 1);
}

}  // namespace
