// CPrView.
#include "view/PrView.h"

IMPLEMENT_DYNCREATE(CPrView, CPreviewView)

BEGIN_MESSAGE_MAP(CPrView, CPreviewView)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CPrView::OnMButtonDown(UINT nFlags, CPoint point)
{
    CPreviewView::OnMButtonDown(nFlags, point);
}

BOOL CPrView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    return CPreviewView::OnMouseWheel(nFlags, zDelta, pt);
}

BOOL CPrView::OnEraseBkgnd(CDC* pDC)
{
    return CPreviewView::OnEraseBkgnd(pDC);
}
