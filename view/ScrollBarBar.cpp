// The scroll-bar bar of a map view's child frame.
#include "view/ScrollBarBar.h"

BOOL CScrollBarBar::Create(CWnd*, DWORD, UINT)
{
    return FALSE;
}

CSize CScrollBarBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CControlBar::CalcFixedLayout(bStretch, bHorz);
}

void CScrollBarBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}
