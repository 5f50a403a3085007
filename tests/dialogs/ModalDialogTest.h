// The fixture of the tests that run one of the library's dialogs modally:
// the test driver, an application with the recording main window, the run
// with its answer, and readers of the dialog's items.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/host/TestDriver.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "tests/dialogs/DialogHarness.h"

namespace dialogtest {

class ModalDialogTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;
    CWinApp app{"Dialog tests"};
    CHelpWindow mainWindow;

    // Runs the dialog modally with the answer inside its loop.
    INT_PTR Run(CDialog& dlg, const std::function<void(HWND)>& answer)
    {
        driver.AnswerModal(platform::ModalKind::Dialog, answer);
        return dlg.DoModal();
    }

    HWND Item(HWND hDlg, int nID) const { return driver.Get({.id = nID, .hwndParent = hDlg}); }
    CString Text(HWND hDlg, int nID) const { return WindowText(Item(hDlg, nID)); }
    bool Checked(HWND hDlg, int nID) const
    {
        return SendMessage(Item(hDlg, nID), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    bool Enabled(HWND hDlg, int nID) const { return IsWindowEnabled(Item(hDlg, nID)) != FALSE; }
    bool Visible(HWND hDlg, int nID) const { return IsWindowVisible(Item(hDlg, nID)) != FALSE; }
    void Click(HWND hDlg, int nID) { ClickItem(driver, hDlg, nID); }

    // Runs a dialog made by make twice, asking for help by the Help button
    // and then by F1: each time the main window gets one request, for the
    // topic.
    void ExpectHelpTopic(const std::function<std::unique_ptr<CDialog>()>& make, UINT nTopic)
    {
        for (bool bButton : {true, false}) {
            SCOPED_TRACE(bButton ? "Help button" : "F1");
            mainWindow.m_requests.clear();
            const std::unique_ptr<CDialog> pDlg = make();
            Run(*pDlg, [&](HWND hDlg) {
                if (bButton)
                    Click(hDlg, ID_HELP);
                else
                    driver.PressKey(VK_F1);
                driver.PressKey(VK_ESCAPE);
            });
            ASSERT_EQ(mainWindow.m_requests.size(), 1u);
            EXPECT_EQ(mainWindow.m_requests[0].dwContextId, nTopic);
        }
    }
};

}  // namespace dialogtest
