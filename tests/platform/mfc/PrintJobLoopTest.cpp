// The class library's print job: the Print dialog's range and file, the
// status dialog and its Cancel between pages, a job that cannot start, the
// main window disabled only while the job runs, and what Print, direct
// printing and Print Setup say when no printer is installed.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "platform/gdi/Printer.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/PrintDialog.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Dialog.h"
#include "platform/user/FileDialog.h"
#include "platform/user/PrintDialog.h"
#include "platform/user/Window.h"
#include "resources/PlatformIds.h"
#include "tests/platform/mfc/DialogFixture.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestEnv.h"

using namespace mfctest;

namespace {

// A view of m_nPages pages that logs the print protocol's calls and whether
// the main window took input while each page printed.
class CPageView : public CView {
public:
    // Draws nothing: OnPrint below marks each page itself and does not hand on to the base class,
    // so no test depends on what OnDraw would paint.
    void OnDraw(CDC* /*pDC*/) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // With m_nPages 0 no maximum is set, which is how the range test stands for a view that
        // cannot tell its length; that job is expected to print just one page.
        if (m_nPages != 0)
            pInfo->SetMaxPage(m_nPages);
        // Set before DoPreparePrinting, which reads the flag: a direct job shows no Print dialog.
        // Set afterwards it would come too late to matter.
        pInfo->m_bDirect = m_bDirect;
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) override
    {
        // Logged before the hook runs, so "begin" is in the log even when the hook spoils the
        // job's start.
        m_log.push_back("begin");
        if (m_onBegin)
            m_onBegin();
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_log.push_back("print " + std::to_string(pInfo->m_nCurPage));
        CWnd* pMain = AfxGetMainWnd();
        // Sticky over the whole job: one page printed with the main window enabled is enough to
        // leave it true. No main window at all counts as not enabled. A test that runs several
        // jobs has to clear it in between.
        m_bMainEnabledWhilePrinting = m_bMainEnabledWhilePrinting || (pMain && pMain->IsWindowEnabled());
        // A mark of 100 by 100 logical units at the corner of the drawing area, so that each page
        // has something to write.
        pDC->Rectangle(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, pInfo->m_rectDraw.left + 100,
                       pInfo->m_rectDraw.top + 100);
        // The hook runs last, while the job is still inside this page, so a test can look at the
        // status dialog, post a Cancel or make later writes fail at a known page.
        if (m_onPage)
            m_onPage(pInfo->m_nCurPage);
    }
    void OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) override { m_log.push_back("end"); }
    // OnFilePrint is protected in the view class. This opens it to the tests, and the whole job
    // has run by the time it returns.
    void Print() { OnFilePrint(); }
    // Joins the entries in call order: "begin", "print 1" and "end" give "begin, print 1, end". An
    // empty log gives an empty string, which the tests take as proof that printing never began.
    std::string Log() const
    {
        std::string text;
        for (const std::string& s : m_log)
            text += (text.empty() ? "" : ", ") + s;
        return text;
    }

    UINT m_nPages = 4;  // 0: the length is not told
    BOOL m_bDirect = FALSE;
    std::vector<std::string> m_log;
    bool m_bMainEnabledWhilePrinting = false;
    std::function<void()> m_onBegin;
    std::function<void(UINT)> m_onPage;
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a comparison
// with known content also fails when the file is gone.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class PrintJobLoop : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_dir = testenv::MakeTempDir("printjob");
        // No print service: the file printer is the only one.
        setenv("CUPS_SERVER", (m_dir + "/no-cups.sock").c_str(), 1);
        // After setenv, so that no printer state from an earlier test outlives the change of
        // server.
        platform::ResetPrinters();
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Print Frame"));
        // AfxGetMainWnd finds the frame through this member; both the job's disabling of the main
        // window and the check in OnPrint depend on it.
        m_app.m_pMainWnd = m_pFrame;
        m_pView = new CPageView;
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 150), m_pFrame,
                                    AFX_IDW_PANE_FIRST));
    }
    void TearDown() override
    {
        // Cleared first, because the frame deletes itself with its window and the application
        // would keep a pointer to a dead object.
        m_app.m_pMainWnd = nullptr;
        // SetUp may have stopped at its first assertion, and then the frame has no window to
        // destroy.
        if (::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        // Also ends the no-printer state that one test sets with SetPrinterInstalled and does not
        // undo itself.
        platform::ResetPrinters();
        unsetenv("CUPS_SERVER");
        DialogTest::TearDown();
    }

    // The Print dialog answered: Pages from-to when given, else All, then OK.
    void AnswerPrint(int nFrom = 0, int nTo = 0)
    {
        // The answer is only queued here and runs later, when the dialog opens inside Print(). So
        // it captures the numbers by value, and it has to be queued before Print() is called. With
        // nFrom 0 the range buttons are left as the dialog set them.
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, nFrom, nTo](HWND hDlg) {
            if (nFrom != 0) {
                ::CheckRadioButton(hDlg, IDC_PRINT_ALL, IDC_PRINT_PAGES, IDC_PRINT_PAGES);
                ::SetDlgItemInt(hDlg, IDC_PRINT_FROM, static_cast<UINT>(nFrom), FALSE);
                ::SetDlgItemInt(hDlg, IDC_PRINT_TO, static_cast<UINT>(nTo), FALSE);
            }
            ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
        });
    }
    // The print-to-file name typed into the save dialog.
    void AnswerFile(const std::string& path)
    {
        // Queued after AnswerPrint, since answers are used in order and the save dialog opens once
        // the Print dialog is accepted. The path is copied because the caller's string may be gone
        // by then.
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, path](HWND hDlg) {
            Type(hDlg, edt1, path.c_str());
            ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
        });
    }
    // Finds the window by its title alone, which is the application name given to m_app below; the
    // two strings must stay equal. Null means that the status dialog is not up.
    HWND StatusDialog() const { return ::FindWindow(nullptr, "Print App"); }

    CWinApp m_app{"Print App"};
    CFrameWnd* m_pFrame = nullptr;  // deletes itself with its window
    CPageView* m_pView = nullptr;   // deleted with its window
    std::string m_dir;
};

}  // namespace

