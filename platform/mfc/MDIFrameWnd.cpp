// CMDIFrameWnd: the MDI client it makes, the calls on its children, the
// Window menu's commands, and the route of commands and keys through the
// active child.
#include "platform/mfc/MDIFrameWnd.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/WinApp.h"
#include "resources/PlatformIds.h"

// Runs the main window of an MDI program around a client window that holds the children.
// OnCreateClient finds the Window popup and CreateClient makes the client; from then on most
// operations are messages sent to m_hWndMDIClient, and the active child is asked for each time
// instead of being remembered. Commands and accelerators go to the active child as well as the
// frame, with s_pRoutingFrame marking a frame that is already asking its child. The client handle
// is valid from CreateClient until OnDestroy clears it.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

CMDIFrameWnd* CMDIFrameWnd::s_pRoutingFrame = nullptr;

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateMDIWindowCmd)
ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext)
{
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    // Without a menu bar or a matching popup the client is still made, just with no window list in
    // a menu.
    CMenu* pWindowMenu = CMenu::FromHandle(GetWindowMenuPopup(lpcs->hMenu));
    return CreateClient(lpcs, pWindowMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    CLIENTCREATESTRUCT ccs;
    ccs.hWindowMenu = pWindowMenu != nullptr ? pWindowMenu->GetSafeHmenu() : nullptr;
    // The client numbers its children upwards from this id, and the window list uses the same
    // numbers as its commands.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    // MDIS_ALLCHILDSTYLES makes the client respect the styles a child asks for; without it the
    // client would impose its own defaults.
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES;
    // The size is zero because RecalcLayout places the client later, in the space the bars leave.
    m_hWndMDIClient =
        ::CreateWindowEx(WS_EX_CLIENTEDGE, MDICLIENT_CLASS, nullptr, dwStyle, 0, 0, 0, 0, m_hWnd,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), nullptr, &ccs);
    if (m_hWndMDIClient == nullptr)
        return FALSE;
    // Bars made later go above the client.
    ::SetWindowPos(m_hWndMDIClient, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (hMenuBar == nullptr || !::IsMenu(hMenuBar))
        return nullptr;
    // Going backwards makes the rightmost matching popup win. Only the popup's direct items are
    // looked at, not those of nested popups.
    for (int nItem = ::GetMenuItemCount(hMenuBar) - 1; nItem >= 0; --nItem) {
        const HMENU hPopup = ::GetSubMenu(hMenuBar, nItem);
        if (hPopup == nullptr)
            continue;
        const int nCount = ::GetMenuItemCount(hPopup);
        for (int i = 0; i < nCount; ++i) {
            // A nested popup yields 0xFFFFFFFF, which lies above the range and so never matches,
            // while 0xE131 would.
            const UINT nID = ::GetMenuItemID(hPopup, i);
            if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST)
                return hPopup;
        }
    }
    return nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    if (pWndActivate != nullptr)
        ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->m_hWnd), 0);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // The flag is written here too, so a caller that reads it gets a definite value even without a
    // client.
    if (m_hWndMDIClient == nullptr) {
        if (pbMaximized != nullptr)
            *pbMaximized = FALSE;
        return nullptr;
    }
    const HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    // A child of another kind (no object of ours) is not an active frame.
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hWnd));
}

