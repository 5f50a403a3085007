// Drawing the menu bar and the system-menu button in the classic look: the
// bar in the menu colour, items in the menu font with their mnemonics
// underlined, grey items embossed, the selected item raised (sunken while
// its popup is open), owner-drawn items through WM_DRAWITEM, and a maximised
// MDI child's icon and buttons.
#include "platform/user/MenuBarInternal.h"

#include "platform/gdi/GdiText.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/FrameControl.h"
#include "platform/user/Icon.h"
#include "platform/user/MenuInternal.h"
#include "platform/user/MenuItemPaint.h"
#include "platform/user/SysCommand.h"
#include "platform/user/SystemValues.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

void Fill(HDC hdc, const RECT& rc, int nColor)
{
    HBRUSH hbr = CreateSolidBrush(GetSysColor(nColor));
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
}

// A window's icon in a square, centred at the small icon's size; a window
// without one shows a small window picture instead (a frame and a caption).
void DrawIconIn(HDC hdc, const RECT& rc, HICON hIcon)
{
    const int cx = GetSystemMetrics(SM_CXSMICON);
    const int cy = GetSystemMetrics(SM_CYSMICON);
    const int x = rc.left + (rc.right - rc.left - cx) / 2;
    const int y = rc.top + (rc.bottom - rc.top - cy) / 2;
    if (hIcon != nullptr) {
        DrawIconEx(hdc, x, y, hIcon, cx, cy, 0, nullptr, DI_NORMAL);
        return;
    }
    const RECT rcFrame{x + 1, y + 2, x + cx - 1, y + cy - 2};
    Fill(hdc, rcFrame, COLOR_WINDOWFRAME);
    const RECT rcInside{rcFrame.left + 1, rcFrame.top + 3, rcFrame.right - 1, rcFrame.bottom - 1};
    Fill(hdc, rcInside, COLOR_WINDOW);
}

void DrawTextItem(HDC hdc, const MenuItem& item, RECT rc, bool bSelected, bool bOpen)
{
    if (bSelected) {
        RECT rcEdge = rc;
        DrawEdge(hdc, &rcEdge, bOpen ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        // A pressed item's text moves a pixel down and right.
        if (bOpen)
            OffsetRect(&rc, 1, 1);
    }
    const int nTab = item.text.Find('\t');
    const CString text = nTab >= 0 ? item.text.Left(nTab) : item.text;
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    SetBkMode(hdc, TRANSPARENT);
    if (item.flags & MF_GRAYED) {
        DrawEmbossedText(hdc, text, rc, format, GetSysColor(COLOR_3DSHADOW));
        return;
    }
    SetTextColor(hdc, GetSysColor(COLOR_MENUTEXT));
    DrawText(hdc, text, text.GetLength(), &rc, format);
}

void DrawBitmapItem(const Window& wnd, HDC hdc, const MenuItem& item, const RECT& rc)
{
    if (item.IsPopup()) {
        // A maximised MDI child's system menu: the child's icon.
        const HWND hwndOwner = GetSystemMenuWindow(item.hSubMenu);
        const Window* pOwner = FromHandle(hwndOwner);
        DrawIconIn(hdc, rc, pOwner != nullptr ? WindowSmallIcon(*pOwner) : nullptr);
        return;
    }
    UINT glyph = 0;
    switch (item.id) {
    case SC_MINIMIZE:
        glyph = DFCS_CAPTIONMIN;
        break;
    case SC_RESTORE:
        glyph = DFCS_CAPTIONRESTORE;
        break;
    case SC_CLOSE:
        glyph = DFCS_CAPTIONCLOSE;
        break;
    default:
        return;
    }
    // The caption's buttons, SM_CYMENUSIZE - 4 high, centred in the row; the
    // close button keeps two pixels from its neighbour.
    RECT rcButton = rc;
    if (item.id == SC_CLOSE)
        rcButton.left += 2;
    const int cy = GetSystemMetrics(SM_CYMENUSIZE) - 4;
    rcButton.top = rc.top + (rc.bottom - rc.top - cy) / 2;
    rcButton.bottom = rcButton.top + cy;
    const bool bPushed = wnd.nBarButtonPushed == item.id;
    const bool bGrey = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    DrawFrameControl(hdc, &rcButton, DFC_CAPTION,
                     glyph | (bPushed ? DFCS_PUSHED : 0) | (bGrey ? DFCS_INACTIVE : 0));
}

}  // namespace

void DrawWindowMenuBar(const Window& wnd, HDC hdc)
{
    const HMENU hMenu = WindowMenuBar(wnd);
    if (hMenu == nullptr)
        return;
    const MenuBarLayout layout = LayoutMenuBar(wnd, wnd.rcWindow.right - wnd.rcWindow.left);
    if (IsRectEmpty(&layout.rcBar))
        return;
    Fill(hdc, layout.rcBar, COLOR_MENU);
    NONCLIENTMETRICS ncm;
    ncm.cbSize = sizeof ncm;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    HFONT hFont = CreateFontIndirect(&ncm.lfMenuFont);
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    const HWND hwnd = wnd.hwnd;
    for (size_t i = 0; i < layout.items.size(); ++i) {
        // An owner's WM_DRAWITEM may change the menu or end the window.
        const Window* pWnd = FromHandle(hwnd);
        const Menu* menu = MenuFromHandle(hMenu);
        if (pWnd == nullptr || menu == nullptr || i >= menu->items.size() || WindowMenuBar(*pWnd) != hMenu)
            break;
        const RECT& rc = layout.items[i];
        if (IsRectEmpty(&rc))
            continue;
        const MenuItem item = menu->items[i];
        const bool bSelected = pWnd->nMenuBarHilite == static_cast<int>(i);
        if (item.flags & MF_OWNERDRAW)
            SendDrawMenuItem(hwnd, hdc, hMenu, item.id, item.flags, item.itemData, rc, bSelected);
        else if (item.flags & MF_BITMAP)
            DrawBitmapItem(*pWnd, hdc, item, rc);
        else
            DrawTextItem(hdc, item, rc, bSelected, bSelected && pWnd->bMenuBarOpen);
    }
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
}

void DrawSystemMenuButton(const Window& wnd, HDC hdc)
{
    const RECT rc = SystemMenuButtonRect(wnd);
    if (!IsRectEmpty(&rc))
        DrawIconIn(hdc, rc, WindowSmallIcon(wnd));
}

}  // namespace platform::wm
