// CFrameWnd's floating bars: the mini-frames they float in, made and placed
// by FloatControlBar, which also keeps the place as the bar's MRU one.
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/DockContext.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MiniFrameWnd.h"

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr || m_hWnd == nullptr)
        return;
    DWORD dwAlign = dwStyle & CBRS_ALIGN_ANY;
    if (dwAlign == 0)
        dwAlign = CBRS_ALIGN_TOP;
    // Horizontal or vertical: the side the floating dock bar says.
    dwAlign = (dwAlign & CBRS_ORIENT_HORZ) ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT;
    if (pBar->m_pDockContext != nullptr) {
        pBar->m_pDockContext->RememberDockedPlace();
        pBar->m_pDockContext->m_ptMRUFloatPos = point;
        pBar->m_pDockContext->m_dwMRUFloatStyle = dwAlign | (dwStyle & CBRS_FLOAT_MULTI);
    }
    auto* pOldFrame = dynamic_cast<CMiniDockFrameWnd*>(AfxGetParentFrame(pBar));
    if (pOldFrame != nullptr && pOldFrame->GetBarCount() == 1) {
        // Alone in its mini-frame already: the frame moves (and turns).
        pOldFrame->m_wndDockBar.SetBarStyle((pOldFrame->m_wndDockBar.GetBarStyle() & ~CBRS_ALIGN_ANY)
                                            | dwAlign);
        pBar->SetBarStyle((pBar->GetBarStyle() & ~CBRS_ALIGN_ANY) | dwAlign | CBRS_FLOATING);
        pOldFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pOldFrame->RecalcLayout();
        return;
    }
    // The docked place, as it is before the bar leaves: the side's layout
    // may move the bar while it goes.
    UINT nMRUDockID = 0;
    CRect rectMRUDockPos;
    if (pBar->m_pDockContext != nullptr) {
        nMRUDockID = pBar->m_pDockContext->m_uMRUDockID;
        rectMRUDockPos = pBar->m_pDockContext->m_rectMRUDockPos;
    }
    CMiniDockFrameWnd* pFrame = CreateFloatingFrame(dwAlign | (pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC));
    if (pFrame == nullptr)
        return;  // the bar stays where it was
    const HWND hwndOldFrame = pOldFrame != nullptr ? pOldFrame->m_hWnd : nullptr;
    pFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The side lets the bar go first, keeping its place: laid out while the
    // bar already sat in the mini-frame, the side would push the bars of
    // its row to where the bar went.
    if (CDockBar* pSide = pBar->m_pDockBar; pSide != nullptr && !pSide->m_bFloating)
        pSide->RemoveControlBar(pBar, -1, 1);
    pFrame->m_wndDockBar.DockControlBar(pBar);
    pBar->SetBarStyle((pBar->GetBarStyle() & ~CBRS_ALIGN_ANY) | dwAlign | CBRS_FLOATING);
    if (pBar->m_pDockContext != nullptr) {
        pBar->m_pDockContext->m_uMRUDockID = nMRUDockID;
        pBar->m_pDockContext->m_rectMRUDockPos = rectMRUDockPos;
    }
    pFrame->RecalcLayout();
    // The side it left closes up; a mini-frame it left follows its bars.
    RecalcLayout();
    if (hwndOldFrame != nullptr && ::IsWindow(hwndOldFrame))
        pOldFrame->RecalcLayout();
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle)
{
    auto* pFrame = new CMiniDockFrameWnd;
    // The frame deletes itself with its window: a creation that got as far
    // as a window has freed it already.
    bool bDeleted = false;
    pFrame->m_pbDeleted = &bDeleted;
    if (!pFrame->Create(this, dwStyle)) {
        if (!bDeleted)
            delete pFrame;
        return nullptr;
    }
    pFrame->m_pbDeleted = nullptr;
    return pFrame;
}
