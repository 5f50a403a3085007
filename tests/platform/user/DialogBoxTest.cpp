// Modal dialogs: the owner disabled for the dialog's loop and enabled again
// before the dialog goes, EndDialog's code, the dialog shown when the loop
// goes idle and WM_ENTERIDLE to the owner; modeless EndDialog; the focus
// rule of WM_INITDIALOG and the focus kept across deactivation.
#include <gtest/gtest.h>

#include "platform/user/ControlMessages.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "tests/data/resources/TestResourceIds.h"
#include "tests/platform/user/DialogFixture.h"

using namespace dlgtest;
using namespace platform;

namespace {

// The modal tests give the driver an answer with AnswerModal and then enter the dialog, through
// Run or DialogBoxIndirectParam, which return only when the dialog has ended. The answer must
// therefore be set beforehand, unless the dialog ends itself or cannot be made. It runs while the
// loop does and gets the dialog's handle; what it sees goes into locals, because the window is
// gone by the time the checks run. The modeless tests create their dialog with Make and act on it
// directly.
class DialogBoxes : public DialogTest {
protected:
    // Blocks until the dialog ends and returns its code. The 77 is the creation parameter that the
    // procedure finds in the lParam of WM_INITDIALOG.
    INT_PTR Run(UINT nId, HWND hOwner)
    {
        return DialogBoxParam(nullptr, MAKEINTRESOURCE(nId), hOwner, TestDlgProc, 77);
    }
};

}  // namespace

TEST_F(DialogBoxes, OwnerIsDisabledForTheLoopAndEnabledBeforeTheDialogGoes)
{
    const HWND hOwner = MakeTop("owner");
    const HWND hChild = MakeChild(hOwner, 5, {10, 10, 50, 50});
    bool bOwnerEnabledAtDestroy = false;
    LPARAM initParam = 0;
    SetDlgHandler([&](HWND hDlg, UINT message, WPARAM, LPARAM lParam) -> std::optional<INT_PTR> {
        if (message == WM_INITDIALOG)
            initParam = lParam;
        // A disabled window cannot properly take over the activation, so the owner has to be
        // enabled before the dialog is destroyed; WM_DESTROY is the moment to look, while the
        // dialog still exists.
        if (message == WM_DESTROY)
            bOwnerEnabledAtDestroy = IsWindowEnabled(hOwner) != FALSE && GetActiveWindow() == hOwner;
        (void)hDlg;
        return std::nullopt;
    });
    HWND hSeen = nullptr;
    // The flags start at the opposite of what is expected, so the checks fail if the answer never
    // runs.
    bool bOwnerEnabledInLoop = true;
    bool bVisibleInLoop = false;
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        hSeen = hDlg;
        bOwnerEnabledInLoop = IsWindowEnabled(hOwner) != FALSE;
        bVisibleInLoop = IsWindowVisible(hDlg) && GetActiveWindow() == hDlg;
        EndDialog(hDlg, 42);
    });
    // A child names its top-level window as the owner.
    EXPECT_EQ(Run(IDD_TEST_HOST, hChild), 42);
    EXPECT_EQ(initParam, 77);
    ASSERT_NE(hSeen, nullptr);
    EXPECT_FALSE(IsWindow(hSeen));
    EXPECT_FALSE(bOwnerEnabledInLoop);
    EXPECT_TRUE(bVisibleInLoop) << "shown once the loop went idle, though the template has no WS_VISIBLE";
    EXPECT_TRUE(bOwnerEnabledAtDestroy) << "enabled and active again before WM_DESTROY";
    EXPECT_TRUE(IsWindowEnabled(hOwner));
    EXPECT_EQ(GetActiveWindow(), hOwner);
}

TEST_F(DialogBoxes, OwnerDisabledBeforeStaysDisabled)
{
    const HWND hOwner = MakeTop("owner");
    // The dialog may enable again only an owner that it disabled itself; this one was disabled by
    // the test and has to stay so.
    EnableWindow(hOwner, FALSE);
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) { EndDialog(hDlg, 3); });
    EXPECT_EQ(Run(IDD_TEST_HOST, hOwner), 3);
    EXPECT_FALSE(IsWindowEnabled(hOwner));
}

