// Find/Replace (command 33400) on the real application object, with the
// hooks the program installs as it starts: the dialog runs modally on the
// active map's view, or with none (folders only) when no map is open, and
// the application names it as its find-and-replace dialog only while it
// runs.
#include <gtest/gtest.h>

#include <vector>

#include "app/AppHooks.h"
#include "app/ChildFrame.h"
#include "app/FindReplaceQuery.h"
#include "app/MainFrame.h"
#include "document/VelmoraDoc.h"
#include "library/FindReplaceDlg.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Messages.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "tests/app/AppTestFixture.h"
#include "view/VelmoraView.h"

namespace apptest {
namespace {

class FindReplaceCommandTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SetSetting("StartUsingTemplate", "0");
    }
    // Started with the hooks installed, then with n new maps and nothing
    // else open.
    bool StartWithMaps(int n)
    {
        if (!Start())
            return false;
        RunAppHooksInstallers();
        while (!App().m_openDocuments.empty())
            App().m_openDocuments.front()->OnCloseDocument();
        for (int i = 0; i < n; ++i)
            App().OnFileNew();
        m_driver.RunUntilIdle();
        return true;
    }
    CVelmoraView* ActiveView()
    {
        CFrameWnd* pFrame = MainFrame()->GetActiveFrame();
        auto* pChild = dynamic_cast<CChildFrame*>(pFrame);
        return pChild != nullptr ? dynamic_cast<CVelmoraView*>(pChild->GetActiveView()) : nullptr;
    }
};

TEST_F(FindReplaceCommandTest, RunsOnTheActiveMapOrOnNone)
{
    struct Case {
        const char* id;
        int nMaps;
        bool bInFolder;
    };
    // The map first: with no map the dialog checks In Folder, which it
    // stores as it closes.
    const Case cases[] = {{"a map", 1, false}, {"no map", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(StartWithMaps(c.nMaps));
        CVelmoraView* pView = ActiveView();
        EXPECT_EQ(pView != nullptr, c.nMaps > 0);
        bool bAnswered = false;
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            bAnswered = true;
            auto* pDialog = dynamic_cast<CFindReplaceDlg*>(GetFindReplaceQuery()->GetFindReplaceDialog());
            ASSERT_NE(pDialog, nullptr);
            EXPECT_EQ(pDialog->GetSafeHwnd(), hDlg);
            EXPECT_TRUE(IsFindReplaceDialogVisible());
            EXPECT_EQ(pDialog->m_pView, pView);
            EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_FR_IN_FOLDER) == BST_CHECKED, c.bInFolder);
            EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(hDlg, IDC_FR_SEARCH_LINKED)) != FALSE, !c.bInFolder);
            ::SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
        });
        MainFrame()->SendMessage(WM_COMMAND, ID_EDIT_FIND_REPLACE, 0);
        m_driver.RunUntilIdle();
        EXPECT_TRUE(bAnswered);
        EXPECT_EQ(GetFindReplaceQuery()->GetFindReplaceDialog(), nullptr);
        EXPECT_FALSE(IsFindReplaceDialogVisible());
        EXPECT_EQ(Stop(), 0);
    }
}

}  // namespace
}  // namespace apptest
