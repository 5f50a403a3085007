// CImageDropDownWnd: the strip a toolbar's drop-down button opens under
// itself, a column of the button's alternative images with a hot cell that
// follows the pointer. The toolbar creates it once, hands it the images and
// shows it at the button; while the toolbar holds the capture it passes the
// pointer on (TrackPoint) and reads m_nHot when the button is released.
#pragma once

#include "platform/mfc/Wnd.h"
#include "platform/user/ImageList.h"

class CImageDropDownWnd : public CWnd {
public:
    CImageDropDownWnd();
    ~CImageDropDownWnd() override;

    // A popup tool window of pParent, no title, at (0, 0) with no size.
    BOOL Create(CWnd* pParent);
    void SetImageList(HIMAGELIST hImageList);
    // Shows the strip at (x, y) (screen), cellWidth + 2 wide and cellHeight
    // times the images + 2 high, without activation or a z-order change;
    // the hot cell becomes 1.
    void Show(int x, int y, int cellHeight, int cellWidth);
    // The hot cell follows a screen point: the cell under it, -1 outside
    // the cells.
    void TrackPoint(CPoint ptScreen);
    // Hides the strip without activation, move, size or z-order change.
    void Hide();

    // Cell nCell's rectangle, client coordinates.
    CRect GetCellRect(int nCell) const;

    HIMAGELIST m_hImageList = nullptr;  // not owned
    int m_nCellHeight = 0;
    int m_nCellWidth = 0;
    int m_nImageHeight = 0;
    int m_nImageWidth = 0;
    int m_nHot = -1;  // -1: none
    COLORREF m_crShadow = 0;
    COLORREF m_crHighlight = 0;
    DWORD m_dwStyle = 0;

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    int ImageCount() const;
    int HotFromPoint(CPoint point) const;
    // Repaints the old and the new hot cell at once.
    void SetHot(int nHot);
};
