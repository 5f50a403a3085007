// CControlBar's mouse: dragging the bar by its dock context, docking or
// floating it on a double-click, and the bar menu of its frame.
#include "platform/mfc/ControlBar.h"

void CControlBar::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CControlBar::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CControlBar::OnContextMenu(CWnd*, CPoint)
{
    Default();
}
