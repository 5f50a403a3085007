// CWnd: the class library's window object. A CWnd is attached to one window
// handle: permanently when it created the window (CreateEx), attached or
// subclassed it, or temporarily when FromHandle wrapped a handle nobody
// owns (temporary objects live until the application's idle time). Messages
// reach the object through the class library's window procedure:
// WindowProc -> OnWndMsg (the message map) -> DefWindowProc, which is the
// subclassed window's own procedure or the window manager's default.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/Geometry.h"
#include "platform/user/MessageBox.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/Window.h"

class CDC;
class CDataExchange;
class CFont;
class CMenu;
class CScrollBar;
struct CCreateContext;
struct HELPINFO;
struct TOOLINFO;

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd() = default;
    // Destroys a window the object still holds (its messages then reach
    // CWnd's own handlers only, the derived part being gone).
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    // Unlike the class library, this may not be called through a null
    // pointer: callers test the pointer first.
    HWND GetSafeHwnd() const { return m_hWnd; }

    // --- The handle map (WndMap.cpp) -------------------------------------
    // The object attached to hWnd, else a temporary CWnd for it; null for a
    // null or dead handle.
    static CWnd* FromHandle(HWND hWnd);
    // The object attached to hWnd; null when there is none.
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Frees the temporary objects (the application's idle time calls it).
    static void DeleteTempMap();
    // FALSE when the object already holds a window or hWnd already has one.
    BOOL Attach(HWND hWnd);
    HWND Detach();
    // Attaches and routes the window's messages through this object first;
    // the window's own procedure handles what the map leaves.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // --- Creation and destruction (Wnd.cpp) -----------------------------
    // The object is attached before WM_NCCREATE reaches it, so its map sees
    // every creation message. A null class name takes a plain class of the
    // class library. FALSE when the window could not be made (the object
    // is then detached again, and PostNcDestroy ran if it was attached).
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                          LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    // A child window (WS_CHILD is added).
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    virtual BOOL DestroyWindow();
    // May change the record before the window is made; FALSE stops it.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called last, after the window is gone and the object detached: a
    // window object allocated with new may delete itself here.
    virtual void PostNcDestroy();

    // --- Messages (Wnd.cpp, WndMsg.cpp) ----------------------------------
    // Sees a message before it is translated and dispatched; TRUE consumes it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to every window object from its window up to its
    // top-level window (or to hWndStop, if met first); TRUE when one took it.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Dispatches through the message map; FALSE when no entry took it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled, with the
    // parameters it came with.
    LRESULT Default();
    // The message the class library's window procedure is handling (the
    // innermost, when sends nest); null outside any.
    static const MSG* GetCurrentMessage();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A message a control sent its parent, offered back to the control's
    // object first (reflection); TRUE when the control took it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Offers the current message to the object of hWndChild.
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);

    // --- Tooltips (WndToolTips.cpp) -----------------------------------------
    // Tooltips for the window's tools (OnToolHitTest), shown by the thread's
    // one tip control; FilterToolTipMessage (from PreTranslateMessage) feeds
    // it the mouse messages. FALSE when the tip control cannot be made.
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    // The tool under point (client coordinates): fills pTI (hwnd, uId,
    // rect, lpszText, uFlags) and answers its id, -1 when none. The default
    // finds a child control under the point (TTF_IDISHWND, the text
    // asked back through TTN_NEEDTEXT).
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
    // Relays pMsg to the thread's tip control and changes the tool shown
    // as the pointer moves between tools.
    void FilterToolTipMessage(MSG* pMsg);
    // Hides a tip that shows (bKeys: a key went down, which also ends a
    // control bar's flyby prompt).
    static void CancelToolTips(BOOL bKeys = FALSE);
    // EnableToolTips is on: PreTranslateMessage filters for tooltips.
    bool m_bToolTips = false;

    // --- Command updates (WndCmdUI.cpp) -----------------------------------
    // Updates each child control as a command of its id: a handler
    // reflected to the control's own object first, then this window's
    // update handlers, then pTarget's (DoUpdate). With bDisableIfNoHndler,
    // push buttons without a handler anywhere are disabled (check boxes,
    // radio buttons and group boxes that work by themselves are not, nor
    // are other controls).
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
    // Sends the message to every child (bDeep: every descendant, parents
    // before their children); bOnlyPerm: only windows with their own
    // object. A window destroyed by the message is passed over.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);

    // --- Data exchange ---------------------------------------------------
    // Moves data between the controls and the members (bSaveAndValidate:
    // controls to members); FALSE when a check failed.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // --- Operations (WndOps.cpp) -----------------------------------------
    BOOL IsWindow() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* GetDlgItem(int nID) const;
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    // The window's shape (::SetWindowRgn): the system owns hRgn afterwards.
    int SetWindowRgn(HRGN hRgn, BOOL bRedraw);
    int GetWindowRgn(HRGN hRgn) const;
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    // The owner set with SetOwner, else a child's parent, else the window
    // manager's owner of a top-level window.
    CWnd* GetOwner() const;
    // The window that a bar or control sends its commands to (null: the
    // default above).
    void SetOwner(CWnd* pOwnerWnd);
    // The window's top-level ancestor (the window itself when it is one).
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT nCmd) const;
    // Through WM_SETFONT and WM_GETFONT: what the window does with a font
    // is its own procedure's business.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    // A temporary CDC on the client area; give it back with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    // A message box owned by this window.
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // --- Layout of control bars (WndLayout.cpp) -------------------------
    enum RepositionFlags : UINT {
        reposDefault = 0,  // place the bars and the left-over child
        reposQuery = 1,    // place nothing: lpRectParam gets the result
        reposExtra = 2,    // the left-over child keeps lpRectParam's margins free
    };
    // Sends WM_SIZEPARENT to each child with an id from nIDFirst to
    // nIDLast, in z order: each bar takes its strip of what is left of the
    // client area (or of lpRectClient). The child nIDLeftOver then fills
    // what remains. reposQuery moves nothing and answers in lpRectParam what
    // would remain (bStretch), or the size the bars need (not bStretch).
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);

    // --- The window's scroll bars (WndScroll.cpp): SB_HORZ, SB_VERT (SB_BOTH
    // where the call takes it), with the window manager's rules. Where
    // GetScrollBarCtrl names a control for a bar, the call goes to it.
    int GetScrollPos(int nBar) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = ESB_ENABLE_BOTH);
    // Sets cbSize; the fields lpScrollInfo->fMask names.
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    // Sets cbSize and fMask (nMask) before asking.
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    // The highest position: the maximum less the page (0 without a bar).
    int GetScrollLimit(int nBar);
    // A scroll bar control standing in for the window's own bar nBar (a
    // frame's bar, a splitter's): none here, so the calls above use the
    // window's own bars unless a derived class names one.
    virtual CScrollBar* GetScrollBarCtrl(int nBar) const;

