// CControlBar's tooltips and flyby prompts.
#include "platform/mfc/ControlBar.h"

BOOL CControlBar::SetStatusText(INT_PTR)
{
    return FALSE;
}

void CControlBar::ResetTimer(UINT, UINT) {}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}

void CControlBar::OnTimer(UINT_PTR nIDEvent)
{
    CWnd::OnTimer(nIDEvent);
}

LRESULT CControlBar::OnMouseLeave(WPARAM, LPARAM)
{
    return Default();
}
