// CScrollBarBar: a thin control bar of the map view's child frame holding
// one scroll-bar control as large as itself, one scroll bar thick; it passes
// the control's scroll notifications on to its owner.
#pragma once

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/ScrollBar.h"

class CScrollBarBar : public CControlBar {
public:
    static constexpr UINT kScrollBarId = 100;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    CScrollBar* GetScrollBar() { return &m_wndScrollBar; }

protected:
    CScrollBar m_wndScrollBar;
    CRect m_rcClient{0, 0, 0, 0};
};
