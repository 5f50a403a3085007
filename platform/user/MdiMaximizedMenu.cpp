// A maximised MDI child in its frame's menu bar: its system menu at position
// 0 (shown as its icon) and its minimise, restore and close buttons at the
// bar's right end, kept in step with the active child's state and carried
// over when the frame's menu changes (WM_MDISETMENU).
#include "platform/user/MdiInternal.h"

#include "platform/user/MenuBarInternal.h"
#include "platform/user/SysCommand.h"
#include "platform/user/Window.h"

namespace platform::mdi {
namespace {

// Takes the child's items out of a bar; the system menu stays the child's.
void RemoveChildItems(HMENU hBar)
{
    if (!IsMenu(hBar))
        return;
    if ((GetMenuState(hBar, 0, MF_BYPOSITION) & (MF_POPUP | MF_BITMAP)) == (MF_POPUP | MF_BITMAP))
        RemoveMenu(hBar, 0, MF_BYPOSITION);
    for (int n = GetMenuItemCount(hBar); n > 0 && platform::wm::MenuBarButtonCommand(hBar, n - 1) != 0; --n)
        DeleteMenu(hBar, static_cast<UINT>(n - 1), MF_BYPOSITION);
}

void InsertChildItems(HMENU hBar, HWND hwndChild)
{
    platform::wm::UpdateSystemMenuStates(hwndChild);
    const HMENU hSysMenu = GetSystemMenu(hwndChild, FALSE);
    InsertMenu(hBar, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, reinterpret_cast<UINT_PTR>(hSysMenu),
               HBMMENU_SYSTEM);
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwndChild, GWL_STYLE));
    const bool bNoClose = (GetClassLong(hwndChild, GCL_STYLE) & CS_NOCLOSE) != 0;
    const UINT kButton = MF_BITMAP | MF_RIGHTJUSTIFY;
    AppendMenu(hBar, kButton | ((style & WS_MINIMIZEBOX) ? 0 : MF_GRAYED), SC_MINIMIZE,
               HBMMENU_MBAR_MINIMIZE);
    AppendMenu(hBar, kButton, SC_RESTORE, HBMMENU_MBAR_RESTORE);
    AppendMenu(hBar, kButton | (bNoClose ? MF_GRAYED : 0), SC_CLOSE, HBMMENU_MBAR_CLOSE);
}

}  // namespace

void UpdateMaximizedChildMenu(HWND hwndClient)
{
    ClientState* pState = StateOf(hwndClient);
    const HWND hwndFrame = GetParent(hwndClient);
    if (pState == nullptr || hwndFrame == nullptr)
        return;
    const HMENU hBar = GetMenu(hwndFrame);
    const HWND hwndActive = pState->hwndActive;
    const HWND hwndWanted = hwndActive != nullptr && IsZoomed(hwndActive)
            && (GetWindowLong(hwndActive, GWL_STYLE) & WS_SYSMENU) && hBar != nullptr
        ? hwndActive
        : nullptr;
    // Nothing to do when the bar already shows what it should, intact.
    const bool bSame = pState->hwndChildInBar == hwndWanted
        && pState->hMenuWithChild == (hwndWanted != nullptr ? hBar : nullptr);
    const bool bIntact = hwndWanted == nullptr || GetSubMenu(hBar, 0) == GetSystemMenu(hwndWanted, FALSE);
    if (bSame && bIntact)
        return;
    RemoveChildItems(pState->hMenuWithChild);
    pState->hMenuWithChild = nullptr;
    pState->hwndChildInBar = nullptr;
    if (hwndWanted != nullptr) {
        InsertChildItems(hBar, hwndWanted);
        pState->hMenuWithChild = hBar;
        pState->hwndChildInBar = hwndWanted;
    }
    DrawMenuBar(hwndFrame);
}

void SetFrameMenu(HWND hwndClient, HMENU hMenu)
{
    ClientState* pState = StateOf(hwndClient);
    const HWND hwndFrame = GetParent(hwndClient);
    if (pState == nullptr || hwndFrame == nullptr || !IsMenu(hMenu))
        return;
    // The child's items leave the old bar before it goes back to the caller.
    RemoveChildItems(pState->hMenuWithChild);
    pState->hMenuWithChild = nullptr;
    pState->hwndChildInBar = nullptr;
    SetMenu(hwndFrame, hMenu);
    UpdateMaximizedChildMenu(hwndClient);
}

}  // namespace platform::mdi
