// CFrameWnd's docking: its dock bars, one per side, and docking bars on them.
#include "platform/base/Verify.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/DockContext.h"
#include "platform/mfc/FrameWnd.h"

namespace {

// The dock bars in the order they are made: top and bottom first, so they
// run the frame's whole width, left and right between them.
struct DockSide {
    UINT nID;
    DWORD dwAlign;
};
constexpr DockSide kDockSides[] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT},
};

}  // namespace

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle |= dwDockStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    if (m_hWnd == nullptr)
        return;
    for (const DockSide& side : kDockSides) {
        if ((dwDockStyle & side.dwAlign) == 0 || GetControlBar(side.nID) != nullptr)
            continue;
        auto* pDockBar = new CDockBar;
        if (!pDockBar->Create(this, WS_CHILD | WS_VISIBLE | side.dwAlign, side.nID)) {
            delete pDockBar;
            continue;
        }
        pDockBar->m_bAutoDelete = TRUE;  // deleted with its window from now on
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    CDockBar* pDockBar = nullptr;
    if (nDockBarID != 0)
        pDockBar = dynamic_cast<CDockBar*>(GetControlBar(nDockBarID));
    DockControlBar(pBar, pDockBar, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    if (pDockBar == nullptr) {
        // The side the bar is aligned to when both allow it, else the
        // first side both allow.
        const DWORD dwAllowed = pBar->m_dwDockStyle & CBRS_ALIGN_ANY;
        const DWORD dwAlign = pBar->GetBarStyle() & CBRS_ALIGN_ANY;
        for (int nPass = 0; nPass < 2 && pDockBar == nullptr; ++nPass) {
            for (const DockSide& side : kDockSides) {
                if ((dwAllowed & side.dwAlign) == 0 || (nPass == 0 && (dwAlign & side.dwAlign) == 0))
                    continue;
                if ((pDockBar = dynamic_cast<CDockBar*>(GetControlBar(side.nID))) != nullptr)
                    break;
            }
        }
    }
    // Docking needs EnableDocking on both the bar and a side of this frame.
    VERIFY(pDockBar != nullptr && pBar->m_pDockContext != nullptr);
    VERIFY(m_listControlBars.Find(pBar) != nullptr);
    if (pDockBar == nullptr || pBar->m_pDockContext == nullptr)
        return;
    pDockBar->DockControlBar(pBar, lpRect);
}

void CFrameWnd::ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    if (pDockBar == nullptr) {
        // The side that kept the bar's place, else its last side, else the
        // side it is aligned to.
        for (const DockSide& side : kDockSides) {
            auto* pSide = dynamic_cast<CDockBar*>(GetControlBar(side.nID));
            if (pSide != nullptr && pSide->FindPlaceHolder(pBar) > 0) {
                pDockBar = pSide;
                break;
            }
        }
        if (pDockBar == nullptr && pBar->m_pDockContext != nullptr && pBar->m_pDockContext->m_uMRUDockID != 0)
            pDockBar = dynamic_cast<CDockBar*>(GetControlBar(pBar->m_pDockContext->m_uMRUDockID));
        if (pDockBar == nullptr) {
            DockControlBar(pBar, static_cast<CDockBar*>(nullptr), lpRect);
            return;
        }
    }
    VERIFY(pBar->m_pDockContext != nullptr);
    if (pBar->m_pDockContext == nullptr)
        return;
    pDockBar->ReDockControlBar(pBar, lpRect);
}

DWORD CFrameWnd::CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar)
{
    // Only the sides this frame allows; a mini-frame only for bars that
    // may share one.
    dwDockStyle &= m_dwDockStyle | CBRS_FLOAT_MULTI;
    if (ppDockBar != nullptr)
        *ppDockBar = nullptr;
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (!pBar->IsDockBar() || pBar->m_hWnd == nullptr || !pBar->IsWindowVisible())
            continue;
        auto* pDockBar = static_cast<CDockBar*>(pBar);
        if ((pDockBar->GetBarStyle() & dwDockStyle & CBRS_ALIGN_ANY) == 0)
            continue;
        if (pDockBar->m_bFloating && (dwDockStyle & pDockBar->GetBarStyle() & CBRS_FLOAT_MULTI) == 0)
            continue;
        // An empty dock bar is a line along its side: still a target.
        CRect rectBar;
        pDockBar->GetWindowRect(&rectBar);
        if (rectBar.Width() == 0)
            ++rectBar.right;
        if (rectBar.Height() == 0)
            ++rectBar.bottom;
        CRect rectHit;
        if (rectHit.IntersectRect(&rectBar, &rect)) {
            if (ppDockBar != nullptr)
                *ppDockBar = pDockBar;
            return pDockBar->GetBarStyle() & dwDockStyle;
        }
    }
    return 0;
}
