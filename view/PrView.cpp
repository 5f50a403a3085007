// CPrView.
#include "view/PrView.h"

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "view/OwnBarsPan.h"
#include "view/VelmoraViewDrawInternal.h"

IMPLEMENT_DYNCREATE(CPrView, CPreviewView)

// clang-format off
BEGIN_MESSAGE_MAP(CPrView, CPreviewView)
    ON_WM_MBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()
// clang-format on

void CPrView::OnMButtonDown(UINT nFlags, CPoint point)
{
    // A plain press pans (or, with no bar to pan, does nothing).
    if (StartOwnBarsPan(this, nFlags))
        return;
    CPreviewView::OnMButtonDown(nFlags, point);
}

BOOL CPrView::PanScroll(int dx, int dy)
{
    return PanOwnBars(this, dx, dy);
}

BOOL CPrView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (nFlags & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    return CPreviewView::OnMouseWheel(nFlags, zDelta, pt);
}

BOOL CPrView::OnEraseBkgnd(CDC* pDC)
{
    // The desk is the map view's.
    CBrush brush;
    brush.CreateSolidBrush(viewdraw::DeskColor());
    CRect rc;
    pDC->GetClipBox(&rc);
    CBrush* pOld = pDC->SelectObject(&brush);
    pDC->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATCOPY);
    pDC->SelectObject(pOld);
    return TRUE;
}
