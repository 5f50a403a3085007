// The fixture of the property-sheet tests: the test driver, a run of a sheet
// answered by the test, and readers and clicks of the active page's items
// (their text, check, visibility, enabling and list selection), with the
// page turned by Ctrl+Tab as a person would.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/host/TestDriver.h"
#include "platform/mfc/PropertySheet.h"

namespace dialogtest {

class SheetTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;

    // Runs the sheet modally; answer runs inside, given the sheet's window
    // (found by its caption).
    INT_PTR Run(CPropertySheet& sheet, LPCTSTR pszCaption, const std::function<void(HWND)>& answer);
    // The active page's window.
    static HWND Page(const CPropertySheet& sheet) { return sheet.GetActivePage()->GetSafeHwnd(); }
    HWND Item(HWND hPage, int nID) const { return driver.Get({.id = nID, .hwndParent = hPage}); }
    CString ItemText(HWND hPage, int nID) const;
    bool Checked(HWND hPage, int nID) const;
    bool Shows(HWND hPage, int nID) const;
    bool Enabled(HWND hPage, int nID) const;
    LRESULT Selection(HWND hPage, int nID) const;
    void SetText(HWND hPage, int nID, LPCTSTR text) const;
    // Ctrl+Tab until the page shows.
    void GoTo(const CPropertySheet& sheet, int nPage);
    void Click(HWND hDlg, int nID);
};

}  // namespace dialogtest
