// CSymbolsBar: the symbols bar, a grid of the quick symbols' icons. A cell
// shows whether the selected branches carry its symbol, and a click adds or
// removes it through the active view.
#pragma once

#include "platform/mfc/ControlBar.h"

class CSymbolsBar : public CControlBar {
    DECLARE_DYNAMIC(CSymbolsBar)
public:
    CSymbolsBar() = default;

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

protected:
    void DrawCell(CDC* pDC, int nIndex);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
