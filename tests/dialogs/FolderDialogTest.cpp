// The folder picker run modally through the test driver on a temporary
// tree: how it rearranges the file dialog (title, Select, hidden fields, the
// list down to the buttons, folders only), the folder Select gives after
// each way of moving, Cancel leaving the caller's string alone, and the
// current directory never moving.
#include "dialogs/FolderDialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Keyboard.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/support/TestEnv.h"

namespace {

// The members are public because the rows of the table test use them through a FolderDialogTest
// reference; protected access from the derived test class would not allow that.
class FolderDialogTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The tree holds one of each kind the list has to tell apart: a plain folder, a folder
        // whose name begins with a dot, and a file. Of the three, the plain folder is the one
        // expected in the list.
        m_dir = testenv::MakeTempDir("folder-dialog");
        ::mkdir((m_dir + "/sub").c_str(), 0755);
        ::mkdir((m_dir + "/.dot").c_str(), 0755);
        testenv::WriteFile(m_dir + "/file.tvt", "x");
    }
    void TearDown() override
    {
        // The overload with an error code does not throw when something cannot be removed, so
        // cleaning up does not fail a test.
        std::error_code error;
        std::filesystem::remove_all(m_dir, error);
    }

    // The answer is registered before DoModal blocks, and it must close the dialog for this to
    // return.
    INT_PTR Run(CFolderDialog& dlg, const std::function<void(HWND)>& answer)
    {
        driver.AnswerModal(platform::ModalKind::Dialog, answer);
        return dlg.DoModal();
    }
    HWND Item(HWND hDlg, int nID) const { return ::GetDlgItem(hDlg, nID); }
    // Runs the queued messages after the click, so that a move to another folder is complete
    // before the next step.
    void Press(HWND hDlg, int nID)
    {
        dialogtest::ClickItem(driver, hDlg, nID);
        driver.RunUntilIdle();
    }
    void ClickFolder(HWND hDlg, const char* text, bool bDouble)
    {
        const HWND hList = Item(hDlg, lst1);
        // The search starts at -1, the top of the list, and compares the whole entry, so a folder
        // must be given with its slash, as in "sub/".
        const LRESULT nIndex =
            ::SendMessage(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
        // A failed assertion leaves this helper but not the test, whose next step still closes the
        // dialog.
        ASSERT_NE(nIndex, LB_ERR) << text;
        RECT rc{};
        ::SendMessage(hList, LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rc));
        // Aims 5 pixels in from the left and halfway down the item: one reaching from 0 to 16 is
        // clicked at 8. The rectangle is in the list's own coordinates, as the click is.
        const POINT pt{rc.left + 5, (rc.top + rc.bottom) / 2};
        if (bDouble)
            driver.DoubleClick(hList, pt);
        else
            driver.Click(hList, pt);
        driver.RunUntilIdle();
    }

    platform::CTestDriver driver;
    CWinApp app{"Dialog tests"};
    dialogtest::CHelpWindow mainWindow;
    std::string m_dir;
};

}  // namespace

TEST_F(FolderDialogTest, ShowsFoldersOnlyUnderItsOwnTitleWithSelectBesideCancel)
{
    // The dialog works on this string through its address, so the string is declared first and
    // outlives it.
    CString strFolder = m_dir.c_str();
    CFolderDialog dlg(&strFolder);
    // The answer collects what it sees in these variables and the checks follow after DoModal,
    // when the controls themselves no longer exist.
    std::vector<std::string> items;
    CString title;
    CString ok;
    std::vector<bool> visible;
    CRect rcOK;
    CRect rcCancel;
    CRect rcList;
    EXPECT_EQ(Run(dlg,
                  [&](HWND hDlg) {
                      const HWND hList = Item(hDlg, lst1);
                      for (LRESULT i = 0; i < ::SendMessage(hList, LB_GETCOUNT, 0, 0); ++i) {
                          char text[256] = "";
                          ::SendMessage(hList, LB_GETTEXT, static_cast<WPARAM>(i),
                                        reinterpret_cast<LPARAM>(text));
                          items.emplace_back(text);
                      }
                      title = dialogtest::WindowText(hDlg);
                      ok = dialogtest::WindowText(Item(hDlg, IDOK));
                      // The order here is that of the expected flags below: the first four
                      // controls hidden, then the list and the two buttons visible.
                      for (int nID : {edt1, stc3, cmb1, stc2, lst1, IDOK, IDCANCEL})
                          visible.push_back(::IsWindowVisible(Item(hDlg, nID)) != FALSE);
                      // All three rectangles are taken relative to the dialog, so that their edges
                      // can be compared directly.
                      rcOK = dialogtest::ClientRectOf(hDlg, Item(hDlg, IDOK));
                      rcCancel = dialogtest::ClientRectOf(hDlg, Item(hDlg, IDCANCEL));
                      rcList = dialogtest::ClientRectOf(hDlg, Item(hDlg, lst1));
                      Press(hDlg, IDCANCEL);
                  }),
              IDCANCEL);
    // The exact list rules out the file, the dot folder and an entry for the parent folder.
    EXPECT_EQ(items, std::vector<std::string>{"sub/"});
    EXPECT_EQ(title, "Choose folder");
    EXPECT_EQ(ok, "Select");
    EXPECT_EQ(visible, (std::vector<bool>{false, false, false, false, true, true, true}));
    EXPECT_EQ(rcOK.top, rcCancel.top);
    // A rectangle's right edge is exclusive, so this leaves a gap of 4 pixels: with Cancel
    // starting at 300, Select ends at 296.
    EXPECT_EQ(rcOK.right, rcCancel.left - 4);
    EXPECT_EQ(rcOK.Size(), rcCancel.Size());
    EXPECT_EQ(rcList.bottom, rcCancel.top - 4);
}

