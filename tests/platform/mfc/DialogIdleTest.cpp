// A modal dialog's idle time: WM_KICKIDLE with a count that grows while the
// dialog asks for more and starts again after a message (not after a
// paint), and controls that follow their update handlers there.
#include <gtest/gtest.h>

#include <vector>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Dialog.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Paint.h"
#include "tests/platform/mfc/DialogFixture.h"

using namespace mfctest;
using platform::ModalKind;

namespace {

class DialogIdle : public DialogTest {};

// Records each idle count; asks for more until m_nMore counts were given;
// OK follows m_bOkEnabled.
class CIdleDlg : public CDialog {
public:
    CIdleDlg()
        : CDialog(kIddChoices, nullptr)
    {
    }

    std::vector<LPARAM> m_counts;
    LPARAM m_nMore = 0;
    bool m_bOkEnabled = false;

protected:
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam)
    {
        EXPECT_EQ(wParam, WPARAM(MSGF_DIALOGBOX));
        m_counts.push_back(lParam);
        UpdateDialogControls(this, FALSE);
        return lParam + 1 < m_nMore ? 1 : 0;
    }
    afx_msg void OnUpdateOK(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bOkEnabled); }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CIdleDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_UPDATE_COMMAND_UI(IDOK, OnUpdateOK)
END_MESSAGE_MAP()
// clang-format on

}  // namespace

TEST_F(DialogIdle, IdleCountsGrowWhileAskedAndStartAgainAfterAMessage)
{
    CIdleDlg dlg;
    dlg.m_nMore = 3;
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        // The loop ran out of messages once before the answer.
        EXPECT_EQ(dlg.m_counts, (std::vector<LPARAM>{0, 1, 2}));
        dlg.m_counts.clear();
        ::InvalidateRect(hDlg, nullptr, TRUE);
        m_driver.RunUntilIdle();
        EXPECT_TRUE(dlg.m_counts.empty()) << "a paint gives no idle time";
        ::PostMessage(hDlg, WM_NULL, 0, 0);
        m_driver.RunUntilIdle();
        EXPECT_EQ(dlg.m_counts, (std::vector<LPARAM>{0, 1, 2}));
        dlg.m_counts.clear();
        m_driver.RunUntilIdle();
        EXPECT_TRUE(dlg.m_counts.empty()) << "used up until the next message";
        ClickItem(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DialogIdle, ControlsFollowTheirUpdateHandlersAtIdleTime)
{
    CIdleDlg dlg;
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        const HWND hOK = ::GetDlgItem(hDlg, IDOK);
        EXPECT_FALSE(::IsWindowEnabled(hOK));
        dlg.m_bOkEnabled = true;
        ::PostMessage(hDlg, WM_NULL, 0, 0);
        m_driver.RunUntilIdle();
        EXPECT_TRUE(::IsWindowEnabled(hOK));
        dlg.m_bOkEnabled = false;
        ::PostMessage(hDlg, WM_NULL, 0, 0);
        m_driver.RunUntilIdle();
        EXPECT_FALSE(::IsWindowEnabled(hOK));
        ClickItem(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}
