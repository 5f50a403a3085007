// Auto-scrolling during a drag: a pointer in a 10-pixel edge band (or
// beyond the window) scrolls a line towards that edge at each step, and the
// drag's XOR feedback ends drawn exactly once, compared with a full repaint
// at the final origin and the figure drawn once on it with GDI.
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Paint.h"
#include "tests/support/PixelCanvas.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

using pixeltest::PixelCanvas;

constexpr int kWidth = 400;
constexpr int kHeight = 300;
// Line steps of a 400 x 300 client: (400 + 2) / 10 and (300 + 2) / 10.
constexpr int kLineX = 40;
constexpr int kLineY = 30;

class AutoScrollTest : public ViewFixture {
protected:
    void MakeMap()
    {
        ASSERT_NE(NewDoc(), nullptr);
        // The connection marks are drawn over the window after every
        // repaint, over the feedback too: none here.
        Doc()->GetDrawing()->SetShowConnectionPoints(0);
        ASSERT_TRUE(SetClientSize(kWidth, kHeight));
        AddBox(400, 400, 300, 200);
        AddBox(1200, 900, 300, 200);
        View()->Invalidate(FALSE);
        Pump();
    }

    CDPoint PagePoint(int x, int y)
    {
        CDPoint pt(x, y);
        View()->GetContext()->DeviceToPagePoint(pt);
        return pt;
    }

    // The view's client area as the window shows it now.
    void ReadView(PixelCanvas& canvas)
    {
        CRect rcWindow;
        ::GetWindowRect(ViewHwnd(), &rcWindow);
        POINT ptClient{0, 0};
        ::ClientToScreen(ViewHwnd(), &ptClient);
        PixelCanvas window(rcWindow.Width(), rcWindow.Height());
        ASSERT_TRUE(CopyWindowImage(ViewHwnd(), window.m_hdc, 0, 0));
        canvas.Clear(pixeltest::kWhite);
        ::BitBlt(canvas.m_hdc, 0, 0, canvas.m_nWidth, canvas.m_nHeight, window.m_hdc,
                 ptClient.x - rcWindow.left, ptClient.y - rcWindow.top, SRCCOPY);
    }

