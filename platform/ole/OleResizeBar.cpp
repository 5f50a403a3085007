// The hatched border and handles of an object active in place.
#include "platform/ole/OleResizeBar.h"

IMPLEMENT_DYNAMIC(COleResizeBar, CControlBar)

COleResizeBar::COleResizeBar() = default;

COleResizeBar::~COleResizeBar() = default;

BOOL COleResizeBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    (void)pParentWnd;
    (void)dwStyle;
    (void)nID;
    return FALSE;
}

int COleResizeBar::HitTestHandle(CPoint point) const
{
    (void)point;
    return -1;
}

int COleResizeBar::GetBorderWidth()
{
    return 4;
}

void COleResizeBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    (void)pTarget;
    (void)bDisableIfNoHndler;
}

void COleResizeBar::DoPaint(CDC* pDC)
{
    (void)pDC;
}
