// The mouse wheel and the middle button of the map view.
#include "view/VelmoraView.h"

UINT GetMouseScrollLines(BOOL)
{
    return 3;
}

BOOL CVelmoraView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    return DoMouseWheel(nFlags, zDelta, pt);
}

BOOL CVelmoraView::DoMouseWheel(UINT, short, CPoint)
{
    return FALSE;
}

void CVelmoraView::OnMButtonDown(UINT nFlags, CPoint point)
{
    CView::OnMButtonDown(nFlags, point);
}
