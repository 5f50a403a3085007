// The FTP dialog's stand-in: its arguments, the default service's message
// (answered through the test driver) and IDCANCEL, and an installed service
// that sees the arguments, sets the connection strings and answers.
#include "platform/os/FarlinkDlg.h"

#include <gtest/gtest.h>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"

namespace {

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
    int nMode = -1, nFlag = -1;
};

TEST(FarlinkDlg, DefaultServiceSaysTransfersAreNotAvailable)
{
    platform::CTestDriver driver;
    CWinApp app{"FTP tests"};
    struct Case {
        const char* id;
        int nMode;
        LPCTSTR pLocal;
        LPCTSTR pRemote;
        int nFlag;
    };
    const Case cases[] = {
        {"send files", CFarlinkDlg::modeSend, "/out/a.html\r\n/out/b.gif", "site/maps", 1},
        {"receive, nothing given", CFarlinkDlg::modeReceive, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CFarlinkDlg dlg(nullptr, c.nMode, c.pLocal, c.pRemote, c.nFlag);
        EXPECT_EQ(dlg.GetLocalPath(), c.pLocal != nullptr ? c.pLocal : "");
        EXPECT_EQ(dlg.GetRemotePath(), c.pRemote != nullptr ? c.pRemote : "");
        CString strText, strCaption;
        UINT nType = 0;
        driver.AnswerMessageBox([&](const CString& text, const CString& caption, UINT type) {
            strText = text;
            strCaption = caption;
            nType = type;
            return IDOK;
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(strText, "Transfers with an FTP server are not available.");
        EXPECT_EQ(strCaption, "FTP tests");
        EXPECT_EQ(nType & MB_TYPEMASK, MB_OK);
        EXPECT_EQ(driver.PendingAnswers(), 0u);
    }
}

TEST(FarlinkDlg, InstalledServiceSeesTheArgumentsAndAnswers)
{
    platform::CTestDriver driver;
    AnsweringFtp ftp;
    IFtpService* pBefore = platform::SetFtpService(&ftp);
    EXPECT_EQ(pBefore, nullptr);
    {
        CFarlinkDlg dlg(nullptr, CFarlinkDlg::modeSend, "/maps/plan.tvd", "", 0);
        dlg.m_strConnection1 = "ftp.example.org";
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(ftp.nCalls, 1);
        EXPECT_EQ(ftp.pSeen, &dlg);
        EXPECT_EQ(ftp.strLocal, "/maps/plan.tvd");
        EXPECT_EQ(ftp.strRemote, "");
        EXPECT_EQ(ftp.nMode, CFarlinkDlg::modeSend);
        EXPECT_EQ(ftp.nFlag, 0);
        EXPECT_EQ(ftp.strFirstConnection, "ftp.example.org");
        EXPECT_EQ(dlg.m_strConnection4, "/incoming");
    }
    // Null puts the default back: its box must be answered again.
    EXPECT_EQ(platform::SetFtpService(nullptr), &ftp);
    driver.AnswerMessageBox(IDOK);
    CFarlinkDlg dlg(nullptr, CFarlinkDlg::modeReceive, nullptr, nullptr, 0);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(ftp.nCalls, 1);
}

}  // namespace
