// CWnd's members for its scroll bars: the window manager's calls on the
// window's SB_HORZ and SB_VERT bars, or on the scroll bar control that
// GetScrollBarCtrl names in a bar's place (a frame's scroll-bar bar).
#include "platform/mfc/Wnd.h"

#include <algorithm>
#include <cstdint>

#include "platform/mfc/ScrollBar.h"

namespace {

// The control standing in for bar nBar of pWnd, or null for its own bar.
CScrollBar* StandIn(const CWnd* pWnd, int nBar)
{
    // Other values, such as SB_CTL, go straight to the window manager without asking
    // GetScrollBarCtrl.
    if (nBar != SB_HORZ && nBar != SB_VERT)
        return nullptr;
    CScrollBar* pBar = pWnd->GetScrollBarCtrl(nBar);
    // A control object whose window isn't created yet, or is gone, counts as none, so callers fall
    // back to the window's own bar.
    return pBar != nullptr && pBar->m_hWnd != nullptr ? pBar : nullptr;
}

}  // namespace

int CWnd::GetScrollPos(int nBar) const
{
    if (CScrollBar* pBar = StandIn(this, nBar))
        return pBar->GetScrollPos();
    return ::GetScrollPos(m_hWnd, nBar);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    if (CScrollBar* pBar = StandIn(this, nBar))
        return pBar->SetScrollPos(nPos, bRedraw);
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const
{
    if (CScrollBar* pBar = StandIn(this, nBar))
        pBar->GetScrollRange(lpMinPos, lpMaxPos);
    else
        ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    if (CScrollBar* pBar = StandIn(this, nBar))
        pBar->SetScrollRange(nMinPos, nMaxPos, bRedraw);
    else
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    // SB_BOTH: each bar, its control or the window's own.
    if (nBar == SB_BOTH) {
        // Each bar goes through StandIn by itself, as one may have a control in its place while
        // the other is the window's own.
        ShowScrollBar(SB_HORZ, bShow);
        ShowScrollBar(SB_VERT, bShow);
        return;
    }
    if (CScrollBar* pBar = StandIn(this, static_cast<int>(nBar)))
        pBar->ShowScrollBar(bShow);
    else
        ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    if (nSBFlags == SB_BOTH) {
        const BOOL bHorz = EnableScrollBar(SB_HORZ, nArrowFlags);
        const BOOL bVert = EnableScrollBar(SB_VERT, nArrowFlags);
        // Both results were stored first, so the || can't skip the vertical bar when the
        // horizontal call succeeds. TRUE means at least one call did.
        return bHorz || bVert;
    }
    if (CScrollBar* pBar = StandIn(this, nSBFlags))
        return pBar->EnableScrollBar(nArrowFlags);
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    if (lpScrollInfo == nullptr)
        return FALSE;
    if (CScrollBar* pBar = StandIn(this, nBar))
        return pBar->SetScrollInfo(lpScrollInfo, bRedraw);
    // Filled in here because the API checks the size; fMask stays the caller's to set.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    // The API returns the thumb's position, where 0 is a valid answer, so the result tells instead
    // whether the window exists.
    return ::IsWindow(m_hWnd);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (lpScrollInfo == nullptr)
        return FALSE;
    if (CScrollBar* pBar = StandIn(this, nBar))
        return pBar->GetScrollInfo(lpScrollInfo, nMask);
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // Overwrites the mask the caller left in the structure; nMask alone decides what is fetched.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

// The highest position the thumb can reach, which is less than nMax when a page size is set.
int CWnd::GetScrollLimit(int nBar)
{
    if (CScrollBar* pBar = StandIn(this, nBar))
        return pBar->GetScrollLimit();
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    // A window without scroll data for this bar has a limit of 0.
    if (!::GetScrollInfo(m_hWnd, nBar, &si))
        return 0;
    // Range 0 to 99 with page 10 gives 99 - 9 = 90; page 0 takes nothing off and gives 99. The
    // 64-bit type keeps the unsigned nPage and extreme ranges from wrapping.
    const int64_t nLimit =
        static_cast<int64_t>(si.nMax) - std::max<int64_t>(static_cast<int64_t>(si.nPage) - 1, 0);
    // A page larger than the range would go below the minimum: 0 to 99 with page 200 gives -100,
    // raised to 0.
    return static_cast<int>(std::max<int64_t>(nLimit, si.nMin));
}

// With null from here, StandIn finds no control and the members above use the window's own bars.
CScrollBar* CWnd::GetScrollBarCtrl(int /*nBar*/) const
{
    return nullptr;
}