TEST_F(FolderDialogTest, SelectGivesTheFolderShownAndCancelLeavesTheStringAlone)
{
    // A row starts the dialog on one string, acts on it and names both the closing result and the
    // string expected afterwards. The paths are functions because the temporary folder is not
    // known until the test runs.
    struct Row {
        const char* id;
        std::function<std::string(const std::string&)> start;  // the string given, from the tree's path
        std::function<void(FolderDialogTest&, HWND)> act;
        INT_PTR result;
        std::function<std::string(const std::string&)> chosen;
    };
    const auto same = [](const std::string& dir) { return dir; };
    const auto sub = [](const std::string& dir) { return dir + "/sub"; };
    const Row rows[] = {
        {"Select without moving", same, [](FolderDialogTest& t, HWND h) { t.Press(h, IDOK); }, IDOK, same},
        {"a trailing separator given", [](const std::string& dir) { return dir + "/"; },
         [](FolderDialogTest& t, HWND h) { t.Press(h, IDOK); }, IDOK, same},
        {"double click into a folder", same,
         [](FolderDialogTest& t, HWND h) {
             t.ClickFolder(h, "sub/", true);
             t.Press(h, IDOK);
         },
         IDOK, sub},
        {"Enter on a folder opens it", same,
         [](FolderDialogTest& t, HWND h) {
             // A single click just selects the entry. Enter then opens that folder instead of
             // closing the dialog, so Select still has to be pressed.
             t.ClickFolder(h, "sub/", false);
             t.driver.PressKey(VK_RETURN);
             t.driver.RunUntilIdle();
             t.Press(h, IDOK);
         },
         IDOK, sub},
        {"Up", sub,
         [](FolderDialogTest& t, HWND h) {
             // Starts in the subfolder, so that moving up ends in the tree's own folder, inside
             // what the test created.
             t.Press(h, psh_up);
             t.Press(h, IDOK);
         },
         IDOK, same},
        {"Cancel after moving", same,
         [](FolderDialogTest& t, HWND h) {
             t.ClickFolder(h, "sub/", true);
             t.Press(h, IDCANCEL);
         },
         IDCANCEL, same},
        {"Cancel keeps a trailing separator too", [](const std::string& dir) { return dir + "/"; },
         [](FolderDialogTest& t, HWND h) { t.Press(h, IDCANCEL); }, IDCANCEL,
         [](const std::string& dir) { return dir + "/"; }},
        {"an empty string starts in the current directory", [](const std::string&) { return std::string(); },
         [](FolderDialogTest& t, HWND h) { t.Press(h, IDOK); }, IDOK,
         [](const std::string&) { return dialogtest::CurrentDirectory(); }},
    };
    // Read once before the loop and compared after each row, so a dialog that moved the current
    // directory is caught in the row where it happens.
    const std::string cwd = dialogtest::CurrentDirectory();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CString strFolder = row.start(m_dir).c_str();
        CFolderDialog dlg(&strFolder);
        EXPECT_EQ(Run(dlg, [&](HWND hDlg) { row.act(*this, hDlg); }), row.result);
        // For the Select rows this is the folder shown, with a trailing separator dropped: "dir/"
        // comes back as "dir". For the Cancel rows it is the string as given, separator included.
        EXPECT_EQ(strFolder.str(), row.chosen(m_dir));
        EXPECT_EQ(dialogtest::CurrentDirectory(), cwd);
    }
}
