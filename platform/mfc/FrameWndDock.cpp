// CFrameWnd's docking: its dock bars and docking bars on them.
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
}

void CFrameWnd::DockControlBar(CControlBar*, UINT, LPCRECT) {}
void CFrameWnd::DockControlBar(CControlBar*, CDockBar*, LPCRECT) {}
void CFrameWnd::ReDockControlBar(CControlBar*, CDockBar*, LPCRECT) {}

DWORD CFrameWnd::CanDock(CRect, DWORD, CDockBar** ppDockBar)
{
    if (ppDockBar != nullptr)
        *ppDockBar = nullptr;
    return 0;
}
