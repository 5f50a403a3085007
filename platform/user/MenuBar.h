// The menu bar in a top-level window's non-client area: its rows of items
// below the caption, the item rectangles and the item under a point, the
// highlight of the item whose popup is open, and the system-menu button at
// the caption's left. The menu loop (MenuLoop.h) tracks the bar through
// these; the frame's layout and painting count the bar's height.
#pragma once

#include "platform/user/Menu.h"

// The bar's height in a window's non-client area: 0 without a bar; one row of
// SM_CYMENU for items that fit in the window's width, more rows (each a pixel
// less, sharing the bottom line) as the window narrows.
int MenuBarHeight(HWND hWnd);
// The screen rectangle of the bar's item nItem (by position); FALSE without a
// bar or such an item, or for an item the bar does not show (a separator).
BOOL GetMenuBarItemRect(HWND hWnd, int nItem, RECT* prcScreen);
// The position of the bar item under a screen point; -1 for none.
int MenuBarItemFromPoint(HWND hWnd, POINT ptScreen);
// Shows nItem as the bar's selected item (-1: none): raised while only
// selected, sunken while its popup is open (bOpen). The bar is redrawn.
void HiliteMenuBarItem(HWND hWnd, int nItem, BOOL bOpen);
// The bar item shown selected (-1: none) and whether its popup is open.
int GetMenuBarHilite(HWND hWnd, BOOL* pbOpen);
// The screen rectangle of the system-menu button, the window's icon at the
// caption's left; FALSE when the window shows none (no caption or system
// menu, a tool window, a dialog frame, or a class without an icon).
BOOL GetSystemMenuButtonRect(HWND hWnd, RECT* prcScreen);
// The window whose system menu hMenu is (GetSystemMenu's copy); null for
// any other menu. A maximised MDI child's system menu sits in its frame's
// bar, and the commands chosen from it are that child's.
HWND GetSystemMenuWindow(HMENU hMenu);

// The public calls on a menu bar; popups' items are the menu loop's.
// GetMenuItemRect answers a bar item's screen rectangle; MenuItemFromPoint
// the bar item under a screen point (-1 for none); HiliteMenuItem selects
// (MF_HILITE) or clears a bar item, by position or command.
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem);
int MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT ptScreen);
BOOL HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite);

// The bitmap items a maximised MDI child adds to its frame's bar: its system
// menu at position 0 (shown as the child's icon) and its minimise, restore
// and close buttons at the bar's right end.
#define HBMMENU_SYSTEM (reinterpret_cast<LPCTSTR>(1))
#define HBMMENU_MBAR_RESTORE (reinterpret_cast<LPCTSTR>(2))
#define HBMMENU_MBAR_MINIMIZE (reinterpret_cast<LPCTSTR>(3))
#define HBMMENU_MBAR_CLOSE (reinterpret_cast<LPCTSTR>(5))
