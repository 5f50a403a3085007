// CPopupToolbarWnd: the colour popup of the line, fill, shadow and text
// colour buttons: a popup list with one item drawn as a 4 by 4 grid of the
// active document's first sixteen colours. Choosing a cell posts the grid's
// command with the cell (the palette index) in the high word of wParam.
#pragma once

#include <array>

#include "app/PopupList.h"

class CPopupToolbarWnd : public CPopupList {
public:
    static constexpr int kCellSize = 18;
    static constexpr int kGridSize = 4 * kCellSize;

    CPopupToolbarWnd() = default;

    // As CreatePopup, the item with nGridID being the grid.
    virtual BOOL CreateWithItems(CWnd* pParent, int x, int y, const UINT* pIDs, int nCount, UINT nGridID);

    void DrawItem(CDC* pDC, const CRect& rect, UINT nID, UINT nState) override;
    void MeasureItem(PopupItem& item) override;
    void BuildItems(const UINT* pIDs, int nCount) override;
    // The grid posts its command with the current cell; the other items as
    // the list does.
    void ExecuteItem() override;

    // The cell under a client point (0-15), -1 outside the grid.
    int HitTestColor(int x, int y) const;
    // The grid's square, client coordinates (empty before the grid is known).
    CRect GetGridRect() const;

    // Copied in by the frame before creation.
    std::array<COLORREF, 16> m_colors{};
    int m_nCurrentColor = -1;  // -1: none
    UINT m_nGridID = 0;
    int m_nGridIndex = -1;  // the grid item's place in the list, -1 until known

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    CRect GridRectIn(const CRect& rcItem) const;
    void InvalidateCell(int nCell);
    void SetCurrentColor(int nCell);
};
