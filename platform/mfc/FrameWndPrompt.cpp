// CFrameWnd's command prompts: the message bar that shows them, the text of
// a command's prompt, WM_SETMESSAGESTRING, and the menu's selection
// followed as prompts while a menu is open.
#include "platform/mfc/FrameWnd.h"

#include "platform/mfc/CmdUI.h"
#include "platform/user/Menu.h"
#include "resources/PlatformIds.h"

namespace {

// The first window of id nID below hWnd: the children first, then each
// child's descendants in z order.
HWND FindDescendant(HWND hWnd, int nID)
{
    if (HWND hWndChild = ::GetDlgItem(hWnd, nID); hWndChild != nullptr)
        return hWndChild;
    for (HWND hWndChild = ::GetWindow(hWnd, GW_CHILD); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        if (HWND hWndFound = FindDescendant(hWndChild, nID); hWndFound != nullptr)
            return hWndFound;
    }
    return nullptr;
}

// The command whose prompt stands for a menu item.
UINT PromptOfMenuItem(UINT nItemID)
{
    if (nItemID >= 0xF000u && nItemID < 0xF1F0u)
        return AFX_IDS_SCFIRST + ((nItemID - 0xF000u) >> 4);
    if (nItemID >= AFX_IDM_FIRST_MDICHILD)
        return AFX_IDS_MDICHILD;
    return nItemID;
}

}  // namespace

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    AfxLoadMessageString(nID, rMessage);
}

CWnd* CFrameWnd::GetMessageBar()
{
    if (m_hWnd == nullptr)
        return nullptr;
    if (HWND hWndBar = FindDescendant(m_hWnd, static_cast<int>(AFX_IDW_STATUS_BAR)); hWndBar != nullptr)
        return CWnd::FromHandle(hWndBar);
    // A frame inside another (an MDI child) uses that frame's bar.
    if ((GetStyle() & WS_CHILD) != 0) {
        if (CFrameWnd* pParentFrame = AfxGetParentFrame(this); pParentFrame != nullptr)
            return pParentFrame->GetMessageBar();
    }
    return nullptr;
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, static_cast<WPARAM>(nID), 0);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT nIDLast = m_nIDLastMessage;
    UINT nID = static_cast<UINT>(wParam);
    if (CWnd* pMessageBar = GetMessageBar(); pMessageBar != nullptr) {
        CString strMessage;
        if (lParam != 0) {
            strMessage = reinterpret_cast<LPCTSTR>(lParam);
        } else if (nID != 0) {
            // While print preview owns the close, the system Close says so.
            if (nID == AFX_IDS_SCCLOSE && m_lpfnCloseProc != nullptr)
                nID = AFX_IDS_PREVIEW_CLOSE;
            GetMessageString(nID, strMessage);
        }
        pMessageBar->SetWindowText(strMessage);
        // The frame that holds the bar (the main frame, for an MDI child's
        // prompt) knows what it shows too.
        CFrameWnd* pBarFrame = AfxGetParentFrame(pMessageBar);
        if (pBarFrame != nullptr && pBarFrame != this) {
            pBarFrame->m_nIDLastMessage = static_cast<UINT>(wParam);
            pBarFrame->m_nIDTracking = static_cast<UINT>(wParam);
        }
    }
    m_nIDLastMessage = static_cast<UINT>(wParam);
    m_nIDTracking = static_cast<UINT>(wParam);
    return static_cast<LRESULT>(nIDLast);
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    if (nFlags == 0xFFFFu && hSysMenu == nullptr) {
        // The menu closed: back to the idle prompt.
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        return;
    }
    // A separator or an item that opens a submenu has no prompt of its own.
    if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)) != 0)
        m_nIDTracking = 0;
    else
        m_nIDTracking = PromptOfMenuItem(nItemID);
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    CWnd::OnEnterIdle(nWhy, pWho);
    // A prompt asked for while the bar showed another catches up.
    if (nWhy == MSGF_MENU && m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}