protected:
    // Attaches this object to the first window the window manager creates
    // while the guard lives, before WM_NCCREATE reaches it, and puts it on
    // the class library's procedure, as CreateEx does: for windows that a
    // window-manager call makes on the object's behalf (a dialog from its
    // template). Guards nest; the outer one's object comes back afterwards.
    class CCreationHookScope {
    public:
        explicit CCreationHookScope(CWnd* pWnd);
        ~CCreationHookScope();
        CCreationHookScope(const CCreationHookScope&) = delete;
        CCreationHookScope& operator=(const CCreationHookScope&) = delete;
        // Whether a window took the object (even one whose creation failed
        // after it was attached).
        bool Attached() const;

    private:
        CWnd* m_pWnd = nullptr;
        CWnd* m_pOuterWnd = nullptr;
        void (*m_outerHook)(HWND, CREATESTRUCT*) = nullptr;
    };

    // --- Default handlers (WndHandlers.cpp): each does the default
    // processing of its message, so a derived handler may call its base.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    // Default processing, then the object is detached (the window's own
    // procedure put back) and PostNcDestroy runs; it ends the application's
    // message loop when this was its main window.
    afx_msg void OnNcDestroy();
    afx_msg void OnPaint();
    afx_msg void OnClose();
    afx_msg void OnNcPaint();
    afx_msg void OnCancelMode();
    afx_msg void OnSysColorChange();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    // WM_MENUSELECT: nFlags 0xFFFF with a null menu when the menu closed.
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    // WM_ENTERIDLE: a modal loop (MSGF_MENU, MSGF_DIALOGBOX) of pWho waits.
    afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
    // WM_HELP (F1, a Help button); TRUE when the help was given.
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    // These four offer the message to the control's own object first
    // (reflection) and do the default processing when it declines.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg int OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    afx_msg void OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct);
    // pScrollBar: the scroll bar control that asks, null for the window's
    // own bars. A control's request reached its own object's reflected
    // entries first (ON_WM_HSCROLL_REFLECT); it comes here when they have none.
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // A popup menu is about to open: nIndex is its place in the menu that
    // holds it, bSysMenu set for the system menu.
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    // Attaches the object that CreateEx is making to its new window.
    static void CreationHook(HWND hWnd, CREATESTRUCT* pcs);
    // Finishes a window whose WM_NCDESTROY handler did not reach OnNcDestroy.
    void FinishNcDestroy();
    // Offers a message from a child control to the child's own object.
    BOOL ReflectChildMessage(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Dispatches a window message entry of one of the tables.
    BOOL DispatchWindowMessage(UINT nLookup, WPARAM wParam, LPARAM lParam, UINT nCtlColor, LRESULT* pResult);

    WNDPROC m_pfnSuper = nullptr;  // the subclassed window's own procedure
    HWND m_hWndOwner = nullptr;    // not owned; set by SetOwner
};