void CMDIFrameWnd::MDIIconArrange()
{
    ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    if (pWnd != nullptr)
        ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

// A nonzero lParam reverses the direction of WM_MDINEXT.
void CMDIFrameWnd::MDIPrev()
{
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    if (pWnd != nullptr)
        ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    const HMENU hOld = reinterpret_cast<HMENU>(::SendMessage(
        m_hWndMDIClient, WM_MDISETMENU,
        reinterpret_cast<WPARAM>(pFrameMenu != nullptr ? pFrameMenu->GetSafeHmenu() : nullptr),
        reinterpret_cast<LPARAM>(pWindowMenu != nullptr ? pWindowMenu->GetSafeHmenu() : nullptr)));
    return CMenu::FromHandle(hOld);
}

void CMDIFrameWnd::MDITile()
{
    ::SendMessage(m_hWndMDIClient, WM_MDITILE, 0, 0);
}

void CMDIFrameWnd::MDITile(int nType)
{
    ::SendMessage(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDICascade()
{
    ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDICascade(int nType)
{
    ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, static_cast<WPARAM>(nType), 0);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActive = MDIGetActive();
    if (pActive == nullptr)
        return this;
    return pActive;
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (CMDIChildWnd* pActive = MDIGetActive()) {
        // Passing the child as both active and activated takes the activation branch there, so the
        // menu is installed and not merely refreshed.
        pActive->OnUpdateFrameMenu(TRUE, pActive, hMenuAlt);
        return;
    }
    // With no child left to choose a menu, the Window popup is looked up in whichever bar is used,
    // so the list moves along with it.
    if (hMenuAlt == nullptr)
        hMenuAlt = m_hMenuDefault;
    ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenuAlt),
                  reinterpret_cast<LPARAM>(GetWindowMenuPopup(hMenuAlt)));
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((m_dwFrameStyle & FWS_ADDTOTITLE) == 0)
        return;
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActive = MDIGetActive(&bMaximized);
    // A document of the frame's own comes before the child's, which is asked for only while the
    // child is not maximised.
    CDocument* pDocument = GetActiveDocument();
    if (pActive != nullptr && !bMaximized && pDocument == nullptr)
        pDocument = pActive->GetActiveDocument();
    // A maximised child's title joins the caption through the window
    // manager; the frame then shows its own title alone.
    if (bAddToTitle && pActive != nullptr && !bMaximized && pDocument != nullptr) {
        UpdateFrameTitleForDocument(pDocument->GetTitle());
        return;
    }
    CString strTitle;
    // Reached with an unmaximised child when it has no document or bAddToTitle is FALSE; the
    // child's own title is used then. For a maximised child the text stays empty and null is
    // passed.
    if (pActive != nullptr && !bMaximized)
        strTitle = pActive->GetTitle();
    UpdateFrameTitleForDocument(strTitle.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strTitle));
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The guard stops a loop: if the child's route leads back to this frame, the child is not
    // asked a second time and the frame's own route runs.
    if (CMDIChildWnd* pActive = MDIGetActive(); pActive != nullptr && s_pRoutingFrame != this) {
        // The former value is put back and not simply cleared, so a command routed by one frame
        // inside another's leaves the outer mark in place.
        CMDIFrameWnd* pOuter = s_pRoutingFrame;
        s_pRoutingFrame = this;
        const BOOL bHandled = pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        s_pRoutingFrame = pOuter;
        // The handler may have deleted this frame: nothing of it is touched.
        if (bHandled)
            return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The CWnd version is called, not CFrameWnd's, because the accelerator tables are tried below
    // in this class's own order.
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Only keyboard messages go further; mouse, paint and others are left to normal dispatch.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // The frame's table, then the active child's: both send their commands
    // to this window, which routes them to the child first.
    if (m_hAccelTable != nullptr && ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    if (CMDIChildWnd* pActive = MDIGetActive()) {
        const HACCEL hAccel = pActive->GetDefaultAccelerator();
        // A child sharing the frame's table is skipped, since that table has just been tried
        // without a match.
        if (hAccel != nullptr && hAccel != m_hAccelTable && ::TranslateAccelerator(m_hWnd, hAccel, pMsg))
            return TRUE;
    }
    // The children's own keys, unless a view of the frame itself (print
    // preview) stands in for them.
    if (GetActiveView() == nullptr && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN)
        && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
        return TRUE;
    return FALSE;
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Handlers get the first chance, so a mapped command in the high range never reaches the
    // default.
    if (CFrameWnd::OnCommand(wParam, lParam))
        return TRUE;
    // A window-list command (or another of the window manager's, from
    // 0xF000 on) with no handler of ours: the frame's default activates the
    // child.
    if (lParam == 0 && (LOWORD(wParam) & 0xF000u) == 0xF000u) {
        DefWindowProc(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The client handle is part of the call because the frame's default handles the window list
    // and menu keys on the client's behalf. During early creation it is still null.
    return ::DefFrameProc(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::OnSize(UINT nType, int, int)
{
    // The layout places the client in what the bars leave; the frame's
    // default would make it fill the whole client area.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CMDIFrameWnd::OnDestroy()
{
    CFrameWnd::OnDestroy();
    // Cleared after the base class has finished. From here MDIGetActive reports no child instead
    // of sending to a dead window.
    m_hWndMDIClient = nullptr;
}

// One handler serves four commands, told apart by the id. TRUE ends the search for a handler,
// while FALSE lets the command travel on.
BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        return TRUE;
    case ID_WINDOW_CASCADE:
        MDICascade();
        return TRUE;
    case ID_WINDOW_TILE_HORZ:
        MDITile(MDITILE_HORIZONTAL);
        return TRUE;
    case ID_WINDOW_TILE_VERT:
        MDITile(MDITILE_VERTICAL);
        return TRUE;
    default:
        return FALSE;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    // The New Window item shares this rule, as it too needs an active child to start from.
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* pActive = MDIGetActive();
    // Each link may be missing: no child, a child without a document, or a document without a
    // template. Null is carried along, so one test covers all three.
    CDocument* pDocument = pActive != nullptr ? pActive->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDocument != nullptr ? pDocument->GetDocTemplate() : nullptr;
    if (pTemplate == nullptr) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK);
        return;
    }
    // The active child is handed over as the existing frame on which the template can base the new
    // one.
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActive);
    if (pFrame == nullptr) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK);
        return;
    }
    // Comes last because the views must exist before they can get their first update.
    pTemplate->InitialUpdateFrame(pFrame, pDocument);
}
