// The items of a menu: inserting, replacing and removing them by position or
// command, their check and enabled states, and the queries (count, command,
// state, text, submenu, owner-drawn data).
#include "platform/user/MenuInternal.h"

#include <algorithm>
#include <cstring>

namespace platform::wm {

namespace {

// Submenus nest at most this deep in a command search, which also ends the
// search in a menu that reaches itself.
constexpr int kMaxSearchDepth = 32;

// Walks the items in order and goes down into a popup before looking at its next sibling, so the
// first match in that order wins when a command occurs twice. A popup's own id is not compared.
// owner and index are written only at the level where the match lies; a failed search leaves them
// as they were.
MenuItem* FindByCommand(Menu& menu, UINT nID, int depth, Menu** owner, size_t* index)
{
    if (depth > kMaxSearchDepth)
        return nullptr;
    for (size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& item = menu.items[i];
        if (item.IsPopup()) {
            Menu* pSub = MenuFromHandle(item.hSubMenu);
            if (pSub == nullptr)
                continue;
            if (MenuItem* found = FindByCommand(*pSub, nID, depth + 1, owner, index))
                return found;
        } else if (item.id == nID) {
            if (owner)
                *owner = &menu;
            if (index)
                *index = i;
            return &item;
        }
    }
    return nullptr;
}

// True when hFind is hMenu or one of the menus its items open.
bool Reaches(HMENU hMenu, HMENU hFind, int depth = 0)
{
    if (hMenu == hFind)
        return true;
    Menu* menu = MenuFromHandle(hMenu);
    if (menu == nullptr || depth > kMaxSearchDepth)
        return false;
    return std::any_of(menu->items.begin(), menu->items.end(), [&](const MenuItem& item) {
        return item.hSubMenu != nullptr && Reaches(item.hSubMenu, hFind, depth + 1);
    });
}

// The item InsertMenu, AppendMenu and ModifyMenu describe; false when the
// submenu named is no menu or would contain the menu it joins.
bool MakeItem(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem, MenuItem& item)
{
    // MF_BYPOSITION tells how the caller named the position and is no property of the item, so it
    // is dropped here along with the highlight bit.
    item.flags = uFlags & ~(MF_BYPOSITION | MF_HILITE);
    if (uFlags & MF_POPUP) {
        item.hSubMenu = reinterpret_cast<HMENU>(uIDNewItem);
        // Refuses a cycle of menus: if B is already a submenu of A, putting A into B asks whether
        // A reaches B, finds it does and fails. A menu put into itself fails on the first
        // comparison.
        if (!IsMenu(item.hSubMenu) || Reaches(item.hSubMenu, hMenu))
            return false;
        if (Menu* pSub = MenuFromHandle(item.hSubMenu))
            pSub->bPopup = true;
    } else {
        item.id = static_cast<UINT>(uIDNewItem);
    }
    // lpNewItem has two meanings: for an owner-drawn item the pointer value itself is the data,
    // otherwise it is text, left unread for separators and bitmaps.
    if (uFlags & MF_OWNERDRAW)
        item.itemData = reinterpret_cast<ULONG_PTR>(lpNewItem);
    else if (!(uFlags & (MF_SEPARATOR | MF_BITMAP)) && lpNewItem != nullptr)
        item.text = lpNewItem;
    return true;
}

// Takes the item out of its menu; its submenu is destroyed when bDestroy.
BOOL TakeItem(HMENU hMenu, UINT uPosition, UINT uFlags, bool bDestroy)
{
    Menu* owner = nullptr;
    size_t index = 0;
    MenuItem* item = FindMenuItem(hMenu, uPosition, uFlags, &owner, &index);
    if (item == nullptr)
        return FALSE;
    // Read before the erase, which destroys the item and leaves the pointer dangling.
    HMENU hSub = item->hSubMenu;
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    if (bDestroy && hSub != nullptr)
        DestroyMenu(hSub);
    return TRUE;
}

}  // namespace

// The result points into the menu's vector, so it holds only until an item is inserted or removed
// there. By position only hMenu itself is looked at; by command the owner may turn out to be a
// submenu.
MenuItem* FindMenuItem(HMENU hMenu, UINT uItem, UINT uFlags, Menu** owner, size_t* index)
{
    Menu* menu = MenuFromHandle(hMenu);
    if (menu == nullptr)
        return nullptr;
    if (uFlags & MF_BYPOSITION) {
        if (uItem >= menu->items.size())
            return nullptr;
        if (owner)
            *owner = menu;
        if (index)
            *index = uItem;
        return &menu->items[uItem];
    }
    return FindByCommand(*menu, uItem, 0, owner, index);
}

}  // namespace platform::wm

