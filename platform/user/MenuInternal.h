// The menu objects behind HMENU: items, the handle table and the links
// between windows and their menus. Private to platform/user.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/user/Menu.h"

namespace platform::wm {

struct Window;

struct MenuItem {
    UINT flags = 0;            // MF_* kind and state bits; never MF_BYPOSITION
    UINT id = 0;               // the command; 0 for separators and popups
    HMENU hSubMenu = nullptr;  // owned: destroyed with the item (DeleteMenu, the menu's end)
    CString text;              // empty for separators and owner-drawn items
    ULONG_PTR itemData = 0;    // owner-drawn items' data

    bool IsPopup() const { return hSubMenu != nullptr; }
    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
};

struct Menu {
    HMENU hMenu = nullptr;
    bool bPopup = false;  // made by CreatePopupMenu or as a submenu of a template
    std::vector<MenuItem> items;
};

// The menu a handle names; null for a handle that names none (destroyed or
// never made). Handles are never reused, so a stale one stays harmless.
Menu* MenuFromHandle(HMENU hMenu);

// An item named by command (searched depth first through the submenus) or
// by position. owner receives the menu holding it and index its position.
MenuItem* FindMenuItem(HMENU hMenu, UINT uItem, UINT uFlags, Menu** owner = nullptr, size_t* index = nullptr);

// The MF_* bits of the item at a position, UINT(-1) when there is none.
// Unlike GetMenuState, a popup item's bits are never mixed with its
// submenu's item count, which GetMenuState keeps in the high byte: there a
// count of 8 to 15 reads as MF_SEPARATOR and an odd one as MF_OWNERDRAW.
UINT MenuItemFlags(HMENU hMenu, int nPos);

// The menu bar and system menu of a top-level window; 0 when none.
HMENU WindowMenuBar(const Window& wnd);
// Destroys the menu bar and system menu of a window being destroyed.
void DestroyWindowMenus(Window& wnd);
// The menu the running menu loop tracks (GetTrackedPopupMenu).
void SetTrackedMenu(HMENU hMenu);

// Destroys every menu (ResetWindowManager).
void ResetMenus();

}  // namespace platform::wm