TEST_F(PrintJobLoop, TheRangeChosenPrintsToTheFileWithTheMainWindowDisabled)
{
    struct Case {
        const char* id;
        UINT nViewPages;  // 0: the view does not tell its length
        int nFrom, nTo;
        const char* log;
        int nPages;
    };
    // The reversed row asks for pages 4 to 3 and expects 3, then 4: the ends are put in order, so
    // the job is neither empty nor printed backwards. A range of 2 to 3 out of 4 gives two pages
    // in the file, not four.
    const Case cases[] = {
        {"all pages", 4, 0, 0, "begin, print 1, print 2, print 3, print 4, end", 4},
        {"pages 2 to 3", 4, 2, 3, "begin, print 2, print 3, end", 2},
        {"reversed", 4, 4, 3, "begin, print 3, print 4, end", 2},
        {"length not told: one page", 0, 0, 0, "begin, print 1, end", 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new name for each case, out1.pdf to out4.pdf. A name used twice would bring up the
        // question about replacing the file, for which no answer is queued here.
        const std::string path = m_dir + "/out" + std::to_string(++n) + ".pdf";
        m_pView->m_log.clear();
        m_pView->m_nPages = c.nViewPages;
        m_pView->m_bMainEnabledWhilePrinting = false;
        HWND hStatusSeen = nullptr;
        // Captures this turn's local by reference. The next turn installs a new hook before it
        // prints, so the old one is not called after its variable has gone.
        m_pView->m_onPage = [&](UINT) { hStatusSeen = StatusDialog(); };
        AnswerPrint(c.nFrom, c.nTo);
        AnswerFile(path);
        m_pView->Print();
        // Nothing left in the queue means that both the Print dialog and the save dialog really
        // opened.
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        EXPECT_EQ(m_pView->Log(), c.log);
        EXPECT_FALSE(m_pView->m_bMainEnabledWhilePrinting);
        // Taken together with the line above: disabled on each page, enabled again once Print()
        // has returned.
        EXPECT_TRUE(m_pFrame->IsWindowEnabled());
        EXPECT_NE(hStatusSeen, nullptr);
        EXPECT_EQ(StatusDialog(), nullptr);
        // The log shows what the view was asked for; this shows that the same number of pages
        // reached the file.
        EXPECT_EQ(testenv::PdfPageCount(path), c.nPages);
    }
}

TEST_F(PrintJobLoop, CancelInTheStatusDialogEndsTheJobAndLeavesTheOlderFile)
{
    const std::string path = m_dir + "/kept.pdf";
    // The unnamed stream closes at the end of this statement, so the content is on disk before the
    // job looks at the file.
    std::ofstream(path) << "older";
    CString strPageShown;
    // Cancels from inside page 2 of 4. The command is posted, not sent, so it waits until the job
    // next handles messages: page 2 is finished and page 3 is never asked for.
    m_pView->m_onPage = [&](UINT nPage) {
        if (nPage != 2)
            return;
        const HWND hStatus = StatusDialog();
        // Leaves only this hook when it fails; the job itself runs on, without a Cancel.
        ASSERT_NE(hStatus, nullptr);
        char text[64] = {};
        ::GetDlgItemText(hStatus, AFX_IDC_PRINT_PAGENUM, text, sizeof text);
        strPageShown = text;
        ::PostMessage(hStatus, WM_COMMAND, IDCANCEL, 0);
    };
    AnswerPrint();
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this, path](HWND hDlg) {
        Type(hDlg, edt1, path.c_str());
        ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
    });
    m_driver.AnswerMessageBox(IDYES);  // replace the older file
    m_pView->Print();
    EXPECT_EQ(m_pView->Log(), "begin, print 1, print 2, end");
    EXPECT_EQ(strPageShown, "Page 2");
    // Agreeing to replace the file does not yet cost the user the old one: a cancelled job leaves
    // its content as it was.
    EXPECT_EQ(ReadFile(path), "older");
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
    EXPECT_EQ(StatusDialog(), nullptr);
}

