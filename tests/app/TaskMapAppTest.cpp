// The task map command in the running application: its menu entry, always
// enabled; the start-up probe of the task list; the map built on a new
// document from the calendar file, the file remembered; the messages naming
// the file; Cancel making nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/VelmoraApp.h"
#include "document/MapViewBase.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/Menu.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "resources/PellomarIds.h"
#include "tests/app/AppTestFixture.h"

namespace {

// Tests that need this list write it before Start(), because the probe runs at start-up and its
// result is read right afterwards.
const char kDesktopList[] = "data/evolution/tasks/system/tasks.ics";

// An empty argument still gives a well-formed calendar, one without tasks. That is a different
// case from a file holding no calendar at all.
std::string Calendar(const std::string& todos)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kestrav tests//EN\r\n" + todos + "END:VCALENDAR\r\n";
}

// pszExtra is put in as it stands right before END:VTODO, so it must consist of whole lines, each
// ending in CRLF. The summary also forms the UID, so tasks in one calendar need different
// summaries to stay distinct.
std::string Todo(const char* pszSummary, const char* pszExtra = "")
{
    return std::string("BEGIN:VTODO\r\nUID:") + pszSummary
        + "@kestrav\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:" + pszSummary + "\r\n" + pszExtra
        + "END:VTODO\r\n";
}

// Whether the menu or one of its submenus holds the command.
bool MenuHolds(HMENU hMenu, UINT nID)
{
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        if (::GetMenuItemID(hMenu, i) == nID)
            return true;
        // An entry that opens a submenu has no command ID of its own, so a command further down is
        // found only by descending into it.
        if (HMENU hSub = ::GetSubMenu(hMenu, i); hSub != nullptr && MenuHolds(hSub, nID))
            return true;
    }
    return false;
}

class TaskMapAppTest : public apptest::AppTest {
protected:
    // Runs the command with the dialog answered: the file put in the task
    // list's row (none: left as shown), then OK or Cancel. With bWizard, a
    // Branch Wizard the new map opens on its theme is cancelled.
    void RunCommand(const std::string& strFile, bool bOK, CString* pShown = nullptr, bool bWizard = false)
    {
        // The answer is set up before the command is sent, since the modal dialog holds up
        // SendMessage until it is closed. The handler refers to this call's arguments and so must
        // run before RunCommand returns.
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&, bOK](HWND hDlg) {
            HWND hFile = m_driver.Get({.id = IDC_TASKS_FILE, .hwndParent = hDlg});
            if (pShown != nullptr) {
                // The row is read before any new text goes in, so pShown receives what the dialog
                // itself proposed.
                char sz[1024] = {};
                ::GetWindowText(hFile, sz, sizeof sz);
                *pShown = sz;
            }
            if (!strFile.empty())
                ::SetWindowText(hFile, strFile.c_str());
            ::SendMessage(hDlg, WM_COMMAND, bOK ? IDOK : IDCANCEL, 0);
        });
        // Set up after the task dialog's answer, in the order in which the two dialogs open.
        if (bWizard)
            CancelWizard();
        AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_TOOLS_TASK_MAP, 0);
        m_driver.RunUntilIdle();
    }
    void AnswerBoxes()
    {
        // Each box is recorded and closed with OK, so a test can compare the whole list and notice
        // an unexpected box as well as a missing one.
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_boxes.push_back(static_cast<LPCTSTR>(text));
            return IDOK;
        });
    }
    void CancelWizard()
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog,
                             [](HWND hDlg) { ::SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0); });
    }
    std::vector<std::string> m_boxes;
};

}  // namespace

TEST_F(TaskMapAppTest, TheMenuOffersTheCommandAlwaysEnabled)
{
    ASSERT_TRUE(Start());
    // No list was written for this test, so the probe finds nothing, yet the command must still be
    // enabled below.
    EXPECT_EQ(App().m_bTaskListAvailable, 0);
    const HMENU hMenu = ::GetMenu(AfxGetMainWnd()->m_hWnd);
    ASSERT_NE(hMenu, nullptr);
    EXPECT_TRUE(MenuHolds(hMenu, ID_TOOLS_TASK_MAP));
    EXPECT_TRUE(MenuHolds(hMenu, ID_TOOLS_SOLUTION_ASSISTANT));

    // Starts false, and DoUpdate gets FALSE for disabling commands without a handler, so only an
    // update handler that calls Enable with a true value can make the check pass.
    bool bEnabled = false;
    struct CRecordingCmdUI : CCmdUI {
        bool* pEnabled = nullptr;
        void Enable(BOOL bOn) override { *pEnabled = bOn != FALSE; }
    } ui;
    ui.m_nID = ID_TOOLS_TASK_MAP;
    ui.pEnabled = &bEnabled;
    ui.DoUpdate(&App(), FALSE);
    EXPECT_TRUE(bEnabled);
    Stop();
}

