// CFrameWnd's part in control bars: finding a bar of the frame and showing
// or hiding it with the layout redone.
#include "platform/mfc/FrameWnd.h"

#include "platform/mfc/ControlBar.h"

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (m_hWnd == nullptr)
        return nullptr;
    return dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(nID))));
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    if (POSITION pos = m_listControlBars.Find(pBar); pos != nullptr)
        m_listControlBars.RemoveAt(pos);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    if (bDelay) {
        // The bar's idle update shows or hides it, and the bar then has
        // this frame lay out again.
        pBar->DelayShow(bShow);
        return;
    }
    pBar->DelayShow(bShow);  // cancels a pending change the other way
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    RecalcLayout();
}
