// A dialog's modal loop as derived classes see it: an overridden loop and
// DoModal built from the protected steps (the owner left enabled), the idle
// phase (WM_ENTERIDLE to the owner once per phase, WM_KICKIDLE rising), a
// WM_QUIT ending the run with -1 and staying queued, a missing template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Dialog.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "tests/platform/mfc/DialogFixture.h"

using namespace mfctest;
using platform::ModalKind;

namespace {

// Each test queues an answer with AnswerModal before it calls DoModal, because DoModal returns
// only when the run is over and the answer has to act from inside it. COwnLoopDlg supplies both
// DoModal and RunModalLoop and logs what passes through them, while COwnerWnd records the
// WM_ENTERIDLE notices that reach the owner. State seen during the run is carried out in captured
// locals or in these logs and checked once DoModal has returned.
class DialogModalLoop : public DialogTest {};

// An owner that counts the idle notices it gets.
class COwnerWnd : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> m_idle;

protected:
    afx_msg LRESULT OnEnterIdle(WPARAM wParam, LPARAM lParam)
    {
        m_idle.emplace_back(wParam, lParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
    ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()
// clang-format on

// Runs its own loop over the base one and its own DoModal from the steps;
// logs the loop, the keys its filter sees and the idle counts.
class COwnLoopDlg : public CDialog {
public:
    explicit COwnLoopDlg(CWnd* pParent, UINT nIDTemplate = kIddChoices)
        : CDialog(nIDTemplate, pParent)
    {
    }

    bool m_bLeaveOwnerEnabled = true;
    LPARAM m_nMore = 2;
    std::vector<std::string> m_log;
    std::vector<LPARAM> m_counts;

    // Loads the template first, so a missing one returns -1 before an owner is disabled or a loop
    // entered. With m_bLeaveOwnerEnabled set, the disabling step is skipped and FALSE goes to
    // RunModalWindow, telling it that this run did not disable the owner.
    INT_PTR DoModal() override
    {
        const platform::DialogResource* pTemplate = LoadModalTemplate();
        if (pTemplate == nullptr)
            return -1;
        const HWND hWndOwner = FindModalOwner();
        const BOOL bDisabled = m_bLeaveOwnerEnabled ? FALSE : DisableModalOwner(hWndOwner);
        return RunModalWindow(pTemplate, hWndOwner, bDisabled);
    }
    // Brackets the base loop with two log entries, so a test can see that the overridden loop was
    // used and what it returned: IDOK logs "loop end 1", a WM_QUIT "loop end -1".
    INT_PTR RunModalLoop(DWORD dwFlags) override
    {
        m_log.push_back("loop");
        const INT_PTR nResult = CDialog::RunModalLoop(dwFlags);
        m_log.push_back("loop end " + std::to_string(nResult));
        return nResult;
    }

protected:
    BOOL PreTranslateModal(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            m_log.push_back("key " + std::to_string(pMsg->wParam));
        return CDialog::PreTranslateModal(pMsg);
    }
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM lParam)
    {
        m_counts.push_back(lParam);
        // A result of 1 asks for another count. With m_nMore at 3, counts 0 and 1 return 1 and
        // count 2 returns 0, which leaves 0, 1, 2 in m_counts.
        return lParam + 1 < m_nMore ? 1 : 0;
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(COwnLoopDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()
// clang-format on

}  // namespace

TEST_F(DialogModalLoop, AnOverriddenLoopTakesTheAnswersAndMayLeaveItsOwnerEnabled)
{
    struct Row {
        const char* id;
        bool bLeaveEnabled;
    };
    for (const Row& row : {Row{"owner left enabled", true}, Row{"owner disabled", false}}) {
        SCOPED_TRACE(row.id);
        COwnerWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400,
                                   nullptr, nullptr));
        COwnLoopDlg dlg(&owner);
        dlg.m_bLeaveOwnerEnabled = row.bLeaveEnabled;
        // Sampled inside the run, because after DoModal the owner is enabled in both rows and the
        // difference could no longer be seen.
        bool bOwnerEnabled = false;
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
            EXPECT_EQ(::GetWindow(hDlg, GW_OWNER), owner.m_hWnd);
            bOwnerEnabled = owner.IsWindowEnabled() != FALSE;
            m_driver.PressKey(VK_RETURN);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(bOwnerEnabled, row.bLeaveEnabled);
        EXPECT_TRUE(owner.IsWindowEnabled());
        // VK_RETURN is 13 and IDOK is 1, so the log shows the key passing PreTranslateModal after
        // the loop started and before it ended with OK.
        EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"loop", "key 13", "loop end 1"}));
        EXPECT_EQ(dlg.m_hWnd, nullptr);
        owner.DestroyWindow();
    }
}

TEST_F(DialogModalLoop, EachIdlePhaseTellsTheOwnerOnceAndKicksTheDialogUntilItHasEnough)
{
    COwnerWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                               nullptr));
    COwnLoopDlg dlg(&owner);
    dlg.m_nMore = 3;
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        const std::vector<std::pair<WPARAM, LPARAM>> once{{WPARAM(MSGF_DIALOGBOX), LPARAM(hDlg)}};
        EXPECT_EQ(owner.m_idle, once);
        EXPECT_EQ(dlg.m_counts, (std::vector<LPARAM>{0, 1, 2}));
        // The first idle phase was over before this answer ran; both records are emptied so that
        // the next checks see later phases alone.
        owner.m_idle.clear();
        dlg.m_counts.clear();
        m_driver.RunUntilIdle();
        EXPECT_TRUE(owner.m_idle.empty()) << "no new phase without a message";
        ::PostMessage(hDlg, WM_NULL, 0, 0);
        m_driver.RunUntilIdle();
        EXPECT_EQ(owner.m_idle, once);
        EXPECT_EQ(dlg.m_counts, (std::vector<LPARAM>{0, 1, 2}));
        ClickItem(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DialogModalLoop, QuitEndsTheRunWithMinusOneAndStaysQueued)
{
    struct Row {
        const char* id;
        bool bOwnLoop;
    };
    for (const Row& row : {Row{"base loop", false}, Row{"overridden loop", true}}) {
        SCOPED_TRACE(row.id);
        COwnLoopDlg own(nullptr);
        CFieldsDlg plain(nullptr, kIddChoices);
        HWND hDlg = nullptr;
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hwnd) {
            hDlg = hwnd;
            ::PostQuitMessage(7);
        });
        EXPECT_EQ(row.bOwnLoop ? own.DoModal() : plain.DoModal(), -1);
        EXPECT_FALSE(::IsWindow(hDlg));
        MSG msg{};
        // PM_REMOVE matters here: the quit message outlives the run, and if it stayed queued it
        // would end the next row's dialog as well.
        ASSERT_TRUE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(msg.wParam, 7u);
        if (row.bOwnLoop) {
            EXPECT_EQ(own.m_log, (std::vector<std::string>{"loop", "loop end -1"}));
        }
    }
}

TEST_F(DialogModalLoop, AMissingTemplateRunsNoLoop)
{
    COwnLoopDlg dlg(nullptr, kIddMissing);
    EXPECT_EQ(dlg.DoModal(), -1);
    // An empty log shows that RunModalLoop was never entered, since DoModal returned at the null
    // template.
    EXPECT_TRUE(dlg.m_log.empty());
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
}
