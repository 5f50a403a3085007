// CFrameWnd's part in control bars: the list of its bars (every bar made in
// the frame, docked, floating or fixed), finding one by its id, and showing
// or hiding one with the layout redone.
#include "platform/mfc/FrameWnd.h"

#include "platform/base/Verify.h"
#include "platform/mfc/ControlBar.h"

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return nullptr;
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar->m_hWnd != nullptr && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (pBar == nullptr || m_listControlBars.Find(pBar) != nullptr)
        return;
    // The bar state and GetControlBar know a bar by its id: two bars of one
    // id would trade places and visibility. Dock bars (the mini-frames' share
    // one id) are never named by the state.
    if (!pBar->IsDockBar() && pBar->m_hWnd != nullptr) {
        const UINT nID = static_cast<UINT>(pBar->GetDlgCtrlID());
        CControlBar* pOther = GetControlBar(nID);
        VERIFY(nID == 0 || pOther == nullptr || pOther->IsDockBar());
        if (nID != 0 && pOther != nullptr && !pOther->IsDockBar())
            return;
    }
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
        // its frame lay out again.
        pBar->DelayShow(bShow);
        // A hidden mini-frame gets no idle update: its bar shows now.
        if (bShow && pBar->IsFloating()) {
            CFrameWnd* pMiniFrame = AfxGetParentFrame(pBar);
            if (pMiniFrame != nullptr && !pMiniFrame->IsWindowVisible())
                pBar->ShowWindow(SW_SHOWNOACTIVATE);
        }
        return;
    }
    pBar->DelayShow(bShow);  // cancels a pending change the other way
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    // The frame that lays the bar out: this one, or the one it floats over.
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    if (pFrame == nullptr)
        pFrame = this;
    pFrame->RecalcLayout();
}