    // The feedback figure of the mode between the two device points, drawn
    // with GDI in XOR with a white pen, as the drag steps draw it.
    static void DrawFigure(HDC hdc, int nMode, POINT a, POINT b)
    {
        HPEN hPen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        HGDIOBJ hOldPen = SelectObject(hdc, hPen);
        HGDIOBJ hOldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
        const int nOldRop = SetROP2(hdc, R2_XORPEN);
        switch (nMode) {
        case modeRubberBand:
            Rectangle(hdc, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
            break;
        case modeDrawEllipse:
            Ellipse(hdc, a.x, a.y, b.x, b.y);
            break;
        default:
            MoveToEx(hdc, a.x, a.y, nullptr);
            LineTo(hdc, a.x, b.y);
            LineTo(hdc, b.x, b.y);
            LineTo(hdc, b.x, a.y);
            LineTo(hdc, a.x, a.y);
            break;
        }
        SetROP2(hdc, nOldRop);
        SelectObject(hdc, hOldBrush);
        SelectObject(hdc, hOldPen);
        DeleteObject(hPen);
    }
};

struct StepCase {
    const char* id;
    POINT ptPointer;  // m_ptAutoScroll, client pixels
    int nMode;
    int nDx, nDy;  // the origin's move
};

TEST_F(AutoScrollTest, EachBandScrollsALineAndTheFeedbackStaysDrawnOnce)
{
    const StepCase cases[] = {
        {"left-band-rubber-band", {5, 150}, modeRubberBand, kLineX, 0},
        {"left-band-edge", {9, 150}, modeRubberBand, kLineX, 0},
        {"just-inside-left-band", {10, 150}, modeRubberBand, 0, 0},
        {"beyond-left-edge", {-40, 150}, modeRubberBand, kLineX, 0},
        {"right-band-draw-rectangle", {kWidth - 5, 150}, modeDrawRectangle, -kLineX, 0},
        {"right-band-edge", {kWidth - 9, 150}, modeDrawTextBox, -kLineX, 0},
        {"just-inside-right-band", {kWidth - 10, 150}, modeDrawRectangle, 0, 0},
        {"top-band-ellipse", {200, 3}, modeDrawEllipse, 0, kLineY},
        {"bottom-band", {200, kHeight - 2}, modeRubberBand, 0, -kLineY},
        {"beyond-bottom-right", {kWidth + 50, kHeight + 50}, modeRubberBand, -kLineX, -kLineY},
        {"top-left-corner", {0, 0}, modeDrawEllipse, kLineX, kLineY},
        {"middle", {200, 150}, modeRubberBand, 0, 0},
    };
    MakeMap();
    CVelmoraView* pView = View();
    CViewContext* pContext = pView->GetContext();
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Start from a clean picture, then the drag's figure drawn once.
        ::RedrawWindow(ViewHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Pump();
        pContext->SetInteractionMode(c.nMode);
        pView->m_ptDown = PagePoint(100, 60);
        pView->m_ptCur = PagePoint(230, 250);
        {
            HDC hdc = GetDC(ViewHwnd());
            DrawFigure(hdc, c.nMode, pContext->PageToDevicePoint(pView->m_ptDown),
                       pContext->PageToDevicePoint(pView->m_ptCur));
            ReleaseDC(ViewHwnd(), hdc);
        }
        pView->SetCapture();
        pView->m_ptAutoScroll = CPoint(c.ptPointer);
        const CDPoint before = *pContext->GetOrigin();
        const CDRect rcUpdate(1.0, 2.0, 3.0, 4.0);
        pContext->SetInvalidRect(rcUpdate);

        pView->AutoScrollStep();
        Pump();

        const CDPoint after = *pContext->GetOrigin();
        EXPECT_DOUBLE_EQ(after.x - before.x, c.nDx);
        EXPECT_DOUBLE_EQ(after.y - before.y, c.nDy);
        // The update rectangle the drag had is given back.
        EXPECT_EQ(pContext->GetInvalidRect().left, rcUpdate.left);
        EXPECT_EQ(pContext->GetInvalidRect().bottom, rcUpdate.bottom);
        PixelCanvas actual(kWidth, kHeight);
        ReadView(actual);

        // The oracle: the whole view painted at the final origin, with the
        // figure drawn once at the points' new device positions. The drag
        // set up by hand ends without its completion (a lost capture would
        // complete it).
        pContext->SetInteractionMode(modeIdle);
        ReleaseCapture();
        pContext->SetInvalidRect(CDRect());
        ::RedrawWindow(ViewHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Pump();
        PixelCanvas expected(kWidth, kHeight);
        ReadView(expected);
        DrawFigure(expected.m_hdc, c.nMode, pContext->PageToDevicePoint(pView->m_ptDown),
                   pContext->PageToDevicePoint(pView->m_ptCur));
        EXPECT_TRUE(actual.Pixels() == expected.Pixels()) << "expected\n"
                                                          << expected.Picture() << "actual\n"
                                                          << actual.Picture();
    }
    pContext->SetInteractionMode(modeIdle);
}

// Panning along both axes composes only the two strips it uncovers; the
// window then shows what a whole repaint at the new place shows.
TEST_F(AutoScrollTest, APanStepAlongBothAxesShowsWhatAWholeRepaintShows)
{
    MakeMap();
    CVelmoraView* pView = View();
    // Away from the ranges' starts, so that the step back is not clamped.
    pView->DoScroll(MAKEWORD(SB_LINEDOWN, SB_LINEDOWN), 0);
    pView->DoScroll(MAKEWORD(SB_LINEDOWN, SB_LINEDOWN), 0);
    Pump();
    for (const CSize step : {CSize(-7, -5), CSize(3, 3), CSize(-2, 6)}) {
        SCOPED_TRACE(testing::Message() << step.cx << ", " << step.cy);
        const CDPoint before = *pView->GetContext()->GetOrigin();
        ASSERT_TRUE(pView->PanScroll(step.cx, step.cy));
        Pump();
        const CDPoint after = *pView->GetContext()->GetOrigin();
        ASSERT_DOUBLE_EQ(after.x - before.x, -step.cx);
        ASSERT_DOUBLE_EQ(after.y - before.y, -step.cy);
        PixelCanvas actual(kWidth, kHeight);
        ReadView(actual);
        ::RedrawWindow(ViewHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Pump();
        PixelCanvas expected(kWidth, kHeight);
        ReadView(expected);
        EXPECT_TRUE(actual.Pixels() == expected.Pixels()) << "expected\n"
                                                          << expected.Picture() << "actual\n"
                                                          << actual.Picture();
    }
}

TEST_F(AutoScrollTest, AStepWithoutCaptureStopsAndRepaints)
{
    MakeMap();
    CVelmoraView* pView = View();
    pView->StartAutoScroll();
    EXPECT_EQ(pView->m_nAutoScrollTimer, CVelmoraView::kAutoScrollTimer);
    pView->GetContext()->SetInteractionMode(modeRubberBand);
    pView->m_ptAutoScroll = CPoint(5, 150);
    const CDPoint before = *pView->GetContext()->GetOrigin();
    ASSERT_EQ(GetCapture(), nullptr);
    pView->AutoScrollStep();
    EXPECT_EQ(pView->m_nAutoScrollTimer, 0u);
    EXPECT_DOUBLE_EQ(pView->GetContext()->GetOrigin()->x, before.x) << "no scroll without a drag";
    // Moving objects goes on without the capture (an OLE drag may hold it).
    pView->GetContext()->SetInteractionMode(modeMoveObjects);
    pView->AutoScrollStep();
    EXPECT_DOUBLE_EQ(pView->GetContext()->GetOrigin()->x, before.x + kLineX);
    pView->GetContext()->SetInteractionMode(modeIdle);
}

TEST_F(AutoScrollTest, StartKillsTheDelayTimerAndStopRedrawsTheRulers)
{
    m_bRulers = true;
    MakeMap();
    CVelmoraView* pView = View();
    auto* pHorz = static_cast<CTestRuler*>(Frame()->GetHorzRuler());
    auto* pVert = static_cast<CTestRuler*>(Frame()->GetVertRuler());
    pView->m_nHoverTimer = pView->SetTimer(CVelmoraView::kDelayTimer, 500, nullptr);
    pView->m_bMoved = 1;
    pView->StartAutoScroll();
    EXPECT_EQ(pView->m_nHoverTimer, 0u);
    EXPECT_EQ(pView->m_bMoved, 0);
    EXPECT_EQ(pView->m_nAutoScrollTimer, CVelmoraView::kAutoScrollTimer);
    // A second start replaces the timer, it does not add one.
    pView->StartAutoScroll();
    EXPECT_EQ(pView->m_nAutoScrollTimer, CVelmoraView::kAutoScrollTimer);
    const int nHorzPaints = pHorz->m_nPaints;
    const int nVertPaints = pVert->m_nPaints;
    pView->StopAutoScroll();
    EXPECT_EQ(pView->m_nAutoScrollTimer, 0u);
    EXPECT_GT(pHorz->m_nPaints, nHorzPaints);
    EXPECT_GT(pVert->m_nPaints, nVertPaints);
    // Stopping again does nothing.
    const int nAfter = pHorz->m_nPaints;
    pView->StopAutoScroll();
    EXPECT_EQ(pHorz->m_nPaints, nAfter);
}

}  // namespace
}  // namespace viewtest
