// CControlBar: the class library's base of bars fixed to a side of a frame
// (tool bars, status bars, the map view's scroll-bar bars). A bar takes its
// strip of the frame's client area when the frame lays out (WM_SIZEPARENT
// from RepositionBars), paints its borders, updates its commands at idle
// time (WM_IDLEUPDATECMDUI) and passes its controls' commands to its owner.
// A bar with EnableDocking lives in one of its frame's dock bars (a row of
// a side) or floats in a mini-frame; its CDockContext drags it between them.
#pragma once

#include "platform/mfc/Wnd.h"

class CDockBar;
class CDockContext;
class CFrameWnd;

// Bar styles, kept in the bar (GetBarStyle) and given with the window style
// at creation, where they use the low word a bar's class leaves free.
#define CBRS_FLOATING 0x0001u
#define CBRS_SIZE_FIXED 0x0002u
#define CBRS_SIZE_DYNAMIC 0x0004u
#define CBRS_HIDE_INPLACE 0x0008u
#define CBRS_TOOLTIPS 0x0010u
#define CBRS_FLYBY 0x0020u
#define CBRS_FLOAT_MULTI 0x0040u
#define CBRS_BORDER_3D 0x0080u
#define CBRS_BORDER_LEFT 0x0100u
#define CBRS_BORDER_TOP 0x0200u
#define CBRS_BORDER_RIGHT 0x0400u
#define CBRS_BORDER_BOTTOM 0x0800u
#define CBRS_BORDER_ANY 0x0F00u
#define CBRS_ALIGN_LEFT 0x1000u
#define CBRS_ALIGN_TOP 0x2000u
#define CBRS_ALIGN_RIGHT 0x4000u
#define CBRS_ALIGN_BOTTOM 0x8000u
#define CBRS_ALIGN_ANY 0xF000u
#define CBRS_GRIPPER 0x00400000u
#define CBRS_ALL 0x0040FFFFu
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_NOALIGN 0x00000000u
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// CalcDynamicLayout's modes: what nLength means and what is asked.
#define LM_STRETCH 0x01u   // the bar runs the whole length (nLength unused)
#define LM_HORZ 0x02u      // horizontal, else vertical
#define LM_MRUWIDTH 0x04u  // the size at the bar's last floating width
#define LM_HORZDOCK 0x08u  // the size docked along the top or bottom
#define LM_VERTDOCK 0x10u  // the size docked along the left or right
#define LM_LENGTHY 0x20u   // nLength is a height, else a width
#define LM_COMMIT 0x40u    // keep the width as the bar's last floating one