TEST_F(DialogBoxes, EndDialogDuringInitDialogEndsBeforeTheLoop)
{
    const HWND hOwner = MakeTop("owner");
    SetDlgHandler([&](HWND hDlg, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
        // The code given here is kept until creation is over and becomes the result, 9, without a
        // message loop in between.
        if (message == WM_INITDIALOG)
            EndDialog(hDlg, 9);
        return std::nullopt;
    });
    EXPECT_EQ(Run(IDD_TEST_NAV, hOwner), 9) << "no loop runs, so no answer is needed";
    EXPECT_TRUE(IsWindowEnabled(hOwner));
    EXPECT_TRUE(m_driver.FindAll({.className = CString(WC_DIALOG)}).empty());
}

TEST_F(DialogBoxes, OwnerHearsWhenTheLoopGoesIdle)
{
    struct Row {
        const char* id;
        DWORD style;
        size_t nIdle;
    };
    const Row rows[] = {{"idle messages", 0, 1}, {"no idle messages", DS_NOIDLEMSG, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Each row has its own owner, and the logs are cleared once it exists, so only what it
        // hears during the dialog is counted.
        const HWND hOwner = MakeTop("owner");
        ClearLogs();
        TemplateBuilder tmpl(false, WS_POPUP | WS_CAPTION | row.style, 0, {0, 0, 80, 40}, u"Idle");
        HWND hDialog = nullptr;
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
            hDialog = hDlg;
            EndDialog(hDlg, 1);
        });
        EXPECT_EQ(DialogBoxIndirectParam(nullptr, tmpl.Get(), hOwner, TestDlgProc, 0), 1);
        const auto idle = Log(hOwner, WM_ENTERIDLE);
        ASSERT_EQ(idle.size(), row.nIdle);
        if (row.nIdle > 0) {
            // wParam says that a dialog box is idling and lParam which one. The dialog is already
            // destroyed here, so its handle serves for comparison only.
            EXPECT_EQ(idle[0].wParam, static_cast<WPARAM>(MSGF_DIALOGBOX));
            EXPECT_EQ(idle[0].lParam, reinterpret_cast<LPARAM>(hDialog));
        }
        DestroyWindow(hOwner);
    }
}

TEST_F(DialogBoxes, DialogThatCannotBeMadeGivesMinusOne)
{
    const HWND hOwner = MakeTop("owner");
    TemplateBuilder tmpl(false, WS_POPUP, 0, {0, 0, 80, 40}, u"Broken");
    // The class is not registered, so this control cannot be created, and without DS_NOFAILCREATE
    // in the style the whole dialog fails with it. The owner must not be left disabled by the
    // failed attempt.
    tmpl.Control(u"NoSuchClass", u"", 1, WS_CHILD, {0, 0, 10, 10});
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, tmpl.Get(), hOwner, TestDlgProc, 0), -1);
    EXPECT_TRUE(IsWindowEnabled(hOwner));
}

TEST_F(DialogBoxes, QuitEndsTheDialogAndReachesTheOuterLoop)
{
    const HWND hOwner = MakeTop("owner");
    // The dialog is never ended with a code, so Run gives 0. Its loop takes WM_QUIT off the queue
    // and has to post it again with the same exit code, or the program's outer loop would never
    // hear of it.
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND) { PostQuitMessage(5); });
    EXPECT_EQ(Run(IDD_TEST_HOST, hOwner), 0);
    EXPECT_TRUE(IsWindowEnabled(hOwner));
    MSG msg;
    // PM_REMOVE also takes the quit message away, so it cannot end a later loop on this thread.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(DialogBoxes, CloseBoxAndEscapeAnswerAsCancel)
{
    struct Row {
        const char* id;
        std::function<void(CTestDriver&, HWND)> act;
    };
    const Row rows[] = {
        {"escape", [](CTestDriver& driver, HWND) { driver.PressKey(VK_ESCAPE); }},
        {"alt+f4", [](CTestDriver& driver, HWND) { driver.PressKeyWith(VK_F4, {VK_MENU}); }},
        {"close box",
         [](CTestDriver& driver, HWND hDlg) {
             RECT rc;
             GetWindowRect(hDlg, &rc);
             // The rectangle is relative to the window's corner, so its centre is added to the
             // window's screen position. With left 100 and a button from 180 to 196, x is 100 +
             // 188 = 288.
             const RECT rcClose = GetCloseButtonRect(static_cast<DWORD>(GetWindowLong(hDlg, GWL_STYLE)),
                                                     static_cast<DWORD>(GetWindowLong(hDlg, GWL_EXSTYLE)),
                                                     rc.right - rc.left);
             POINT pt{rc.left + (rcClose.left + rcClose.right) / 2,
                      rc.top + (rcClose.top + rcClose.bottom) / 2};
             // Click is given client coordinates. The caption lies above the client area, so y
             // comes out negative.
             ScreenToClient(hDlg, &pt);
             driver.Click(hDlg, pt);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const HWND hOwner = MakeTop("owner");
        SetDlgHandler([&](HWND hDlg, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
            // The whole wParam becomes the result, so the check covers both the id and the
            // notification code: IDCANCEL with BN_CLICKED is 2.
            if (message == WM_COMMAND)
                EndDialog(hDlg, static_cast<INT_PTR>(wParam));
            return std::nullopt;
        });
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) { row.act(m_driver, hDlg); });
        EXPECT_EQ(Run(IDD_TEST_NAV, hOwner), MAKELONG(IDCANCEL, BN_CLICKED));
        DestroyWindow(hOwner);
    }
}

