// The program's file dialog through the headless driver: the folder it keeps
// follows the folders the user browses to, with its trailing "/", and stays
// after a cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/OpenFileDialog.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Dialog.h"
#include "platform/user/Window.h"
#include "tests/support/TestEnv.h"

namespace {

// Gives each test a fresh folder with one file and one subfolder, and drives the dialog by mouse
// as a user would. The click helpers turn a list row or a control into a client point, click it
// and run the driver until idle, so the folder is read only after the dialog has handled the
// click.
class OpenFileDialogTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;
    CWinApp app{"Open dialog tests"};
    std::string dir = testenv::MakeTempDir("open-file-dialog");

    void SetUp() override
    {
        testenv::WriteFile(dir + "/map.tvd", "x");
        std::filesystem::create_directory(dir + "/sub");
        testenv::WriteFile(dir + "/sub/inner.tvd", "x");
    }

    void ClickListItem(HWND hDlg, const char* text, bool bDouble = false)
    {
        // Passing -1 makes the search cover the list from its first row. The row's rectangle is in
        // list-box client coordinates, so the point can go to the driver unchanged: a row from 16
        // to 32 is clicked at y 24.
        const HWND hList = ::GetDlgItem(hDlg, lst1);
        const LRESULT nIndex =
            ::SendMessage(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // line.
        ASSERT_NE(nIndex, LB_ERR) << text;
        RECT rc{};
        ::SendMessage(hList, LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rc));
        const POINT pt{rc.left + 5, (rc.top + rc.bottom) / 2};
        if (bDouble)
            driver.DoubleClick(hList, pt);
        else
            driver.Click(hList, pt);
        driver.RunUntilIdle();
    }
    void Click(HWND hParent, int nID)
    {
        const HWND hItem = ::GetDlgItem(hParent, nID);
        RECT rc{};
        ::GetClientRect(hItem, &rc);
        driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
        driver.RunUntilIdle();
    }
};

}  // namespace

TEST_F(OpenFileDialogTest, IsExplorerStyleAndStartsWithoutAFolder)
{
    const COpenFileDialog dlg(TRUE, "tvd", nullptr, OFN_HIDEREADONLY, "Maps (*.tvd)|*.tvd||");
    // The constructor was given only OFN_HIDEREADONLY, so this flag has to come from the class.
    EXPECT_NE(dlg.m_ofn.Flags & OFN_EXPLORER, 0u);
    EXPECT_NE(dlg.m_ofn.Flags & OFN_HIDEREADONLY, 0u);
    EXPECT_TRUE(dlg.m_strFolder.IsEmpty());
    EXPECT_STREQ(dlg.GetRuntimeClass()->m_lpszClassName, "COpenFileDialog");
}

// Browsing into a folder and cancelling keeps that folder, so the command
// can start there next time; a selected file keeps its own folder.
TEST_F(OpenFileDialogTest, CancelKeepsTheFolderBrowsedTo)
{
    COpenFileDialog dlg(TRUE, "tvd", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "All files (*.*)|*.*||");
    // The structure holds a bare pointer; dir is a fixture member and outlives the dialog.
    dlg.m_ofn.lpstrInitialDir = dir.c_str();
    // The answer is registered first because DoModal does not return until the dialog ends.
    driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        ClickListItem(hDlg, "map.tvd");
        EXPECT_EQ(dlg.m_strFolder, (dir + "/").c_str());
        // Folders are listed with their "/", and the exact search needs it too.
        ClickListItem(hDlg, "sub/", true);
        EXPECT_EQ(dlg.m_strFolder, (dir + "/sub/").c_str());
        Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_strFolder, (dir + "/sub/").c_str());
}
