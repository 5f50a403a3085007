// CToolBar's layout: its size docked, along a side, and wrapped to a width
// or height while floating.
#include "platform/mfc/ToolBar.h"

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CControlBar::CalcFixedLayout(bStretch, bHorz);
}

CSize CToolBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    return CControlBar::CalcDynamicLayout(nLength, nMode);
}

void CToolBar::OnBarStyleChange(DWORD, DWORD) {}
