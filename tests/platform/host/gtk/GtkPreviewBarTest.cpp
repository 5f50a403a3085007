// The print preview's bar on the GTK host: the X server shows the pixels of
// its headless snapshot.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/host/TestDriver.h"
#include "platform/mfc/DialogBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/PreviewView.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"

using namespace gtktest;

namespace {

// A frame with the preview bar along its top, as the preview shows it.
struct BarFrame {
    CFrameWnd* pFrame = nullptr;  // deletes itself with its window
    CDialogBar bar;

    bool Make()
    {
        pFrame = new CFrameWnd;
        if (!pFrame->Create(nullptr, "Preview Bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            CRect(40, 40, 640, 240)))
            return false;
        if (!bar.Create(pFrame, AFX_IDD_PREVIEW_TOOLBAR, CBRS_TOP | WS_VISIBLE, AFX_IDW_PREVIEW_BAR))
            return false;
        pFrame->RecalcLayout();
        return true;
    }
    void Destroy()
    {
        if (pFrame != nullptr && ::IsWindow(pFrame->m_hWnd))
            pFrame->DestroyWindow();
    }
};

}  // namespace

class GtkPreviewBar : public GtkTest {};

TEST_F(GtkPreviewBar, ShowsItsHeadlessPixels)
{
    CWinApp app("Bar App");
    Pixels headless;
    {
        platform::CTestDriver driver;
        BarFrame frame;
        ASSERT_TRUE(frame.Make());
        driver.RunUntilIdle();
        HBITMAP hbm = driver.Host().Screen().WindowBitmap(frame.bar.m_hWnd);
        headless = ReadBitmap(hbm);
        DeleteObject(hbm);
        frame.Destroy();
    }
    ASSERT_FALSE(headless.empty());

    BarFrame frame;
    ASSERT_TRUE(frame.Make());
    size_t nDifferences = 0;
    const bool bDone = RunLoop([&] {
        nDifferences = ServerDifferences(frame.bar.m_hWnd, headless);
        return nDifferences == 0;
    });
    EXPECT_TRUE(bDone);
    EXPECT_EQ(nDifferences, 0u) << "pixels on the server that differ from the headless snapshot";
    frame.Destroy();
}
