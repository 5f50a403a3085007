// The menu bar's geometry: the layout of its items in rows below the caption,
// its height, the item rectangles and hit tests the menu loop asks for, the
// selected item's highlight, and the system-menu button at the caption's
// left.
#include "platform/user/MenuBar.h"

#include <algorithm>

#include "platform/gdi/GdiText.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/MenuBarInternal.h"
#include "platform/user/MenuInternal.h"
#include "platform/user/SysCommand.h"
#include "platform/user/SystemValues.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// The space on each side of an item's text.
constexpr int kTextPadding = 6;

// The caller owns the font and must delete it, once it is no longer selected into a DC.
HFONT CreateMenuFont()
{
    NONCLIENTMETRICS ncm;
    ncm.cbSize = sizeof ncm;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    return CreateFontIndirect(&ncm.lfMenuFont);
}

// The bar shows an item's text up to a tab, with its mnemonics.
CString BarText(const MenuItem& item)
{
    const int nTab = item.text.Find('\t');
    return nTab >= 0 ? item.text.Left(nTab) : item.text;
}

// The width in pixels the item takes in its row; 0 leaves it out of the bar, since LayoutMenuBar
// skips such items. The DC must already hold the menu font, as plain text is measured with
// whatever is selected.
int ItemWidth(const Window& wnd, HDC hdc, const MenuItem& item)
{
    if (item.IsSeparator())
        return 0;
    if (item.flags & MF_BITMAP) {
        // The child's icon, or a button of the caption's kind.
        if (item.IsPopup())
            return GetSystemMetrics(SM_CXSMICON) + 4;
        const int cx = GetSystemMetrics(SM_CXMENUSIZE) - 2;
        // The close button's two extra pixels are the gap DrawBitmapItem cuts from its left side,
        // so its face ends up as wide as the other buttons: with cx 16 the item is 18 wide and the
        // face 16.
        return item.id == SC_CLOSE ? cx + 2 : cx;
    }
    if (item.flags & MF_OWNERDRAW) {
        MEASUREITEMSTRUCT mis;
        mis.CtlType = ODT_MENU;
        mis.itemID = item.id;
        mis.itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYMENU) - 1);
        mis.itemData = item.itemData;
        // This runs the window's own code before returning, and that code may alter the menu, so
        // only mis is read afterwards.
        SendMessage(wnd.hwnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        // Clamped while still unsigned, so a huge answer cannot become a negative width in the
        // cast.
        return static_cast<int>(std::min<UINT>(mis.itemWidth, 0x7FFF));
    }
    RECT rc{0, 0, 0, 0};
    const CString text = BarText(item);
    // DT_CALCRECT draws nothing and only sets rc to the text's extent. A text 40 pixels wide gives
    // an item of 52.
    DrawText(hdc, text, text.GetLength(), &rc, DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
    return rc.right - rc.left + 2 * kTextPadding;
}

}  // namespace

