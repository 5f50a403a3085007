// The fixture of the text format sheet's tests: a sheet set up as the view's
// Text command does it (no Apply, the drawing's 256 colours, centimetres),
// run modally through the test driver, with readers and input for the
// controls of its pages.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "dialogs/FontTextSheet.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "tests/dialogs/DialogHarness.h"

namespace dialogtest {

class FontTextSheetTest : public ::testing::Test {
protected:
    FontTextSheetTest();
    ~FontTextSheetTest() override;

    // A new sheet opening at nPage, with every page filled.
    void MakeSheet(UINT nPage = 0);
    // Runs the sheet; answer runs inside its modal loop with the sheet's
    // window and must end it.
    INT_PTR Run(const std::function<void(HWND)>& answer);

    // The window of a page (null until it was shown) and one of its items.
    HWND Page(CPropertyPage* pPage) const { return pPage->GetSafeHwnd(); }
    HWND Item(CPropertyPage* pPage, int nID) const;
    CString Text(CPropertyPage* pPage, int nID) const { return WindowText(Item(pPage, nID)); }
    LRESULT Check(CPropertyPage* pPage, int nID) const;
    // The size combo box's edit field.
    HWND SizeEdit() const;

    void ClickTab(int nTab);
    void Click(CPropertyPage* pPage, int nID);
    // Replaces an edit field's text by typing.
    void TypeInto(HWND hEdit, const char* pszText);

    platform::CTestDriver driver;
    CWinApp app{"Dialog tests"};
    CHelpWindow mainWindow;
    std::vector<COLORREF> colors = std::vector<COLORREF>(256);
    std::unique_ptr<CFontTextSheet> sheet;
};

}  // namespace dialogtest
