// Auto-scrolling while a mouse drag is near or beyond the window's edge:
// every tick scrolls a line towards the edges the pointer is within 10
// pixels of (or beyond), then draws again the drag feedback that the
// repaint of the uncovered strip erased. Everything runs on the UI thread.
#include "view/VelmoraView.h"

#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Window.h"
#include "view/MapViewServices.h"
#include "view/SelItemMarks.h"
#include "view/VelmoraViewDrawInternal.h"

namespace {

// The edge band: the pointer within this many pixels of an edge (or
// beyond it) scrolls towards that edge.
constexpr int kEdgeBand = 10;
constexpr UINT kAutoScrollPeriod = 150;
constexpr UINT kNoScroll = 0xFFu;

}  // namespace

void CVelmoraView::StartAutoScroll()
{
    // The delayed drag picture waits no longer once the view scrolls.
    if (m_nHoverTimer != 0 && GetSafeHwnd() != nullptr)
        KillTimer(kDelayTimer);
    m_nHoverTimer = 0;
    m_bMoved = 0;
    if (m_bFeedbackShown)
        DrawDragFeedback(FALSE);
    m_bFeedbackShown = 0;
    StopAutoScroll();
    if (GetSafeHwnd() != nullptr)
        m_nAutoScrollTimer = SetTimer(kAutoScrollTimer, kAutoScrollPeriod, nullptr);
}

void CVelmoraView::StopAutoScroll()
{
    if (m_nAutoScrollTimer == 0)
        return;
    if (GetSafeHwnd() != nullptr)
        KillTimer(m_nAutoScrollTimer);
    RedrawRulers();
    m_nAutoScrollTimer = 0;
}

void CVelmoraView::AutoScrollStep()
{
    if (CWnd::GetCapture() == nullptr && m_pContext->GetInteractionMode() != modeMoveObjects) {
        // The drag ended without telling the view: stop and repaint.
        StopAutoScroll();
        Invalidate(TRUE);
        InvalidateChanged();
        return;
    }
    const CDRect rcSavedUpdate = m_pContext->GetInvalidRect();
    CRect rcClient;
    GetClientRect(&rcClient);
    // Strict comparisons: the bands are [0, 9] and [right - 9, right], and
    // everything beyond the window.
    UINT nHorz = kNoScroll;
    if (m_ptAutoScroll.x < kEdgeBand)
        nHorz = SB_LINELEFT;
    else if (m_ptAutoScroll.x > rcClient.right - kEdgeBand)
        nHorz = SB_LINERIGHT;
    UINT nVert = kNoScroll;
    if (m_ptAutoScroll.y < kEdgeBand)
        nVert = SB_LINEUP;
    else if (m_ptAutoScroll.y > rcClient.bottom - kEdgeBand)
        nVert = SB_LINEDOWN;
    if (nHorz == kNoScroll && nVert == kNoScroll) {
        m_pContext->SetInvalidRect(rcSavedUpdate);
        return;
    }
    if (!DoScroll((nVert << 8) | nHorz, 0)) {
        m_pContext->SetInvalidRect(rcSavedUpdate);
        return;
    }

    // The repaint of the uncovered strip erased the feedback there: draw it
    // again in XOR, only inside that strip, so it shows exactly once.
    CDC* pDC = GetDC();
    if (pDC != nullptr) {
        OnPrepareDC(pDC);
        CDrawDevice* pDev = m_pContext->GetDevice();
        CDC* pOldDC = pDev->GetDC();
        m_pContext->SetDC(pDC);
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        CPen* pOldPen = pDev->SelectPen(&pen);
        const int nOldRop = pDev->SetROP2(R2_XORPEN);
        CRgn rgnClip;
        rgnClip.CreateRectRgnIndirect(&m_rcScrollExposed);
        pDev->SelectClipRgn(&rgnClip);
        DrawAutoScrollFeedback(pDev);
        pDev->SelectClipRgn(nullptr);
        pDev->SetROP2(nOldRop);
        pDev->SelectPen(pOldPen);
        ReleaseDC(pDC);
        m_pContext->SetDC(pOldDC);
    }
    m_pContext->SetInvalidRect(rcSavedUpdate);
}

void CVelmoraView::DrawAutoScrollFeedback(CDrawDevice* pDev)
{
    const CPoint a = m_pContext->PageToDevicePoint(m_ptDown);
    const CPoint b = m_pContext->PageToDevicePoint(m_ptCur);
    auto selected = [this](int nIndex) -> CPaint* {
        return nIndex >= 0 && nIndex < static_cast<int>(m_selection.size()) ? m_selection[nIndex]->m_pShape
                                                                            : nullptr;
    };
    switch (m_pContext->GetInteractionMode()) {
    case modeDrawRectangle:
    case modeDrawTextBox:
    case modeDrawEllipse:
    case modeRubberBand:
        viewdraw::DrawBandFigure(pDev, m_pContext->GetInteractionMode(), a, b);
        break;
    case modeRotateObjects:
    case modeRotateTextBlock:
        for (const CHandleDrag& drag : m_handleDrags) {
            const CPoint p = m_pContext->PageToDevicePoint(drag.pt);
            pDev->MoveTo(p.x, p.y);
            pDev->LineTo(b.x, b.y);
            if (CPaint* pShape = selected(drag.nSelection))
                pShape->DrawTracking(nullptr);
        }
        break;
    case modeDragGeometryHandle:
        for (const auto& pItem : m_selection) {
            if (pItem->m_points.empty() || pItem->m_pShape == nullptr)
                continue;
            const std::vector<CVertexRef> marks = PickedMarks(*pItem);
            pItem->m_pShape->DrawTracking(&marks);
        }
        break;
    case modeResizeObjects:
    case modeResizeTextBlock:
        for (const CHandleDrag& drag : m_handleDrags) {
            if (CPaint* pShape = selected(drag.nSelection))
                pShape->DrawTracking(nullptr);
        }
        break;
    case modeDrawPath:
    case modeDragNewGuide:
    case modeDragVertex:
    case modeMoveTextBlock:
        if (m_pHitShape != nullptr)
            m_pHitShape->DrawTracking(nullptr);
        break;
    case modeMoveObjects:
        if (m_nTrackCount > 12) {
            DrawRubberBand();
        } else {
            for (const CMoveRecord& moved : m_tempShapes) {
                if (moved.m_pShape != nullptr && !moved.m_pShape->CheckLayer(3))
                    moved.m_pShape->DrawTracking(nullptr);
            }
        }
        break;
    default:
        break;
    }
}
