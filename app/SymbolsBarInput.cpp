// The symbols bar's mouse and tips: hot and pressed cells, a click adding or
// removing a symbol on the selected branches, the cells' tools and prompts.
#include "app/SymbolsBar.h"

#include "app/SymbolsBarSource.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DockContext.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Cursor.h"
#include "platform/user/Mouse.h"
#include "platform/user/Tooltip.h"
#include "resources/MapsIds.h"
#include "resources/PlatformIds.h"
#include "resources/ViewIds.h"

namespace {

// Turns pointer messages into a hot cell, a symbol change and a tip. HitTest names the cell under
// the pointer, and m_nHot and m_nPressed carry it from one message to the next, -1 meaning none. A
// press only marks its cell; the release asks the source for fresh counts and then adds or removes
// the symbol. Hovering goes another way: OnToolHitTest hands the tooltip an id, and WindowProc
// answers when the tooltip asks for that id's text.
CString Escaped(CString strText)
{
    strText.Replace("&", "&&");
    return strText;
}

}  // namespace

void CSymbolsBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bNeedTracking) {
        // The bar's own pointer from the first move on.
        if (HCURSOR hCursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_CUR_ARROW))) {
            ::SetClassLongPtr(m_hWnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(hCursor));
            ::SetCursor(hCursor);
        }
        TRACKMOUSEEVENT tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        ::TrackMouseEvent(&tme);
        m_bNeedTracking = FALSE;
    }
    // Without a selected branch a click would change nothing, so no new cell becomes hot.
    if (IsMapObjectSelected()) {
        const int nHit = HitTest(point);
        // Moving from cell 3 to cell 4 repaints both; moving within a cell repaints nothing. The
        // tests for -1 keep GetCellRect from being asked for a cell that does not exist.
        if (nHit != m_nHot) {
            if (m_nHot >= 0)
                InvalidateRect(GetCellRect(m_nHot), FALSE);
            m_nHot = nHit;
            if (m_nHot >= 0)
                InvalidateRect(GetCellRect(m_nHot), FALSE);
        }
    }
    CControlBar::OnMouseMove(nFlags, point);
}

LRESULT CSymbolsBar::OnMouseLeave(WPARAM wParam, LPARAM lParam)
{
    if (m_nHot >= 0) {
        // The rectangle comes from m_nHot, so it is invalidated before the index is cleared.
        InvalidateRect(GetCellRect(m_nHot), FALSE);
        m_nHot = -1;
    }
    // Makes the next OnMouseMove run its entry setup again.
    m_bNeedTracking = TRUE;
    return CControlBar::OnMouseLeave(wParam, lParam);
}

// A press on a cell skips the base class and the docking code, so it cannot start a drag of the
// bar. The cell is marked even with no branch selected; OnLButtonUp decides whether anything
// happens.
void CSymbolsBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nHit = HitTest(point);
    if (nHit >= 0) {
        m_nPressed = nHit;
        InvalidateRect(GetCellRect(nHit), FALSE);
        // With the capture, the release arrives here even when the pointer has left the bar, so
        // m_nPressed gets cleared.
        SetCapture();
        return;
    }
    if (m_pDockContext != nullptr) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        m_pDockContext->StartDrag(ptScreen);
        return;
    }
    CControlBar::OnLButtonDown(nFlags, point);
}

void CSymbolsBar::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_nPressed < 0)
        return;
    const int nPressed = m_nPressed;
    // Pressing cell 5 and releasing on cell 6 changes no symbol, but the pressed look is still
    // removed below.
    if (HitTest(point) == nPressed && IsMapObjectSelected()) {
        CFrameWnd* pMain = GetMainFrame();
        // The view's own counts decide: all carry it, or some lack it.
        BOOL bNoMapObject = TRUE;
        int nSelected = 0;
        std::vector<int> counts;
        if (Source().GetSymbolCounts(pMain, bNoMapObject, nSelected, counts) && !bNoMapObject
            && nSelected > 0) {
            // With 3 branches selected, a count of 3 removes the symbol and a count of 2 adds it.
            // A cell beyond the end of counts is taken as not carried by all, so its symbol is
            // added.
            const bool bAll = static_cast<size_t>(nPressed) < counts.size()
                && counts[static_cast<size_t>(nPressed)] == nSelected;
            if (bAll)
                Source().RemoveSymbol(pMain, CellCode(nPressed));
            else
                Source().AddSymbol(pMain, CellCode(nPressed));
        }
    }
    m_nPressed = -1;
    InvalidateRect(GetCellRect(nPressed), FALSE);
}

// --- Tips and prompts -------------------------------------------------------------

INT_PTR CSymbolsBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // A hit found by the base class takes precedence over the cells.
    const INT_PTR nHit = CControlBar::OnToolHitTest(point, pTI);
    if (nHit != -1 || pTI == nullptr)
        return nHit;
    // Source() is not const, though this override has to be.
    auto* pThis = const_cast<CSymbolsBar*>(this);
    const int nCell = HitTest(point);
    if (nCell < 0) {
        if (CWnd* pOwner = GetOwner())
            pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        return -1;
    }
    pTI->hwnd = m_hWnd;
    pTI->uId = kFirstToolID + static_cast<UINT>(nCell);
    pTI->rect = GetCellRect(nCell);
    // The tooltip asks for the text later with a notification that WindowProc handles. Cell 4 is
    // known to it as tool 90004.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    if (CFrameWnd* pMain = GetMainFrame())
        pMain->SetMessageText(Escaped(pThis->Source().GetItemName(nCell)));
    return static_cast<INT_PTR>(kFirstToolID) + nCell;
}

BOOL CSymbolsBar::SetStatusText(INT_PTR nHit)
{
    const BOOL bShown = CControlBar::SetStatusText(nHit);
    // A hit of -1 becomes -90001 here, so the range test below rejects it along with the base
    // class's other ids.
    const INT_PTR nCell = nHit - static_cast<INT_PTR>(kFirstToolID);
    if (bShown && nCell >= 0 && nCell < m_nCells) {
        if (CWnd* pOwner = GetOwner()) {
            const CString strName = Escaped(Source().GetItemName(static_cast<int>(nCell)));
            // The text is a local string; that is enough because SendMessage returns only after
            // the owner has handled it.
            pOwner->SendMessage(WM_SETMESSAGESTRING, 0,
                                reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strName)));
        }
    }
    return bShown;
}

LRESULT CSymbolsBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The cells' tips are answered here: their ids lie above the commands'.
    if (message == WM_NOTIFY && lParam != 0) {
        auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
        // This subtraction is unsigned and wraps for ids below 90000, hence the separate test of
        // idFrom next to the range test.
        const UINT_PTR nCell = pHeader->idFrom - kFirstToolID;
        if (pHeader->code == TTN_NEEDTEXTA && pHeader->idFrom >= kFirstToolID
            && nCell < static_cast<UINT_PTR>(m_nCells) && GetToolTipText(static_cast<int>(nCell), m_strTip)) {
            auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(lParam);
            // The tooltip reads this pointer after the handler has returned, so the text has to
            // live in a member and not in a local.
            pInfo->lpszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(m_strTip));
            pInfo->hinst = nullptr;
            return TRUE;
        }
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}
