// CScrollBarBar: a thin control bar of the map view's child frame holding
// one scroll-bar control as large as itself, one scroll bar thick; it passes
// the control's scroll notifications on to its owner.
#pragma once

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/ScrollBar.h"

class CScrollBarBar : public CControlBar {
public:
    static constexpr UINT kScrollBarId = 100;

    // WS_CLIPSIBLINGS is added; the CBRS_ALIGN_/CBRS_BORDER_ bits stay in
    // the window style, where OnCreate reads the control's orientation.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    // The base layout, SM_CYHSCROLL thick across the bar either way.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // The bar has no commands.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    CScrollBar* GetScrollBar() { return &m_wndScrollBar; }

protected:
    afx_msg void OnSysColorChange();
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

    CScrollBar m_wndScrollBar;
    CRect m_rcClient{0, 0, 0, 0};

private:
    // The control's notification, with the wParam and lParam it came with,
    // to the bar's owner.
    void ForwardToOwner(UINT message);
};
