// CMiniFrameWnd: a small frame with a tool-window caption (WS_EX_TOOLWINDOW)
// owned by its parent frame. CMiniDockFrameWnd is the one a floating control
// bar lives in: one dock bar (AFX_IDW_DOCKBAR_FLOAT) fills it, its caption
// shows the bar's window text, its close button hides the bar, a drag on its
// caption runs the bar's dock context, a double-click docks the bar back and
// sizing a dynamic bar's frame wraps the bar to the new width.
#pragma once

#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"

// Mini-frame styles (the low word of the window style).
#define MFS_SYNCACTIVE 0x0100u
#define MFS_4THICKFRAME 0x0200u
#define MFS_THICKFRAME 0x0400u
#define MFS_MOVEFRAME 0x0800u
#define MFS_BLOCKSYSMENU 0x1000u

class CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd() = default;
    ~CMiniFrameWnd() override;

    BOOL Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd = nullptr, UINT nID = 0);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd = nullptr, UINT nID = 0);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    DECLARE_MESSAGE_MAP()
};

class CMiniDockFrameWnd : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;

    // A floating frame of pParent for bars of dwBarStyle (CBRS_SIZE_DYNAMIC:
    // sizable).
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    // The frame takes its dock bar's size.
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CDockBar m_wndDockBar;

protected:
    afx_msg void OnClose();
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

    DECLARE_MESSAGE_MAP()
};
