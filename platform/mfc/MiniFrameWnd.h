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

    // The window style of a mini-frame (WS_POPUP, the caption with its close
    // box, and a sizing frame for CBRS_SIZE_DYNAMIC bars) for a bar style.
    static DWORD FloatingStyle(DWORD dwBarStyle);
    // Grows a client rectangle (screen) to the window rectangle of a
    // mini-frame of that window style.
    static void CalcBorders(LPRECT lpClientRect, DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_THICKFRAME);
};

class CMiniDockFrameWnd : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;

    // A floating frame of pParent (its owner; hidden until a bar is put
    // in) for bars of dwBarStyle (CBRS_SIZE_DYNAMIC: sizable).
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    // The frame takes its bars' size (a dynamic bar at its last floating
    // width) and the first visible bar's window text as its caption; with
    // no visible bar it hides, with one it shows again.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The bars in the dock bar, in order (visible or not).
    int GetBarCount() const;
    CControlBar* GetBar(int nIndex) const;
    // The first visible bar, else the first bar; null when it holds none.
    CControlBar* GetFirstBar() const;

    CDockBar m_wndDockBar;

    // Deleted with its window, but only once no message of its own is
    // being handled: a drag from its caption may dock the last bar, whose
    // dock bar then destroys the frame under that press's handler.
    void PostNcDestroy() override;

protected:
    // An empty frame destroys itself through a message posted to it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Sizes the frame so that its client area is exactly sizeClient.
    void FitClient(CSize sizeClient);
    // A dynamic bar wrapped to a client width (or, bHeight, a height); the
    // width is kept as its floating one.
    CSize WrapBar(CControlBar* pBar, int nLength, BOOL bHeight);

    BOOL m_bInRecalcLayout = FALSE;
    int m_nInWindowProc = 0;        // messages of its own being handled
    bool m_bDeletePending = false;  // the window went during one of them
    bool m_bCaptionActive = false;  // the caption is drawn active

    afx_msg void OnClose();
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    // A size by the frame's border proposes a rectangle: a dynamic bar is
    // wrapped to it and the rectangle fitted to the wrapped bar.
    afx_msg LRESULT OnSizing(WPARAM wParam, LPARAM lParam);
    // The idle update: caption and visibility follow the bars, the
    // caption's colours the frame the bars float for.
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // The caption is drawn active while the frame the bars float for (or
    // another window that frame owns) is active, as that frame's own is.
    afx_msg LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcPaint();
    BOOL IsOwnerActive() const;

    DECLARE_MESSAGE_MAP()
};
