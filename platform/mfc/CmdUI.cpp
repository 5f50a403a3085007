// CCmdUI on menu items (by position in m_pMenu) and on controls (a dialog's
// or a bar's child windows), the update's routing, the enabled test that
// keeps a disabled command from running, and command prompts.
#include "platform/mfc/CmdUI.h"

#include "platform/base/Resource.h"
#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"

namespace {

// Records what the update handlers decide and changes nothing.
class CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;

    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

}  // namespace

namespace {

// The menu item the update names, or null: an update of a popup item (routed
// as its first item) changes nothing in the menu, and neither does one whose
// index a handler left past the end.
bool MenuItemTargeted(const CCmdUI& ui)
{
    return ui.m_pSubMenu == nullptr && ::IsMenu(ui.m_pMenu->m_hMenu)
        && ui.m_nIndex < ui.m_pMenu->GetMenuItemCount();
}

}  // namespace

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    if (m_pMenu != nullptr) {
        if (MenuItemTargeted(*this))
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
        return;
    }
    if (m_pOther == nullptr || !m_pOther->IsWindow())
        return;
    const HWND hWnd = m_pOther->GetSafeHwnd();
    // A control losing its enabled state while it has the focus hands the
    // focus on first, so the keyboard is not left on a dead control.
    if (!bOn && ::GetFocus() == hWnd) {
        if (const HWND hParent = ::GetParent(hWnd); hParent != nullptr)
            ::SendMessage(hParent, WM_NEXTDLGCTL, 0, FALSE);
    }
    m_pOther->EnableWindow(bOn);
}

void CCmdUI::SetCheck(int nCheck)
{
    // A menu item has no indeterminate look: 2 shows it checked.
    if (m_pMenu != nullptr) {
        if (MenuItemTargeted(*this))
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck != 0 ? MF_CHECKED : MF_UNCHECKED));
        return;
    }
    if (m_pOther == nullptr || !m_pOther->IsWindow())
        return;
    // Only buttons have a check state.
    if ((m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON) == 0)
        return;
    m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu != nullptr) {
        if (lpszText == nullptr || !MenuItemTargeted(*this))
            return;
        // The item keeps its state (checked, greyed) and command; only a
        // changed text is written.
        CString strOld;
        m_pMenu->GetMenuString(m_nIndex, strOld, MF_BYPOSITION);
        if (strOld == lpszText)
            return;
        const UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION)
            & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBREAK | MF_MENUBARBREAK | MF_DEFAULT | MF_HELP);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
        return;
    }
    if (m_pOther == nullptr || !m_pOther->IsWindow() || lpszText == nullptr)
        return;
    // Setting the same text again would repaint the control at every idle
    // time.
    CString strOld;
    m_pOther->GetWindowText(strOld);
    if (strOld != lpszText)
        m_pOther->SetWindowText(lpszText);
}

void CCmdUI::ContinueRouting()
{
    m_bContinueRouting = TRUE;
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // Id 0 (a separator) and 0xFFFF (a static text's) name no command.
    if (pTarget == nullptr || m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;
    m_bEnableChanged = FALSE;
    const BOOL bResult = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        const BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
    return bResult;
}

BOOL AfxIsCommandEnabled(CCmdTarget* pTarget, UINT nID)
{
    if (pTarget == nullptr)
        return TRUE;
    CTestCmdUI state;
    state.m_nID = nID;
    pTarget->OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    return state.m_bEnabled;
}

void AfxLoadMessageString(UINT nID, CString& rMessage)
{
    CString strFull;
    if (!AfxLoadString(nID, strFull)) {
        rMessage.Empty();
        return;
    }
    const int nEnd = strFull.Find('\n');
    rMessage = nEnd < 0 ? strFull : strFull.Left(nEnd);
}
