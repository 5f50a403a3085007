// CMenu, the class library's wrapper of a menu handle: it owns the menu it
// created, loaded or attached and destroys it with itself; FromHandle gives a
// temporary wrapper for a handle nobody wraps. Owner-drawn menus derive from
// it and draw their items in DrawItem and MeasureItem.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/Object.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Menu.h"

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    ~CMenu() override;

    HMENU m_hMenu = nullptr;

    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }

    // The wrapper attached to h, or a temporary one that lives until
    // DeleteTempMap; null for a null handle.
    static CMenu* FromHandle(HMENU hMenu);
    // The wrapper attached to h; null when none is.
    static CMenu* FromHandlePermanent(HMENU hMenu);
    // Frees the temporary wrappers (the application's idle time calls it).
    static void DeleteTempMap();
    // The attached wrapper of the popup, in the menu or its submenus, that
    // holds an item with the command; null when none does. WM_MEASUREITEM
    // names an owner-drawn menu item by its command only.
    static CMenu* FindPopupMenuFromID(HMENU hMenu, UINT nID);

    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);

    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    // A temporary (or the attached) wrapper of the submenu; null for none.
    CMenu* GetSubMenu(int nPos) const;

    // Owner-drawn items: called through the owner's WM_DRAWITEM and
    // WM_MEASUREITEM (ODT_MENU). The defaults do nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
};
