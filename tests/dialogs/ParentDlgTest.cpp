// CParentDlg through the headless host: its text, enabling and change-mark
// helpers, the help convention (the Help button and F1 send the main window
// WM_HELP with the dialog's topic; F1 with a modifier does not), and a
// wrapper that cannot be made (the memory message, the dialog cancelled).
#include "dialogs/ParentDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/Control.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/dialogs/DialogTestIds.h"

namespace {

using platform::ModalKind;

// A dialog of the library's kind, with its protected helpers opened to the
// tests and what it does on initialisation set by each test.
class CHelpedDlg : public CParentDlg {
public:
    explicit CHelpedDlg(CWnd* pParentWnd = nullptr)
        : CParentDlg(IDD_PEL_TEST_HELP, pParentWnd)
    {
    }

    using CParentDlg::EnableControl;
    using CParentDlg::GetControlText;
    using CParentDlg::MakeControls;
    using CParentDlg::SetControlText;

    // Returned by GetHelpTopic(), so a test sets it before DoModal(). With 0 the help rows below
    // expect no request at all.
    UINT m_nTopic = 32;
    // May stay empty: OnInitDialog() then returns TRUE without calling it.
    std::function<BOOL(CHelpedDlg&)> m_onInit;
    // Both wrappers belong to the dialog object, not to its window, so a test can still look at
    // them after DoModal() has returned.
    std::unique_ptr<CControl> m_pLabel;
    std::unique_ptr<CControl> m_pMissing;

protected:
    UINT GetHelpTopic() const override { return m_nTopic; }
    // The base class initialises first, so the hook works on a dialog that is already set up. The
    // hook's result, not the base's, is what goes back to the caller.
    BOOL OnInitDialog() override
    {
        CParentDlg::OnInitDialog();
        return m_onInit ? m_onInit(*this) : TRUE;
    }
};

class ParentDlg : public testing::Test {
protected:
    // The centre of a control of the running dialog, in its client area.
    void ClickItem(HWND hDlg, int nID)
    {
        // The lookup is limited to hDlg, so an equal id in another window is not meant.
        const HWND hItem = m_driver.Get({.id = nID, .hwndParent = hDlg});
        m_driver.Click(hItem, dialogtest::Middle(hItem));
        // Handles the messages of the click before returning, so callers can check its effect on
        // the next line.
        m_driver.RunUntilIdle();
    }

    // Runs the dialog modally with body inside its loop, then closes it
    // with Escape.
    void RunModal(CHelpedDlg& dlg, const std::function<void()>& body)
    {
        // DoModal() returns only once the dialog has ended, so the answer has to be registered
        // before it is called.
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND) {
            body();
            // A failed ASSERT inside body returns from body alone, so Escape is still pressed and
            // the modal loop still ends.
            m_driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }

    // Members are destroyed in reverse order: the main window goes first, while the application
    // object and the driver still exist.
    platform::CTestDriver m_driver;
    CWinApp m_app{"Kestrav"};
    dialogtest::CHelpWindow m_main;
};

}  // namespace

TEST_F(ParentDlg, HelpButtonAndF1SendTheTopicToTheMainWindow)
{
    struct Row {
        const char* id;
        std::function<void(HWND)> act;
        UINT nTopic;
        bool bHelped;
    };
    const auto helpButton = [this](HWND hDlg) { ClickItem(hDlg, ID_HELP); };
    const auto f1 = [this](HWND) { m_driver.PressKey(VK_F1); };
    const Row rows[] = {
        {"Help button", helpButton, 32, true},
        {"F1", f1, 32, true},
        {"Shift+F1", [this](HWND) { m_driver.PressKeyWith(VK_F1, {VK_SHIFT}); }, 32, false},
        {"Ctrl+F1", [this](HWND) { m_driver.PressKeyWith(VK_F1, {VK_CONTROL}); }, 32, false},
        {"Alt+F1", [this](HWND) { m_driver.PressKeyWith(VK_F1, {VK_MENU}); }, 32, false},
        {"Help button without a topic", helpButton, 0, false},
        {"F1 without a topic", f1, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The main window is shared by all rows; without this, the count below would include
        // requests of earlier rows.
        m_main.m_requests.clear();
        CHelpedDlg dlg(&m_main);
        dlg.m_nTopic = row.nTopic;
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
            row.act(hDlg);
            // A row that only presses a key has not pumped messages yet, so its request is handled
            // here, before Cancel closes the dialog.
            m_driver.RunUntilIdle();
            ClickItem(hDlg, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // ASSERT rather than EXPECT, as the first element is read below. The exact count also
        // catches a request sent twice.
        ASSERT_EQ(m_main.m_requests.size(), row.bHelped ? 1u : 0u);
        if (!row.bHelped)
            continue;
        const HELPINFO& info = m_main.m_requests[0];
        EXPECT_EQ(info.cbSize, sizeof(HELPINFO));
        EXPECT_EQ(info.iContextType, 0);
        EXPECT_EQ(info.iCtrlId, 0);
        EXPECT_EQ(info.hItemHandle, nullptr);
        // Both rows that reach this point use topic 32; a helped row with another topic would need
        // row.nTopic here.
        EXPECT_EQ(info.dwContextId, 32u);
        EXPECT_EQ(info.MousePos.x, 0);
        EXPECT_EQ(info.MousePos.y, 0);
    }
}

TEST_F(ParentDlg, ChangeMarkLooksAtTheFirstAsterisk)
{
    struct Case {
        const char* id;
        const char* before;
        const char* after;
    };
    // Only a first asterisk that is also the last character counts as a mark. In "A*B*" the first
    // one is at index 1 of 4 characters, so " *" is added although the text ends with an asterisk;
    // in "*" it is at index 0 and last, so nothing changes. Empty text stays empty.
    const Case cases[] = {
        {"plain word", "Width", "Width *"},
        {"marked", "Width *", "Width *"},
        {"empty", "", ""},
        {"an earlier asterisk", "A*B", "A*B *"},
        {"ends with an asterisk after an earlier one", "A*B*", "A*B* *"},
        {"a lone asterisk", "*", "*"},
    };
    CHelpedDlg dlg(&m_main);
    RunModal(dlg, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            // One dialog serves all cases, so each starts by replacing the text the previous one
            // left.
            dlg.SetDlgItemText(IDC_PEL_TEST_LABEL, c.before);
            dlg.SetChecked(IDC_PEL_TEST_LABEL);
            EXPECT_EQ(dlg.GetControlText(IDC_PEL_TEST_LABEL), c.after);
        }
        dlg.SetDlgItemText(IDC_PEL_TEST_LABEL, "Width");
        dlg.SetChecked(IDC_PEL_TEST_LABEL);
        dlg.SetChecked(IDC_PEL_TEST_LABEL);
        EXPECT_EQ(dlg.GetControlText(IDC_PEL_TEST_LABEL), "Width *") << "a second mark is not added";
    });
}

