// Menus: the menu objects a program builds or loads from its resources, their
// items (text, command, submenu, check and enabled states, owner-drawn data),
// a top-level window's menu bar and its system menu, and the popup menu loop.
// The menu loop, the bar's drawing and the keys live in Menu*.cpp.
#pragma once

#include "platform/base/Resource.h"
#include "platform/user/WindowTypes.h"

// How an item is named: by its command (searched in submenus too) or by its
// position in the menu.
#define MF_BYCOMMAND 0x0000u
#define MF_BYPOSITION 0x0400u

// Kinds and states of an item.
#define MF_STRING 0x0000u
#define MF_ENABLED 0x0000u
#define MF_UNCHECKED 0x0000u
#define MF_GRAYED 0x0001u
#define MF_DISABLED 0x0002u
#define MF_BITMAP 0x0004u
#define MF_CHECKED 0x0008u
#define MF_POPUP 0x0010u
#define MF_MENUBARBREAK 0x0020u
#define MF_MENUBREAK 0x0040u
#define MF_HILITE 0x0080u
#define MF_UNHILITE 0x0000u
#define MF_OWNERDRAW 0x0100u
#define MF_SEPARATOR 0x0800u
#define MF_DEFAULT 0x1000u
#define MF_SYSMENU 0x2000u
#define MF_HELP 0x4000u
#define MF_RIGHTJUSTIFY 0x4000u
#define MF_MOUSESELECT 0x8000u
// A checked item shows a round bullet rather than a tick (CheckMenuRadioItem
// sets it on the item it checks).
#define MFT_RADIOCHECK 0x0200u

// TrackPopupMenu's flags.
#define TPM_LEFTBUTTON 0x0000u
#define TPM_RIGHTBUTTON 0x0002u
#define TPM_LEFTALIGN 0x0000u
#define TPM_CENTERALIGN 0x0004u
#define TPM_RIGHTALIGN 0x0008u
#define TPM_TOPALIGN 0x0000u
#define TPM_VCENTERALIGN 0x0010u
#define TPM_BOTTOMALIGN 0x0020u
#define TPM_NONOTIFY 0x0080u
#define TPM_RETURNCMD 0x0100u

#define TPM_HORIZONTAL 0x0000u
#define TPM_VERTICAL 0x0040u

// WM_ENTERIDLE's wParam while a menu's loop waits.
#define MSGF_MENU 2

// WM_MENUCHAR's answers (in the high word; the low word names an item).
#define MNC_IGNORE 0
#define MNC_CLOSE 1
#define MNC_EXECUTE 2
#define MNC_SELECT 3

// A rectangle of the screen a popup keeps clear of (TrackPopupMenuEx).
struct TPMPARAMS {
    UINT cbSize = sizeof(TPMPARAMS);
    RECT rcExclude{};
};
using LPTPMPARAMS = TPMPARAMS*;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and, with it, the submenus its items open.
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
// A menu built from a MENU resource: the module's alone when hInstance names
// one, else the first of the chain that has it. Null when none has it.
HMENU LoadMenu(HINSTANCE hInstance, LPCTSTR lpMenuName);

// Adds an item before the one named by uPosition (at the end when the
// position is past the last, or -1). With MF_POPUP, uIDNewItem is the
// submenu's handle, which the menu then owns; with MF_OWNERDRAW,
// lpNewItem is the item's data (pointer-wide), otherwise its text.
BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem);
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem);
// Replaces the item; a submenu it opened and no longer opens is destroyed.
BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem);
// DeleteMenu destroys the submenu the item opens; RemoveMenu keeps it for
// the caller.
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);

// The previous state (MF_CHECKED or MF_UNCHECKED; MF_GRAYED and MF_DISABLED
// bits), or (DWORD)-1 when there is no such item.
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
// Checks one item of the range first..last (as MF_BYCOMMAND or
// MF_BYPOSITION says) and unchecks the others.
BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags);

// -1 for a handle that names no menu.
int GetMenuItemCount(HMENU hMenu);
// The command of the item at nPos: (UINT)-1 for a popup item or no item.
UINT GetMenuItemID(HMENU hMenu, int nPos);
// The item's flags; for a popup, the submenu's item count in the high byte.
// (UINT)-1 when there is no such item.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
// Copies at most cchMax - 1 bytes of the item's text and a NUL; returns the
// bytes copied (the whole length when lpString is null). 0 for no item.
int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
// The submenu the item at nPos opens; null when it opens none.
HMENU GetSubMenu(HMENU hMenu, int nPos);
// The pointer-wide data of an owner-drawn item (0 for others).
ULONG_PTR GetMenuItemData(HMENU hMenu, UINT uItem, UINT uFlags);

// A top-level window's menu bar. SetMenu fails for child windows (whose
// "menu" is their id); the menu replaced is not destroyed. A window
// destroys its menu bar and system menu when it is destroyed.
BOOL SetMenu(HWND hWnd, HMENU hMenu);
HMENU GetMenu(HWND hWnd);
// The window's own copy of the system menu, made on first use; bRevert
// destroys the copy and answers null.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
// Draws the window's menu bar again after its items changed.
BOOL DrawMenuBar(HWND hWnd);

// Shows the popup menu at a screen point (aligned as uFlags say, kept on the
// screen) and runs the menu loop until an item is chosen or the menu is
// closed: Esc, a click outside, EndMenu, or the owner or the menu destroyed.
// The owner hears WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP for each
// popup opened, WM_MENUSELECT, WM_ENTERIDLE (MSGF_MENU) when the loop waits,
// WM_MENUCHAR for a key no item takes, WM_DRAWITEM and WM_MEASUREITEM
// (ODT_MENU) for owner-drawn items and WM_EXITMENULOOP. The command chosen is
// posted to it as WM_COMMAND; with TPM_RETURNCMD it is returned instead (0
// for none), and TPM_NONOTIFY keeps every notification but the loop's entry
// and exit from the owner. Without TPM_RETURNCMD: TRUE when the menu was
// shown. FALSE for a menu or owner that does not exist and while another
// menu loop runs. Items are chosen with the left button, or either button
// with TPM_RIGHTBUTTON.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm);
// Closes the running menu loop, as Esc would close every popup; FALSE when
// no menu loop runs.
BOOL EndMenu();

// Unlike Windows: the menu whose loop runs (the popup TrackPopupMenu shows,
// or the bar being tracked); null when no menu loop runs. The class
// library finds an owner-drawn item's menu through it.
HMENU GetTrackedPopupMenu();
