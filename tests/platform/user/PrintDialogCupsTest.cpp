// The print dialogs over a print scheduler of the test's own: its queue, the
// default, reaches the dialog with its papers, the choice reaches a DC, and
// a queue removed after it was chosen gives way to the default printer.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Printer.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Dialog.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/PrintDialog.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/CupsScheduler.h"
#include "tests/support/Require.h"

using namespace platform;

namespace {

// The string is copied before the unlock, because the pointer belongs to the block and may be used
// only while it is locked. wDeviceOffset counts bytes from the start of the block, so it is added
// to the char pointer.
std::string DeviceOf(HGLOBAL hDevNames)
{
    const auto* pBytes = static_cast<const char*>(GlobalLock(hDevNames));
    const std::string strName = pBytes + reinterpret_cast<const DEVNAMES*>(pBytes)->wDeviceOffset;
    GlobalUnlock(hDevNames);
    return strName;
}

// The printer chosen in a dialog's list.
std::string ChosenPrinter(HWND hDlg)
{
    // With nothing selected the answer is CB_ERR, which is negative; no text is then fetched and
    // the result is an empty string.
    const LRESULT nSel = SendDlgItemMessage(hDlg, IDC_PRINT_PRINTER, CB_GETCURSEL, 0, 0);
    char name[256] = "";
    if (nSel >= 0)
        SendDlgItemMessage(hDlg, IDC_PRINT_PRINTER, CB_GETLBTEXT, static_cast<WPARAM>(nSel),
                           reinterpret_cast<LPARAM>(name));
    return name;
}

// pd lives as long as the test, so the blocks one PrintDlg call writes are the input of the next.
class PrintDialogCups : public wmtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Checked before the start, so missing CUPS tools are not reported as a scheduler that
        // failed to start.
        REQUIRE_OR_SKIP(testsupport::CupsScheduler::Available(), "cups-daemon and cups-client");
        ASSERT_TRUE(scheduler.Start()) << "the print scheduler of the test did not start";
        ASSERT_TRUE(scheduler.AddQueue("Laser"));
        ASSERT_TRUE(scheduler.SetDefault("Laser"));
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp stopped early, so each handle may still be null here.
        if (pd.hDC != nullptr)
            DeleteDC(pd.hDC);
        if (pd.hDevMode != nullptr)
            GlobalFree(pd.hDevMode);
        if (pd.hDevNames != nullptr)
            GlobalFree(pd.hDevNames);
        scheduler.Stop();
        ResetPrinters();
        WindowTest::TearDown();
    }
    void Press(HWND hDlg, int nId)
    {
        RECT rc;
        // A client rectangle starts at 0,0, so half of right and bottom is the middle of the
        // control.
        GetClientRect(GetDlgItem(hDlg, nId), &rc);
        m_driver.Click(GetDlgItem(hDlg, nId), {rc.right / 2, rc.bottom / 2});
        m_driver.RunUntilIdle();
    }

    testsupport::CupsScheduler scheduler;
    PRINTDLG pd;
};

}  // namespace

TEST_F(PrintDialogCups, TheSchedulersQueueReachesTheDialogAndTheDc)
{
    pd.Flags = PD_PRINTSETUP | PD_RETURNDC;
    // The answer is set up first, since PrintDlg returns only once the dialog has closed.
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_PRINT_PRINTER, CB_GETCOUNT, 0, 0), 2);  // and the file printer
        EXPECT_EQ(ChosenPrinter(hDlg), "Laser");
        char note[256] = "";
        GetDlgItemText(hDlg, IDC_PRINT_NOTE, note, sizeof note);
        EXPECT_STREQ(note, "");
        EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_PRINT_PAPER, CB_GETCOUNT, 0, 0), 2);
        Press(hDlg, IDC_PRINT_LANDSCAPE);
        Press(hDlg, IDOK);
    });
    ASSERT_TRUE(PrintDlg(&pd));
    EXPECT_EQ(DeviceOf(pd.hDevNames), "Laser");
    ASSERT_NE(pd.hDC, nullptr);
    // A4 upright is higher than wide, so this holds only if the landscape pressed above reached
    // the DC.
    EXPECT_GT(GetDeviceCaps(pd.hDC, PHYSICALWIDTH), GetDeviceCaps(pd.hDC, PHYSICALHEIGHT));

    // Gone after it was chosen: the dialog starts on the default printer.
    ASSERT_TRUE(scheduler.RemoveQueue("Laser"));
    DeleteDC(pd.hDC);
    // Cleared because TearDown deletes any DC still held. The blocks are kept on purpose: they
    // still name Laser, which no longer exists.
    pd.hDC = nullptr;
    pd.Flags = 0;
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        EXPECT_EQ(ChosenPrinter(hDlg), kFilePrinterName);
        Press(hDlg, IDOK);
    });
    ASSERT_TRUE(PrintDlg(&pd));
    // OK has replaced the stale name in the device names as well.
    EXPECT_EQ(DeviceOf(pd.hDevNames), kFilePrinterName);
}
