// The orientation and scale a print asks for reach the printer's device
// mode, its metrics and the active map; an absurd scale is kept in range.
#include <gtest/gtest.h>

#include "app/AppHooks.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Printer.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/PrintDialog.h"
#include "tests/app/AppTestFixture.h"

namespace apptest {
namespace {

class PrintSetupTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SetSetting("StartUsingTemplate", "0");
    }
    void TearDown() override
    {
        AppTest::TearDown();
        platform::ResetPrinters();
    }
    CVelmoraDoc* ActiveMap()
    {
        if (App().m_childFrames.empty())
            App().OnFileNew();
        m_driver.RunUntilIdle();
        if (App().m_childFrames.empty())
            return nullptr;
        return dynamic_cast<CVelmoraDoc*>(App().m_childFrames.back()->GetActiveDocument());
    }
    DEVMODE DevMode()
    {
        DEVMODE mode{};
        if (const auto* p = static_cast<const DEVMODE*>(::GlobalLock(App().m_hDevMode))) {
            mode = *p;
            ::GlobalUnlock(App().m_hDevMode);
        }
        return mode;
    }
};

TEST_F(PrintSetupTest, OrientationAndScaleReachTheDeviceModeAndTheMap)
{
    ASSERT_TRUE(Start());
    CVelmoraDoc* pDoc = ActiveMap();
    ASSERT_NE(pDoc, nullptr);
    App().UpdatePrinterMetrics(TRUE);
    ASSERT_NE(App().m_hDevMode, nullptr);
    const SIZE portrait = App().m_szPaper;
    ASSERT_GT(portrait.cx, 0);

    App().SetPrinterOrientationAndScale(2, 100);
    EXPECT_EQ(DevMode().dmOrientation, 2);
    EXPECT_EQ(pDoc->GetPrintOrientation(), 2);
    // Landscape turns the paper.
    EXPECT_NEAR(App().m_szPaper.cx, portrait.cy, 1);
    EXPECT_NEAR(App().m_szPaper.cy, portrait.cx, 1);

    struct {
        short nAsked;
        short nKept;
    } const cases[] = {{5000, 400}, {50, 50}, {3, 10}, {0, 100}, {-20, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nAsked);
        App().SetPrinterOrientationAndScale(1, c.nAsked);
        EXPECT_EQ(DevMode().dmOrientation, 1);
        EXPECT_EQ(DevMode().dmScale, c.nKept);
        EXPECT_EQ(pDoc->GetPrintScale(), c.nKept);
        EXPECT_EQ(App().m_nPrintScale, c.nKept);
    }
}

// Page Setup runs the set-up dialog; landscape chosen there turns the paper
// and the active map's orientation.
TEST_F(PrintSetupTest, PageSetupInLandscapeTurnsTheActiveMap)
{
    ASSERT_TRUE(Start());
    CVelmoraDoc* pDoc = ActiveMap();
    ASSERT_NE(pDoc, nullptr);
    App().UpdatePrinterMetrics(TRUE);
    App().SetPrinterOrientationAndScale(1, 100);
    const SIZE portrait = App().m_szPaper;
    ASSERT_EQ(pDoc->GetPrintOrientation(), 1);
    int nDialogs = 0;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        ++nDialogs;
        ::CheckRadioButton(hDlg, IDC_PRINT_PORTRAIT, IDC_PRINT_LANDSCAPE, IDC_PRINT_LANDSCAPE);
        ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
    });
    App().m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP, 0);
    m_driver.RunUntilIdle();
    EXPECT_EQ(nDialogs, 1);
    EXPECT_EQ(DevMode().dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(pDoc->GetPrintOrientation(), 2);
    EXPECT_NEAR(App().m_szPaper.cx, portrait.cy, 1);
    EXPECT_NEAR(App().m_szPaper.cy, portrait.cx, 1);
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// Closing the main frame during a map's preview ends the preview first: the
// frame leaves preview mode and the flag goes down before the bars are saved.
TEST_F(PrintSetupTest, ClosingTheMainFrameEndsThePreviewFirst)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(ActiveMap(), nullptr);
    CView* pView = App().m_childFrames.back()->GetActiveView();
    ASSERT_NE(pView, nullptr);
    m_driver.AnswerEveryMessageBox([](const CString&, const CString&, UINT) { return IDNO; });
    pView->SendMessage(WM_COMMAND, 0xE109, 0);
    m_driver.RunUntilIdle();
    m_driver.AnswerEveryMessageBox({});
    ASSERT_TRUE(MainFrame()->IsInPreviewMode());
    EXPECT_EQ(App().m_bInPrintPreview, 1);

    GetAppHooks().closePrintPreview(*MainFrame());
    m_driver.RunUntilIdle();
    EXPECT_FALSE(MainFrame()->IsInPreviewMode());
    EXPECT_EQ(App().m_bInPrintPreview, 0);
}

}  // namespace
}  // namespace apptest
