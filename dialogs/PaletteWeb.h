// CPaletteWeb: the colour picker of the colour dialog, 256 colours as a
// 16 x 16 grid of 18-pixel cells inside a four-pixel border (296 x 296 in
// all). A highlight frame follows the mouse and marks the current colour.
// It is a static control, so the mouse reaches its parent dialog, which
// hands the moves on.
#pragma once

#include "platform/mfc/Geometry.h"
#include "platform/mfc/Static.h"

class CDialog;
class CDrawDevice;

class CPaletteWeb : public CStatic {
public:
    static constexpr int kColorCount = 256;
    static constexpr int kSize = 296;

    CPaletteWeb() = default;

    // The cells' colours, row by row (index = row x 16 + column); the
    // caller's to fill before the window shows. Black until then.
    COLORREF m_Colors[kColorCount] = {};

    // Creates the visible window, 296 x 296 at (x, y) in the owner, with id
    // 0xFFFF; answers 1.
    virtual BOOL Create(int x, int y, CDialog* pOwner);

    // The cell last under the mouse (after a click, the clicked one).
    int GetColor() const { return m_nHover; }
    COLORREF GetColorRgb() const { return m_Colors[m_nHover]; }
    int GetCurColor() const { return m_nCurrent; }
    // -1 (no cell) to 255; other values are ignored. Does not repaint.
    void SetCurColor(int nIndex);

    // The cell at a point of the control, or -1 outside the cells.
    static int CellAt(CPoint point);
    // The mouse at a point of the control: a new cell under it is
    // highlighted and the one left redrawn plain.
    void OnMouseMove(UINT nFlags, CPoint point);

    // Frames one cell: in the contrast colour of its colour when highlighted
    // or current, else in its own colour (erasing a highlight).
    void DrawButton(CDrawDevice* pDevice, int nIndex, int bHighlight);
    // A one-pixel outline of the rectangle in the colour.
    static void DrawRect(const CRect* pRect, COLORREF color, CDrawDevice* pDevice);
    // Runs the colour dialog (starting on black, owned by the owner
    // dialog); on OK its colour replaces the cell under the mouse.
    void ChangeColor();

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void DrawBorder(CDrawDevice* pDevice) const;
    void DrawCells(CDrawDevice* pDevice) const;

    CDialog* m_pOwner = nullptr;  // not owned
    int m_nHover = 0;
    int m_nCurrent = 0;
};
