// CDockBar's layout: its rows placed and its thickness.
#include "platform/mfc/DockBar.h"

#include "platform/mfc/CmdUI.h"

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CControlBar::CalcFixedLayout(bStretch, bHorz);
}

void CDockBar::DoPaint(CDC* pDC)
{
    CControlBar::DoPaint(pDC);
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    return CControlBar::OnSizeParent(wParam, lParam);
}

void CDockBar::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    CControlBar::OnWindowPosChanging(lpWndPos);
}

void CDockBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
}