// Measures every item, splits them into rows, then places each row. Nothing is cached: each height
// query, hit test and paint comes through here and sends WM_MEASUREITEM again for owner-drawn
// items, so all of them work from the same geometry rules.
MenuBarLayout LayoutMenuBar(const Window& wnd, int cxWindow)
{
    MenuBarLayout out;
    const Menu* menu = MenuFromHandle(WindowMenuBar(wnd));
    if (menu == nullptr)
        return out;
    const FrameInsets in = GetFrameInsets(wnd.style, wnd.exStyle);
    const int left = in.nFrame;
    // A window narrower than its frame gets a bar of no width rather than an inverted one.
    const int right = std::max(left, cxWindow - in.nFrame);
    const int top = in.nFrame + in.nCaption;
    // The pixel taken off here comes back once for the whole bar, as the bottom line in rcBar.
    // With SM_CYMENU at 19, one row makes 19 pixels and two make 37.
    const int cyRow = GetSystemMetrics(SM_CYMENU) - 1;

    // The width of each item, measured in the menu font.
    std::vector<int> widths(menu->items.size(), 0);
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT hFont = CreateMenuFont();
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    for (size_t i = 0; i < menu->items.size(); ++i)
        widths[i] = ItemWidth(wnd, hdc, menu->items[i]);
    // The font has to leave the DC before it is deleted.
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
    DeleteDC(hdc);
    // The measuring may have changed the menu (a WM_MEASUREITEM answer).
    menu = MenuFromHandle(WindowMenuBar(wnd));
    // Widths pair with items by position, so a changed count makes them useless; the layout stays
    // empty and the bar's height is 0 for this call.
    if (menu == nullptr || menu->items.size() != widths.size())
        return out;

    // Rows: an item that does not fit starts the next one, unless it is the
    // first of its row (a single item wider than the window is clipped).
    std::vector<std::vector<size_t>> rows(1);
    int x = left;
    for (size_t i = 0; i < widths.size(); ++i) {
        // An item without width never starts a row, even with a break flag.
        if (widths[i] == 0)
            continue;
        const bool bBreak = (menu->items[i].flags & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0;
        // With left 4, right 104 and widths 50, 40 and 30, x reaches 54, then 94; 94 + 30 passes
        // 104, so the third item opens the second row.
        if (!rows.back().empty() && (bBreak || x + widths[i] > right)) {
            rows.emplace_back();
            x = left;
        }
        rows.back().push_back(i);
        x += widths[i];
    }

    // One rectangle per menu position, shown or not, so that an index here is an item position
    // everywhere. Skipped items keep the empty one, which callers take as not shown.
    out.items.assign(widths.size(), RECT{0, 0, 0, 0});
    for (size_t r = 0; r < rows.size(); ++r) {
        const int y = top + static_cast<int>(r) * cyRow;
        const std::vector<size_t>& row = rows[r];
        // The first right-justified item and the rest of the row go right.
        size_t nRight = row.size();
        for (size_t k = 0; k < row.size(); ++k) {
            if (menu->items[row[k]].flags & MF_RIGHTJUSTIFY) {
                nRight = k;
                break;
            }
        }
        int xLeft = left;
        for (size_t k = 0; k < nRight; ++k) {
            out.items[row[k]] = RECT{xLeft, y, xLeft + widths[row[k]], y + cyRow};
            xLeft += widths[row[k]];
        }
        int cxRight = 0;
        for (size_t k = nRight; k < row.size(); ++k)
            cxRight += widths[row[k]];
        // With left 4, right 204, a 40-pixel item and a right-justified one of 50, xLeft is 44 and
        // the second starts at 154. The max keeps an item wider than the row from starting left of
        // the bar.
        int xRight = std::max(xLeft, right - cxRight);
        for (size_t k = nRight; k < row.size(); ++k) {
            out.items[row[k]] = RECT{xRight, y, xRight + widths[row[k]], y + cyRow};
            xRight += widths[row[k]];
        }
    }
    // There is at least one row, so a menu whose items are all hidden still has a bar one row
    // high.
    out.rcBar = RECT{left, top, right, top + static_cast<int>(rows.size()) * cyRow + 1};
    return out;
}

int MenuBarHeightFor(const Window& wnd, int cxWindow)
{
    if (WindowMenuBar(wnd) == nullptr)
        return 0;
    const MenuBarLayout layout = LayoutMenuBar(wnd, cxWindow);
    return layout.rcBar.bottom - layout.rcBar.top;
}

HICON WindowSmallIcon(const Window& wnd)
{
    if (wnd.pClass == nullptr)
        return nullptr;
    return wnd.pClass->hIconSm != nullptr ? wnd.pClass->hIconSm : wnd.pClass->hIcon;
}

RECT SystemMenuButtonRect(const Window& wnd)
{
    const FrameInsets in = GetFrameInsets(wnd.style, wnd.exStyle);
    // Dialog frames and tool windows show no icon, as on Windows; unlike
    // Windows, neither does a class without one (no stand-in is drawn).
    if (in.nCaption == 0 || !(wnd.style & WS_SYSMENU)
        || (wnd.exStyle & (WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME)) || WindowSmallIcon(wnd) == nullptr)
        return RECT{0, 0, 0, 0};
    // A square as high as the caption less its bottom line, a pixel in.
    const int cy = in.nCaption - 1;
    // With a frame of 4 and a caption of 19 this is (5, 4, 23, 22), 18 pixels each way.
    return RECT{in.nFrame + 1, in.nFrame, in.nFrame + 1 + cy, in.nFrame + cy};
}

// DefMouseMenu relies on the answer to choose: a command makes the press track a button, 0 lets it
// open the item through the menu loop.
UINT MenuBarButtonCommand(HMENU hMenu, int nItem)
{
    const Menu* menu = MenuFromHandle(hMenu);
    if (menu == nullptr || nItem < 0 || static_cast<size_t>(nItem) >= menu->items.size())
        return 0;
    const MenuItem& item = menu->items[static_cast<size_t>(nItem)];
    // A bitmap item with a popup is the child's system menu, which has to open as a menu.
    if (!(item.flags & MF_BITMAP) || item.IsPopup())
        return 0;
    switch (item.id) {
    case SC_MINIMIZE:
    case SC_RESTORE:
    case SC_CLOSE:
        return item.id;
    default:
        return 0;
    }
}

}  // namespace platform::wm