using namespace platform::wm;

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    Menu* target = MenuFromHandle(hMenu);
    if (target == nullptr)
        return FALSE;
    size_t index = target->items.size();
    if (uFlags & MF_BYPOSITION) {
        // A position past the end means append: with three items, UINT(-1) becomes index 3.
        index = std::min<size_t>(uPosition, target->items.size());
    } else if (FindMenuItem(hMenu, uPosition, MF_BYCOMMAND, &target, &index) == nullptr) {
        return FALSE;
    }
    MenuItem item;
    // A search by command may have moved target to a submenu, so the check for cycles must use the
    // menu the item really joins, not hMenu. Nothing has been inserted yet if it fails.
    if (!MakeItem(target->hMenu, uFlags, uIDNewItem, lpNewItem, item))
        return FALSE;
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    return TRUE;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    return InsertMenu(hMenu, UINT(-1), uFlags | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    Menu* owner = nullptr;
    MenuItem* item = FindMenuItem(hMnu, uPosition, uFlags, &owner);
    if (item == nullptr)
        return FALSE;
    const HMENU hOldSub = item->hSubMenu;
    MenuItem replacement;
    // The item's own submenu may stay where it is; any other must not
    // already hold the menu.
    if ((uFlags & MF_POPUP) && reinterpret_cast<HMENU>(uIDNewItem) == hOldSub) {
        item->hSubMenu = nullptr;
        const bool ok = MakeItem(owner->hMenu, uFlags, uIDNewItem, lpNewItem, replacement);
        // Put back before the result is tested, so a failed call leaves the item with the submenu
        // it had.
        item->hSubMenu = hOldSub;
        if (!ok)
            return FALSE;
    } else if (!MakeItem(owner->hMenu, uFlags, uIDNewItem, lpNewItem, replacement)) {
        return FALSE;
    }
    *item = std::move(replacement);
    // The old submenu goes only once the replacement is in place and names another handle or none;
    // destroying a kept one would leave the item with a dead handle.
    if (hOldSub != nullptr && hOldSub != item->hSubMenu)
        DestroyMenu(hOldSub);
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    return TakeItem(hMenu, uPosition, uFlags, true);
}

BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    // The submenu outlives its item here, and the caller becomes responsible for destroying it.
    return TakeItem(hMenu, uPosition, uFlags, false);
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    MenuItem* item = FindMenuItem(hMenu, uIDCheckItem, uCheck);
    if (item == nullptr)
        return DWORD(-1);
    const DWORD previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    MenuItem* item = FindMenuItem(hMenu, uIDEnableItem, uEnable);
    if (item == nullptr)
        return -1;
    // The -1 for a missing item cannot be mistaken for a state, since these two bits give 0 to 3.
    // A uEnable with neither bit enables the item.
    const UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags)
{
    if (check < first || check > last)
        return FALSE;
    bool found = false;
    // With first 100, last 103 and check 102, items 100, 101 and 103 lose both bits and 102 gains
    // them. The break at last comes before the increment, so a last of UINT(-1) cannot wrap round
    // to 0 and go on.
    for (UINT n = first; n <= last && n >= first; ++n) {
        MenuItem* item = FindMenuItem(hmenu, n, flags);
        if (item == nullptr)
            continue;
        if (n == check)
            found = true;
        item->flags = (item->flags & ~(MF_CHECKED | MFT_RADIOCHECK))
            | (n == check ? MF_CHECKED | MFT_RADIOCHECK : 0u);
        if (n == last)
            break;
    }
    return found ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU hMenu)
{
    Menu* menu = MenuFromHandle(hMenu);
    return menu != nullptr ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    if (nPos < 0)
        return UINT(-1);
    MenuItem* item = FindMenuItem(hMenu, UINT(nPos), MF_BYPOSITION);
    return item != nullptr && !item->IsPopup() ? item->id : UINT(-1);
}

UINT platform::wm::MenuItemFlags(HMENU hMenu, int nPos)
{
    if (nPos < 0)
        return UINT(-1);
    const MenuItem* item = FindMenuItem(hMenu, UINT(nPos), MF_BYPOSITION);
    return item != nullptr ? item->flags : UINT(-1);
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    MenuItem* item = FindMenuItem(hMenu, uId, uFlags);
    if (item == nullptr)
        return UINT(-1);
    // For a popup the count goes above the low byte, capped at 255: three items under a checked
    // popup (MF_POPUP | MF_CHECKED, 0x18) give 0x318.
    if (item->IsPopup())
        return (UINT(std::min(GetMenuItemCount(item->hSubMenu), 0xFF)) << 8) | (item->flags & 0xFFu);
    return item->flags;
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags)
{
    MenuItem* item = FindMenuItem(hMenu, uIDItem, flags);
    if (item == nullptr) {
        if (lpString != nullptr && cchMax > 0)
            lpString[0] = '\0';
        return 0;
    }
    const int length = item->text.GetLength();
    if (lpString == nullptr)
        return length;
    if (cchMax <= 0)
        return 0;
    // cchMax counts the terminator: a text of 10 characters and a cchMax of 5 copy 4 characters
    // and the null. The result leaves the terminator out.
    const int copied = std::min(length, cchMax - 1);
    std::memcpy(lpString, static_cast<LPCTSTR>(item->text), size_t(copied));
    lpString[copied] = '\0';
    return copied;
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    if (nPos < 0)
        return nullptr;
    MenuItem* item = FindMenuItem(hMenu, UINT(nPos), MF_BYPOSITION);
    return item != nullptr ? item->hSubMenu : nullptr;
}

ULONG_PTR GetMenuItemData(HMENU hMenu, UINT uItem, UINT uFlags)
{
    MenuItem* item = FindMenuItem(hMenu, uItem, uFlags);
    return item != nullptr ? item->itemData : 0;
}