TEST_F(PrintJobLoop, AJobThatCannotStartSaysWhyAndEndsPrinting)
{
    // Must exist while the save dialog is answered, so that the choice is accepted and the failure
    // comes only at the start of the job.
    const std::string folder = m_dir + "/gone";
    std::filesystem::create_directory(folder);
    // The folder goes after the file was chosen, before the job starts.
    m_pView->m_onBegin = [&] { std::filesystem::remove_all(folder); };
    AnswerPrint();
    AnswerFile(folder + "/out.pdf");
    CString strBox;
    m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
        strBox = text;
        return IDOK;
    });
    m_pView->Print();
    // No page is asked for, yet OnEndPrinting still comes, so a view can rely on it to release
    // what it made in OnBeginPrinting.
    EXPECT_EQ(m_pView->Log(), "begin, end");
    // Looks for the file's name only, so the wording around it may change.
    EXPECT_NE(std::string(strBox).find("out.pdf"), std::string::npos) << strBox;
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
    EXPECT_EQ(StatusDialog(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder + "/out.pdf"));
}

TEST_F(PrintJobLoop, WithoutAPrinterEachCommandSaysSoAndChangesNothing)
{
    CString strNoPrinter;
    strNoPrinter.LoadString(AFX_IDP_NO_PRINTER);
    // Without this check a string that failed to load would be empty and would match an empty
    // strBox below, passing even if no box had opened.
    ASSERT_FALSE(strNoPrinter.IsEmpty());
    struct Case {
        const char* id;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"Print", [&] { m_pView->Print(); }},
        {"direct print",
         [&] {
             // Direct for this case only; the flag is put back so that the order of the cases does
             // not matter.
             m_pView->m_bDirect = TRUE;
             m_pView->Print();
             m_pView->m_bDirect = FALSE;
         }},
        {"Print Setup", [&] { m_app.OnFilePrintSetup(); }},
    };
    platform::SetPrinterInstalled(FALSE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CString strBox;
        m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
            strBox = text;
            return IDOK;
        });
        c.command();
        EXPECT_EQ(strBox, strNoPrinter);
        // Not even "begin": the command stops before the view is told of a job. The log is not
        // cleared between cases because none of them may add to it.
        EXPECT_EQ(m_pView->Log(), "");
        // No printer settings may be left behind by a command that was turned down, Print Setup
        // included.
        EXPECT_EQ(m_app.m_hDevMode, nullptr);
        EXPECT_EQ(m_app.m_hDevNames, nullptr);
    }
}

