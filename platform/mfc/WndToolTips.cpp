// CWnd's tooltips: the thread's tip control fed from PreTranslateMessage.
#include "platform/mfc/Wnd.h"
#include "platform/user/Tooltip.h"

BOOL CWnd::EnableToolTips(BOOL)
{
    return FALSE;
}

INT_PTR CWnd::OnToolHitTest(CPoint, TOOLINFO*) const
{
    return -1;
}

void CWnd::FilterToolTipMessage(MSG*) {}

void CWnd::CancelToolTips(BOOL) {}
