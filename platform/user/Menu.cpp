// The menu objects: the handle table, creating and destroying menus (with
// the submenus they own) and building a menu from a MENU resource.
#include "platform/user/MenuInternal.h"

#include <memory>
#include <unordered_map>

#include "platform/base/Verify.h"
#include "platform/user/UserInternal.h"

namespace platform::wm {

namespace {

struct MenuTable {
    std::unordered_map<HMENU, std::unique_ptr<Menu>> menus;
    uintptr_t nNext = 0x10000;  // handles count up and are never reused
    HMENU hTracked = nullptr;
};

MenuTable& Menus()
{
    static MenuTable s_table;
    return s_table;
}

HMENU NewMenu(bool bPopup)
{
    MenuTable& table = Menus();
    auto menu = std::make_unique<Menu>();
    menu->hMenu = reinterpret_cast<HMENU>(table.nNext);
    table.nNext += 4;
    menu->bPopup = bPopup;
    HMENU h = menu->hMenu;
    table.menus.emplace(h, std::move(menu));
    return h;
}

}  // namespace

Menu* MenuFromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    auto& menus = Menus().menus;
    auto it = menus.find(hMenu);
    return it != menus.end() ? it->second.get() : nullptr;
}

void SetTrackedMenu(HMENU hMenu)
{
    Menus().hTracked = hMenu;
}

void ResetMenus()
{
    Menus().hTracked = nullptr;
    // Windows destroyed their menus; what the program made and never gave a
    // window goes too.
    Menus().menus.clear();
}

}  // namespace platform::wm

using namespace platform::wm;

HMENU CreateMenu()
{
    return NewMenu(false);
}

HMENU CreatePopupMenu()
{
    return NewMenu(true);
}

HMENU GetTrackedPopupMenu()
{
    return IsMenu(Menus().hTracked) ? Menus().hTracked : nullptr;
}

BOOL IsMenu(HMENU hMenu)
{
    return MenuFromHandle(hMenu) != nullptr;
}

BOOL DestroyMenu(HMENU hMenu)
{
    auto& menus = Menus().menus;
    auto it = menus.find(hMenu);
    if (it == menus.end())
        return FALSE;
    // Out of the table first, so that a submenu listed twice (or a menu
    // reached again through its own items) is destroyed once.
    std::unique_ptr<Menu> menu = std::move(it->second);
    menus.erase(it);
    for (MenuItem& item : menu->items) {
        if (item.hSubMenu != nullptr)
            DestroyMenu(item.hSubMenu);
    }
    return TRUE;
}

HMENU LoadMenu(HINSTANCE hInstance, LPCTSTR lpMenuName)
{
    UINT nID = 0;
    if (lpMenuName == nullptr || !platform::ResourceNumber(lpMenuName, nID))
        return nullptr;  // menus are named by number
    const platform::MenuResource* resource = platform::FindMenuResource(hInstance, nID);
    if (resource == nullptr)
        return nullptr;
    HMENU hRoot = CreateMenu();
    // The menus open at each depth: the root, then each popup's submenu.
    std::vector<HMENU> open{hRoot};
    for (size_t i = 0; i < resource->itemCount; ++i) {
        const platform::MenuItemResource& record = resource->items[i];
        // The compiler writes depths one step at a time; anything else is
        // a damaged table, which ends the menu where it went wrong.
        if (record.depth + 1u > open.size())
            break;
        open.resize(record.depth + 1u);
        const CString text = platform::ResourceText(record.text);
        if (record.flags & MF_POPUP) {
            HMENU hSub = CreatePopupMenu();
            AppendMenu(open.back(), record.flags, reinterpret_cast<UINT_PTR>(hSub), text);
            open.push_back(hSub);
        } else if (record.flags & MF_SEPARATOR) {
            AppendMenu(open.back(), MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenu(open.back(), record.flags, record.id, text);
        }
    }
    return hRoot;
}
