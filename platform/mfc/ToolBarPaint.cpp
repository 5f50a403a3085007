// CToolBar's non-client area: borders and gripper around the control.
#include "platform/mfc/ToolBar.h"

void CToolBar::OnNcPaint()
{
    Default();
}

LRESULT CToolBar::OnNcCalcSize(WPARAM, LPARAM)
{
    return Default();
}

BOOL CToolBar::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}

void CToolBar::OnPaint()
{
    Default();
}

LRESULT CToolBar::OnNcHitTest(CPoint)
{
    return Default();
}

void CToolBar::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    CControlBar::OnWindowPosChanging(lpWndPos);
}

LRESULT CToolBar::OnSetText(WPARAM, LPARAM)
{
    return Default();
}
