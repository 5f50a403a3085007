// The menus a window holds: its menu bar (SetMenu, GetMenu) and its copy of
// the system menu, both destroyed with the window.
#include "platform/user/MenuInternal.h"

#include "platform/user/SysCommand.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {

namespace {

// The system menu's items, as a frame offers them; DefWindowProc enables
// those that apply when the menu opens.
HMENU MakeSystemMenu(const Window& wnd)
{
    HMENU hMenu = CreatePopupMenu();
    AppendMenu(hMenu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(hMenu, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(hMenu, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(hMenu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(hMenu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
    if (wnd.exStyle & WS_EX_MDICHILD) {
        AppendMenu(hMenu, MF_STRING, SC_CLOSE, "&Close\tCtrl+F4");
        AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(hMenu, MF_STRING, SC_NEXTWINDOW, "Nex&t\tCtrl+F6");
    } else {
        AppendMenu(hMenu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    }
    if (Menu* menu = MenuFromHandle(hMenu)) {
        for (MenuItem& item : menu->items)
            item.flags |= MF_SYSMENU;
    }
    return hMenu;
}

}  // namespace

HMENU WindowMenuBar(const Window& wnd)
{
    return !wnd.IsChild() && IsMenu(wnd.hMenuBar) ? wnd.hMenuBar : nullptr;
}

void DestroyWindowMenus(Window& wnd)
{
    if (wnd.hMenuBar != nullptr)
        DestroyMenu(wnd.hMenuBar);
    if (wnd.hSysMenu != nullptr)
        DestroyMenu(wnd.hSysMenu);
    wnd.hMenuBar = nullptr;
    wnd.hSysMenu = nullptr;
}

}  // namespace platform::wm

using namespace platform::wm;

BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    Window* wnd = FromHandle(hWnd);
    if (wnd == nullptr || wnd->IsChild() || (hMenu != nullptr && !IsMenu(hMenu)))
        return FALSE;
    if (wnd->hMenuBar == hMenu)
        return TRUE;
    // The menu replaced is the caller's again, as on Windows.
    wnd->hMenuBar = hMenu;
    // The bar's height comes into or out of the non-client area.
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

HMENU GetMenu(HWND hWnd)
{
    Window* wnd = FromHandle(hWnd);
    return wnd != nullptr ? WindowMenuBar(*wnd) : nullptr;
}

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert)
{
    Window* wnd = FromHandle(hWnd);
    if (wnd == nullptr)
        return nullptr;
    if (bRevert) {
        if (wnd->hSysMenu != nullptr)
            DestroyMenu(wnd->hSysMenu);
        wnd->hSysMenu = nullptr;
        return nullptr;
    }
    if (!IsMenu(wnd->hSysMenu))
        wnd->hSysMenu = MakeSystemMenu(*wnd);
    return wnd->hSysMenu;
}

BOOL DrawMenuBar(HWND hWnd)
{
    Window* wnd = FromHandle(hWnd);
    if (wnd == nullptr || WindowMenuBar(*wnd) == nullptr)
        return FALSE;
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                 SWP_DRAWFRAME | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}
