// CDockBar's layout: its rows placed and its thickness. Along the top and
// bottom a row runs left to right and rows stack downward; along the left
// and right a row runs top to bottom and rows stack rightward. Each bar
// keeps its place along the row unless the bar before it reaches past it
// (then it is pushed on) or it would leave the side (then it is pulled
// back, never over the bar before it); a bar that no longer fits after the
// bars before it starts a new row. Only a bar longer than the side itself
// leaves it.
#include "platform/mfc/DockBar.h"

#include <algorithm>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DockContext.h"
#include "platform/mfc/FrameWnd.h"

namespace {

// Sizes a bar answers are kept to what a window can take.
constexpr LONG kMaxExtent = 32767;

LONG Bounded(LONG n)
{
    return std::clamp<LONG>(n, 0, kMaxExtent);
}

}  // namespace

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The room along the side: what the frame's layout offers, else the
    // parent's client area.
    CSize sizeMax = m_rectLayout.Size();
    if (m_rectLayout.IsRectEmpty()) {
        CRect rectParent(0, 0, 0, 0);
        if (CWnd* pParent = GetParent())
            pParent->GetClientRect(&rectParent);
        sizeMax = rectParent.Size();
    }
    const LONG nLengthMax = std::max<LONG>(bHorz ? sizeMax.cx : sizeMax.cy, 0);

    LONG nCross = 0;       // where the current row starts across the side
    LONG nLengthUsed = 0;  // the longest row
    LONG nNext = 0;        // where the next bar of the row may start
    LONG nThickness = 0;   // the row's thickest bar so far
    bool bRowHasBar = false;
    for (int nPos = 1; nPos < m_arrBars.GetSize(); ++nPos) {
        if (m_arrBars[nPos] == nullptr) {
            // The row ends: the next starts after it.
            nCross += nThickness;
            nLengthUsed = std::max(nLengthUsed, nNext);
            nNext = 0;
            nThickness = 0;
            bRowHasBar = false;
            continue;
        }
        CControlBar* pBar = GetDockedControlBar(nPos);
        if (pBar == nullptr || pBar->m_hWnd == nullptr || !pBar->IsVisible())
            continue;
        DWORD dwMode = LM_VERTDOCK;
        if ((pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC) && (pBar->GetBarStyle() & CBRS_FLOATING))
            dwMode = LM_HORZ | LM_MRUWIDTH;
        else if (bHorz)
            dwMode = LM_HORZ | LM_HORZDOCK;
        CSize sizeBar = pBar->CalcDynamicLayout(-1, dwMode);
        sizeBar.cx = Bounded(sizeBar.cx);
        sizeBar.cy = Bounded(sizeBar.cy);
        const LONG nLength = bHorz ? sizeBar.cx : sizeBar.cy;
        const LONG nThick = bHorz ? sizeBar.cy : sizeBar.cx;

        CRect rectBar;
        pBar->GetWindowRect(&rectBar);
        ScreenToClient(&rectBar);
        LONG nStart = nNext;
        if (!m_bFloating) {
            nStart = std::max<LONG>(bHorz ? rectBar.left : rectBar.top, nNext);
            if (nStart + nLength > nLengthMax)
                nStart = std::max<LONG>(nLengthMax - nLength, nNext);
            if (bRowHasBar && nStart + nLength > nLengthMax) {
                // No room left in this row: the bar starts the next one,
                // where it stays. A query only counts it there.
                if (!m_bLayoutQuery) {
                    m_arrBars.InsertAt(nPos, static_cast<void*>(nullptr));
                } else {
                    nCross += nThickness;
                    nLengthUsed = std::max(nLengthUsed, nNext);
                    nNext = 0;
                    nThickness = 0;
                    bRowHasBar = false;
                }
                --nPos;  // met again at the new row's start
                continue;
            }
        }
        const CRect rect = bHorz ? CRect(nStart, nCross, nStart + nLength, nCross + nThick)
                                 : CRect(nCross, nStart, nCross + nThick, nStart + nLength);
        if (!m_bLayoutQuery) {
            // Where the bar goes back to when it docks again, in this dock
            // bar's client coordinates.
            if (!m_bFloating && pBar->m_pDockContext != nullptr)
                pBar->m_pDockContext->m_rectMRUDockPos = rect;
            if (rect != rectBar)
                pBar->MoveWindow(&rect, TRUE);
        }
        nNext = nStart + nLength;
        nThickness = std::max(nThickness, nThick);
        bRowHasBar = true;
    }
    nCross += nThickness;
    nLengthUsed = std::max(nLengthUsed, nNext);

    CSize size = bHorz ? CSize(nLengthUsed, nCross) : CSize(nCross, nLengthUsed);
    if (bStretch && !m_bFloating)
        (bHorz ? size.cx : size.cy) = kMaxExtent;
    // A dock bar with borders adds them round what it holds.
    if (nCross > 0) {
        CRect rectInside(0, 0, 0, 0);
        CalcInsideRect(rectInside, bHorz);
        size.cx += rectInside.left - rectInside.right;
        size.cy += rectInside.top - rectInside.bottom;
    }
    return size;
}

void CDockBar::DoPaint(CDC* pDC)
{
    CControlBar::DoPaint(pDC);
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (pLayout == nullptr)
        return 0;
    // The layout's free rectangle bounds the rows; a query moves no bar.
    const BOOL bLayoutQuery = m_bLayoutQuery;
    const CRect rectLayout = m_rectLayout;
    m_bLayoutQuery = pLayout->hDWP == nullptr;
    m_rectLayout = pLayout->rect;
    const LRESULT lResult = CControlBar::OnSizeParent(wParam, lParam);
    m_bLayoutQuery = bLayoutQuery;
    m_rectLayout = rectLayout;
    return lResult;
}

void CDockBar::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    CControlBar::OnWindowPosChanging(lpWndPos);
}

void CDockBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
}
