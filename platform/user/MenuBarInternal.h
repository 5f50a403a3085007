// The menu bar's layout and drawing, shared by the bar's queries, the
// non-client geometry (WM_NCCALCSIZE, WM_NCHITTEST) and the frame's painting.
// Rectangles are in window coordinates. Private to platform/user.
#pragma once

#include <vector>

#include "platform/user/MenuBar.h"

namespace platform::wm {

struct Window;

struct MenuBarLayout {
    RECT rcBar{0, 0, 0, 0};   // the whole bar with its bottom line; empty without a bar
    std::vector<RECT> items;  // by position; empty for an item not shown (a separator)
};

// The bar of a window cxWindow pixels wide: rows of SM_CYMENU - 1 pixels
// below the caption, inside the frame, items left to right in the menu font,
// a new row at MF_MENUBREAK or MF_MENUBARBREAK or where an item would not fit,
// the first MF_RIGHTJUSTIFY item of a row and those after it at the row's
// right end.
MenuBarLayout LayoutMenuBar(const Window& wnd, int cxWindow);
// The bar's height for that width (0 without a bar).
int MenuBarHeightFor(const Window& wnd, int cxWindow);
// Draws the bar into a DC on the whole window (DefNcPaint's).
void DrawWindowMenuBar(const Window& wnd, HDC hdcWindow);

// The system-menu button at the caption's left (empty when the window shows
// none) and its drawing; the caption's text starts after it.
RECT SystemMenuButtonRect(const Window& wnd);
void DrawSystemMenuButton(const Window& wnd, HDC hdcWindow);
// The icon a window shows for its system menu (the class's small icon, else
// its large one); null for none.
HICON WindowSmallIcon(const Window& wnd);

// A maximised MDI child's bitmap items in its frame's bar (MF_BITMAP): the
// system menu at position 0 (a popup) and the buttons, each with its SC_
// command. MenuBarButtonCommand answers the button's command, 0 for any
// other item.
UINT MenuBarButtonCommand(HMENU hMenu, int nItem);

// The system menu's states as the window's state and style allow (Restore
// while minimised or maximised, Move unless maximised, Size with a sizing
// frame in the normal state, Minimize and Maximize with their boxes, Close
// unless the class has CS_NOCLOSE), Close the default item.
void UpdateSystemMenuStates(HWND hwnd);

// The keys and presses that open menus (MenuBarKeys.cpp). TakeMenuKeyUp:
// WM_SYSKEYUP of Alt or F10 pressed alone sends SC_KEYMENU to the top-level
// window (true when it did). DefSysChar: WM_SYSCHAR becomes SC_KEYMENU with
// the character, to the top-level window, or for '-' to the MDI child that
// holds the window. DefKeyMenu and DefMouseMenu: SC_KEYMENU and SC_MOUSEMENU
// run the menu loop.
bool TakeMenuKeyUp(HWND hwnd, WPARAM vk);
void DefSysChar(HWND hwnd, WPARAM ch);
void DefKeyMenu(HWND hwnd, LPARAM lParam);
void DefMouseMenu(HWND hwnd, WPARAM wParam, LPARAM lParam);

}  // namespace platform::wm