TEST_F(PrintJobLoop, PrintSetupKeepsTheBlocksItReturns)
{
    m_driver.AnswerModal(platform::ModalKind::Dialog, [](HWND hDlg) {
        ::CheckRadioButton(hDlg, IDC_PRINT_PORTRAIT, IDC_PRINT_LANDSCAPE, IDC_PRINT_LANDSCAPE);
        ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
    });
    m_app.OnFilePrintSetup();
    ASSERT_NE(m_app.m_hDevMode, nullptr);
    ASSERT_NE(m_app.m_hDevNames, nullptr);
    // Never shown: it only lends its accessors for reading the two blocks that the application now
    // holds.
    CPrintDialog dlg(TRUE);
    dlg.m_pd.hDevMode = m_app.m_hDevMode;
    dlg.m_pd.hDevNames = m_app.m_hDevNames;
    EXPECT_EQ(dlg.GetDeviceName(), platform::kFilePrinterName);
    EXPECT_EQ(dlg.GetPortName(), platform::kFilePrinterPort);
    ASSERT_NE(dlg.GetDevMode(), nullptr);
    EXPECT_EQ(dlg.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
    // The printer DCs made from them are landscape.
    CDC dc;
    ASSERT_TRUE(m_app.CreatePrinterDC(dc));
    // A landscape sheet is wider than it is high, so this fails if the orientation stays in the
    // block and does not reach the device context.
    EXPECT_GT(dc.GetDeviceCaps(PHYSICALWIDTH), dc.GetDeviceCaps(PHYSICALHEIGHT));
}

TEST_F(PrintJobLoop, ADirectPrintToAPrinterNotInstalledNamesIt)
{
    CCommandLineInfo cmdInfo;
    cmdInfo.m_strPrinterName = "Gone Printer";
    // The application holds only a pointer to this local, so it is set back to null below before
    // cmdInfo goes out of scope.
    m_app.m_pCmdInfo = &cmdInfo;
    m_pView->m_bDirect = TRUE;
    CString strBox;
    m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
        strBox = text;
        return IDOK;
    });
    m_pView->Print();
    m_app.m_pCmdInfo = nullptr;
    EXPECT_NE(std::string(strBox).find("Gone Printer"), std::string::npos) << strBox;
    // An unknown printer stops the command during preparation, before OnBeginPrinting.
    EXPECT_EQ(m_pView->Log(), "");
}

TEST_F(PrintJobLoop, AJobThatFailsWritingIsAbortedAndLeavesNoFile)
{
    const std::string path = m_dir + "/full.pdf";
    // The disk fills while page 2 prints: no file may grow past a few bytes.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the file size limit raises SIGXFSZ, whose default action ends the process.
    // Ignored, it lets the write fail with an error that the print job can report.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    m_pView->m_onPage = [&](UINT nPage) {
        if (nPage == 2) {
            // Starts from the old values so that the hard limit stays as it was; a process without
            // privileges could not raise it again. Only the soft limit drops, to 16 bytes.
            struct rlimit small = old;
            small.rlim_cur = 16;
            setrlimit(RLIMIT_FSIZE, &small);
        }
    };
    AnswerPrint();
    AnswerFile(path);
    CString strBox;
    m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
        strBox = text;
        return IDOK;
    });
    m_pView->Print();
    // Put back before the checks, because the limit holds for the whole process and would also hit
    // the test's own output and later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    // The job's own words on what failed.
    CString strGeneric;
    strGeneric.LoadString(AFX_IDP_COMMAND_FAILURE);
    EXPECT_FALSE(strBox.IsEmpty());
    // The general command failure text would mean that the job lost the reason on its way to the
    // box.
    EXPECT_NE(strBox, strGeneric);
    EXPECT_NE(std::string(strBox).find("full.pdf"), std::string::npos) << strBox;
    // Only the last entry is checked: how many pages are drawn before the failed write is noticed
    // is left open.
    EXPECT_EQ(m_pView->m_log.back(), "end");
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
    EXPECT_EQ(StatusDialog(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));
}
