// CStatusBar's panes: made from an array of ids, found by id, their
// rectangles, texts, styles and widths.
#include "platform/mfc/StatusBar.h"

#include "platform/base/String.h"
#include "platform/gdi/GdiText.h"
#include "platform/user/Paint.h"

// Keeps the panes in m_panes and passes changes on to the control. Setters write the record first,
// because UpdatePaneText and UpdateAllPanes read it back to build their messages. PaneAt is the
// range check the indexed members share. Without a window the setters still change the record, and
// nothing is sent.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    if (lpIDArray == nullptr || nIDCount <= 0) {
        UpdateAllPanes(TRUE, TRUE);
        // A null array with a count of 3 gives FALSE, with a count of 0 TRUE.
        return nIDCount <= 0;
    }
    // Texts are measured in the bar's font.
    HDC hdc = ::GetDC(m_hWnd);
    HFONT hFont = m_hWnd != nullptr ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr;
    HGDIOBJ hOld = ::SelectObject(hdc, hFont != nullptr ? hFont : ::GetStockObject(SYSTEM_FONT));
    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount && i < SB_MAXPARTS; ++i) {
        Pane pane;
        pane.nID = lpIDArray[i];
        if (pane.nID != ID_SEPARATOR) {
            if (!pane.strText.LoadString(pane.nID)) {
                bResult = FALSE;
                // Leaving the loop rather than the function lets the font and DC be restored and
                // the panes made so far be shown.
                break;
            }
            SIZE size{};
            ::GetTextExtentPoint32(hdc, pane.strText, pane.strText.GetLength(), &size);
            pane.cxText = size.cx;
        } else if (i == 0) {
            // The message pane in front takes the width the others leave.
            pane.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
        }
        m_panes.push_back(pane);
    }
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
    UpdateAllPanes(TRUE, TRUE);
    return bResult;
}

const CStatusBar::Pane* CStatusBar::PaneAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    // Points into the vector, so it holds only until m_panes is next refilled.
    return &m_panes[static_cast<size_t>(nIndex)];
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i) {
        // With ids 0, 5, 0 a search for 0 gives index 0, which is how the window text finds its
        // pane.
        if (m_panes[static_cast<size_t>(i)].nID == nIDFind)
            return i;
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    const Pane* pPane = PaneAt(nIndex);
    // A bad index and a separator give the same answer.
    return pPane != nullptr ? pPane->nID : ID_SEPARATOR;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    *lpRect = RECT{};
    if (PaneAt(nIndex) != nullptr && m_hWnd != nullptr)
        ::SendMessage(m_hWnd, SB_GETRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    const Pane* pPane = PaneAt(nIndex);
    return pPane != nullptr ? pPane->strText : CString();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (PaneAt(nIndex) == nullptr)
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    const CString strNew = lpszNewText != nullptr ? lpszNewText : "";
    if (pane.strText == strNew)
        return TRUE;
    // Stored before the update, which hands the control a pointer to this very string.
    pane.strText = strNew;
    UpdatePaneText(nIndex);
    // An owner-drawn pane's control keeps only the pane's record: its new
    // text shows when it paints again.
    if (bUpdate && m_hWnd != nullptr) {
        CRect rc;
        GetItemRect(nIndex, &rc);
        InvalidateRect(&rc, TRUE);
    }
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    const Pane* pPane = PaneAt(nIndex);
    nID = pPane != nullptr ? pPane->nID : ID_SEPARATOR;
    nStyle = pPane != nullptr ? pPane->nStyle : SBPS_NORMAL;
    cxWidth = pPane != nullptr ? pPane->cxText : 0;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (PaneAt(nIndex) == nullptr)
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    // Compared before the fields below are overwritten; the XOR leaves the stretch bit set only
    // when old and new style differ in it.
    const bool bLayout = pane.cxText != cxWidth || ((pane.nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    pane.nID = nID;
    pane.cxText = cxWidth < 0 ? 0 : cxWidth;
    // Comes after the width is stored, since a stretch change lays the panes out at once.
    SetPaneStyle(nIndex, nStyle);
    // SetPaneStyle returns early on an equal style, so a change of width alone needs its own
    // layout here.
    if (bLayout) {
        UpdateAllPanes(TRUE, FALSE);
        if (m_hWnd != nullptr)
            Invalidate();
    }
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    const Pane* pPane = PaneAt(nIndex);
    return pPane != nullptr ? pPane->nStyle : SBPS_NORMAL;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (PaneAt(nIndex) == nullptr)
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    // Idle updates set styles again and again; an equal one must not cause a repaint.
    if (pane.nStyle == nStyle)
        return;
    const bool bStretchChanged = ((pane.nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    pane.nStyle = nStyle;
    UpdatePaneText(nIndex);
    if (bStretchChanged)
        UpdateAllPanes(TRUE, FALSE);
    // A pane that shows its text again, or no longer, or is drawn by the
    // owner now, paints again whole.
    if (m_hWnd != nullptr) {
        CRect rc;
        // Asked for after any new layout, so the rectangle is the pane's present one.
        GetItemRect(nIndex, &rc);
        InvalidateRect(&rc, TRUE);
    }
}