using namespace platform::wm;

int MenuBarHeight(HWND hWnd)
{
    const Window* wnd = FromHandle(hWnd);
    if (wnd == nullptr)
        return 0;
    // Only the width comes from rcWindow; callers needing a screen position take it from
    // ScreenWindowRect.
    return MenuBarHeightFor(*wnd, wnd->rcWindow.right - wnd->rcWindow.left);
}

BOOL GetMenuBarItemRect(HWND hWnd, int nItem, RECT* prcScreen)
{
    const Window* wnd = FromHandle(hWnd);
    if (wnd == nullptr || prcScreen == nullptr || nItem < 0)
        return FALSE;
    const MenuBarLayout layout = LayoutMenuBar(*wnd, wnd->rcWindow.right - wnd->rcWindow.left);
    // On failure the caller's rectangle is left untouched.
    if (static_cast<size_t>(nItem) >= layout.items.size() || IsRectEmpty(&layout.items[nItem]))
        return FALSE;
    const RECT rcWindow = ScreenWindowRect(*wnd);
    *prcScreen = layout.items[static_cast<size_t>(nItem)];
    OffsetRect(prcScreen, rcWindow.left, rcWindow.top);
    return TRUE;
}

int MenuBarItemFromPoint(HWND hWnd, POINT ptScreen)
{
    const Window* wnd = FromHandle(hWnd);
    if (wnd == nullptr)
        return -1;
    const MenuBarLayout layout = LayoutMenuBar(*wnd, wnd->rcWindow.right - wnd->rcWindow.left);
    const RECT rcWindow = ScreenWindowRect(*wnd);
    // The layout is in window coordinates, so the point is moved there instead of moving each
    // rectangle to the screen.
    const POINT pt{ptScreen.x - rcWindow.left, ptScreen.y - rcWindow.top};
    for (size_t i = 0; i < layout.items.size(); ++i) {
        // PtInRect leaves out the right and bottom edges, so neighbours never both match, empty
        // rectangles match nothing, and the bar's bottom line belongs to no item.
        if (PtInRect(&layout.items[i], pt))
            return static_cast<int>(i);
    }
    return -1;
}

