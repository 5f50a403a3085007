// The map view's mouse moves without a button operation and the pointer
// leaving the view: the current point follows the pointer, and the hover
// tips, the status bar's measurements and the cursor follow the current
// point. The drags' own steps build on this.
#include "view/VelmoraView.h"

#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"

void CVelmoraView::OnMouseMove(UINT nFlags, CPoint point)
{
    // Until the grid and rulers are set up the view takes no moves.
    if (m_dRulerStepX == 0.0 || m_pContext == nullptr)
        return;
    // A move of objects counts as a button operation even after it gave
    // the capture up.
    const bool bCaptured = ::GetCapture() == m_hWnd
        || m_pContext->GetInteractionMode() == static_cast<int>(modeMoveObjects);
    if (bCaptured)
        m_bTrackingLeave = 1;
    if (!m_bTrackingLeave) {
        TRACKMOUSEEVENT tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        if (::TrackMouseEvent(&tme))
            m_bTrackingLeave = 1;
    }
    m_ptPrev = m_ptCur;
    m_ptPrevRaw = m_ptCurRaw;
    m_ptMouseDevPrev = m_ptMouseDev;
    m_ptMouseDev = point;
    CDPoint pt(point.x, point.y);
    m_pContext->DeviceToPagePoint(pt);
    m_ptCur = pt;
    m_ptCurRaw = pt;
    m_nMouseFlags = nFlags;
    if (!bCaptured)
        UpdateMapTip(m_ptCur);
    ShowMeasurements();
    UpdateCursor(m_ptCur);
}

LRESULT CVelmoraView::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTrackingLeave = 0;
    HideMapTip();
    return 1;
}
