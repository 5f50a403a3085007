// Helpers of the owner-drawn menu tests: the draw-item and measure-item
// records the menu loop would send for an item of a converted popup, and a
// picture of an item painted by the owner-drawn menu's text drawing as the
// test sees it (fill, raised frame when selected, centred text).
#pragma once

#include <string>

#include "engine/render/OwnerDrawMenu.h"
#include "platform/gdi/GdiText.h"
#include "platform/user/SystemValues.h"
#include "tests/support/PixelCanvas.h"

namespace menutest {

// The position of the item with this command in the menu's popup; -1 when
// it has none.
inline int PositionOf(const COwnerDrawMenu& menu, UINT nID)
{
    HMENU hPopup = menu.GetPopupMenu();
    for (int i = 0; i < ::GetMenuItemCount(hPopup); ++i)
        if (::GetMenuItemID(hPopup, i) == nID)
            return i;
    return -1;
}

inline DRAWITEMSTRUCT DrawRecord(const COwnerDrawMenu& menu, UINT nID, HDC hdc, const RECT& rc,
                                 bool bSelected)
{
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_MENU;
    dis.itemID = nID;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = bSelected ? ODS_SELECTED : 0;
    dis.hwndItem = reinterpret_cast<HWND>(menu.GetPopupMenu());
    dis.hDC = hdc;
    dis.rcItem = rc;
    dis.itemData = ::GetMenuItemData(menu.GetPopupMenu(), nID, MF_BYCOMMAND);
    return dis;
}

// Draws the item as the menu loop would ask for it.
inline void DrawMenuItem(COwnerDrawMenu& menu, UINT nID, pixeltest::PixelCanvas& canvas, const RECT& rc,
                         bool bSelected)
{
    DRAWITEMSTRUCT dis = DrawRecord(menu, nID, canvas.m_hdc, rc, bSelected);
    menu.DrawItem(&dis);
}

// The text item as the test expects it: the item filled with the highlight
// colour and framed light at the top and left, shadow at the right and
// bottom, when selected; else filled with the menu colour; the text centred
// in the matching text colour.
inline void DrawExpectedTextItem(pixeltest::PixelCanvas& canvas, const RECT& rc, const std::string& text,
                                 bool bSelected)
{
    HDC hdc = canvas.m_hdc;
    if (bSelected) {
        canvas.m_dc.FillSolidRect(&rc, ::GetSysColor(COLOR_HIGHLIGHT));
        const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
        canvas.m_dc.FillSolidRect(rc.left, rc.top, rc.right - rc.left - 1, 1, light);
        canvas.m_dc.FillSolidRect(rc.left, rc.top, 1, rc.bottom - rc.top - 1, light);
        canvas.m_dc.FillSolidRect(rc.right - 1, rc.top, 1, rc.bottom - rc.top, shadow);
        canvas.m_dc.FillSolidRect(rc.left, rc.bottom - 1, rc.right - rc.left, 1, shadow);
    } else {
        canvas.m_dc.FillSolidRect(&rc, ::GetSysColor(COLOR_MENU));
    }
    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColor =
        ::SetTextColor(hdc, ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    RECT rcText = rc;
    ::DrawText(hdc, text.c_str(), int(text.size()), &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SetTextColor(hdc, oldColor);
    ::SetBkMode(hdc, oldMode);
}

}  // namespace menutest
