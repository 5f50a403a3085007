// The Print and Print Setup dialogs on the GTK host: the X server shows the
// pixels of their headless snapshots, over a printer list of the test's own
// so that the machine's printers change nothing. Pictures of them are
// written for a look to the folder KESTRAV_DIALOG_SNAPSHOT names (else the
// test's temporary folder).
#include <gtest/gtest.h>

#include <gdk/gdk.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/host/TestDriver.h"
#include "platform/user/Caret.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/PrintDialog.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"
#include "tests/support/TestEnv.h"

using namespace gtktest;

namespace {

// Both runs of a dialog read this same list. It holds the default printer and one marked as the
// file printer, each with A4 as its only paper.
std::vector<platform::PrinterInfo> TestPrinters()
{
    platform::PrinterMedia a4;
    a4.strName = a4.strDisplay = "A4";
    a4.nPaperCode = DMPAPER_A4;
    // A4 is 210 by 297 mm, so the size is in tenths of a millimetre.
    a4.size = {2100, 2970};
    platform::PrinterInfo office;
    office.strName = "Office";
    office.strState = "Idle";
    office.strLocation = "Room 2";
    office.bDefault = TRUE;
    office.media = {a4};
    platform::PrinterInfo file;
    file.strName = platform::kFilePrinterName;
    file.strState = "Idle";
    file.strPort = platform::kFilePrinterPort;
    file.bFilePrinter = TRUE;
    file.media = {a4};
    return {office, file};
}

// The headless run and the server run fill their records here, so the page fields show the same
// text in both. The range 2 to 3 lies inside the limits 1 to 9.
PRINTDLG Record(DWORD flags)
{
    PRINTDLG pd;
    pd.Flags = flags;
    pd.nMinPage = 1;
    pd.nMaxPage = 9;
    pd.nFromPage = 2;
    pd.nToPage = 3;
    return pd;
}

// PrintDlg can leave memory blocks in the record that belong to the caller, and a null handle
// means there is nothing to free.
void FreeBlocks(PRINTDLG& pd)
{
    if (pd.hDevMode != nullptr)
        GlobalFree(pd.hDevMode);
    if (pd.hDevNames != nullptr)
        GlobalFree(pd.hDevNames);
}

// Reads the dialog's rectangle from the root window, so the picture holds what is on the screen
// there. Returns false if the grab or the write fails.
bool SaveServerPicture(HWND hwnd, const std::string& path)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    // Waits until the server has handled the requests sent so far, before its pixels are read.
    gdk_display_sync(gdk_display_get_default());
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rc.left, rc.top,
                                                   rc.right - rc.left, rc.bottom - rc.top);
    if (pixbuf == nullptr)
        return false;
    const bool bSaved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr) != FALSE;
    g_object_unref(pixbuf);
    return bSaved;
}

// The step a thread timer runs inside the dialog's own modal loop.
std::function<void()> s_step;
// A timer callback cannot capture anything, so it reaches the running test through s_step. An
// empty step makes the tick do nothing.
void CALLBACK OnStepTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_step)
        s_step();
}

class GtkPrintDialog : public GtkTest {
protected:
    // Runs even when an assertion leaves the test early. The step refers to locals of the test
    // body and the printer list was set by address, so both are dropped here.
    void TearDown() override
    {
        s_step = nullptr;
        platform::SetPrintDialogPrintersForTest(nullptr);
        GtkTest::TearDown();
    }
    // The pixels the dialog shows on the headless host before any input.
    static Pixels HeadlessPixels(DWORD flags)
    {
        platform::CTestDriver driver;
        Pixels pixels;
        // The answer is registered before PrintDlg is called, because that call returns only once
        // the dialog has ended.
        driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            HideCaret(GetFocus());
            driver.RunUntilIdle();
            HBITMAP hbm = driver.Host().Screen().WindowBitmap(hDlg);
            pixels = ReadBitmap(hbm);
            DeleteObject(hbm);
            EndDialog(hDlg, IDCANCEL);
        });
        PRINTDLG pd = Record(flags);
        PrintDlg(&pd);
        FreeBlocks(pd);
        return pixels;
    }
};

}  // namespace

TEST_F(GtkPrintDialog, ShowsItsHeadlessPixels)
{
    const std::vector<platform::PrinterInfo> printers = TestPrinters();
    platform::SetPrintDialogPrintersForTest(&printers);
    const char* pszFolder = std::getenv("KESTRAV_DIALOG_SNAPSHOT");
    const std::string folder = pszFolder != nullptr && pszFolder[0] != '\0'
        ? std::string(pszFolder)
        : testenv::MakeTempDir("gtk-print");
    struct Row {
        DWORD flags;
        const char* file;
    };
    for (const Row& row : {Row{0, "print-dialog.png"}, Row{PD_PRINTSETUP, "print-setup-dialog.png"}}) {
        SCOPED_TRACE(row.file);
        const Pixels headless = HeadlessPixels(row.flags);
        ASSERT_FALSE(headless.empty());

        const std::string picture = folder + "/" + row.file;
        int nCompares = 0;
        size_t nDifferences = 0;
        bool bSaved = false;
        bool bWatchdog = false;
        int nSteps = 0;
        // Called by the timer from within PrintDlg. It holds the row's locals by reference, so it
        // is cleared before they go out of scope.
        s_step = [&] {
            const HWND hDlg = GetActiveWindow();
            // Ticks before the dialog is up count neither as steps nor as compares.
            if (hDlg == nullptr || !IsWindowVisible(hDlg))
                return;
            if (++nSteps > 750) {  // 15 s of steps: a lost event
                bWatchdog = true;
                EndDialog(hDlg, IDCANCEL);
                return;
            }
            if (nCompares == 0)
                HideCaret(GetFocus());
            nDifferences = ServerDifferences(hDlg, headless);
            // A mismatch is tried again on the next tick. The 100th one falls through, so the
            // picture is saved and the dialog closed even though the pixels differ.
            if (nDifferences != 0 && ++nCompares < 100)
                return;
            bSaved = SaveServerPicture(hDlg, picture);
            EndDialog(hDlg, IDCANCEL);
        };
        // With no window the timer gets a new id, and KillTimer needs that returned value.
        const UINT_PTR nTimer = SetTimer(nullptr, 0, 20, &OnStepTimer);
        PRINTDLG pd = Record(row.flags);
        EXPECT_FALSE(PrintDlg(&pd));
        KillTimer(nullptr, nTimer);
        s_step = nullptr;
        FreeBlocks(pd);
        EXPECT_FALSE(bWatchdog);
        EXPECT_EQ(nDifferences, 0u) << "pixels on the server that differ from the headless snapshot";
        EXPECT_TRUE(bSaved);
        std::cout << "the dialog as the X server shows it: " << picture << "\n";
    }
}
