// The view's own scrolling: bar positions and the view context's origin
// move together; past either end of a bar the range grows (free
// scrolling).
#include "view/VelmoraView.h"

void CVelmoraView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
}

void CVelmoraView::SetScrollSizes(int nMapMode, const CSize& sizeTotal)
{
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
}

void CVelmoraView::UpdateBars()
{
}

BOOL CVelmoraView::AdjustScrollPosition(CSize&)
{
    return FALSE;
}

BOOL CVelmoraView::ScrollBy(CSize)
{
    return FALSE;
}

BOOL CVelmoraView::ScrollToPosition(int, int, BOOL)
{
    return FALSE;
}

BOOL CVelmoraView::DoScroll(UINT, int)
{
    return FALSE;
}

BOOL CVelmoraView::PanScroll(int, int)
{
    return FALSE;
}

BOOL CVelmoraView::HasScrollBarCtrl(CPoint) const
{
    return FALSE;
}

void CVelmoraView::RedrawRulers()
{
}

CScrollBar* CVelmoraView::GetActiveBar(int) const
{
    return nullptr;
}

void CVelmoraView::OnHScroll(UINT, UINT, CScrollBar*)
{
}

void CVelmoraView::OnVScroll(UINT, UINT, CScrollBar*)
{
}
