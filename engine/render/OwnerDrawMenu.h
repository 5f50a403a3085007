// COwnerDrawMenu: a popup menu whose items are all drawn by the program. It
// loads a menu resource and turns every item of its first popup into an
// owner-drawn item that keeps its command and text; the base draws the text,
// the picker menus derived from it draw samples (a line width, a dash
// pattern, an arrowhead, a hatch) instead.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/String.h"
#include "platform/mfc/Menu.h"

class COwnerDrawMenu;

// One converted item: its text as the resource gave it and its command.
struct COwnerDrawMenuItem {
    CString m_strText;
    UINT m_nID = 0;
};

// The record an owner-drawn item's data points to. Its first field names the
// menu that draws the item, so that an owner window can hand WM_DRAWITEM and
// WM_MEASUREITEM to it (FromItemData). Unlike the 16-byte record of 32-bit
// Windows, every field is pointer-wide: two addresses and two values a
// derived menu may fill in InitItemData.
struct COwnerDrawItemData {
    COwnerDrawMenu* m_pMenu = nullptr;      // not owned
    COwnerDrawMenuItem* m_pItem = nullptr;  // not owned; the menu's record
    INT_PTR m_nValue1 = 0;
    INT_PTR m_nValue2 = 0;
};

class COwnerDrawMenu : public CMenu {
public:
    COwnerDrawMenu();
    ~COwnerDrawMenu() override;
    COwnerDrawMenu(const COwnerDrawMenu&) = delete;
    COwnerDrawMenu& operator=(const COwnerDrawMenu&) = delete;

    // Loads the menu resource, attaches it and converts the items of its
    // first popup (separators and submenu items stay as they are). Answers
    // the attach result; a menu without a popup attaches and converts
    // nothing.
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    // The same for a menu the program built: attaches it (the wrapper then
    // owns it) and converts its first popup.
    BOOL AttachAndConvert(HMENU hMenu);

    // The popup the program tracks: the first submenu; null when not loaded.
    HMENU GetPopupMenu() const;

    // Draws an item of this menu: the item data must be one of this menu's
    // records, others are left alone. The base fills the item (highlight
    // colour and a raised frame when selected, the menu colour otherwise)
    // and centres the item's text on it.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Every item is 100 pixels wide and GetItemHeight() high.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    // Called once for every converted item, after its record is made and
    // before its text is read. Empty here.
    virtual void InitItemData(COwnerDrawItemData* pItemData);

    // The system's menu-bar height + 2.
    int GetItemHeight() const { return m_nItemHeight; }
    int GetConvertedCount() const { return static_cast<int>(m_itemData.size()); }

    // The menu that owns the item-data record itemData points to; null when
    // it is no live menu's record (any other owner-drawn item), so an owner
    // window may pass every ODT_MENU item's data here.
    static COwnerDrawMenu* FromItemData(ULONG_PTR itemData);
    // An owner window's WM_DRAWITEM and WM_MEASUREITEM for menus: the item
    // goes to the live menu that made it; FALSE (the window's own handling)
    // for any other item.
    static BOOL DrawOwnerItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    static BOOL MeasureOwnerItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

protected:
    // This menu's record behind an item's data; null for a foreign one.
    COwnerDrawItemData* ItemDataOf(ULONG_PTR itemData) const;
    // The item's text as the resource gave it ("N", "M", a number); empty
    // for a foreign item.
    CString ItemTextOf(ULONG_PTR itemData) const;
    // The item's number (its text read as a decimal from 1 to 999); 0 when
    // the text is no such number.
    int ItemNumberOf(ULONG_PTR itemData) const;
    // The base's text drawing with the item showing the string resource
    // nIDText for the call; the item's own text is put back afterwards.
    void DrawItemAs(LPDRAWITEMSTRUCT lpDrawItemStruct, UINT nIDText);
    // The colour of a sample's frame: highlight when selected, else the menu
    // colour; and of its ink: highlight when selected, else black.
    static COLORREF FrameColor(const DRAWITEMSTRUCT& dis);
    static COLORREF InkColor(const DRAWITEMSTRUCT& dis);

    std::vector<std::unique_ptr<COwnerDrawMenuItem>> m_items;     // one per converted item
    std::vector<std::unique_ptr<COwnerDrawItemData>> m_itemData;  // one per converted item
    int m_nItemHeight = 0;

private:
    // The wrapper of the popup: the class library hands an owner-drawn
    // item to the wrapper attached to the item's own menu (the popup, not
    // the bar this menu holds), which passes it on to this menu.
    class CPopupWrapper : public CMenu {
    public:
        explicit CPopupWrapper(COwnerDrawMenu& owner)
            : m_owner(owner)
        {
        }
        void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { m_owner.DrawItem(lpDrawItemStruct); }
        void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override
        {
            m_owner.MeasureItem(lpMeasureItemStruct);
        }

    private:
        COwnerDrawMenu& m_owner;
    };

    void ConvertFirstPopup();
    void FreeItems();

    CPopupWrapper m_popup{*this};  // attached to the first popup, never owns it
};
