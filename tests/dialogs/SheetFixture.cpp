// The property-sheet tests' fixture: the run, the page readers and the page
// turns.
#include "tests/dialogs/SheetFixture.h"

#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "tests/dialogs/DialogHarness.h"

namespace dialogtest {

// Runs a property sheet modally while a test's callback works on it, and reads or changes page
// items by control ID with ordinary window calls. The answer is registered before DoModal, since
// that call returns only once the sheet has closed.
INT_PTR SheetTest::Run(CPropertySheet& sheet, LPCTSTR pszCaption, const std::function<void(HWND)>& answer)
{
    // The matcher captures this copy by value, so it does not depend on the caller's pointer.
    const CString strCaption = pszCaption;
    driver.AnswerModal(platform::ModalKind::Dialog, answer,
                       [strCaption](HWND hDlg) { return WindowText(hDlg) == strCaption; });
    return sheet.DoModal();
}

CString SheetTest::ItemText(HWND hPage, int nID) const
{
    return WindowText(Item(hPage, nID));
}

bool SheetTest::Checked(HWND hPage, int nID) const
{
    return SendMessage(Item(hPage, nID), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool SheetTest::Shows(HWND hPage, int nID) const
{
    return IsWindowVisible(Item(hPage, nID)) != FALSE;
}

bool SheetTest::Enabled(HWND hPage, int nID) const
{
    return IsWindowEnabled(Item(hPage, nID)) != FALSE;
}

LRESULT SheetTest::Selection(HWND hPage, int nID) const
{
    // CB_ERR (-1) comes back when the list has no selection.
    return SendMessage(Item(hPage, nID), CB_GETCURSEL, 0, 0);
}

void SheetTest::SetText(HWND hPage, int nID, LPCTSTR text) const
{
    SetWindowText(Item(hPage, nID), text);
}

void SheetTest::GoTo(const CPropertySheet& sheet, int nPage)
{
    // At most one turn per page: with four pages, going from 2 to 1 wraps round in three. The
    // bound ends the loop if a page refuses to turn.
    for (int i = 0; i < sheet.GetPageCount() && sheet.GetActiveIndex() != nPage; ++i) {
        driver.PressKeyWith(VK_TAB, {VK_CONTROL});
        driver.RunUntilIdle();
    }
    // A failure here leaves only GoTo; the calling test carries on.
    ASSERT_EQ(sheet.GetActiveIndex(), nPage);
}

void SheetTest::Click(HWND hDlg, int nID)
{
    ClickItem(driver, hDlg, nID);
}

}  // namespace dialogtest
