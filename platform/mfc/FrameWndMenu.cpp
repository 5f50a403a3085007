// CFrameWnd's menus and keys: the menu bar it shows (OnUpdateFrameMenu), its
// accelerator table and the key translation after the PreTranslateMessage
// walk, and the command updates of a popup about to open (each item through
// CCmdUI along the frame's route).
#include "platform/mfc/FrameWnd.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/Menu.h"

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // A child window's "menu" is its id.
    if ((GetStyle() & WS_CHILD) != 0)
        return;
    if (hMenuAlt == nullptr) {
        if (CDocument* pDoc = GetActiveDocument())
            hMenuAlt = pDoc->GetDefaultMenu();
        if (hMenuAlt == nullptr)
            hMenuAlt = m_hMenuDefault;
    }
    if (::GetMenu(m_hWnd) != hMenuAlt)
        ::SetMenu(m_hWnd, hMenuAlt);
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    m_hAccelTable = ::LoadAccelerators(nullptr, lpszResourceName);
    return m_hAccelTable != nullptr;
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    if (CDocument* pDoc = GetActiveDocument()) {
        if (HACCEL hAccel = pDoc->GetDefaultAccelerator())
            return hAccel;
    }
    return m_hAccelTable;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    const HACCEL hAccel = GetDefaultAccelerator();
    return hAccel != nullptr && ::TranslateAccelerator(m_hWnd, hAccel, pMsg);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    // The system menu's items are the window manager's.
    if (bSysMenu || pMenu == nullptr || !::IsMenu(pMenu->m_hMenu))
        return;
    // Kept apart from the objects, which a handler may delete with them.
    const HWND hWnd = m_hWnd;
    const HMENU hMenu = pMenu->m_hMenu;
    CCmdUI state;
    state.m_pMenu = pMenu;
    // The menu holding the popup: the bar of the top-level window, or the
    // popup itself when TrackPopupMenu shows it.
    if (::GetTrackedPopupMenu() == pMenu->m_hMenu) {
        state.m_pParentMenu = pMenu;
    } else if (CWnd* pTop = GetTopLevelParent()) {
        if (HMENU hBar = ::GetMenu(pTop->m_hWnd)) {
            const int nBarItems = ::GetMenuItemCount(hBar);
            for (int i = 0; i < nBarItems; ++i) {
                if (::GetSubMenu(hBar, i) == pMenu->m_hMenu) {
                    state.m_pParentMenu = CMenu::FromHandle(hBar);
                    break;
                }
            }
        }
    }
    // A handler may add or remove items (and even destroy the menu): the
    // count is read again after each one.
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue;  // a separator
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A popup item is routed as its first item, and never disabled
            // for want of a handler.
            state.m_pSubMenu = pMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (state.m_pSubMenu == nullptr)
                continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            // System commands (0xF000 and up) are never disabled for want of
            // a handler.
            state.m_pSubMenu = nullptr;
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        if (!::IsMenu(hMenu) || !::IsWindow(hWnd))
            return;  // a handler destroyed the menu or the frame: neither is touched again
        const UINT nCount = pMenu->GetMenuItemCount();
        if (nCount < state.m_nIndexMax) {
            // Items went: the walk goes on after this item where it now is,
            // or, when it went too, with the item that took its place.
            const UINT nGone = state.m_nIndexMax - nCount;
            const UINT nFrom = state.m_nIndex >= nGone ? state.m_nIndex - nGone : 0;
            UINT nAt = nFrom;
            while (nAt <= state.m_nIndex && nAt < nCount
                   && pMenu->GetMenuItemID(static_cast<int>(nAt)) != state.m_nID)
                ++nAt;
            // Unsigned: nFrom 0 less one comes back to 0 with the loop's step.
            state.m_nIndex = (nAt <= state.m_nIndex && nAt < nCount) ? nAt : nFrom - 1;
        }
        state.m_nIndexMax = nCount;
    }
}
