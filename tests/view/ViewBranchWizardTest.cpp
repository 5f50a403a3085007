// The Branch Wizard through the real view: command 1239 on the selected
// theme, a press on the view closing it without selecting anything, the
// view's own start on the page's central theme, and a missing master
// reported with the list left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/BuiltInLibraries.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"
#include "tests/support/TestEnv.h"
#include "tests/view/ViewFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace viewtest {
namespace {

using platform::ModalKind;

// Holds one central theme on page 0 of an 800 x 600 view. The branch libraries are not loaded
// here: a test that needs the masters calls LoadLibraries first, and the missing master test
// relies on their absence. The helpers that take a dialog handle read or drive its controls by id,
// so they work only while the wizard is open, inside an AnswerModal callback.
class ViewBranchWizard : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        m_pTheme = AddBox(400, 300, 120, 60, "Theme");
        m_pTheme->SetRole(ROLE_CENTRAL_THEME);
    }
    void TearDown() override
    {
        // The libraries are global state that outlives the fixture object. Left loaded, they would
        // give the missing master test the very masters it must not find.
        if (m_bLibraries)
            DeleteBuiltInLibraries();
        ViewFixture::TearDown();
    }
    void LoadLibraries()
    {
        const std::string strFolder = testenv::MakeTempDir("viewwizard");
        std::filesystem::create_directories(strFolder + "/MindData");
        ASSERT_TRUE(minddata::WriteMindData(strFolder + "/MindData"));
        m_bLibraries = LoadBuiltInLibraries(strFolder.c_str()) != FALSE;
        ASSERT_TRUE(m_bLibraries);
    }
    void Type(HWND hDlg, const char* pszText)
    {
        // Focus comes first because the typed keys go to the focused window. Selecting from 0 to
        // -1 marks the whole text, so the new topic replaces what the edit holds instead of
        // joining it.
        HWND hEdit = ::GetDlgItem(hDlg, IDC_BW_NEW_TOPIC);
        ::SetFocus(hEdit);
        ::SendMessage(hEdit, EM_SETSEL, 0, -1);
        m_driver.TypeText(pszText);
        m_driver.PressKey(VK_RETURN);
        m_driver.RunUntilIdle();
    }
    static int ListCount(HWND hDlg)
    {
        return static_cast<int>(::SendMessage(::GetDlgItem(hDlg, IDC_BW_TOPICS), LB_GETCOUNT, 0, 0));
    }
    static std::string PathEntry(HWND hDlg, int n)
    {
        // CB_GETLBTEXT takes no buffer size, so an entry may have at most 127 characters plus its
        // terminator. The zeroed buffer makes an index without an entry read as an empty string.
        char sz[128] = {};
        ::SendMessage(::GetDlgItem(hDlg, IDC_BW_LEVEL), CB_GETLBTEXT, n, reinterpret_cast<LPARAM>(sz));
        return sz;
    }
    std::vector<CPaint*> BranchesOf(const CPaint* pParent)
    {
        std::vector<CPaint*> out;
        CGroup* pRoot = Page()->GetRootGroup();
        // Finds direct children only, in the root group's member order; a branch of a branch has
        // another parent and is left out.
        for (int i = 0; i < pRoot->GetMemberCount(); i++)
            if (pRoot->GetMember(i)->IsMapObject() && pRoot->GetMember(i)->GetParentBranch() == pParent)
                out.push_back(pRoot->GetMember(i));
        return out;
    }

    CShape* m_pTheme = nullptr;
    bool m_bLibraries = false;
};

TEST_F(ViewBranchWizard, APressOnTheViewClosesItAndSelectsNothing)
{
    LoadLibraries();
    View()->DeselectAll();
    View()->SelectShape(m_pTheme);
    bool bAnswered = false;
    // The answer is queued before the command is sent, because the callback has to be waiting when
    // the dialog opens.
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        bAnswered = true;
        EXPECT_EQ(PathEntry(hDlg, 0), "Theme");
        EXPECT_TRUE(Frame()->IsWindowEnabled()) << "the frame stays enabled";
        Type(hDlg, "One");
        EXPECT_EQ(ListCount(hDlg), 1);
        // A point of the view the wizard does not cover.
        RECT rcDlg{};
        ::GetWindowRect(hDlg, &rcDlg);
        RECT rcView{};
        ::GetWindowRect(ViewHwnd(), &rcView);
        // Picks a spot 20 pixels inside the view on a side the dialog leaves free. With the view's
        // left edge at 0, a dialog starting at 100 gives x = 20, while one starting at 30 gives 20
        // less than the view's right edge. The check that follows needs screen coordinates, as
        // both rectangles use them, so the conversion to client coordinates comes after it.
        POINT pt{rcDlg.left - rcView.left > 40 ? rcView.left + 20 : rcView.right - 20, rcView.bottom - 20};
        ASSERT_FALSE(::PtInRect(&rcDlg, pt));
        ::ScreenToClient(ViewHwnd(), &pt);
        m_driver.Click(ViewHwnd(), pt);
        m_driver.RunUntilIdle();
    });
    View()->SendMessage(WM_COMMAND, ID_BRANCH_WIZARD);
    Pump();
    EXPECT_TRUE(bAnswered);
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    // The topic entered before the press stays on the page; closing this way does not take it
    // back.
    EXPECT_EQ(BranchesOf(m_pTheme).size(), 1u);
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    EXPECT_EQ(View()->GetSelectedObject(0), m_pTheme) << "the press selected nothing";
}

TEST_F(ViewBranchWizard, TheViewStartsItOnThePagesTheme)
{
    LoadLibraries();
    // With nothing selected, the wizard has to find the theme on the page by itself, and the theme
    // is expected to be selected afterwards.
    View()->DeselectAll();
    std::string strPath;
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        strPath = PathEntry(hDlg, 0);
        ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
    });
    View()->StartBranchWizard();
    Pump();
    EXPECT_EQ(strPath, "Theme");
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    EXPECT_EQ(View()->GetSelectedObject(0), m_pTheme);
}

// Without the branch masters a topic cannot be added: a message names the
// master and its library; the list and the page stay as they were.
TEST_F(ViewBranchWizard, AMissingMasterIsReportedAndNothingChanges)
{
    View()->DeselectAll();
    View()->SelectShape(m_pTheme);
    const int nMembers = Page()->GetRootGroup()->GetMemberCount();
    std::string strMessage;
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        // Queued from inside the dialog's callback because the message appears while the wizard is
        // still open, in reply to the Enter that Type sends.
        m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
            strMessage = static_cast<const char*>(text);
            return IDOK;
        });
        Type(hDlg, "One");
        EXPECT_EQ(ListCount(hDlg), 0);
        ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
    });
    View()->SendMessage(WM_COMMAND, ID_BRANCH_WIZARD);
    Pump();
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    EXPECT_NE(strMessage.find("Branches.tvl"), std::string::npos) << strMessage;
    EXPECT_EQ(Page()->GetRootGroup()->GetMemberCount(), nMembers);
}

}  // namespace
}  // namespace viewtest
