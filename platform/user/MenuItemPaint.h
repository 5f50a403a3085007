// What the menu bar and the menu popups draw alike: grey text embossed on
// the menu colour, and an owner-drawn item handed to its owner through
// WM_DRAWITEM. Private to platform/user.
#pragma once

#include "platform/base/String.h"
#include "platform/user/Window.h"

namespace platform::wm {

// Text in face colour over a highlight copy a pixel down and right, the
// look of a grey item; the background mode is left to the caller.
void DrawEmbossedText(HDC hdc, const CString& text, const RECT& rc, UINT format, COLORREF face);

// Sends WM_DRAWITEM (ODT_MENU, the menu's handle in hwndItem, the state from
// the item's MF_* flags) to the owner; the DC's state is restored after.
void SendDrawMenuItem(HWND hwndOwner, HDC hdc, HMENU hMenu, UINT id, UINT flags, ULONG_PTR itemData,
                      const RECT& rc, bool bSelected);

}  // namespace platform::wm
