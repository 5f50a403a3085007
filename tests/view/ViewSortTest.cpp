// The view's Sort Branches command: the dialog opens on the options the
// application keeps for the run, and OK leaves its choice there.
#include <gtest/gtest.h>

#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Keyboard.h"
#include "resources/MapsIds.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// Runs the sort command twice against one application object. The first dialog is accepted with a
// new choice, the second is cancelled after another, and the stored option bytes must be the same
// after both.
constexpr UINT kIdSortBranches = 34819;

class ViewSort : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }
    bool Checked(HWND hDlg, int nID)
    {
        return SendMessage(m_driver.Get({.id = nID, .hwndParent = hDlg}), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    void Click(HWND hDlg, int nID)
    {
        const HWND hItem = m_driver.Get({.id = nID, .hwndParent = hDlg});
        RECT rect{};
        GetClientRect(hItem, &rect);
        // A client rectangle starts at 0,0, so halving right and bottom gives the centre: a 200 by
        // 20 button is clicked at 100,10.
        m_driver.Click(hItem, POINT{rect.right / 2, rect.bottom / 2});
        m_driver.RunUntilIdle();
    }
};

TEST_F(ViewSort, TheDialogsChoiceStaysWithTheApplication)
{
    // The answer is queued before the command is sent, since the dialog is modal and the command
    // does not return until it closes.
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        EXPECT_TRUE(Checked(hDlg, IDC_SORT_BY_NAME_AZ));
        EXPECT_TRUE(Checked(hDlg, IDC_SORT_MAIN_ONLY));
        Click(hDlg, IDC_SORT_BY_NUMBER);
        m_driver.PressKey(VK_RETURN);
    });
    View()->OnCmdMsg(kIdSortBranches, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(m_pApp->m_SortOptions.m_bytes, (std::array<BYTE, 3>{4, 0, 0}));
    // A page without a central theme: nothing to undo.
    EXPECT_FALSE(View()->GetDocument()->GetDrawing()->GetUndoHistory()->CanUndo());

    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        // The choice accepted in the first run must already be checked when the dialog reopens.
        EXPECT_TRUE(Checked(hDlg, IDC_SORT_BY_NUMBER));
        // Another option is picked before Escape so that cancelling has a change to discard; the
        // bytes below must stay 4, 0, 0.
        Click(hDlg, IDC_SORT_BY_PRIORITY);
        m_driver.PressKey(VK_ESCAPE);
    });
    View()->OnCmdMsg(kIdSortBranches, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(m_pApp->m_SortOptions.m_bytes, (std::array<BYTE, 3>{4, 0, 0}));
}

}  // namespace
}  // namespace viewtest
