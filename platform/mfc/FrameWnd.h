// CFrameWnd: the class library's frame, a top-level window that holds views
// and bars. LoadFrame makes it from one resource id (title, icon, menu and
// accelerators), OnCreateClient makes its first view from a CCreateContext,
// RecalcLayout places bars and the view, and the frame keeps its active
// view. Commands route to the active view (and its document), then the
// frame, then the application. Closing asks the document(s) first.
#pragma once

#include "platform/base/PtrList.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DocCommands.h"
#include "platform/mfc/View.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/Accelerator.h"

class CControlBar;
class CDockBar;
class CDocument;
class CMiniDockFrameWnd;
class CMenu;
struct CPrintPreviewState;

// Frame styles of the class library (in the low word, which frames do not
// give the window manager a meaning for).
#define FWS_ADDTOTITLE 0x00008000u   // the document's title joins the frame's
#define FWS_PREFIXTITLE 0x00004000u  // "Document - App" rather than "App - Document"
#define FWS_SNAPTOBARS 0x00002000u

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    // The window manager's default place and size.
    static const CRect rectDefault;

    // Makes the frame from the resources of nIDResource: its caption is the
    // first part (before '\n') of the string nIDResource, its icon, menu bar
    // (m_hMenuDefault) and accelerator table (m_hAccelTable) those of the
    // same id. Unlike the class library, a missing menu leaves the frame
    // without a bar rather than failing it. pContext goes to
    // OnCreateClient. FALSE when the window could not be made (nothing is
    // left behind).
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // lpszMenuName names the menu resource of the frame's bar (none when
    // null or missing).
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

    // Makes the client area's content: the context's view as pane
    // AFX_IDW_PANE_FIRST. FALSE fails the frame's creation.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // A view of the context's class, child nID of the frame, joined to the
    // context's document; null on failure.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // Places the bars (RepositionBars) and the pane AFX_IDW_PANE_FIRST in
    // what they leave of the client area.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Called by bars that change size; the layout is redone at once here.
    void DelayRecalcLayout(BOOL bNotify = TRUE);

    // --- Control bars (FrameWndBars.cpp) ----------------------------------
    // Shows or hides a bar of this frame and redoes the layout; bDelay
    // leaves both to the next idle time (but a bar floating in a hidden
    // mini-frame, which gets no idle update, shows at once).
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // The frame's bar of that id (docked, floating or fixed); null when
    // none.
    CControlBar* GetControlBar(UINT nID);
    // Every bar of the frame joins its list when it is made; a bar whose id
    // another bar of the frame has already fails a VERIFY (and is not
    // added), since the bar state keys on the id.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);

    // --- Docking (FrameWndDock.cpp) ----------------------------------------
    // Makes the dock bars of the sides in dwDockStyle (CBRS_ALIGN_*), in the
    // order top, bottom, left, right, so the top and bottom ones run the
    // frame's whole width.
    void EnableDocking(DWORD dwDockStyle);
    // Docks pBar on the dock bar nDockBarID (AFX_IDW_DOCKBAR_*; 0: the first
    // side the bar and the frame both allow), in a new row, or, with
    // lpRect (screen coordinates), at that place: a rectangle over a row
    // puts the bar beside the bars of that row.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // Docks pBar back where it was last docked (its dock context's MRU
    // place).
    void ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // The side (CBRS_ALIGN_*) whose dock bar a rectangle (screen) touches
    // among those of dwDockStyle, and that dock bar; 0 when none.
    DWORD CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar = nullptr);

    // --- Floating (FrameWndFloat.cpp) ----------------------------------------
    // Puts pBar in a new mini-frame whose top-left corner is point (screen),
    // laid out horizontally (CBRS_ALIGN_TOP) or vertically; dwStyle may add
    // CBRS_SIZE_DYNAMIC's wrapping.
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    // The frame class FloatControlBar makes (CMiniDockFrameWnd).
    virtual CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);

    // --- Bar state (FrameWndBarState.cpp) ------------------------------------
    // Every bar's id, visibility, side, row and place (or floating position
    // and width) and its dock context's MRU values, in the application's
    // profile under lpszProfileName (a section prefix). LoadBarState places
    // the bars as far as the stored state is sound; bars it does not name
    // keep their place.
    void SaveBarState(LPCTSTR lpszProfileName) const;
    void LoadBarState(LPCTSTR lpszProfileName);

    // The bars of the frame, in the order they joined (not owned).
    CPtrList m_listControlBars;
    // The sides EnableDocking allowed (CBRS_ALIGN_*; with CBRS_FLOAT_MULTI
    // bars may share a mini-frame).
    DWORD m_dwDockStyle = 0;

    // --- Prompts (FrameWndPrompt.cpp) -------------------------------------
    // The prompt of command nID: its string up to the first '\n'.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    // The window that shows prompts: the status bar child
    // (AFX_IDW_STATUS_BAR), else the message bar of the frame this one sits
    // in (an MDI child shows its prompts in the main frame's bar).
    virtual CWnd* GetMessageBar();
    // WM_SETMESSAGESTRING with the text, or with the id of its string.
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    UINT m_nIDTracking = 0;     // the command whose prompt is wanted
    UINT m_nIDLastMessage = 0;  // the command whose prompt is shown

    // --- Active view, frame, document ----------------------------------
    CView* GetActiveView() const { return m_pViewActive; }
    // Makes pViewNew the active view (null: none); bNotify tells the views
    // (OnActivateView) and gives the new one the focus.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    // The frame whose view is active: this one for a plain frame.
    virtual CFrameWnd* GetActiveFrame();
    // The active view's document, else the document of the first pane.
    virtual CDocument* GetActiveDocument();

    // --- Title and menu --------------------------------------------------
    // With FWS_ADDTOTITLE and bAddToTitle, the caption is the frame's title
    // and the active document's title (and ":n" for the document's n-th
    // frame), else the frame's title alone.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    // Shows hMenuAlt as the frame's menu bar; null: the active document's
    // default menu, else the frame's own (m_hMenuDefault).
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

    // Shows a new frame and sends every view WM_INITIALUPDATE (OnInitialUpdate
    // once); the document's title is shown. bMakeVisible FALSE keeps it hidden.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Sends the message to every descendant window, children first in
    // z-order, each followed by its own descendants.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Shows and activates the frame (nCmdShow -1: SW_SHOW, or the frame's
    // current state).
    virtual void ActivateFrame(int nCmdShow = -1);

    // Routes a command: the active view (and through it its document), the
    // frame's own map, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Keys that no window of the walk below took are looked up in the
    // accelerator table (GetDefaultAccelerator); a match sends the frame
    // its command.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The active document's table when it has one, else m_hAccelTable.
    virtual HACCEL GetDefaultAccelerator();
    // Loads the frame's table from the resource chain; FALSE when none has
    // it.
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);
    // A frame is deleted with its window.
    void PostNcDestroy() override;

    // FrameWndPreview.cpp: print preview on (bars, menu and MDI client
    // hidden, what was there kept in pState, the preview view the pane) or
    // off (all back from pState).
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    BOOL IsInPreviewMode() const { return m_bInPreview; }

    // Whether the frame closes when asked: FALSE stops WM_CLOSE. The print
    // preview sets m_lpfnCloseProc, which then handles WM_CLOSE instead.
    void (*m_lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;

    // The frame's number among its document's frames (0: the only one).
    int m_nWindow = -1;
    UINT m_nIDHelp = 0;
    HMENU m_hMenuDefault = nullptr;  // the menu loaded with the frame; the window owns it
    HACCEL m_hAccelTable = nullptr;  // loaded tables are shared and never destroyed
    // Menu items without a command handler anywhere on the route are shown
    // disabled when a popup opens.
    BOOL m_bAutoMenuEnable = TRUE;
    // Set to true when the frame deletes itself (not owned): lets the one
    // who made it tell a frame that is gone from one never made.
    bool* m_pbDeleted = nullptr;
    BOOL m_bInPreview = FALSE;

protected:
    CString m_strTitle;
    DWORD m_dwFrameStyle = 0;        // the FWS_ bits the frame was made with
    CView* m_pViewActive = nullptr;  // not owned

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnFileClose();
    // wParam: a string id (0 for none), or lParam: the text itself. The
    // message bar shows it; answers the id shown before.
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    // The prompt follows the menu item under the pointer or keys, and goes
    // back to the idle prompt when the menu closes (nFlags 0xFFFF, hSysMenu
    // null).
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
    // A popup of the menu bar (or a tracked popup) is about to open: each
    // item is updated through CCmdUI along the frame's route (popups by
    // their first item, system commands never disabled).
    afx_msg void OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu);
    // FrameWndToolTips.cpp: TTN_NEEDTEXTA/W of any tool (the tip window's
    // id is 0): the tooltip part of the tool id's string (after '\n'), cut
    // to the notification's 80 characters.
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    // FrameWndIndicators.cpp: ID_INDICATOR_CAPS, _NUM, _SCRL, _OVR panes
    // show their text while the key is toggled on.
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    static void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    CCreateContext* m_pCreateContext = nullptr;  // not owned: during creation only
};

// pWnd->RepositionBars(nIDFirst, nIDLast, nIDLeftOver).
void AfxRepositionBars(CWnd* pWnd, UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver);

// The nearest frame among pWnd's ancestors (pWnd excluded); null when none.
CFrameWnd* AfxGetParentFrame(const CWnd* pWnd);
