// CFrameWnd: creation from a resource id, the first view, layout, the active
// view, the caption with the document's title, the close sequence and
// command routing.
#include "platform/mfc/FrameWnd.h"

#include "platform/base/Resource.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Menu.h"
#include "platform/user/ResourcePictures.h"
#include "platform/user/Tooltip.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_ACTIVATE()
ON_WM_ERASEBKGND()
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
ON_WM_MENUSELECT()
ON_WM_ENTERIDLE()
ON_WM_INITMENUPOPUP()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_OVR, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd* AfxGetParentFrame(const CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return nullptr;
    HWND hWnd = ::GetParent(pWnd->m_hWnd);
    while (hWnd != nullptr) {
        CWnd* pParent = CWnd::FromHandlePermanent(hWnd);
        if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pParent);
        hWnd = ::GetParent(hWnd);
    }
    return nullptr;
}

void AfxRepositionBars(CWnd* pWnd, UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver)
{
    if (pWnd != nullptr)
        pWnd->RepositionBars(nIDFirst, nIDLast, nIDLeftOver);
}

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
    // The view covers the client area: no background of the frame's own
    // shows, and children are not painted over.
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    // A child frame's "menu" is its id: only top-level frames get a bar.
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr && (dwStyle & WS_CHILD) == 0)
        hMenu = ::LoadMenu(nullptr, lpszMenuName);
    m_strTitle = lpszWindowName != nullptr ? lpszWindowName : "";
    m_pCreateContext = pContext;
    // A frame is top-level (or an MDI child): the window manager gets no
    // frame style bits of the class library.
    const DWORD dwWindowStyle = dwStyle & ~(FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS);
    m_dwFrameStyle = dwStyle & (FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS);
    // rectDefault leaves place and size to the window manager.
    const bool bDefault = rect.left == CW_USEDEFAULT;
    const int cx = bDefault ? CW_USEDEFAULT : rect.right - rect.left;
    const int cy = bDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    const BOOL bCreated =
        CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwWindowStyle, rect.left, rect.top, cx, cy,
                 pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr, hMenu, pContext);
    m_pCreateContext = nullptr;
    // A window that was not made took no menu.
    if (!bCreated && hMenu != nullptr)
        ::DestroyMenu(hMenu);
    return bCreated;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The caption is the string's first part: "Title\nDocName\n...".
    CString strFull;
    strFull.LoadString(nIDResource);
    const int nNewline = strFull.Find('\n');
    m_strTitle = nNewline >= 0 ? strFull.Left(nNewline) : strFull;
    m_nIDHelp = nIDResource;

    HICON hIcon = ::LoadIcon(nullptr, MAKEINTRESOURCE(nIDResource));
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, hIcon);
    const CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0,
                pContext))
        return FALSE;  // the window is gone: PostNcDestroy freed what creation made
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCE(nIDResource));
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    CWnd* pView = dynamic_cast<CWnd*>(pObject);
    if (pView == nullptr) {
        delete pObject;
        return nullptr;
    }
    CRect rect;
    GetClientRect(&rect);
    // The view deletes itself if its window is not made (PostNcDestroy).
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, this, nID, pContext))
        return nullptr;
    return pView;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr)
        return;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    RecalcLayout(bNotify);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The view paints the whole client area.
    if (m_pViewActive != nullptr || GetDlgItem(AFX_IDW_PANE_FIRST) != nullptr)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = nullptr;
    if (pViewOld != nullptr && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    // The old view may have made another view active; the new one wins.
    m_pViewActive = pViewNew;
    if (pViewNew != nullptr && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    if (pView == nullptr)
        pView = dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)));
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && (m_dwFrameStyle & FWS_ADDTOTITLE) != 0 && pDocument != nullptr)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strText;
    if (lpszDocName == nullptr || *lpszDocName == '\0') {
        strText = m_strTitle;
    } else {
        CString strDoc = lpszDocName;
        if (m_nWindow > 0) {
            CString strNumber;
            strNumber.Format(":%d", m_nWindow);
            strDoc += strNumber;
        }
        if ((m_dwFrameStyle & FWS_PREFIXTITLE) != 0)
            strText = m_strTitle.IsEmpty() ? strDoc : strDoc + " - " + m_strTitle;
        else
            strText = m_strTitle.IsEmpty() ? strDoc : m_strTitle + " - " + strDoc;
    }
    // Only a change is written, so that the caption does not flicker.
    CString strOld;
    GetWindowText(strOld);
    if (strOld != strText)
        SetWindowText(strText);
}

void CFrameWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam)
{
    SendToDescendants(m_hWnd, message, wParam, lParam);
}

void CFrameWnd::SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (HWND hWndChild = ::GetWindow(hWnd, GW_CHILD); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        ::SendMessage(hWndChild, message, wParam, lParam);
        if (::IsWindow(hWndChild))
            SendToDescendants(hWndChild, message, wParam, lParam);
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // The first pane becomes the active view if none is.
    CView* pView = nullptr;
    if (GetActiveView() == nullptr) {
        pView = dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)));
        if (pView != nullptr)
            SetActiveView(pView, FALSE);
    }
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE);
        ActivateFrame();
        if (pView != nullptr)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (::IsIconic(m_hWnd))
            nCmdShow = SW_RESTORE;
        else
            nCmdShow = SW_SHOW;
    }
    ShowWindow(nCmdShow);
    if (nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE && nCmdShow != SW_SHOWMINNOACTIVE) {
        ::BringWindowToTop(m_hWnd);
        SetActiveWindow();
    }
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The focus goes on to the active view.
    if (m_pViewActive != nullptr && m_pViewActive->IsWindow())
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (m_pViewActive != nullptr)
        m_pViewActive->OnActivateFrame(nState, this);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view, which passes on to its document.
    CView* pView = GetActiveView();
    if (pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The application, when this is not already being asked by it.
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose()
{
    // Print preview takes the close for itself.
    if (m_lpfnCloseProc != nullptr) {
        (*m_lpfnCloseProc)(this);
        return;
    }
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this))
        return;  // the user kept the document open
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // The main frame closes everything: each modified document asks.
        if (pDocument == nullptr && !pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        if (!::IsWindow(m_hWnd))
            return;  // closing the documents closed this frame
        DestroyWindow();
        return;
    }
    if (pDocument != nullptr)
        pDocument->PreCloseFrame(this);
    // May delete this object.
    DestroyWindow();
}

void CFrameWnd::OnFileClose()
{
    SendMessage(WM_CLOSE);
}

void CFrameWnd::OnDestroy()
{
    // The window destroys the bar it shows: give it back its own, so that a
    // template's shared menu outlives the frame.
    if ((GetStyle() & WS_CHILD) == 0 && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    if (m_pbDeleted != nullptr)
        *m_pbDeleted = true;
    delete this;
}
