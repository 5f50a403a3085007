// The map view's mouse moves: without a button operation the current point,
// the cursor, the measurements and the hover tips follow the pointer; during
// one, the moves past the dead zone are tracked (snapped, constrained) and
// the gesture's figure is drawn, and near the edges the view scrolls.
// Hand panning's step is here; the other modes' first movements and steps
// have files of their own; leaving the view is VelmoraViewRightButton.cpp's.
#include "view/VelmoraView.h"

#include "engine/render/PageBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"
#include "view/MapViewServices.h"
#include "view/RulerBar.h"

namespace {

// Moves closer than this to the press (squared pixels) do nothing until a
// first step was carried out.
constexpr long kDeadZoneSquared = 9;
// The edge band of auto-scrolling: this many pixels inside each edge.
constexpr int kEdgeBand = 9;

bool IsInEdgeBand(const CPoint& pt, const CRect& rc)
{
    return (pt.x >= 0 && pt.x <= kEdgeBand) || (pt.y >= 0 && pt.y <= kEdgeBand)
        || (pt.x >= rc.right - kEdgeBand && pt.x <= rc.right)
        || (pt.y >= rc.bottom - kEdgeBand && pt.y <= rc.bottom);
}

// The marker lines of the frame's rulers follow the pointer over the active
// view of their frame.
void MoveRulerMarkers(CVelmoraView* pView, CPoint point)
{
    CFrameWnd* pParent = pView->GetParentFrame();
    auto* pFrame = dynamic_cast<CMapViewFrame*>(pParent);
    if (pFrame == nullptr || pParent->GetActiveView() != pView)
        return;
    pView->ClientToScreen(&point);
    for (CWnd* pRuler : {pFrame->GetHorzRuler(), pFrame->GetVertRuler()}) {
        if (auto* pBar = dynamic_cast<CRulerBar*>(pRuler))
            pBar->DrawMarker(point);
    }
}

}  // namespace

void CVelmoraView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!IsMouseReady())
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    BOOL bCaptured = ::GetCapture() == m_hWnd;
    if (bCaptured)
        m_bTrackingLeave = 1;
    if (!m_bTrackingLeave) {
        TRACKMOUSEEVENT tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        if (::TrackMouseEvent(&tme))
            m_bTrackingLeave = 1;
    }
    CRect rcInner = rcClient;
    rcInner.InflateRect(2, 2);
    if (rcInner.PtInRect(point))
        StopAutoScroll();
    MoveRulerMarkers(this, point);
    const int nMode = m_pContext->GetInteractionMode();
    // A move of objects counts as a button operation even after it gave
    // the capture up.
    if (nMode == modeMoveObjects)
        bCaptured = TRUE;
    if (bCaptured && !m_bMoved) {
        const CPoint ptDown = m_pContext->PageToDevicePoint(m_ptDownRaw);
        const long dx = static_cast<long>(point.x) - ptDown.x;
        const long dy = static_cast<long>(point.y) - ptDown.y;
        if (dx * dx + dy * dy < kDeadZoneSquared) {
            // Heard though not tracked: a gesture ended early completes
            // here. Panning keeps the point its next step scrolls from.
            if (nMode != modePan)
                m_ptMouseDev = point;
            return;
        }
    }

    CDC* pDC = GetDC();
    if (pDC != nullptr)
        OnPrepareDC(pDC);
    m_pContext->SetDC(pDC);
    m_pContext->SetDeviceRect(rcClient);
    m_ptPrev = m_ptCur;
    m_ptPrevRaw = m_ptCurRaw;
    m_ptMouseDevPrev = m_ptMouseDev;
    m_ptMouseDev = point;
    TrackMouseMove(nFlags, CDPoint(point.x, point.y), bCaptured);
    UpdateCursor(m_ptCur);
    if (!bCaptured)
        UpdateMapTip(m_ptCur);
    const int nNewMode = m_pContext->GetInteractionMode();
    if (nNewMode == modeDrawRectangle || nNewMode == modeDrawTextBox || nNewMode == modeDrawEllipse
        || nNewMode == modeRubberBand)
        DrawTrackingShape();
    DrawGlueTargetFeedback(m_pContext->GetDevice());
    m_pContext->SetDC(nullptr);
    if (pDC != nullptr)
        ReleaseDC(pDC);

    // Panning scrolls by itself; everything else scrolls near the edges.
    if (!bCaptured || m_pContext->GetMode() == TOOL_SCROLL_HAND || nNewMode == modePan)
        return;
    bool bScroll = IsInEdgeBand(point, rcClient);
    // Beyond the window a move of objects becomes an OLE drag instead.
    if (!bScroll && !rcClient.PtInRect(point))
        bScroll = !(nNewMode == modeMoveObjects && CountSelectedNonGuides() > 0);
    if (bScroll && HasScrollBarCtrl(point)) {
        m_ptAutoScroll = point;
        StartAutoScroll();
    }
}

void CVelmoraView::TrackMouseMove(UINT nFlags, const CDPoint& ptDevice, BOOL bCaptured)
{
    CDPoint pt = ptDevice;
    m_pContext->DeviceToPagePoint(pt);
    m_ptCur = pt;
    m_ptCurRaw = pt;
    if (m_pPageGroup != nullptr)
        m_pPageGroup->SetViewContext(m_pContext.get());
    m_nMouseFlags = nFlags;
    if (!bCaptured) {
        ShowMeasurements();
        return;
    }
    // The page holds its refreshes until the release.
    if (CPageBase* pPage = m_pContext->GetPage())
        pPage->SetUpdateLock(1);

    if (m_pContext->GetInteractionMode() == modePan) {
        // Panning follows the pointer's pixels: a snapped page point would
        // swallow small steps, and the point under the pointer stays the
        // same page point while the drawing follows it.
        ShowMeasurements();
        if (m_ptMouseDev == m_ptMouseDevPrev)
            return;
        m_bMoved = 1;
        ScrollByHand();
        pt = ptDevice;
        m_pContext->DeviceToPagePoint(pt);
        m_ptCur = m_ptCurRaw = pt;
        return;
    }

    if (IsSnapActive())
        SnapPoint(m_ptCur);
    ShowMeasurements();
    const CDPoint offset = ConstrainDragPoint();
    if (offset.x == 0.0 && offset.y == 0.0)
        return;
    m_bMoved = 1;
    if (m_bFeedbackShown) {
        DrawDragFeedback(FALSE);
        m_bFeedbackShown = 0;
    }
    // A press becomes its drag at the first real movement.
    if (StartDragFromPress(offset))
        RunDragStep(offset);
}
