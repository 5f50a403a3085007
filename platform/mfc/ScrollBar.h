// CScrollBar: the class library's wrapper of a "ScrollBar" control. Each
// member is the window manager's call on the control (SB_CTL), so the
// control's own rules (clamping, SIF_DISABLENOSCROLL) hold.
#pragma once

#include "platform/mfc/Wnd.h"

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;

    // A "ScrollBar" control: SBS_HORZ or SBS_VERT in dwStyle.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int* lpMinPos, int* lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(BOOL bShow = TRUE);
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
    // Sets cbSize; the fields lpScrollInfo->fMask names.
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    // Sets cbSize and fMask (nMask) before asking.
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    // The highest position: the maximum less the page.
    int GetScrollLimit();
};
