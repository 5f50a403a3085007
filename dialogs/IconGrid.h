// CIconGrid: a scrolling grid of icons with one selected cell, placed on a
// static control of a dialog (the quick-symbols dialog, the assistants'
// picture pages, the central-theme dialog). The icons come from an image
// list the dialog keeps; a click on a cell selects it and then reaches the
// parent as the static's click (STN_CLICKED), and the owner reads the
// selection.
#pragma once

#include "platform/mfc/Static.h"
#include "platform/user/ImageList.h"

class CIconGrid : public CStatic {
    DECLARE_DYNAMIC(CIconGrid)
public:
    CIconGrid() = default;

    // Attaches the icons (not owned), scrolls back to the top, lays the grid
    // out with a vertical scroll bar when the last row does not fit, and
    // selects cell 0. Also makes the static take clicks (SS_NOTIFY).
    void SetImageList(HIMAGELIST hImageList);
    int GetSelection() const { return m_nSelected; }

    // Geometry of the grid, client coordinates.
    int GetColumnCount() const;
    CRect GetCellRect(int nIndex) const;

    HIMAGELIST m_hImageList = nullptr;  // not owned
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    int m_nScrollPos = 0;  // pixels
    int m_nSelected = 0;
    int m_nScrollMax = 0;  // the largest scroll position, pixels

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    DECLARE_MESSAGE_MAP()

private:
    int ImageCount() const;
    // Sets the scroll range and m_nScrollMax for the current client size.
    void UpdateScrollRange();
};