// The class library's window procedure: the procedure of every window that
// a CWnd created or subclassed.
LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// Calls pWnd's WindowProc for a message. A class-library exception that
// escapes a handler is reported (CWinApp::ProcessWndProcException) and the
// message gets that answer: dispatching goes on.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// Registers (once per combination) a window class whose procedure is the
// class library's and returns its name, valid for the life of the process.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);

// WM_CTLCOLOR* messages all reach the one handler with their kind.
#define WM_CTLCOLOR 0x0019u
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// Window message entries. A handler of the form a macro names must exist in
// the class or a base (CWnd has one of each with the default processing).
#define AFX_WM(message, sig, memberType, memberFxn) AFX_ENTRY(message, 0, 0, 0, sig, memberType, memberFxn),
#define ON_WM_CREATE() AFX_WM(WM_CREATE, AfxSig_i_CS, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_NCCREATE() AFX_WM(WM_NCCREATE, AfxSig_b_CS, BOOL (CWnd::*)(LPCREATESTRUCT), OnNcCreate)
#define ON_WM_DESTROY() AFX_WM(WM_DESTROY, AfxSig_v_v, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY() AFX_WM(WM_NCDESTROY, AfxSig_v_v, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_PAINT() AFX_WM(WM_PAINT, AfxSig_v_v, void (CWnd::*)(), OnPaint)
#define ON_WM_CLOSE() AFX_WM(WM_CLOSE, AfxSig_v_v, void (CWnd::*)(), OnClose)
#define ON_WM_NCPAINT() AFX_WM(WM_NCPAINT, AfxSig_v_v, void (CWnd::*)(), OnNcPaint)
#define ON_WM_CANCELMODE() AFX_WM(WM_CANCELMODE, AfxSig_v_v, void (CWnd::*)(), OnCancelMode)
#define ON_WM_SYSCOLORCHANGE() AFX_WM(WM_SYSCOLORCHANGE, AfxSig_v_v, void (CWnd::*)(), OnSysColorChange)
#define ON_WM_SIZE() AFX_WM(WM_SIZE, AfxSig_v_uii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() AFX_WM(WM_MOVE, AfxSig_v_ii, void (CWnd::*)(int, int), OnMove)
#define ON_WM_ERASEBKGND() AFX_WM(WM_ERASEBKGND, AfxSig_b_D, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SETFOCUS() AFX_WM(WM_SETFOCUS, AfxSig_v_W, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WM(WM_KILLFOCUS, AfxSig_v_W, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_CAPTURECHANGED()                                                                               \
    AFX_WM(WM_CAPTURECHANGED, AfxSig_v_W_l, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_ACTIVATE() AFX_WM(WM_ACTIVATE, AfxSig_v_uWb, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_ACTIVATEAPP() AFX_WM(WM_ACTIVATEAPP, AfxSig_v_bu, void (CWnd::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_NCACTIVATE() AFX_WM(WM_NCACTIVATE, AfxSig_b_b, BOOL (CWnd::*)(BOOL), OnNcActivate)
#define ON_WM_ENABLE() AFX_WM(WM_ENABLE, AfxSig_v_b, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_SHOWWINDOW() AFX_WM(WM_SHOWWINDOW, AfxSig_v_bu, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_MOUSEMOVE() AFX_WM(WM_MOUSEMOVE, AfxSig_v_uP, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_WM(WM_LBUTTONDOWN, AfxSig_v_uP, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WM(WM_LBUTTONUP, AfxSig_v_uP, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK()                                                                                \
    AFX_WM(WM_LBUTTONDBLCLK, AfxSig_v_uP, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WM(WM_RBUTTONDOWN, AfxSig_v_uP, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WM(WM_RBUTTONUP, AfxSig_v_uP, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK()                                                                                \
    AFX_WM(WM_RBUTTONDBLCLK, AfxSig_v_uP, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_WM(WM_MBUTTONDOWN, AfxSig_v_uP, void (CWnd::*)(UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_WM(WM_MBUTTONUP, AfxSig_v_uP, void (CWnd::*)(UINT, CPoint), OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK()                                                                                \
    AFX_WM(WM_MBUTTONDBLCLK, AfxSig_v_uP, void (CWnd::*)(UINT, CPoint), OnMButtonDblClk)
#define ON_WM_NCMOUSEMOVE()                                                                                  \
    AFX_WM(WM_NCMOUSEMOVE, AfxSig_v_uP_screen, void (CWnd::*)(UINT, CPoint), OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN()                                                                                \
    AFX_WM(WM_NCLBUTTONDOWN, AfxSig_v_uP_screen, void (CWnd::*)(UINT, CPoint), OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP()                                                                                  \
    AFX_WM(WM_NCLBUTTONUP, AfxSig_v_uP_screen, void (CWnd::*)(UINT, CPoint), OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK()                                                                              \
    AFX_WM(WM_NCLBUTTONDBLCLK, AfxSig_v_uP_screen, void (CWnd::*)(UINT, CPoint), OnNcLButtonDblClk)
#define ON_WM_MOUSEWHEEL()                                                                                   \
    AFX_WM(WM_MOUSEWHEEL, AfxSig_b_usP, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_KEYDOWN() AFX_WM(WM_KEYDOWN, AfxSig_v_uuu, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_WM(WM_KEYUP, AfxSig_v_uuu, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_WM(WM_CHAR, AfxSig_v_uuu, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSKEYDOWN() AFX_WM(WM_SYSKEYDOWN, AfxSig_v_uuu, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_WM(WM_SYSKEYUP, AfxSig_v_uuu, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_WM(WM_SYSCHAR, AfxSig_v_uuu, void (CWnd::*)(UINT, UINT, UINT), OnSysChar)
#define ON_WM_TIMER() AFX_WM(WM_TIMER, AfxSig_v_up, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_SETCURSOR() AFX_WM(WM_SETCURSOR, AfxSig_b_Wuu, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_GETMINMAXINFO()                                                                                \
    AFX_WM(WM_GETMINMAXINFO, AfxSig_v_MMI, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_WINDOWPOSCHANGING()                                                                            \
    AFX_WM(WM_WINDOWPOSCHANGING, AfxSig_v_WP, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED()                                                                             \
    AFX_WM(WM_WINDOWPOSCHANGED, AfxSig_v_WP, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_GETDLGCODE() AFX_WM(WM_GETDLGCODE, AfxSig_u_v, UINT (CWnd::*)(), OnGetDlgCode)
#define ON_WM_NCHITTEST() AFX_WM(WM_NCHITTEST, AfxSig_l_P, LRESULT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_CONTEXTMENU() AFX_WM(WM_CONTEXTMENU, AfxSig_v_WP2, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_HELPINFO() AFX_WM(WM_HELP, AfxSig_b_HELPINFO, BOOL (CWnd::*)(HELPINFO*), OnHelpInfo)
#define ON_WM_SYSCOMMAND() AFX_WM(WM_SYSCOMMAND, AfxSig_v_ul, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_PARENTNOTIFY()                                                                                 \
    AFX_WM(WM_PARENTNOTIFY, AfxSig_v_ul, void (CWnd::*)(UINT, LPARAM), OnParentNotify)
#define ON_WM_HSCROLL() AFX_WM(WM_HSCROLL, AfxSig_v_uuW, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() AFX_WM(WM_VSCROLL, AfxSig_v_uuW, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_MENUSELECT()                                                                                   \
    AFX_WM(WM_MENUSELECT, AfxSig_v_uuM, void (CWnd::*)(UINT, UINT, HMENU), OnMenuSelect)
#define ON_WM_ENTERIDLE() AFX_WM(WM_ENTERIDLE, AfxSig_v_uW, void (CWnd::*)(UINT, CWnd*), OnEnterIdle)
#define ON_WM_CTLCOLOR() AFX_WM(WM_CTLCOLOR, AfxSig_h_DWu, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_DRAWITEM() AFX_WM(WM_DRAWITEM, AfxSig_v_iDIS, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM()                                                                                  \
    AFX_WM(WM_MEASUREITEM, AfxSig_v_iMIS, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_COMPAREITEM()                                                                                  \
    AFX_WM(WM_COMPAREITEM, AfxSig_i_iCIS, int (CWnd::*)(int, LPCOMPAREITEMSTRUCT), OnCompareItem)
#define ON_WM_INITMENUPOPUP()                                                                                \
    AFX_WM(WM_INITMENUPOPUP, AfxSig_v_Mub, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_DELETEITEM()                                                                                   \
    AFX_WM(WM_DELETEITEM, AfxSig_v_iDEL, void (CWnd::*)(int, LPDELETEITEMSTRUCT), OnDeleteItem)

// Owner-draw and colour messages reflected to the control's own object.
#define ON_WM_CTLCOLOR_REFLECT()                                                                             \
    AFX_WM(WM_REFLECT_BASE + WM_CTLCOLOR, AfxSig_h_Du, HBRUSH(CWnd::*)(CDC*, UINT), CtlColor)
#define ON_WM_DRAWITEM_REFLECT()                                                                             \
    AFX_WM(WM_REFLECT_BASE + WM_DRAWITEM, AfxSig_v_DIS, void(CWnd::*)(LPDRAWITEMSTRUCT), DrawItem)
#define ON_WM_MEASUREITEM_REFLECT()                                                                          \
    AFX_WM(WM_REFLECT_BASE + WM_MEASUREITEM, AfxSig_v_MIS, void(CWnd::*)(LPMEASUREITEMSTRUCT), MeasureItem)
#define ON_WM_COMPAREITEM_REFLECT()                                                                          \
    AFX_WM(WM_REFLECT_BASE + WM_COMPAREITEM, AfxSig_i_CIS, int(CWnd::*)(LPCOMPAREITEMSTRUCT), CompareItem)
#define ON_WM_DELETEITEM_REFLECT()                                                                           \
    AFX_WM(WM_REFLECT_BASE + WM_DELETEITEM, AfxSig_v_DEL, void(CWnd::*)(LPDELETEITEMSTRUCT), DeleteItem)
// A scroll bar control's requests to its parent, reflected to the control.
#define ON_WM_HSCROLL_REFLECT()                                                                              \
    AFX_WM(WM_REFLECT_BASE + WM_HSCROLL, AfxSig_v_uu, void(CWnd::*)(UINT, UINT), HScroll)
#define ON_WM_VSCROLL_REFLECT()                                                                              \
    AFX_WM(WM_REFLECT_BASE + WM_VSCROLL, AfxSig_v_uu, void(CWnd::*)(UINT, UINT), VScroll)

// Any message by code, and registered messages by the variable holding
// their code (read when the message arrives, so it may be set at start-up).
#define ON_MESSAGE(message, memberFxn)                                                                       \
    AFX_WM(message, AfxSig_l_wl, LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                   \
    {AFX_REGISTERED_MESSAGE,                                                                                 \
     0,                                                                                                      \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSig_l_wl,                                                                                            \
     std::bit_cast<AFX_PMSG>(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)),         \
     &nMessageVariable},
