// What the standard controls of this folder share: their state kept behind
// the first pointer of the window's extra bytes, the colours and brush asked
// of the parent with WM_CTLCOLOR*, the font, text drawn grey and embossed
// while disabled, and notifications to the parent through WM_COMMAND.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/user/WindowTypes.h"

// A message parameter of two words; the high word never sign-extends.
#ifndef MAKEWPARAM
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#endif

namespace platform::wm {

// The extra bytes a control class declares for its state pointer.
constexpr int kControlExtraBytes = sizeof(void*);

// The state a control made at WM_NCCREATE (owned by the window: freed at
// WM_NCDESTROY by TakeControlState), or null before and after.
void* GetControlState(HWND hwnd);
void SetControlState(HWND hwnd, void* pState);
template <class T>
T* ControlState(HWND hwnd)
{
    return static_cast<T*>(GetControlState(hwnd));
}

// Sends message (a WM_CTLCOLOR* code) to the control's parent with the DC,
// which the answer may set up, and gives the brush to fill with: the
// parent's, or the default of DefCtlColor when it answers none.
HBRUSH ControlColor(HWND hwnd, HDC hdc, UINT message);
// DefWindowProc's answer to WM_CTLCOLOR*: window text on the face colour,
// on the window colour for edits and list boxes, on the scroll-bar colour
// for scroll bars, and that brush.
HBRUSH DefCtlColor(HDC hdc, UINT message);

// The font a control draws with: the one WM_SETFONT gave, else the system
// font.
HFONT ControlFont(HFONT hFont);

// DrawText in the DC's text colour, or, when disabled, embossed: the text a
// pixel down and right in the highlight colour under the shadow colour.
// Transparent background either way.
void DrawControlText(HDC hdc, LPCTSTR text, RECT rc, UINT format, bool bDisabled);

// WM_COMMAND to the parent with the control's id and the code in the high
// word. The parent may destroy the control: check IsWindow afterwards.
void NotifyParent(HWND hwnd, UINT code);

}  // namespace platform::wm
