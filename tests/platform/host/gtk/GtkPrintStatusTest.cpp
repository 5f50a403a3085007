// The print job's status dialog on the GTK host: the X server shows the
// pixels of its headless snapshot.
#include <gtest/gtest.h>

#include <functional>

#include "platform/host/TestDriver.h"
#include "platform/mfc/PrintStatusDlg.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"

using namespace gtktest;

namespace {

class GtkPrintStatusDialog : public GtkTest {
protected:
    // Both dialogs are filled here, since a difference in text or page number would show up as
    // differing pixels.
    static void Fill(CPrintStatusDlg& dlg)
    {
        dlg.SetTexts("Garden plan", "Office", "on FILE:");
        dlg.SetPage(2);
    }
};

}  // namespace

TEST_F(GtkPrintStatusDialog, ShowsItsHeadlessPixels)
{
    CWinApp app("Status App");
    Pixels headless;
    {
        // The inner block ends the headless driver and its dialog before the dialog for the X
        // server is created.
        platform::CTestDriver driver;
        CPrintStatusDlg dlg;
        ASSERT_TRUE(dlg.CreateStatus(nullptr));
        Fill(dlg);
        driver.RunUntilIdle();
        HBITMAP hbm = driver.Host().Screen().WindowBitmap(dlg.m_hWnd);
        headless = ReadBitmap(hbm);
        DeleteObject(hbm);
        dlg.DestroyWindow();
    }
    ASSERT_FALSE(headless.empty());

    CPrintStatusDlg dlg;
    ASSERT_TRUE(dlg.CreateStatus(nullptr));
    Fill(dlg);
    size_t nDifferences = 0;
    // Compares again on each turn of the loop until the pixels match. If they never do,
    // nDifferences keeps the last count for the message below.
    const bool bDone = RunLoop([&] {
        nDifferences = ServerDifferences(dlg.m_hWnd, headless);
        return nDifferences == 0;
    });
    EXPECT_TRUE(bDone);
    EXPECT_EQ(nDifferences, 0u) << "pixels on the server that differ from the headless snapshot";
    dlg.DestroyWindow();
}