TEST_F(DialogBoxes, ModelessEndDialogOnlyHides)
{
    const HWND hDlg = Make(IDD_TEST_NAV);
    // The dialog must be visible first, or the check that it is hidden afterwards would prove
    // nothing.
    ASSERT_TRUE(IsWindowVisible(hDlg));
    // Without a modal loop to end, the window is only hidden and its handle stays valid; the
    // program still has to destroy it.
    EXPECT_TRUE(EndDialog(hDlg, 4));
    EXPECT_TRUE(IsWindow(hDlg));
    EXPECT_FALSE(IsWindowVisible(hDlg));
    EXPECT_FALSE(EndDialog(MakeTop("plain"), 1)) << "not a dialog";
}

TEST_F(DialogBoxes, InitDialogNamesTheFirstTabStopAndItsAnswerDecidesTheFocus)
{
    struct Row {
        const char* id;
        INT_PTR answer;
        int nFocusSetByProcedure;  // 0: none
        int nExpected;
        size_t nSelections;  // EM_SETSEL sent to the edit
    };
    // In the last row the procedure focuses the check box but answers TRUE, so the focus still
    // moves to the edit and its text is selected. In the second row FALSE leaves the focus alone,
    // and no EM_SETSEL is sent.
    const Row rows[] = {
        {"TRUE: the first tab stop", TRUE, 0, IDC_NAV_EDIT, 1},
        {"FALSE: the procedure's choice", FALSE, IDC_NAV_CHECK, IDC_NAV_CHECK, 0},
        {"TRUE overriding the procedure's choice", TRUE, IDC_NAV_CHECK, IDC_NAV_EDIT, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ClearLogs();
        HWND hFirst = nullptr;
        SetDlgHandler([&](HWND hDlg, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
            if (message != WM_INITDIALOG)
                return std::nullopt;
            hFirst = reinterpret_cast<HWND>(wParam);
            if (row.nFocusSetByProcedure != 0)
                SetFocus(GetDlgItem(hDlg, row.nFocusSetByProcedure));
            return row.answer;
        });
        const HWND hDlg = Make(IDD_TEST_NAV);
        ASSERT_NE(hDlg, nullptr);
        EXPECT_EQ(hFirst, GetDlgItem(hDlg, IDC_NAV_EDIT));
        EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, row.nExpected));
        EXPECT_EQ(ControlLog(GetDlgItem(hDlg, IDC_NAV_EDIT), EM_SETSEL).size(), row.nSelections);
        DestroyWindow(hDlg);
    }
}

TEST_F(DialogBoxes, FocusComesBackWhenTheDialogIsActivatedAgain)
{
    const HWND hDlg = Make(IDD_TEST_NAV);
    const HWND hOther = MakeTop("other");
    SetFocus(GetDlgItem(hDlg, IDC_NAV_RADIO1));
    // Losing the activation is when the dialog notes its focused control; activating it again
    // below restores that control, not the first tab stop.
    SetActiveWindow(hOther);
    EXPECT_EQ(GetFocus(), hOther);
    SetActiveWindow(hDlg);
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_NAV_RADIO1));
    // The dialog given the focus itself passes it to the control it kept.
    SetFocus(hOther);
    SetFocus(hDlg);
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_NAV_RADIO1));
}
