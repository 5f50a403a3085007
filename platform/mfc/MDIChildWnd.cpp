// CMDIChildWnd: creation through the MDI client, activation and what follows
// it (caption, the main frame's menu bar and title, the active view), the
// route of commands back to the main frame, and leaving.
#include "platform/mfc/MDIChildWnd.h"

#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ResourcePictures.h"

// Makes an MDI child window inside the main frame's client and keeps the frame's menu, title and
// command route in step with it. LoadFrame gathers title, icon and class for Create, which packs
// the request into an MDICREATESTRUCT; OnCreate unpacks the context again when the window arrives.
// Later WM_MDIACTIVATE drives OnMDIActivate, which informs the view, then updates titles, then the
// menu. The frame is found afresh through GetMDIFrame when needed, so it can be null. Several
// steps can end the window or the object, so handles are copied first and tested with IsWindow
// before work goes on.
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMsg)
END_MESSAGE_MAP()

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // The child's parent is the client; the client's parent is the frame.
    const HWND hWndClient = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    const HWND hWndFrame = hWndClient != nullptr ? ::GetParent(hWndClient) : nullptr;
    // Null before the window exists and when the grandparent is not a CMDIFrameWnd object, so
    // callers test the result.
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(hWndFrame));
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Added before the base class looks at the style, so a caller's style without WS_CHILD still
    // gives a child.
    cs.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFull;
    strFull.LoadString(nIDResource);
    // Only the part before the first newline is the title: "Chart\nSheet" gives "Chart", and a
    // string without a newline is used whole.
    const int nNewline = strFull.Find('\n');
    m_strTitle = nNewline >= 0 ? strFull.Left(nNewline) : strFull;
    HICON hIcon = ::LoadIcon(nullptr, MAKEINTRESOURCE(nIDResource));
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, hIcon);
    // A separate copy keeps the pointer given to Create valid even if m_strTitle changes during
    // creation.
    const CString strTitle = m_strTitle;
    // A parent that is null or no MDI frame becomes null in the cast, and Create then falls back
    // on the application's main window.
    return Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, dynamic_cast<CMDIFrameWnd*>(pParentWnd),
                  pContext);
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (pParentWnd == nullptr)
        pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    // Each failure before a window exists runs PostNcDestroy by hand, since no window will do it.
    // That may delete the object, so nothing of it is used afterwards.
    if (pParentWnd == nullptr || pParentWnd->m_hWndMDIClient == nullptr) {
        // No MDI frame to hold the child: nothing was made.
        PostNcDestroy();
        return FALSE;
    }
    // The client's place is settled before the child is placed in it.
    pParentWnd->RecalcLayout();

    CREATESTRUCT cs;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    // The left edge alone decides. With CW_USEDEFAULT there the other edges are ignored, as
    // subtracting them would give no real size; otherwise left 10 and right 310 give a width of
    // 300.
    const bool bDefault = rect.left == CW_USEDEFAULT;
    cs.x = rect.left;
    cs.y = bDefault ? CW_USEDEFAULT : rect.top;
    cs.cx = bDefault ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = bDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.lpCreateParams = pContext;
    // An override may change the class, title, place or style here, so the frame style and the
    // MDICREATESTRUCT are filled from cs only after this call.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // The FWS_ bits are kept here because they are masked out of the style sent to the client;
    // OnUpdateFrameTitle tests FWS_ADDTOTITLE later.
    m_dwFrameStyle = cs.style & (FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS);
    if (lpszWindowName != nullptr && m_strTitle.IsEmpty())
        m_strTitle = lpszWindowName;
    // Set before the window is made, so that an activation arriving during creation already finds
    // the menu. With another kind of template, or none, both handles stay as they were.
    if (pContext != nullptr) {
        if (auto* pTemplate = dynamic_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate)) {
            m_hMenuShared = pTemplate->m_hMenuShared;
            m_hAccelTable = pTemplate->m_hAccelTable;
        }
    }

    // Always made hidden: showing it is activating it, done below.
    MDICREATESTRUCT mcs;
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    mcs.style = cs.style & ~(WS_MAXIMIZE | WS_VISIBLE | FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS);
    // The context travels in lParam, and OnCreate takes it out there.
    mcs.lParam = reinterpret_cast<LPARAM>(pContext);
    HWND hWnd = nullptr;
    bool bAttached = false;
    {
        // The hook ties this object to the window being made. Whether it did so must be read
        // before the scope closes, as the failure path below depends on it.
        CCreationHookScope hook(this);
        hWnd = reinterpret_cast<HWND>(
            ::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
        bAttached = hook.Attached();
    }
    if (hWnd == nullptr) {
        // A window that took the object ran PostNcDestroy when it went.
        if (!bAttached)
            PostNcDestroy();
        return FALSE;
    }
    // cs.style still has the bits cleared from mcs.style. Minimised is tested first, so it wins
    // when both it and maximised are set.
    if ((cs.style & WS_VISIBLE) != 0) {
        ::BringWindowToTop(hWnd);
        if ((cs.style & WS_MINIMIZE) != 0)
            ShowWindow(SW_SHOWMINIMIZED);
        else if ((cs.style & WS_MAXIMIZE) != 0)
            pParentWnd->MDIMaximize(this);
        else
            ShowWindow(SW_SHOWNORMAL);
        pParentWnd->MDIActivate(this);
        ::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The client passes its MDICREATESTRUCT; the frame's creation wants the
    // context it carries.
    CREATESTRUCT cs = *lpcs;
    // For an MDI child, lpCreateParams points to the MDICREATESTRUCT and not to the context
    // itself. The change is made in a copy, leaving the sender's structure alone.
    const auto* pmcs = static_cast<const MDICREATESTRUCT*>(lpcs->lpCreateParams);
    cs.lpCreateParams = pmcs != nullptr ? reinterpret_cast<CCreateContext*>(pmcs->lParam) : nullptr;
    return CFrameWnd::OnCreate(&cs);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The frame's handle is copied because the frame may go too: pFrame is used after the message
    // only if that window still exists.
    const HWND hWndFrame = pFrame != nullptr ? pFrame->m_hWnd : nullptr;
    // Through the client, which activates the next child first. May delete
    // this object.
    if (pFrame != nullptr && pFrame->m_hWndMDIClient != nullptr)
        ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    else
        return CFrameWnd::DestroyWindow();
    if (hWndFrame != nullptr && ::IsWindow(hWndFrame))
        pFrame->OnUpdateFrameTitle(TRUE);
    return TRUE;
}

void CMDIChildWnd::MDIDestroy()
{
    DestroyWindow();
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize()
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore()
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->MDIRestore(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr) {
        CFrameWnd::ActivateFrame(nCmdShow);
        return;
    }
    // The active child's maximised state comes first, even over this child's minimised style.
    // Otherwise a minimised child is restored if visible, but shown minimised if still hidden.
    if (nCmdShow == -1) {
        // A new child takes the look of the active one.
        BOOL bMaximized = FALSE;
        pFrame->MDIGetActive(&bMaximized);
        const DWORD dwStyle = GetStyle();
        if (bMaximized || (dwStyle & WS_MAXIMIZE) != 0)
            nCmdShow = SW_SHOWMAXIMIZED;
        else if ((dwStyle & WS_MINIMIZE) != 0)
            nCmdShow = IsWindowVisible() ? SW_RESTORE : SW_SHOWMINIMIZED;
        else
            nCmdShow = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
    }
    // Showing a window runs handlers that may destroy it, so the later tests use this copy and not
    // the member.
    const HWND hWnd = m_hWnd;
    switch (nCmdShow) {
    // Hiding ends here: a hidden child is neither activated nor followed by a menu refresh.
    case SW_HIDE:
        ShowWindow(SW_HIDE);
        return;
    case SW_SHOWMAXIMIZED:
        // Maximising and restoring go through the client, which keeps track of the children's
        // state; the other commands are plain window calls.
        pFrame->MDIMaximize(this);
        break;
    case SW_RESTORE:
        pFrame->MDIRestore(this);
        break;
    default:
        ShowWindow(nCmdShow);
        break;
    }
    if (!::IsWindow(hWnd))
        return;
    // These three commands promise to show without activating, so the active child stays as it is.
    if (nCmdShow != SW_SHOWMINNOACTIVE && nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWNA)
        pFrame->MDIActivate(this);
    if (::IsWindow(hWnd) && pFrame->m_hWndMDIClient != nullptr)
        ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
}

LRESULT CMDIChildWnd::OnMDIActivateMsg(WPARAM wParam, LPARAM lParam)
{
    const HWND hWndDeactivate = reinterpret_cast<HWND>(wParam);
    const HWND hWndActivate = reinterpret_cast<HWND>(lParam);
    // Both children involved get this message with the same two handles; comparing lParam with its
    // own handle tells each which side it is on.
    OnMDIActivate(hWndActivate == m_hWnd, CWnd::FromHandle(hWndActivate), CWnd::FromHandle(hWndDeactivate));
    return 0;
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*)
{
    const HWND hWnd = m_hWnd;
    CView* pActiveView = GetActiveView();
    // The old view is told before titles and menu change. Its handler may destroy the window,
    // hence the test that follows.
    if (!bActivate && pActiveView != nullptr)
        pActiveView->OnActivateView(FALSE, pActiveView, pActiveView);
    if (!::IsWindow(hWnd))
        return;
    // The last child going leaves the frame's own title.
    OnUpdateFrameTitle(bActivate || pActivateWnd != nullptr);
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The view is activated only while the main frame is the active window, so a child changing
    // places in the background does not wake its view.
    if (bActivate && pActiveView != nullptr && pFrame != nullptr && ::GetActiveWindow() == pFrame->m_hWnd)
        pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
    if (!::IsWindow(hWnd))
        return;
    // When going from child A to child B, A passes FALSE with B and merely refreshes the window
    // list, while B passes TRUE and installs its menu.
    OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    // Changing the menu through the client does not repaint the bar, so it is redrawn here.
    if (pFrame != nullptr && ::IsWindow(pFrame->m_hWnd))
        ::DrawMenuBar(pFrame->m_hWnd);
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr || pFrame->m_hWndMDIClient == nullptr)
        return;
    // The document is asked only on activation; a menu passed in by the caller is never replaced.
    if (hMenuAlt == nullptr && bActivate) {
        if (CDocument* pDoc = GetActiveDocument())
            hMenuAlt = pDoc->GetDefaultMenu();
    }
    if (hMenuAlt == nullptr)
        hMenuAlt = m_hMenuShared;
    if (hMenuAlt != nullptr && bActivate) {
        ::SendMessage(pFrame->m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenuAlt),
                      reinterpret_cast<LPARAM>(pFrame->GetWindowMenuPopup(hMenuAlt)));
    } else if (!bActivate && pActivateWnd == nullptr) {
        // The last child is going: the frame's own menu comes back.
        const HMENU hMenuDefault = pFrame->m_hMenuDefault;
        ::SendMessage(pFrame->m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenuDefault),
                      reinterpret_cast<LPARAM>(pFrame->GetWindowMenuPopup(hMenuDefault)));
    } else {
        ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != nullptr)
        pFrame->OnUpdateFrameTitle(bAddToTitle);
    if ((m_dwFrameStyle & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    if (!bAddToTitle || pDocument == nullptr)
        return;
    CString strText = pDocument->GetTitle();
    // With the title "Report", window number 2 gives "Report:2"; a number of 0 or less adds
    // nothing.
    if (m_nWindow > 0) {
        CString strNumber;
        strNumber.Format(":%d", m_nWindow);
        strText += strNumber;
    }
    CString strOld;
    GetWindowText(strOld);
    // Setting the same text again would only repaint the caption, so it is skipped.
    if (strOld != strText)
        SetWindowText(strText);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view (and its document), then this frame's own map.
    if (CView* pView = GetActiveView(); pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The main frame asking goes on by itself to its own map and the
    // application; a command sent to this child goes on there too.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // Returning FALSE lets the waiting frame carry on. Passing the command up from here would try
    // the frame's handlers twice.
    if (pFrame != nullptr && CMDIFrameWnd::s_pRoutingFrame == pFrame)
        return FALSE;
    // The qualified call skips CMDIFrameWnd's override, which would ask the active child again.
    if (pFrame != nullptr)
        return pFrame->CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // Calls CWnd directly, passing over CFrameWnd's own key handling.
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // MDI children need this default procedure in place of the ordinary one: it works with the
    // client on maximising, activation and the system menu.
    return ::DefMDIChildProc(m_hWnd, message, wParam, lParam);
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // Maximised or restored: the main frame's title changes with it.
    if (CMDIFrameWnd* pFrame = GetMDIFrame(); pFrame != nullptr && pFrame->MDIGetActive() == this)
        pFrame->OnUpdateFrameTitle(TRUE);
}
