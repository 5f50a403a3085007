// Print preview: the frame's bars and pane hidden for the preview view and
// its bar and back after it, the pages drawn on the desk, paging, two pages,
// zoom at a point, the wheel, and the frame closed while it shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/Printer.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/PreviewView.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/mfc/StatusBar.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tests/platform/mfc/DialogFixture.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"

using namespace mfctest;

namespace {

// A frame with a status bar and a three-page view is put into print preview, driven by commands,
// clicks and wheel messages, and checked through the preview's state and the pixels it paints. The
// view fills part of each page with this one colour, so counting its pixels shows whether pages
// reached the screen. The fixture builds the frame first and then the bar and the view as its
// children, and each test starts the preview itself.
constexpr COLORREF kInk = RGB(255, 0, 0);

// The delta is the high word of wParam, and the low word stays 0 for no keys. Going through
// uint16_t keeps a negative delta within 16 bits: -120 becomes 0xFF88 and the result 0xFF880000.
WPARAM Wheel(int nDelta)
{
    return static_cast<WPARAM>(static_cast<uint16_t>(nDelta)) << 16;
}

// Packs x into the low word and y into the high word. Without the 16-bit casts a negative x would
// overwrite y.
LPARAM At(POINT pt)
{
    return static_cast<LPARAM>(static_cast<uint16_t>(pt.x)
                               | (static_cast<uint32_t>(static_cast<uint16_t>(pt.y)) << 16));
}

// Three pages; each page fills the top-left quarter of its printable area.
class CInkView : public CView {
public:
    // Draws nothing, so ink can come only from OnPrint and so only from the preview's pages.
    void OnDraw(CDC* /*pDC*/) override {}
    // The page count has to be known before DoPreparePrinting; it is the limit at which paging
    // forward stops.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(3);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { m_log.push_back("begin"); }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_pages.push_back(pInfo->m_nCurPage);
        const CRect& rc = pInfo->m_rectDraw;
        pDC->FillSolidRect(rc.left, rc.top, rc.Width() / 2, rc.Height() / 2, kInk);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { m_log.push_back("end"); }
    void Preview() { OnFilePrintPreview(); }
    std::vector<std::string> m_log;
    std::vector<UINT> m_pages;
};

class PreviewView : public DialogTest {
protected:
    // CUPS_SERVER is set before ResetPrinters, so the CUPS library looks for its server in the
    // fresh directory and not at the machine's own. The view is made with the id of the frame's
    // first pane, the id that the preview takes over while it shows.
    void SetUp() override
    {
        DialogTest::SetUp();
        m_dir = testenv::MakeTempDir("preview");
        setenv("CUPS_SERVER", (m_dir + "/no-cups.sock").c_str(), 1);
        platform::ResetPrinters();
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Preview Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(0, 0, 640, 480)));
        m_hFrame = m_pFrame->m_hWnd;
        m_app.m_pMainWnd = m_pFrame;
        ASSERT_TRUE(m_status.Create(m_pFrame));
        m_pView = new CInkView;
        ASSERT_TRUE(
            m_pView->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame, AFX_IDW_PANE_FIRST));
        m_pFrame->SetActiveView(m_pView);
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        // Goes by the saved handle because a test may have closed the frame already, and m_pFrame
        // would then point to a deleted object.
        if (m_hFrame != nullptr && ::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        platform::ResetPrinters();
        unsetenv("CUPS_SERVER");
        DialogTest::TearDown();
    }
    // Null whenever the active view is not a preview, which is how the tests tell that one has
    // started.
    CPreviewView* Preview() const { return dynamic_cast<CPreviewView*>(m_pFrame->GetActiveView()); }
    // The count of ink pixels the preview view shows.
    size_t InkShown() const
    {
        CPreviewView* pView = Preview();
        if (pView == nullptr)
            return 0;
        CRect rc;
        pView->GetClientRect(&rc);
        pixeltest::PixelCanvas canvas(rc.Width(), rc.Height());
        // Paints what is still pending first, or the copy could show the state before the last
        // command.
        pView->UpdateWindow();
        if (!CopyWindowImage(pView->m_hWnd, canvas.m_hdc, 0, 0))
            return 0;
        return canvas.PixelsOf(kInk).size();
    }
    // Needs a preview that is showing, because the command is sent to that view. Running to idle
    // lets any posted work finish before the caller checks.
    void Command(UINT nID)
    {
        Preview()->SendMessage(WM_COMMAND, nID);
        m_driver.RunUntilIdle();
    }

    CWinApp m_app{"Preview App"};
    CFrameWnd* m_pFrame = nullptr;  // deletes itself with its window
    HWND m_hFrame = nullptr;
    CStatusBar m_status;
    CInkView* m_pView = nullptr;
    std::string m_dir;
};

}  // namespace

