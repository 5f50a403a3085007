// The menu loop: TrackPopupMenu's popups and the loop over a window's menu
// bar or system menu, run as a ModalKind::Menu loop. The menu bar's own
// geometry and highlight come from MenuBar.h; the popups are drawn here.
#pragma once

#include "platform/user/Menu.h"

// How TrackMenuBar's loop was entered.
#define kMenuLoopByKey 0x0001u     // Alt alone, F10, a mnemonic or Alt+Space
#define kMenuLoopByMouse 0x0002u   // a press on the bar or the system-menu button
#define kMenuLoopSystem 0x0004u    // the window's system menu rather than its bar

// Runs the menu loop on the window's menu bar (hMenu; with kMenuLoopSystem,
// its system menu, opened at once). nItem is the bar item whose popup opens
// at once; -1 opens none and selects the first item, as after Alt alone or
// F10. Returns when the loop ends; a chosen command is posted to hWnd as
// WM_COMMAND (WM_SYSCOMMAND for the system menu's items).
void TrackMenuBar(HWND hWnd, HMENU hMenu, int nItem, UINT flags);
