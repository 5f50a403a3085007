// The menu loop: TrackPopupMenu's popups and the loop over a window's menu
// bar or system menu, run as a ModalKind::Menu loop. The menu bar's own
// geometry and highlight come from MenuBar.h; the popups are drawn here.
#pragma once

#include "platform/user/Menu.h"

// How TrackMenuBar's loop was entered.
#define kMenuLoopByKey 0x0001u    // Alt alone, F10, a mnemonic or Alt+Space
#define kMenuLoopByMouse 0x0002u  // a press on the bar or the system-menu button
#define kMenuLoopSystem 0x0004u   // the window's system menu rather than its bar

// Runs the menu loop on the window's menu bar (hMenu; with kMenuLoopSystem,
// its system menu, opened at once). nItem is the bar item whose popup opens
// at once; -1 opens none and selects the first item, as after Alt alone or
// F10. Returns when the loop ends; a chosen command is posted to hWnd as
// WM_COMMAND (WM_SYSCOMMAND for the system menu's items).
void TrackMenuBar(HWND hWnd, HMENU hMenu, int nItem, UINT flags);

#include <vector>

namespace platform {

// What the running menu loop shows, for hosts and the test driver: its
// open popups, outermost first, each with its window, menu and selected item
// (-1 for none). Empty when no menu loop runs.
struct MenuLoopPopup {
    HWND hwnd = nullptr;
    HMENU hMenu = nullptr;
    int nSelected = -1;
};
std::vector<MenuLoopPopup> GetMenuLoopPopups();
// The owner of the running menu loop; null when none runs.
HWND GetMenuLoopOwner();
// The screen rectangle of an item of an open popup; FALSE when no open popup
// shows that menu, it has no such item, or the item is scrolled out of view.
BOOL GetMenuLoopItemRect(HMENU hMenu, int nItem, RECT* prcScreen);

}  // namespace platform
