// "Edit Quick Symbols" run modally through the test driver: it opens on the
// first symbol with both texts, a click on the grid picks another, Apply
// Change and OK store the edited text at once, Cancel keeps what was
// applied, and the restore buttons bring the defaults back.
#include "maps/QuickSymbolsDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "maps/BuiltInLibraries.h"
#include "maps/MasterLibrary.h"
#include "maps/QuickSymbols.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"
#include "resources/MapsIds.h"
#include "tests/maps/TestLibraries.h"
#include "tests/support/TestEnv.h"
#include "tools/minddata/masters/MindMasters.h"

namespace {

// Drives the modal symbol dialog with simulated clicks and typing and checks the names it stores.
// The names and the built-in libraries are global, so each test loads the libraries and resets the
// names first, and undoes both afterwards. A test hands the driver an answer, which runs once the
// dialog is up; DoModal returns when that answer has clicked a closing button. The helpers let
// pending messages run after each action, so the checks that follow see its effect.
class QuickSymbolsDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string strDir = testenv::MakeTempDir("quicksymbolsdlg");
        ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(strDir));
        // The dialog's grid draws with the image list of a built-in library, so the libraries must
        // be loaded before any dialog opens.
        ASSERT_TRUE(LoadBuiltInLibraries(strDir.c_str()));
        ResetAllQuickSymbolNames();
    }
    void TearDown() override
    {
        ResetAllQuickSymbolNames();
        DeleteBuiltInLibraries();
    }

    INT_PTR Run(const std::function<void(HWND)>& answer)
    {
        // The answer is registered first because DoModal blocks; an answer that closes nothing
        // would leave the dialog open.
        m_driver.AnswerModal(platform::ModalKind::Dialog, answer);
        CQuickSymbolsDlg dlg;
        return dlg.DoModal();
    }
    HWND Item(HWND hDlg, int nID) const { return m_driver.Get({.id = nID, .hwndParent = hDlg}); }
    std::string Text(HWND hDlg, int nID) const
    {
        char sz[512] = {};
        GetWindowText(Item(hDlg, nID), sz, sizeof sz);
        return sz;
    }
    void Click(HWND hDlg, int nID)
    {
        const HWND hItem = Item(hDlg, nID);
        RECT rc;
        GetClientRect(hItem, &rc);
        m_driver.Click(hItem, {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        m_driver.RunUntilIdle();
    }
    // Clicks the grid's cell of the symbol.
    void ClickSymbol(CQuickSymbolsDlg& dlg, HWND hDlg, int nIndex)
    {
        // The cell's rectangle is in the grid's own coordinates, as the driver's click expects, so
        // its centre is passed on unchanged.
        const CRect cell = dlg.m_grid.GetCellRect(nIndex);
        m_driver.Click(Item(hDlg, IDC_QS_GRID), cell.CenterPoint());
        m_driver.RunUntilIdle();
    }
    void TypeInto(HWND hDlg, int nID, const char* pszText)
    {
        const HWND hEdit = Item(hDlg, nID);
        ::SetFocus(hEdit);
        // From 0 to -1 selects the whole text, so the typing replaces it instead of adding to it.
        SendMessage(hEdit, EM_SETSEL, 0, -1);
        m_driver.TypeText(pszText);
        m_driver.RunUntilIdle();
    }

    platform::CTestDriver m_driver;
    CWinApp m_app{"Maps tests"};
};

TEST_F(QuickSymbolsDlgTest, OpensOnTheFirstSymbolAndFollowsTheGrid)
{
    SetQuickSymbolName(5, "Mine");
    // Declared here and not through Run, because the answer also reads the dialog's members.
    CQuickSymbolsDlg dlg;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        EXPECT_EQ(dlg.m_nCurrent, 0);
        EXPECT_EQ(Text(hDlg, IDC_QS_TEXT), minddata::SymbolName(0));
        EXPECT_EQ(Text(hDlg, IDC_QS_DEFAULT_TEXT), minddata::SymbolName(0));
        EXPECT_EQ(dlg.m_grid.m_hImageList, GetCodesLibrary()->GetImageList()->GetSafeHandle());
        ClickSymbol(dlg, hDlg, 5);
        EXPECT_EQ(dlg.m_nCurrent, 5);
        // The edit field shows the stored name and the second field the default, so a renamed
        // symbol is needed to tell them apart.
        EXPECT_EQ(Text(hDlg, IDC_QS_TEXT), "Mine");
        EXPECT_EQ(Text(hDlg, IDC_QS_DEFAULT_TEXT), minddata::SymbolName(5));
        Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(GetQuickSymbolName(5), "Mine");
}

TEST_F(QuickSymbolsDlgTest, ApplyAndOkStoreCancelKeepsWhatWasApplied)
{
    CQuickSymbolsDlg dlg;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        ClickSymbol(dlg, hDlg, 3);
        TypeInto(hDlg, IDC_QS_TEXT, "Careful");
        // Typing alone changes nothing.
        EXPECT_EQ(GetQuickSymbolName(3), minddata::SymbolName(3));
        Click(hDlg, IDC_QS_APPLY);
        EXPECT_EQ(GetQuickSymbolName(3), "Careful");
        // Symbol 3 has been applied and symbol 4 is merely typed, so cancelling must keep the
        // first change and lose the second.
        ClickSymbol(dlg, hDlg, 4);
        TypeInto(hDlg, IDC_QS_TEXT, "Not applied");
        Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(GetQuickSymbolName(3), "Careful");
    EXPECT_EQ(GetQuickSymbolName(4), minddata::SymbolName(4));

    // A new dialog starts again on symbol 0, so OK stores the text there without any click on the
    // grid.
    Run([&](HWND hDlg) {
        TypeInto(hDlg, IDC_QS_TEXT, "Happy");
        Click(hDlg, IDOK);
    });
    EXPECT_EQ(GetQuickSymbolName(0), "Happy");
}

TEST_F(QuickSymbolsDlgTest, RestoreOneAndAll)
{
    SetQuickSymbolName(0, "First");
    SetQuickSymbolName(7, "Seventh");
    Run([&](HWND hDlg) {
        EXPECT_EQ(Text(hDlg, IDC_QS_TEXT), "First");
        Click(hDlg, IDC_QS_RESTORE);
        EXPECT_EQ(Text(hDlg, IDC_QS_TEXT), minddata::SymbolName(0));
        EXPECT_EQ(GetQuickSymbolName(0), minddata::SymbolName(0));
        // Restoring one symbol leaves the others renamed.
        EXPECT_EQ(GetQuickSymbolName(7), "Seventh");
        // Changed behind the open dialog, so that restoring everything has a custom name to undo
        // for the current symbol too.
        SetQuickSymbolName(0, "Again");
        Click(hDlg, IDC_QS_RESTORE_ALL);
        EXPECT_EQ(Text(hDlg, IDC_QS_TEXT), minddata::SymbolName(0));
        // Symbol 7 was never selected in the dialog, which shows that the reset reaches beyond the
        // current symbol.
        EXPECT_EQ(GetQuickSymbolName(7), minddata::SymbolName(7));
        Click(hDlg, IDCANCEL);
    });
}

}  // namespace