// What RepositionBars hands each bar: the part of the client area still
// free, which the bar reduces by its strip, and the total size the bars
// take. hDWP null: a query, the bars compute but do not move.
struct AFX_SIZEPARENTPARAMS {
    HANDLE hDWP = nullptr;
    RECT rect = {};
    SIZE sizeTotal = {};
    BOOL bStretch = TRUE;  // bars run the whole length of their side
};

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;
    ~CControlBar() override;

    // --- Style ---------------------------------------------------------
    DWORD GetBarStyle() const { return m_dwStyle; }
    // Stores the bar style; a change of borders or side repaints the bar.
    void SetBarStyle(DWORD dwStyle);
    // The margins inside the borders, for a horizontal bar (a vertical bar
    // uses the left and right ones along its length, at top and bottom).
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBorders(LPCRECT lpRect);

    // --- Layout --------------------------------------------------------
    // The bar's size when fixed to a side: along the side 32767 when
    // stretched (0 otherwise), across it what the borders and margins take.
    // Derived bars override it to say how thick they are.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Reduces rect (a client rectangle) by the borders and margins.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    // The size in a mode of LM_ flags: docked (LM_HORZDOCK/LM_VERTDOCK,
    // through CalcFixedLayout), or floating at a width or height nLength
    // (LM_LENGTHY) or at its last width (LM_MRUWIDTH); LM_COMMIT keeps the
    // width. The default answers CalcFixedLayout for every mode.
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // TRUE for a bar along the top or bottom.
    BOOL IsHorzDocked() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    // Called by SetBarStyle with the old and the new style.
    virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle);

    // --- Docking (ControlBar.cpp) -----------------------------------------
    // Lets the bar dock on the sides of dwDockStyle (CBRS_ALIGN_*; 0: the
    // bar is fixed) and float (CBRS_FLOAT_MULTI: beside others in one
    // mini-frame); makes its dock context. The frame must allow docking
    // too (CFrameWnd::EnableDocking).
    void EnableDocking(DWORD dwDockStyle);
    // A dock bar holds other bars (CDockBar answers TRUE).
    virtual BOOL IsDockBar() const { return FALSE; }

    // --- Visibility ----------------------------------------------------
    // Visible, or to be shown at the next idle time (and not to be hidden).
    BOOL IsVisible() const;
    // Shows or hides the bar at the next idle time (DelayShow(TRUE) on a
    // visible bar cancels a pending hide).
    void DelayShow(BOOL bShow);
    // Docked in a mini-frame's dock bar.
    BOOL IsFloating() const;
    // The frame whose layout holds the bar: the dock site while floating
    // (the mini-frame's parent), else its parent frame.
    CFrameWnd* GetDockingFrame() const;

    // --- Painting ------------------------------------------------------
    // Paints the bar's content; the default draws the borders.
    virtual void DoPaint(CDC* pDC);
    // Draws the CBRS_BORDER_* sides of rect and takes them off it.
    virtual void DrawBorders(CDC* pDC, CRect& rect);
    // With CBRS_GRIPPER while docked: the two raised lines at the bar's
    // leading edge (left for a horizontal bar, top for a vertical one).
    virtual void DrawGripper(CDC* pDC, const CRect& rect);
    // CBRS_GRIPPER on a bar that is not floating.
    BOOL HasGripper() const;

    // --- Tooltips and prompts (ControlBarTips.cpp) -------------------------
    // CBRS_FLYBY: the prompt of the tool under the pointer (nHit, a command
    // id; -1: the idle prompt) in the owner frame's status line. TRUE when
    // a prompt was shown.
    virtual BOOL SetStatusText(INT_PTR nHit);
    // (Re)starts the bar's flyby timer nEvent to fire after nTime ms.
    void ResetTimer(UINT nEvent, UINT nTime);
    // Tooltips (CBRS_TOOLTIPS) and flyby prompts for the messages of the
    // bar and its children; then the window's own pre-translation.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- Commands ------------------------------------------------------
    // Brings the bar's command items up to date against pTarget, the
    // owner frame; called at idle time while the bar is visible.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Commands and notifications from the bar's controls that the bar's own
    // map leaves go to the bar's owner (its parent frame unless set).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A bar made with m_bAutoDelete set is deleted with its window.
    void PostNcDestroy() override;

    BOOL m_bAutoDelete = FALSE;
    // Docking: the frame the bar was made in, whose list it joined (null
    // for a bar made elsewhere), the dock bar holding it (null: fixed), its
    // drag context (owned, made by EnableDocking) and the sides it may dock
    // on.
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;
    CDockContext* m_pDockContext = nullptr;
    DWORD m_dwDockStyle = 0;
    // The width the bar had when last floating (32767: none yet).
    int m_nMRUWidth = 32767;
    int m_cxLeftBorder = 0;
    int m_cxRightBorder = 0;
    int m_cyTopBorder = 0;
    int m_cyBottomBorder = 0;

protected:
    DWORD m_dwStyle = 0;  // the CBRS_* bits

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    // ControlBarPaint.cpp
    afx_msg void OnSysColorChange();
    // ControlBarInput.cpp: a press outside any item drags the bar (its dock
    // context), a double-click docks or floats it; a right click (the
    // window manager's WM_CONTEXTMENU) goes to the docking frame, also
    // from a floating bar.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    // ControlBarTips.cpp
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    // Flyby state (ControlBarTips.cpp): the tool whose prompt is shown.
    INT_PTR m_nFlybyHit = -1;

private:
    // Applies a pending DelayShow; TRUE when the visibility changed.
    BOOL ApplyDelayedShow();

    enum : UINT { kDelayShow = 1, kDelayHide = 2 };
    UINT m_nStateFlags = 0;
    bool m_bInLayout = false;  // the bar is being placed by its frame's layout
};
