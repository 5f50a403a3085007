// What the standard controls of this folder share: their state kept behind
// the first pointer of the window's extra bytes, the colours and brush asked
// of the parent with WM_CTLCOLOR*, the font, text drawn grey and embossed
// while disabled, and notifications to the parent through WM_COMMAND.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/user/Cursor.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"

// A message parameter of two words; the high word never sign-extends.
#ifndef MAKEWPARAM
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#endif

namespace platform::wm {

// The window's style bits (GWL_STYLE).
inline DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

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

// The state of a window that may have been destroyed meanwhile (by the
// parent, answering a notification): null once it is gone.
template <class T>
T* LiveControlState(HWND hwnd)
{
    return IsWindow(hwnd) ? ControlState<T>(hwnd) : nullptr;
}

template <class T>
T* NewControlState()
{
    return new T;
}

// The window procedure of a control object T made with the window (T(HWND)
// at WM_NCCREATE, kept in the first extra bytes, deleted at WM_NCDESTROY)
// that answers every other message itself through T::Message.
template <class T>
LRESULT CALLBACK ObjectControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        SetWindowLong(hwnd, 0, reinterpret_cast<LONG_PTR>(new T(hwnd)));  // freed at WM_NCDESTROY
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    T* pControl = reinterpret_cast<T*>(GetWindowLong(hwnd, 0));
    if (pControl == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLong(hwnd, 0, 0);
        delete pControl;
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    return pControl->Message(message, wParam, lParam);
}

// The window procedure of a control that keeps a T behind its extra bytes:
// Make's state is set at WM_NCCREATE and freed at WM_NCDESTROY, after which
// the extra bytes are null so nothing reaches a freed state; painting covers
// the whole client area (no erasing) and goes to Paint while the state
// lives. Every other message goes to Handle with the state, null before
// creation and after destruction; Handle answers or calls DefWindowProc.
template <class T, void (*Paint)(HWND, const T&), LRESULT (*Handle)(HWND, T*, UINT, WPARAM, LPARAM),
          T* (*Make)() = NewControlState<T>>
LRESULT CALLBACK StatefulControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    T* pState = LiveControlState<T>(hwnd);
    switch (message) {
    case WM_NCCREATE:
        SetControlState(hwnd, Make());
        return Handle(hwnd, ControlState<T>(hwnd), message, wParam, lParam);
    case WM_NCDESTROY:
        SetControlState(hwnd, nullptr);
        delete pState;
        return Handle(hwnd, nullptr, message, wParam, lParam);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        if (pState == nullptr)
            break;
        Paint(hwnd, *pState);
        return 0;
    default:
        return Handle(hwnd, pState, message, wParam, lParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Declares one of this folder's controls as a system class (SystemClass.h)
// with room for its state pointer in the extra bytes, the class style and
// the system cursor named (null: the class sets none). Meant for the
// library's load, when each control declares itself; false when the
// declaration is refused.
bool DeclareControlClass(LPCTSTR lpszClassName, WNDPROC lpfnWndProc, UINT style = CS_DBLCLKS,
                         LPCTSTR lpszCursor = IDC_ARROW);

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