TEST_F(TaskMapAppTest, TheProbeFindsTheDesktopList)
{
    WriteFile(kDesktopList, Calendar(Todo("A")));
    ASSERT_TRUE(Start());
    EXPECT_EQ(App().m_bTaskListAvailable, 1);
    Stop();
}

TEST_F(TaskMapAppTest, TheTasksBecomeANewMap)
{
    // Three tasks go in, but the completed one must not reach the map, which leaves two texts
    // besides the theme. The description must not appear as a text of its own either.
    const std::string strList =
        WriteFile(kDesktopList,
                  Calendar(Todo("Write report", "DESCRIPTION:Two pages\r\n") + Todo("Book hotel")
                           + Todo("Old", "STATUS:COMPLETED\r\n")));
    ASSERT_TRUE(Start());
    AnswerBoxes();
    // Counted relative to the start, because the program may already have a map open.
    const size_t nBefore = App().m_openDocuments.size();
    CString strShown;
    // The empty name leaves the proposed file in the row, so this also shows that the desktop's
    // list is used without being picked.
    RunCommand("", true, &strShown, true);
    EXPECT_STREQ(strShown, strList.c_str());
    EXPECT_TRUE(m_boxes.empty());
    ASSERT_EQ(App().m_openDocuments.size(), nBefore + 1);
    CVelmoraDoc* pDoc = App().m_openDocuments.back();
    CMapViewBase* pView = pDoc->GetActiveMapView();
    ASSERT_NE(pView, nullptr);
    auto* pRoot = dynamic_cast<CGroup*>(pView->GetRootShape());
    ASSERT_NE(pRoot, nullptr);
    CPaint* pTheme = pRoot->FindCentralTheme();
    ASSERT_NE(pTheme, nullptr);
    EXPECT_STREQ(pTheme->GetText(), "Tasks");
    std::vector<std::string> texts;
    for (int i = 0; i < pRoot->GetMemberCount(); ++i) {
        CPaint* pShape = pRoot->GetMember(i);
        // The theme is checked above, and members without text are no tasks. Sorting afterwards
        // keeps the check independent of member order.
        if (pShape != pTheme && !pShape->GetText().IsEmpty())
            texts.push_back(static_cast<LPCTSTR>(pShape->GetText()));
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Book hotel", "Write report"}));
    // The desktop's list needs no entry in the settings.
    EXPECT_TRUE(GetAppOptions().m_strTaskListFile.IsEmpty());
    Stop();
}

TEST_F(TaskMapAppTest, MessagesNameTheFileAndNothingIsMade)
{
    // Four ways to get no map: text that is no calendar, a calendar without tasks, one whose only
    // task is completed, and a path where no file was written.
    const std::string strNotes = WriteFile("notes.ics", "just notes\n");
    const std::string strEmpty = WriteFile("empty.ics", Calendar(""));
    const std::string strDone = WriteFile("done.ics", Calendar(Todo("Old", "STATUS:COMPLETED\r\n")));
    const std::string strGone = m_dir + "/gone.ics";
    const struct {
        std::string strFile;
        std::string strBox;
    } cases[] = {
        {strNotes, "The task list " + strNotes + " holds no calendar."},
        {strEmpty, "No tasks found in the task list " + strEmpty + "."},
        {strDone, "No matched tasks found"},
        {strGone, "Cannot open the task list " + strGone + "."},
    };
    ASSERT_TRUE(Start());
    AnswerBoxes();
    const size_t nBefore = App().m_openDocuments.size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strFile);
        m_boxes.clear();
        RunCommand(c.strFile, true);
        EXPECT_EQ(m_boxes, std::vector<std::string>{c.strBox});
        EXPECT_EQ(App().m_openDocuments.size(), nBefore);
        // The file picked is remembered.
        EXPECT_STREQ(GetAppOptions().m_strTaskListFile, c.strFile.c_str());
    }
    // The same file brought up a box with OK, so the empty list here shows that Cancel stops
    // before the tasks are looked for.
    m_boxes.clear();
    RunCommand(strEmpty, false);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(App().m_openDocuments.size(), nBefore);
    Stop();
}