TEST_F(ParentDlg, TextAndEnablingHelpersByObjectAndById)
{
    CHelpedDlg dlg(&m_main);
    RunModal(dlg, [&] {
        // The object and the id name the same item. Text written through one form is read through
        // the other, which checks both overloads against each other.
        CWnd* pNote = dlg.GetDlgItem(IDC_PEL_TEST_NOTE);
        ASSERT_NE(pNote, nullptr);

        dlg.SetControlText(IDC_PEL_TEST_NOTE, "by id");
        EXPECT_EQ(dlg.GetControlText(pNote), "by id");
        // With no rectangle and no erasing, the call only reports whether an update region is
        // pending, so it has to come before messages are pumped.
        EXPECT_TRUE(::GetUpdateRect(pNote->m_hWnd, nullptr, FALSE)) << "redrawn";
        // Lets the pending redraw happen, so that the second check below can only be met by the
        // second SetControlText().
        m_driver.RunUntilIdle();
        dlg.SetControlText(pNote, "by object");
        EXPECT_EQ(dlg.GetControlText(IDC_PEL_TEST_NOTE), "by object");
        EXPECT_TRUE(::GetUpdateRect(pNote->m_hWnd, nullptr, FALSE));

        dlg.EnableControl(IDC_PEL_TEST_NOTE, FALSE);
        EXPECT_FALSE(pNote->IsWindowEnabled());
        dlg.EnableControl(pNote, TRUE);
        EXPECT_TRUE(pNote->IsWindowEnabled());

        // Ids that name no item change nothing and read as "".
        dlg.SetControlText(IDC_PEL_TEST_MISSING, "lost");
        dlg.EnableControl(IDC_PEL_TEST_MISSING, FALSE);
        EXPECT_EQ(dlg.GetControlText(IDC_PEL_TEST_MISSING), "");
        EXPECT_EQ(dlg.GetControlText(IDC_PEL_TEST_NOTE), "by object");
    });
}

TEST_F(ParentDlg, AWrapperThatCannotBeMadeCancelsTheDialogWithTheMemoryMessage)
{
    CHelpedDlg dlg(&m_main);
    // Starts as true, so the check for false below also proves that the hook ran.
    bool bMade = true;
    dlg.m_onInit = [&](CHelpedDlg& d) {
        bMade = d.MakeControls([&] {
            // The label comes first on purpose: it is already stored when the second wrapper
            // fails. std::make_unique never returns null, so m_pMissing stays null only because
            // its assignment was never reached.
            d.m_pLabel = std::make_unique<CControl>(&d, IDC_PEL_TEST_LABEL, ctlStatic);
            d.m_pMissing = std::make_unique<CControl>(&d, IDC_PEL_TEST_MISSING, ctlEdit);
        });
        return bMade;
    };
    CString shown;
    // The box opens inside DoModal(), so its answer is registered beforehand. No answer is set for
    // the dialog itself, which has to end without any input.
    m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
        shown = text;
        return IDOK;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(bMade);
    EXPECT_EQ(shown, "There is not enough memory to complete current operation.");
    EXPECT_NE(dlg.m_pLabel, nullptr) << "what was made before stays with the dialog";
    EXPECT_EQ(dlg.m_pMissing, nullptr);
    // No answer is left over, so the message box really was shown.
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
}

TEST_F(ParentDlg, WrappersThatCanBeMadeLeaveTheDialogRunning)
{
    CHelpedDlg dlg(&m_main);
    dlg.m_onInit = [](CHelpedDlg& d) {
        return d.MakeControls(
            [&] { d.m_pLabel = std::make_unique<CControl>(&d, IDC_PEL_TEST_LABEL, ctlStatic); });
    };
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        ASSERT_NE(dlg.m_pLabel, nullptr);
        // The wrapper must refer to the dialog's own item, not to a window of its own.
        EXPECT_EQ(dlg.m_pLabel->GetHWND(), ::GetDlgItem(hDlg, IDC_PEL_TEST_LABEL));
        // Leaving through OK gives IDOK, which tells this run apart from the cancelled one above.
        ClickItem(hDlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}
