// CWnd's part in command updates: a dialog's controls updated as commands
// (UpdateDialogControls) and messages sent down the window tree, the way the
// application's idle time reaches every frame and bar with
// WM_IDLEUPDATECMDUI.
#include "platform/mfc/Wnd.h"

#include <vector>

#include "platform/mfc/CmdUI.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"

namespace {

// The children of hWnd, in z order, as handles: a handler may destroy or
// make windows while the walk goes on.
std::vector<HWND> Children(HWND hWnd)
{
    std::vector<HWND> children;
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        children.push_back(hChild);
    return children;
}

// Push buttons do nothing without a handler; the automatic check boxes and
// radio buttons, group boxes and other controls work without one.
bool DisabledWithoutHandler(HWND hWndCtrl)
{
    if ((::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0)
        return false;
    const DWORD dwKind = static_cast<DWORD>(::GetWindowLong(hWndCtrl, GWL_STYLE)) & BS_TYPEMASK;
    return dwKind != BS_AUTOCHECKBOX && dwKind != BS_AUTO3STATE && dwKind != BS_GROUPBOX
        && dwKind != BS_AUTORADIOBUTTON;
}

}  // namespace

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_hWnd == nullptr)
        return;
    for (HWND hWndChild : Children(m_hWnd)) {
        if (!::IsWindow(hWndChild) || !::IsWindow(m_hWnd))
            continue;
        CCmdUI state;
        state.m_nID = static_cast<UINT>(static_cast<WORD>(::GetDlgCtrlID(hWndChild)));
        state.m_pOther = CWnd::FromHandle(hWndChild);
        // The control's own object first, without routing further.
        if (CWnd* pWnd = FromHandlePermanent(hWndChild); pWnd != nullptr) {
            if (pWnd->CCmdTarget::OnCmdMsg(
                    0, static_cast<int>(MAKELONG(0xFFFF, WM_REFLECT_BASE + WM_COMMAND)), &state, nullptr))
                continue;
        }
        // This window's own handlers, without its routing.
        if (CCmdTarget::OnCmdMsg(state.m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler && DisabledWithoutHandler(hWndChild));
    }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    if (m_hWnd == nullptr)
        return;
    std::vector<HWND> pending = Children(m_hWnd);
    // Depth first, a parent before its children, siblings in z order.
    for (size_t i = 0; i < pending.size(); ++i) {
        const HWND hWnd = pending[i];
        if (!::IsWindow(hWnd))
            continue;
        if (!bOnlyPerm || FromHandlePermanent(hWnd) != nullptr)
            ::SendMessage(hWnd, message, wParam, lParam);
        if (bDeep && ::IsWindow(hWnd)) {
            std::vector<HWND> children = Children(hWnd);
            pending.insert(pending.begin() + static_cast<std::ptrdiff_t>(i) + 1, children.begin(),
                           children.end());
        }
    }
}
