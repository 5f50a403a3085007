// CPopupToolbarWnd: the colour grid item, its hit test, the cell under the
// pointer and the command it posts.
#include "app/PopupToolbarWnd.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ScopedGdi.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"

namespace {

// The grid item's height: the grid and the 2-pixel margins.
constexpr int kGridItemHeight = CPopupToolbarWnd::kGridSize + 4;
constexpr int kPopupWidth = 96;
// The swatch inside a cell: the cell less this on every side.
constexpr int kSwatchInset = 3;

}  // namespace

// The list's own handlers for these two messages are not virtual, so these entries are what brings
// the messages to this class first; others fall through to the list's map.
BEGIN_MESSAGE_MAP(CPopupToolbarWnd, CPopupList)
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

BOOL CPopupToolbarWnd::CreateWithItems(CWnd* pParent, int x, int y, const UINT* pIDs, int nCount,
                                       UINT nGridID)
{
    // Set before CreatePopup, because the items are measured while the popup is built and
    // MeasureItem picks out the grid by this id.
    m_nGridID = nGridID;
    if (!CreatePopup(pParent, x, y, pIDs, nCount))
        return FALSE;
    m_nGridIndex = -1;
    // The first item with the id wins. Drawing does not need the index, since DrawItem compares
    // ids; hit testing does.
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GetItem(i).nID == nGridID) {
            m_nGridIndex = i;
            break;
        }
    }
    return TRUE;
}

void CPopupToolbarWnd::BuildItems(const UINT* pIDs, int nCount)
{
    CPopupList::BuildItems(pIDs, nCount);
}

void CPopupToolbarWnd::MeasureItem(PopupItem& item)
{
    CPopupList::MeasureItem(item);
    item.nWidth = kPopupWidth;
    if (item.nID == 0)
        return;
    if (item.nID == m_nGridID) {
        item.nHeight = kGridItemHeight;
        return;
    }
    // As wide as its text in the popup's font.
    const HDC hdcScreen = ::GetDC(nullptr);
    CDC dc;
    dc.Attach(hdcScreen);
    {
        const CDCSelectGuard font(dc, &ItemFont());
        item.nWidth = dc.GetTextExtent(ItemText(item.nID)).cx + 4;
    }
    // The DC must leave the wrapper before ReleaseDC gives it back to the screen; the inner block
    // has already restored the old font.
    dc.Detach();
    ::ReleaseDC(nullptr, hdcScreen);
}

// Centres the grid across the item, 2 pixels below its top. An item from 0 to 96 shrinks to 2..94,
// 92 wide, so the grid starts at 2 + (92 - 72) / 2 = 12 and ends at 84.
CRect CPopupToolbarWnd::GridRectIn(const CRect& rcItem) const
{
    CRect rc = rcItem;
    rc.DeflateRect(2, 2);
    const int left = rc.left + (rc.Width() - kGridSize) / 2;
    return CRect(left, rc.top, left + kGridSize, rc.top + kGridSize);
}

CRect CPopupToolbarWnd::GetGridRect() const
{
    if (m_nGridIndex < 0)
        return CRect(0, 0, 0, 0);
    return GridRectIn(GetItemRect(m_nGridIndex));
}

int CPopupToolbarWnd::HitTestColor(int x, int y) const
{
    const CRect rcGrid = GetGridRect();
    if (!rcGrid.PtInRect(CPoint(x, y)))
        return -1;
    // PtInRect leaves out the right and bottom edges, so both offsets run from 0 to 71 and the
    // result stays within 0 to 15. Offsets 40 and 20 give column 2, row 1: cell 6.
    return (x - rcGrid.left) / kCellSize + 4 * ((y - rcGrid.top) / kCellSize);
}

void CPopupToolbarWnd::DrawItem(CDC* pDC, const CRect& rect, UINT nID, UINT nState)
{
    if (nID == 0 || nID != m_nGridID) {
        CPopupList::DrawItem(pDC, rect, nID, nState);
        return;
    }
    const CRect rcGrid = GridRectIn(rect);
    const COLORREF crShadow = ::GetSysColor(COLOR_BTNSHADOW);
    for (int nCell = 0; nCell < 16; ++nCell) {
        const int x = rcGrid.left + kCellSize * (nCell % 4);
        const int y = rcGrid.top + kCellSize * (nCell / 4);
        CRect rcCell(x, y, x + kCellSize, y + kCellSize);
        if (nCell == m_nCurrentColor)
            pDC->Draw3dRect(&rcCell, ::GetSysColor(COLOR_BTNHIGHLIGHT), crShadow);
        // Of a cell's 18 pixels the inset leaves a 12-pixel shadow frame, and the next step a
        // 10-pixel square of colour inside it.
        rcCell.DeflateRect(kSwatchInset, kSwatchInset);
        pDC->Draw3dRect(&rcCell, crShadow, crShadow);
        rcCell.DeflateRect(1, 1);
        pDC->FillSolidRect(&rcCell, m_colors[static_cast<size_t>(nCell)]);
    }
}

void CPopupToolbarWnd::ExecuteItem()
{
    // The test for a negative index matters while no grid index is known: both values are then -1
    // and would compare equal.
    if (m_nCurrent < 0 || m_nCurrent != m_nGridIndex) {
        CPopupList::ExecuteItem();
        return;
    }
    // The grid item can be current with no cell under the pointer, in the margin around the cells;
    // nothing is posted then.
    if (m_nCurrentColor < 0)
        return;
    if (CWnd* pOwner = GetOwner())
        pOwner->PostMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(m_nGridID, m_nCurrentColor)), 0);
}

void CPopupToolbarWnd::InvalidateCell(int nCell)
{
    if (nCell < 0 || m_hWnd == nullptr)
        return;
    const CRect rcGrid = GetGridRect();
    const int x = rcGrid.left + kCellSize * (nCell % 4);
    const int y = rcGrid.top + kCellSize * (nCell / 4);
    const CRect rc(x, y, x + kCellSize, y + kCellSize);
    InvalidateRect(&rc, FALSE);
}

void CPopupToolbarWnd::SetCurrentColor(int nCell)
{
    if (nCell == m_nCurrentColor)
        return;
    // The old cell is repainted to lose its edge and the new one to gain it; InvalidateCell
    // ignores -1, so either may be none.
    InvalidateCell(m_nCurrentColor);
    m_nCurrentColor = nCell;
    InvalidateCell(m_nCurrentColor);
}

void CPopupToolbarWnd::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    const int nHit = HitTest(point.x, point.y);
    const bool bOverGrid = nHit >= 0 && nHit == m_nGridIndex;
    if (bOverGrid) {
        // The grid is current for the prompt and the click, but its cells,
        // not the item, show the highlight.
        SetCurrentColor(HitTestColor(point.x, point.y));
        if (m_nCurrent != nHit) {
            if (m_nCurrent >= 0) {
                InvalidateItem(m_nCurrent);
                m_items[static_cast<size_t>(m_nCurrent)]->nState &= ~PopupItem::kCurrent;
            }
            m_nCurrent = nHit;
            SendPrompt(m_nGridID);
        }
    } else {
        SetCurrentColor(-1);
        if (nHit != m_nCurrent)
            SetCurrentItem(nHit);
    }
    UpdateWindow();
}

LRESULT CPopupToolbarWnd::OnMouseLeave(WPARAM wParam, LPARAM lParam)
{
    SetCurrentColor(-1);
    return CPopupList::OnMouseLeave(wParam, lParam);
}
