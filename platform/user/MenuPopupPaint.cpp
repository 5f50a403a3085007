// Drawing the popups of the menu loop in the classic look: a raised frame in
// the menu colour, items with their check mark or bullet, text with its
// mnemonic underlined and the "\t" part right-aligned, the submenu arrow,
// grey items embossed, etched separators and column lines, the arrow areas
// of a scrolling popup, and owner-drawn items through WM_DRAWITEM (ODT_MENU,
// the menu's handle in hwndItem). Also the measures of the items.
#include <algorithm>

#include "platform/gdi/GdiText.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/FrameControl.h"
#include "platform/user/MenuInternal.h"
#include "platform/user/MenuItemPaint.h"
#include "platform/user/MenuLoopInternal.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::menu {
namespace {

// What the drawing needs of an item, copied, since an owner's WM_DRAWITEM
// may change or destroy the menu.
struct ItemLook {
    UINT flags = 0;
    UINT id = 0;
    bool bPopup = false;
    CString text;
    ULONG_PTR itemData = 0;
};

bool LookOf(HMENU hMenu, int nItem, ItemLook& look)
{
    wm::Menu* menu = wm::MenuFromHandle(hMenu);
    if (menu == nullptr || nItem < 0 || size_t(nItem) >= menu->items.size())
        return false;
    const wm::MenuItem& item = menu->items[size_t(nItem)];
    look.flags = item.flags;
    look.id = item.id;
    look.bPopup = item.IsPopup();
    look.text = item.text;
    look.itemData = item.itemData;
    return true;
}

void Fill(HDC hdc, const RECT& rc, int nColor)
{
    FillRect(hdc, &rc, GetSysColorBrush(nColor));
}

void HLine(HDC hdc, int x0, int x1, int y, int nColor)
{
    Fill(hdc, RECT{x0, y, x1, y + 1}, nColor);
}

// Text in one colour, transparent over what is there.
void Text(HDC hdc, const CString& text, RECT rc, UINT format, COLORREF color)
{
    SetTextColor(hdc, color);
    DrawText(hdc, text, text.GetLength(), &rc, format | DT_SINGLELINE | DT_VCENTER);
}

void DrawSeparator(HDC hdc, const RECT& rc)
{
    Fill(hdc, rc, COLOR_MENU);
    const int y = rc.top + (rc.bottom - rc.top) / 2 - 1;
    HLine(hdc, rc.left + 1, rc.right - 1, y, COLOR_BTNSHADOW);
    HLine(hdc, rc.left + 1, rc.right - 1, y + 1, COLOR_BTNHIGHLIGHT);
}

void DrawStringItem(const Popup& popup, HDC hdc, const RECT& rc, const ItemLook& look, bool bSelected)
{
    const bool bGrey = (look.flags & MF_GRAYED) != 0;
    Fill(hdc, rc, bSelected ? COLOR_HIGHLIGHT : COLOR_MENU);
    const COLORREF text = GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    // Grey items are embossed on the menu colour, plain grey on the highlight.
    const COLORREF grey = GetSysColor(bSelected ? COLOR_GRAYTEXT : COLOR_BTNSHADOW);
    const COLORREF color = bGrey ? grey : text;
    const bool bEmboss = bGrey && !bSelected;
    RECT rcCheck{rc.left, rc.top, rc.left + CheckColumn(), rc.bottom};
    if (look.flags & MF_CHECKED) {
        const UINT glyph = (look.flags & MFT_RADIOCHECK) ? DFCS_MENUBULLET : DFCS_MENUCHECK;
        if (bEmboss) {
            RECT rcLight = rcCheck;
            OffsetRect(&rcLight, 1, 1);
            DrawMenuGlyph(hdc, rcLight, glyph, GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        DrawMenuGlyph(hdc, rcCheck, glyph, color);
    }
    RECT rcText{rc.left + CheckColumn(), rc.top, rc.right - popup.nTextRight, rc.bottom};
    const CString left = ItemLeftText(look.text);
    const CString right = ItemRightText(look.text);
    const UINT formats[2] = {DT_LEFT, DT_RIGHT};
    const CString* parts[2] = {&left, &right};
    for (int i = 0; i < 2; ++i) {
        if (parts[i]->IsEmpty())
            continue;
        if (bEmboss)
            wm::DrawEmbossedText(hdc, *parts[i], rcText, formats[i] | DT_SINGLELINE | DT_VCENTER, color);
        else
            Text(hdc, *parts[i], rcText, formats[i], color);
    }
    if (look.bPopup) {
        const RECT rcArrow{rc.right - kArrowColumn, rc.top, rc.right, rc.bottom};
        DrawMenuGlyph(hdc, rcArrow, DFCS_MENUARROW, color);
    }
}

// The small triangle of an arrow area, grey when the view is at that end.
void DrawScrollArrow(HDC hdc, const RECT& rc, bool bUp, bool bEnabled)
{
    Fill(hdc, rc, COLOR_MENU);
    const int nColor = bEnabled ? COLOR_MENUTEXT : COLOR_GRAYTEXT;
    const int x = rc.left + (rc.right - rc.left) / 2;
    const int y = rc.top + (rc.bottom - rc.top - 4) / 2;
    for (int i = 0; i < 4; ++i) {
        const int row = bUp ? i : 3 - i;
        HLine(hdc, x - i, x + i + 1, y + row, nColor);
    }
}

}  // namespace

SIZE MeasureItem(Loop& loop, Popup& popup, HDC hdc, int nItem, int& nRightText)
{
    nRightText = 0;
    ItemLook look;
    if (!LookOf(popup.hMenu, nItem, look))
        return SIZE{};
    if (look.flags & MF_SEPARATOR)
        return SIZE{0, kSeparatorHeight};
    if (look.flags & MF_OWNERDRAW) {
        MEASUREITEMSTRUCT mis;
        mis.CtlType = ODT_MENU;
        mis.itemID = look.id;
        mis.itemHeight = static_cast<UINT>(ItemHeight(hdc));
        mis.itemData = look.itemData;
        SendMessage(loop.hwndOwner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        // As on Windows the item gets the width of a check mark besides its
        // own; sizes are bounded so that no layout overflows.
        const int cx =
            static_cast<int>(std::min<UINT>(mis.itemWidth, 0x7FFF)) + GetSystemMetrics(SM_CXMENUCHECK) - 1;
        const int cy = static_cast<int>(std::clamp<UINT>(mis.itemHeight, 1, 0x7FFF));
        return SIZE{cx, cy};
    }
    const CString left = ItemLeftText(look.text);
    const CString right = ItemRightText(look.text);
    RECT rcLeft{};
    DrawText(hdc, left, left.GetLength(), &rcLeft, DT_CALCRECT | DT_SINGLELINE);
    if (!right.IsEmpty()) {
        RECT rcRight{};
        DrawText(hdc, right, right.GetLength(), &rcRight, DT_CALCRECT | DT_SINGLELINE);
        nRightText = rcRight.right - rcRight.left;
    }
    return SIZE{CheckColumn() + (rcLeft.right - rcLeft.left) + kArrowColumn, ItemHeight(hdc)};
}

void PaintPopup(Loop& loop, Popup& popup, HDC hdc, const RECT& rcPaint)
{
    RECT rcClient;
    GetClientRect(popup.hwnd, &rcClient);
    RECT rcInner = rcClient;
    DrawEdge(hdc, &rcInner, EDGE_RAISED, BF_RECT | BF_ADJUST);
    Fill(hdc, rcInner, COLOR_MENU);
    const RECT view = PopupView(popup);
    if (popup.bScrolls) {
        const int nMax = static_cast<int>(popup.content.cy) - static_cast<int>(view.bottom - view.top);
        DrawScrollArrow(hdc, RECT{view.left, view.top - kScrollArea, view.right, view.top}, true,
                        popup.nScroll > 0);
        DrawScrollArrow(hdc, RECT{view.left, view.bottom, view.right, view.bottom + kScrollArea}, false,
                        popup.nScroll < nMax);
    }
    const int nSaved = SaveDC(hdc);
    IntersectClipRect(hdc, view.left, view.top, view.right, view.bottom);
    SelectObject(hdc, popup.hFont);
    SetBkMode(hdc, TRANSPARENT);
    const HMENU hMenu = popup.hMenu;
    const HWND hwnd = popup.hwnd;
    const size_t nBoxes = popup.boxes.size();
    for (size_t i = 0; i < nBoxes; ++i) {
        const RECT rc = PopupItemRect(popup, static_cast<int>(i));
        RECT rcShown;
        if (rc.bottom <= view.top || rc.top >= view.bottom || !IntersectRect(&rcShown, &rc, &rcPaint))
            continue;
        ItemLook look;
        if (!LookOf(hMenu, static_cast<int>(i), look))
            break;
        const bool bSelected = static_cast<int>(i) == popup.nSelected;
        if (popup.boxes[i].bColumnBar) {
            const RECT rcLine{rc.left - 3, view.top, rc.left - 1, view.bottom};
            RECT rcEdge = rcLine;
            DrawEdge(hdc, &rcEdge, EDGE_ETCHED, BF_LEFT);
        }
        if (look.flags & MF_SEPARATOR) {
            DrawSeparator(hdc, rc);
        } else if (look.flags & MF_OWNERDRAW) {
            Fill(hdc, rc, bSelected ? COLOR_HIGHLIGHT : COLOR_MENU);
            wm::SendDrawMenuItem(loop.hwndOwner, hdc, hMenu, look.id, look.flags, look.itemData, rc,
                                 bSelected);
            // The owner may have ended everything while it drew.
            if (CurrentLoop() != &loop || LoopBroken(loop) || !IsWindow(hwnd)
                || PopupOfWindow(loop, hwnd) != &popup)
                break;
        } else {
            DrawStringItem(popup, hdc, rc, look, bSelected);
        }
    }
    RestoreDC(hdc, nSaved);
}

}  // namespace platform::menu
