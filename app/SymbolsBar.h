// CSymbolsBar: the symbols bar, a grid of the quick symbols' icons. A cell
// shows whether the selected branches carry its symbol, and a click adds or
// removes it through the active view.
#pragma once

#include <memory>
#include <vector>

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/ImageList.h"

class CSymbolsBarSource;

class CSymbolsBar : public CControlBar {
    DECLARE_DYNAMIC(CSymbolsBar)
public:
    // Cells are 20 pixels, 2 pixels in from the bar's edge; tips are the
    // tools 90000 + cell.
    static constexpr int kCellSize = 20;
    static constexpr int kMargin = 2;
    static constexpr int kIconSize = 18;
    static constexpr UINT kFirstToolID = 90000;

    CSymbolsBar();
    ~CSymbolsBar() override;

    BOOL Create(LPCTSTR lpszTitle, CWnd* pParentWnd, UINT nID, DWORD dwStyle);

    // Cell geometry, client coordinates; HitTest answers -1 outside every cell.
    CRect GetCellRect(int nIndex) const;
    int HitTest(CPoint point) const;
    // The tip of cell nIndex ('&' doubled); FALSE when there is no such cell.
    BOOL GetToolTipText(int nIndex, CString& rText) const;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // A cell's flyby prompt is the symbol's item name, not a string.
    BOOL SetStatusText(INT_PTR nHit) override;

    // The symbol code of each cell, cell 0 first.
    static int CellCode(int nIndex);
    int GetCellCount() const { return m_nCells; }
    int GetColumns() const { return m_nColumns; }
    int GetHotCell() const { return m_nHot; }
    int GetPressedCell() const { return m_nPressed; }
    int GetSelectedCount() const { return m_nSelected; }
    BOOL HasNoMapObject() const { return m_bNoMapObject; }

    // What the bar shows and changes; by default the built-in symbols
    // library and the main window's active map view (tests give their own;
    // not owned, null puts the default back). The cells follow its count.
    void SetSource(CSymbolsBarSource* pSource);

protected:
    void DrawCell(CDC* pDC, int nIndex);
    CSymbolsBarSource& Source();
    // The main window, whose message bar and active view the bar uses: the
    // application's, else the frame the bar was made in.
    CFrameWnd* GetMainFrame() const;
    // The cell count from the source: its items, at most 46.
    void UpdateCellCount();
    BOOL IsMapObjectSelected() const { return !m_bNoMapObject && m_nSelected > 0; }
    // Columns stored or to be stored, 0 read as 2.
    int LayoutColumns() const { return m_nColumns > 0 ? m_nColumns : 2; }
    CSize FloatingSize(int cx, int nColumns) const;
    void CheckColumns();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int m_nCells = 0;  // the symbols library's items, at most 46
    std::vector<int> m_counts;
    int m_nSelected = 0;
    COLORREF m_crShadow = 0;
    COLORREF m_crFace = 0;
    COLORREF m_crHighlight = 0;
    int m_nHot = -1;
    int m_nPressed = -1;
    BOOL m_bNeedTracking = TRUE;
    BOOL m_bFloating = FALSE;
    int m_nColumns = 2;
    int m_nColumnsPainted = 2;
    CImageList m_normalIcons;
    CImageList m_greyIcons;
    BOOL m_bNoMapObject = TRUE;
    CString m_strTip;  // the text a tip asked for, kept while it shows
    std::unique_ptr<CSymbolsBarSource> m_pViewSource;
    CSymbolsBarSource* m_pSource = nullptr;
};

// The main frame's symbols bar: created on the frame (control id 183, along
// its right edge), deleted with its window; null when it cannot be created.
CControlBar* CreateSymbolsBar(CFrameWnd& frame);
