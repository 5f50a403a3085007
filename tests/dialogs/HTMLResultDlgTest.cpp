// The HTML export's result dialog run modally through the test driver: the
// files it lists, OK and Escape, the page Preview opens (through the
// desktop opener, recorded), and the upload command handed to the FTP
// dialog (a recording service, and the FTP dialog itself without one).
#include "dialogs/HTMLResultDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/os/FarlinkDlg.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestEnv.h"

namespace {

// Keeps the arguments of each transfer asked for and answers IDOK.
class RecordingFtp : public IFtpService {
public:
    RecordingFtp()
        : m_pPrevious(platform::SetFtpService(this))
    {
    }
    ~RecordingFtp() override { platform::SetFtpService(m_pPrevious); }
    RecordingFtp(const RecordingFtp&) = delete;
    RecordingFtp& operator=(const RecordingFtp&) = delete;

    struct Request {
        CWnd* pParent;
        int nMode;
        CString strLocal;
        CString strRemote;
        int nFlag;
    };
    std::vector<Request> requests;

    INT_PTR Transfer(CFarlinkDlg& dlg) override
    {
        requests.push_back(
            {dlg.GetParentWnd(), dlg.GetMode(), dlg.GetLocalPath(), dlg.GetRemotePath(), dlg.GetFlag()});
        return IDOK;
    }

private:
    IFtpService* m_pPrevious = nullptr;
};

class HTMLResultDlgTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;
    CWinApp app{"Dialog tests"};
    dialogtest::CHelpWindow mainWindow;
    std::string dir = testenv::MakeTempDir("html-result");

    INT_PTR Run(CHTMLResultDlg& dlg, const std::function<void(HWND)>& answer)
    {
        driver.AnswerModal(platform::ModalKind::Dialog, answer);
        return dlg.DoModal();
    }
    HWND Item(HWND hDlg, int nID) const { return driver.Get({.id = nID, .hwndParent = hDlg}); }
    std::string Make(const char* name)
    {
        const std::string path = dir + "/" + name;
        testenv::WriteFile(path, "x");
        return path;
    }
};

TEST(HTMLResultPage, FirstLineEndingInHtmlOrHtm)
{
    struct Case {
        const char* id;
        const char* files;
        const char* page;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"single page", "/out/map.html", "/out/map.html"},
        {"pictures first", "/out/map1.gif\r\n/out/map.HTM\r\n/out/other.html", "/out/map.HTM"},
        {"empty lines and bare line ends", "\r\n\n/out/a.png\r/out/b.Html\n", "/out/b.Html"},
        {"no page", "/out/a.png\r\n/out/b.jpg", ""},
        {"extension after the last dot only", "/out/map.html.bak\r\n/out.html/pic", ""},
        {"no dot", "/out/readme", ""},
        {"ends with a dot", "/out/page.html.", ""},
        {"windows path", "C:\\export\\map.htm", "C:\\export\\map.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CHTMLResultDlg::FindPage(c.files), c.page);
    }
}

// The files are listed; OK (1150) and Escape both close with IDCANCEL.
TEST_F(HTMLResultDlgTest, ListsTheFilesAndClosesAsCancelled)
{
    for (const bool bEscape : {false, true}) {
        SCOPED_TRACE(bEscape ? "Escape" : "OK");
        CHTMLResultDlg dlg(&mainWindow);
        dlg.m_strFiles = "/out/map.html\r\n/out/map1.gif";
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            EXPECT_EQ(dialogtest::WindowText(hDlg), "Save As HTML");
            EXPECT_NE(driver.Find({.caption = CString("Export to HTML complete."), .hwndParent = hDlg}),
                      nullptr);
            EXPECT_NE(driver.Find({.caption = CString("Files generated:"), .hwndParent = hDlg}), nullptr);
            const HWND hFiles = Item(hDlg, IDC_HTML_RESULT_FILES);
            EXPECT_EQ(dialogtest::WindowText(hFiles), "/out/map.html\r\n/out/map1.gif");
            EXPECT_NE(static_cast<UINT>(GetWindowLong(hFiles, GWL_STYLE)) & ES_READONLY, 0u);
            EXPECT_EQ(dialogtest::WindowText(Item(hDlg, IDC_HTML_RESULT_PREVIEW)), "&Preview");
            if (bEscape)
                driver.PressKey(VK_ESCAPE);
            else
                dialogtest::ClickItem(driver, hDlg, IDC_HTML_RESULT_OK);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dlg.m_strFiles, "/out/map.html\r\n/out/map1.gif");
    }
}

// Preview opens the first page of the list and leaves the dialog open; a
// list without a page opens nothing.
TEST_F(HTMLResultDlgTest, PreviewOpensThePage)
{
    const std::string picture = Make("map1.gif");
    const std::string page = Make("map.html");
    struct Case {
        const char* id;
        std::string files;
        std::vector<std::vector<std::string>> calls;
    };
    const Case cases[] = {
        {"page after a picture", picture + "\r\n" + page, {{"xdg-open", page}}},
        {"pictures only", picture + "\r\n" + picture, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        testenv::RecordingOpener opener;
        CHTMLResultDlg dlg(&mainWindow);
        dlg.m_strFiles = c.files.c_str();
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            dialogtest::ClickItem(driver, hDlg, IDC_HTML_RESULT_PREVIEW);
            EXPECT_EQ(opener.calls, c.calls);
            EXPECT_TRUE(IsWindowVisible(hDlg));
            dialogtest::ClickItem(driver, hDlg, IDC_HTML_RESULT_OK);
        });
        EXPECT_EQ(result, IDCANCEL);
    }
}

// The upload command gives the FTP dialog no parent, mode 0, the files, the
// remote folder and flag 1, then closes the dialog as Cancel does.
TEST_F(HTMLResultDlgTest, UploadHandsTheFilesToTheFtpDialog)
{
    RecordingFtp ftp;
    CHTMLResultDlg dlg(&mainWindow);
    dlg.m_strFiles = "/out/map.html\r\n/out/map1.gif";
    dlg.SetRemotePathToCreate("maps/map");
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        SendMessage(hDlg, WM_COMMAND, ID_HTML_RESULT_UPLOAD, 0);
        driver.RunUntilIdle();
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(ftp.requests.size(), 1u);
    const RecordingFtp::Request& r = ftp.requests[0];
    EXPECT_EQ(r.pParent, nullptr);
    EXPECT_EQ(r.nMode, CFarlinkDlg::modeSend);
    EXPECT_EQ(r.strLocal, "/out/map.html\r\n/out/map1.gif");
    EXPECT_EQ(r.strRemote, "maps/map");
    EXPECT_EQ(r.nFlag, 1);
}

// Without a service the FTP dialog itself opens, with the files to send;
// cancelling it closes the result dialog all the same.
TEST_F(HTMLResultDlgTest, UploadWithoutAServiceOpensTheFtpDialog)
{
    CHTMLResultDlg dlg(&mainWindow);
    dlg.m_strFiles = "/out/map.html";
    std::string caption;
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hFtp) {
            char text[128] = "";
            ::GetWindowText(hFtp, text, sizeof text);
            caption = text;
            driver.PressKey(VK_ESCAPE);
        });
        SendMessage(hDlg, WM_COMMAND, ID_HTML_RESULT_UPLOAD, 0);
        driver.RunUntilIdle();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(caption, "Send to FTP Server");
    EXPECT_EQ(driver.PendingAnswers(), 0u);
}

}  // namespace