TEST_F(PreviewView, ThePreviewTakesTheFrameAndGivesItBack)
{
    // Taken before the preview starts, to prove afterwards that the same window got its pane id
    // back.
    const HWND hView = m_pView->m_hWnd;
    m_pView->Preview();
    m_driver.RunUntilIdle();
    CPreviewView* pPreview = Preview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_TRUE(m_pFrame->IsInPreviewMode());
    EXPECT_FALSE(m_status.IsWindowVisible());
    EXPECT_FALSE(::IsWindowVisible(hView));
    // The pane id now belongs to the preview, so the frame lays it out in the place of the view.
    EXPECT_EQ(::GetDlgItem(m_pFrame->m_hWnd, AFX_IDW_PANE_FIRST), pPreview->m_hWnd);
    CControlBar* pBar = m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsWindowVisible());
    // Printing has begun but not ended: "end" is logged only when the preview closes.
    EXPECT_EQ(m_pView->m_log, (std::vector<std::string>{"begin"}));
    EXPECT_GT(InkShown(), 0u);
    EXPECT_EQ(pPreview->m_nCurrentPage, 1u);

    Command(AFX_ID_PREVIEW_CLOSE);
    EXPECT_FALSE(m_pFrame->IsInPreviewMode());
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_TRUE(m_status.IsWindowVisible());
    EXPECT_TRUE(::IsWindowVisible(hView));
    EXPECT_EQ(::GetDlgItem(m_pFrame->m_hWnd, AFX_IDW_PANE_FIRST), hView);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(m_pView->m_log, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(PreviewView, PagesTurnByTheBarAndTheWheelAndShowTwoAtOnce)
{
    m_pView->Preview();
    m_driver.RunUntilIdle();
    ASSERT_NE(Preview(), nullptr);
    const size_t nOnePage = InkShown();
    struct Step {
        const char* id;
        std::function<void()> action;
        UINT nPage;
        UINT nPages;
    };
    // The steps build on one another, so their order matters. Page 3 is the last, so a third
    // "next" leaves the page at 3, and "two pages" keeps page 2 as the current one.
    const Step steps[] = {
        {"next", [&] { Command(AFX_ID_PREVIEW_NEXT); }, 2, 1},
        {"next again", [&] { Command(AFX_ID_PREVIEW_NEXT); }, 3, 1},
        {"no page after the last", [&] { Command(AFX_ID_PREVIEW_NEXT); }, 3, 1},
        {"previous", [&] { Command(AFX_ID_PREVIEW_PREV); }, 2, 1},
        {"wheel towards the user", [&] { Preview()->SendMessage(WM_MOUSEWHEEL, Wheel(-WHEEL_DELTA)); }, 3, 1},
        {"wheel away", [&] { Preview()->SendMessage(WM_MOUSEWHEEL, Wheel(WHEEL_DELTA)); }, 2, 1},
        {"two pages", [&] { Command(AFX_ID_PREVIEW_NUMPAGE); }, 2, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        s.action();
        EXPECT_EQ(Preview()->m_nCurrentPage, s.nPage);
        EXPECT_EQ(Preview()->m_nPages, s.nPages);
    }
    // Two pages side by side: ink on both, each page smaller than alone.
    const size_t nTwoPages = InkShown();
    EXPECT_GT(nTwoPages, 0u);
    EXPECT_NE(nTwoPages, nOnePage);
    Command(AFX_ID_PREVIEW_CLOSE);
}

// A click zooms from ZOOM_OUT to ZOOM_MIDDLE about the clicked point, and the command then goes on
// to ZOOM_IN.
TEST_F(PreviewView, ZoomHoldsThePointStillAndGrowsThePage)
{
    m_pView->Preview();
    m_driver.RunUntilIdle();
    CPreviewView* pPreview = Preview();
    ASSERT_NE(pPreview, nullptr);
    const CRect rcOut = pPreview->PageRect(0);
    const CPoint pt(rcOut.left + rcOut.Width() / 4, rcOut.top + rcOut.Height() / 4);
    // The page's height under the point before the zoom.
    const double fy = double(pt.y - rcOut.top) / rcOut.Height();
    pPreview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
    EXPECT_EQ(pPreview->m_nZoomState, UINT(CPreviewView::ZOOM_MIDDLE));
    const CRect rcIn = pPreview->PageRect(0);
    EXPECT_GT(rcIn.Width(), rcOut.Width());
    // Taller than the view, the page keeps the point still down; narrower,
    // it stays centred across.
    CRect rcClient;
    pPreview->GetClientRect(&rcClient);
    ASSERT_GT(rcIn.Height(), rcClient.Height());
    ASSERT_LT(rcIn.Width(), rcClient.Width());
    // The same fraction of the zoomed page must lie under the point, give or take rounding. With a
    // quarter, a page grown to 800 high has its top 200 above the point.
    EXPECT_NEAR(rcIn.top + fy * rcIn.Height(), pt.y, 2.0);
    EXPECT_NEAR(rcIn.CenterPoint().x, rcClient.CenterPoint().x, 2.0);
    Command(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(pPreview->m_nZoomState, UINT(CPreviewView::ZOOM_IN));
    // Zoomed, the wheel scrolls the page rather than turning it.
    const int nTop = pPreview->PageRect(0).top;
    pPreview->SendMessage(WM_MOUSEWHEEL, Wheel(-WHEEL_DELTA));
    EXPECT_EQ(pPreview->m_nCurrentPage, 1u);
    // Turning the wheel towards the user moves the page up, so its top gets smaller.
    EXPECT_LT(pPreview->PageRect(0).top, nTop);
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(pPreview->m_nZoomState, UINT(CPreviewView::ZOOM_OUT));
    // Two steps out undo the click and the command, and no scroll offset may remain.
    EXPECT_EQ(pPreview->PageRect(0), rcOut);
    Command(AFX_ID_PREVIEW_CLOSE);
}

TEST_F(PreviewView, ClosingTheFrameEndsThePreviewFirst)
{
    bool bDeleted = false;
    // The frame sets this flag when it is deleted, so the local must outlive the frame.
    m_pFrame->m_pbDeleted = &bDeleted;
    m_pView->Preview();
    m_driver.RunUntilIdle();
    ASSERT_NE(Preview(), nullptr);
    m_pFrame->SendMessage(WM_CLOSE);
    // The log belongs to the view, so it is read before the idle run, by whose end the frame has
    // been deleted.
    EXPECT_EQ(m_pView->m_log, (std::vector<std::string>{"begin", "end"}));
    m_driver.RunUntilIdle();
    EXPECT_TRUE(bDeleted);
}

TEST_F(PreviewView, WithoutAPrinterThePreviewSaysSoAndLeavesTheFrame)
{
    platform::SetPrinterInstalled(FALSE);
    // Queued beforehand, because the message box is modal and the preview call would wait for an
    // answer.
    m_driver.AnswerMessageBox(IDOK);
    m_pView->Preview();
    m_driver.RunUntilIdle();
    EXPECT_FALSE(m_pFrame->IsInPreviewMode());
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_TRUE(m_status.IsWindowVisible());
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
    // No answer left over means that the message box really appeared and used it.
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
}
