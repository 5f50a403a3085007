// Repaint requests: InvalidateView leaves the whole client area to the next
// paint and refreshes the status measurements; InvalidateChanged repaints
// the changed area in every view of the page, the second as well as the
// first.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/shapes/Shape.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tests/view/ViewDrawFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

// Stands for stale pixels. Both tests draw it straight into a window, make a repaint request and
// check what became of it; it differs from the desk, page and ink colours, so any left over shows
// where no paint came.
constexpr COLORREF kNoise = RGB(200, 30, 90);

using ViewDrawInvalidate = ViewDrawFixture;

// What a view's window shows of its client area.
void ReadView(CVelmoraView* pView, PixelCanvas& canvas)
{
    // Does for any view what the fixture's ReadWindow does for its own one, since the second test
    // has two windows to read.
    RECT rcWindow{};
    ::GetWindowRect(pView->GetSafeHwnd(), &rcWindow);
    POINT ptClient{0, 0};
    ::ClientToScreen(pView->GetSafeHwnd(), &ptClient);
    PixelCanvas whole(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
    ASSERT_TRUE(CopyWindowImage(pView->GetSafeHwnd(), whole.m_hdc, 0, 0));
    canvas.Clear(pixeltest::kWhite);
    ::BitBlt(canvas.m_hdc, 0, 0, canvas.m_nWidth, canvas.m_nHeight, whole.m_hdc, ptClient.x - rcWindow.left,
             ptClient.y - rcWindow.top, SRCCOPY);
}

// Takes client pixels and invalidates nothing, so only the request under test can bring the
// picture back.
void PaintNoise(CVelmoraView* pView, const CRect& rc)
{
    CDC* pDC = pView->GetDC();
    pDC->FillSolidRect(&rc, kNoise);
    pView->ReleaseDC(pDC);
}

TEST_F(ViewDrawInvalidate, InvalidateViewLeavesTheWholeViewToThePaint)
{
    // Settles pending paints first, as one arriving later would wipe the noise and hide the
    // result.
    Repaint();
    PaintWindow(kNoise);
    const int nRefreshes = m_services.m_nStatusRefreshes;
    View()->InvalidateView();
    EXPECT_EQ(m_services.m_nStatusRefreshes, nRefreshes + 1);
    PixelCanvas window(Client().cx, Client().cy);
    ReadWindow(window);
    // Still all noise: InvalidateView itself has painted nothing, and the picture returns only
    // with the Pump below.
    EXPECT_EQ(window.PixelsNot(kNoise).size(), 0u);
    Pump();
    ReadWindow(window);
    EXPECT_EQ(window.PixelsOf(kNoise).size(), 0u);
}

TEST_F(ViewDrawInvalidate, ChangedAreaRepaintsInEveryViewOfThePage)
{
    CShape* pBox = AddLaidOutBox(125.0, 100.0, 100.0, 50.0);
    ASSERT_NE(pBox, nullptr);
    CFrameWnd* pSecondFrame = m_pTemplate->CreateNewFrame(Doc(), nullptr);
    ASSERT_NE(pSecondFrame, nullptr);
    m_pTemplate->InitialUpdateFrame(pSecondFrame, Doc());
    Pump();
    std::vector<CVelmoraView*> views;
    POSITION pos = Doc()->GetFirstViewPosition();
    while (pos != nullptr)
        views.push_back(dynamic_cast<CVelmoraView*>(Doc()->GetNextView(pos)));
    ASSERT_EQ(views.size(), 2u);
    for (CVelmoraView* pView : views) {
        ASSERT_NE(pView, nullptr);
        // The fixture set up only its own view. Giving both the same zoom and offsets lets one
        // device rectangle fit the box in either window.
        pView->m_bNoAutoFit = 1;
        pView->m_dcMem.SetAntialias(FALSE);
        CViewContext* pContext = pView->GetContext();
        pContext->SetZoom(1.0);
        pContext->UpdateScale();
        *pContext->GetScrollOffset() = CDPoint(50.0, 35.0);
        *pContext->GetOrigin() = CDPoint(0.0, 0.0);
        pView->m_ptScrollPos = CDPoint(0.0, 0.0);
        ::InvalidateRect(pView->GetSafeHwnd(), nullptr, FALSE);
    }
    Pump();
    std::vector<std::unique_ptr<PixelCanvas>> before;
    for (CVelmoraView* pView : views) {
        CRect rcClient;
        pView->GetClientRect(&rcClient);
        // The box lies at (80, 65) to (120, 85) in device pixels, so it is fully visible in a
        // client area larger than this.
        ASSERT_GT(rcClient.Width(), 130);
        ASSERT_GT(rcClient.Height(), 90);
        // Each canvas takes its own view's client size, as the two windows need not be equally
        // large.
        before.push_back(std::make_unique<PixelCanvas>(rcClient.Width(), rcClient.Height()));
        ReadView(pView, *before.back());
    }

    // Stale pixels over the box in both windows, then the box's area is
    // reported changed through the first view.
    const CRect rcBox = DeviceRect(CDRect(75.0, 75.0, 175.0, 125.0));
    const int nRefreshes = m_services.m_nStatusRefreshes;
    // Each view makes the request once, so a repaint that reached only the caller, or only the
    // first view, would fail in one of the rounds.
    for (CVelmoraView* pChanging : {views[0], views[1]}) {
        SCOPED_TRACE(pChanging == views[0] ? "through the first view" : "through the second view");
        for (CVelmoraView* pView : views)
            PaintNoise(pView, rcBox);
        pChanging->GetContext()->SetInvalidRect(CDRect(75.0, 75.0, 175.0, 125.0));
        pChanging->InvalidateChanged();
        // No Pump comes before the reading, so the repaint must be finished in both windows when
        // InvalidateChanged returns.
        for (size_t i = 0; i < views.size(); ++i) {
            PixelCanvas window(before[i]->m_nWidth, before[i]->m_nHeight);
            ReadView(views[i], window);
            ExpectSameImage(window, *before[i]);
            EXPECT_TRUE(views[i]->GetContext()->GetInvalidRect().IsNull());
        }
    }
    // One refresh for each request, not for each view repainted: two rounds over two views add 2,
    // not 4.
    EXPECT_EQ(m_services.m_nStatusRefreshes, nRefreshes + 2);
    pSecondFrame->DestroyWindow();
    Pump();
}

}  // namespace
}  // namespace viewtest