void HiliteMenuBarItem(HWND hWnd, int nItem, BOOL bOpen)
{
    Window* wnd = FromHandle(hWnd);
    if (wnd == nullptr)
        return;
    // Every negative position becomes -1 and closed, so "none" has a single form for the
    // comparison below.
    if (nItem < 0) {
        nItem = -1;
        bOpen = FALSE;
    }
    // An unchanged state sends no repaint.
    if (wnd->nMenuBarHilite == nItem && wnd->bMenuBarOpen == (bOpen != FALSE))
        return;
    // Stored before the message, because DrawWindowMenuBar reads both fields while handling it. A
    // hidden window keeps the state for its next painting.
    wnd->nMenuBarHilite = nItem;
    wnd->bMenuBarOpen = bOpen != FALSE;
    // Through WM_NCPAINT, so that a window drawing its own frame sees it.
    if (WindowMenuBar(*wnd) != nullptr && IsVisible(*wnd))
        SendMessage(hWnd, WM_NCPAINT, 1, 0);
}

int GetMenuBarHilite(HWND hWnd, BOOL* pbOpen)
{
    const Window* wnd = FromHandle(hWnd);
    if (pbOpen != nullptr)
        *pbOpen = wnd != nullptr && wnd->bMenuBarOpen;
    return wnd != nullptr ? wnd->nMenuBarHilite : -1;
}

BOOL GetSystemMenuButtonRect(HWND hWnd, RECT* prcScreen)
{
    const Window* wnd = FromHandle(hWnd);
    if (wnd == nullptr || prcScreen == nullptr)
        return FALSE;
    RECT rc = SystemMenuButtonRect(*wnd);
    if (IsRectEmpty(&rc))
        return FALSE;
    const RECT rcWindow = ScreenWindowRect(*wnd);
    OffsetRect(&rc, rcWindow.left, rcWindow.top);
    *prcScreen = rc;
    return TRUE;
}

HWND GetSystemMenuWindow(HMENU hMenu)
{
    // Windows without a system menu copy hold null in hSysMenu, so a null handle would otherwise
    // match one of them.
    if (hMenu == nullptr || !IsMenu(hMenu))
        return nullptr;
    for (const auto& [handle, pWnd] : Wm().windows) {
        if (pWnd != nullptr && pWnd->hSysMenu == hMenu && FromHandle(pWnd->hwnd) != nullptr)
            return pWnd->hwnd;
    }
    return nullptr;
}

BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem)
{
    if (hWnd == nullptr || hMenu == nullptr || hMenu != GetMenu(hWnd))
        return FALSE;
    // A position too large for int turns negative in the cast and is refused there.
    return GetMenuBarItemRect(hWnd, static_cast<int>(uItem), lprcItem);
}

int MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT ptScreen)
{
    if (hWnd == nullptr || hMenu == nullptr || hMenu != GetMenu(hWnd))
        return -1;
    return MenuBarItemFromPoint(hWnd, ptScreen);
}

BOOL HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite)
{
    if (hWnd == nullptr || hMenu == nullptr || hMenu != GetMenu(hWnd))
        return FALSE;
    int nItem = static_cast<int>(uIDHiliteItem);
    if (!(uHilite & MF_BYPOSITION)) {
        Menu* owner = nullptr;
        size_t index = 0;
        // The search also reports which menu holds the item. One inside a popup is refused, as its
        // index counts within that popup and would select an unrelated bar item.
        if (FindMenuItem(hMenu, uIDHiliteItem, MF_BYCOMMAND, &owner, &index) == nullptr || owner == nullptr
            || owner->hMenu != hMenu)
            return FALSE;
        nItem = static_cast<int>(index);
    } else if (nItem < 0 || nItem >= GetMenuItemCount(hMenu)) {
        return FALSE;
    }
    if (uHilite & MF_HILITE) {
        HiliteMenuBarItem(hWnd, nItem, FALSE);
    } else {
        BOOL bOpen = FALSE;
        // Clearing touches the bar only when this item is the selected one: with item 2 selected,
        // clearing item 1 changes nothing and still answers TRUE.
        if (GetMenuBarHilite(hWnd, &bOpen) == nItem)
            HiliteMenuBarItem(hWnd, -1, FALSE);
    }
    return TRUE;
}
