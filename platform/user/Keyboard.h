// The keyboard: virtual-key codes, the key state as the message being handled
// saw it (GetKeyState) and as the input so far leaves it (GetAsyncKeyState),
// the keyboard focus, and the mouse's double-click time.
#pragma once

#include "platform/base/WinTypes.h"

// Virtual keys (letters and digits are their upper-case ASCII codes).
#define VK_LBUTTON 0x01u
#define VK_RBUTTON 0x02u
#define VK_MBUTTON 0x04u
#define VK_BACK 0x08u
#define VK_TAB 0x09u
#define VK_RETURN 0x0Du
#define VK_SHIFT 0x10u
#define VK_CONTROL 0x11u
#define VK_MENU 0x12u
#define VK_PAUSE 0x13u
#define VK_CAPITAL 0x14u
#define VK_ESCAPE 0x1Bu
#define VK_SPACE 0x20u
#define VK_PRIOR 0x21u
#define VK_NEXT 0x22u
#define VK_END 0x23u
#define VK_HOME 0x24u
#define VK_LEFT 0x25u
#define VK_UP 0x26u
#define VK_RIGHT 0x27u
#define VK_DOWN 0x28u
#define VK_INSERT 0x2Du
#define VK_DELETE 0x2Eu
#define VK_APPS 0x5Du  // the menu key
#define VK_NUMPAD0 0x60u
#define VK_NUMPAD9 0x69u
#define VK_MULTIPLY 0x6Au
#define VK_ADD 0x6Bu
#define VK_SUBTRACT 0x6Du
#define VK_DECIMAL 0x6Eu
#define VK_DIVIDE 0x6Fu
#define VK_F1 0x70u
#define VK_F2 0x71u
#define VK_F4 0x73u
#define VK_F6 0x75u
#define VK_F10 0x79u
#define VK_F12 0x7Bu
#define VK_NUMLOCK 0x90u
#define VK_SCROLL 0x91u
#define VK_OEM_1 0xBAu       // ;:
#define VK_OEM_PLUS 0xBBu    // =+
#define VK_OEM_COMMA 0xBCu   // ,<
#define VK_OEM_MINUS 0xBDu   // -_
#define VK_OEM_PERIOD 0xBEu  // .>
#define VK_OEM_2 0xBFu       // /?
#define VK_OEM_3 0xC0u       // `~
#define VK_OEM_4 0xDBu       // [{
#define VK_OEM_5 0xDCu       // \|
#define VK_OEM_6 0xDDu       // ]}
#define VK_OEM_7 0xDEu       // '"
#define VK_PROCESSKEY 0xE5u  // a key the input method took for its composition

// Bits of a key message's lParam above the repeat count and scan code.
#define KF_EXTENDED 0x0100u
#define KF_ALTDOWN 0x2000u
#define KF_REPEAT 0x4000u
#define KF_UP 0x8000u

// High bit (negative) while down; low bit the toggle (caps lock, num lock...),
// which flips on each press. GetKeyState answers as of the last key or mouse
// message retrieved from the queue; GetAsyncKeyState as of all input queued.
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int vKey);

// The keyboard focus: WM_KILLFOCUS to the window losing it, then WM_SETFOCUS
// to the one gaining it; focusing a window activates its top-level window.
// A disabled, hidden or destroyed window cannot take it (null answer); a
// control of a hidden top-level window (a dialog before it is shown) gets
// the focus when that window is next activated.
HWND SetFocus(HWND hWnd);
HWND GetFocus();

// Two presses of a button within this time and a small distance make a
// double click (for windows whose class has CS_DBLCLKS).
UINT GetDoubleClickTime();

// keybd_event's flags.
#define KEYEVENTF_EXTENDEDKEY 0x0001u
#define KEYEVENTF_KEYUP 0x0002u

// A key press (or, with KEYEVENTF_KEYUP, release) put in the input as if
// typed: it reaches the focus when the queue gets to it, and a lock key's
// press flips the toggle GetKeyState reports. On a desktop host a lock
// key also sets the desktop keyboard's lock, so the keys typed next carry
// it. The scan code and extra information are not used: the key's own
// are made up as for typed keys.
void keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, uintptr_t dwExtraInfo);  // ULONG_PTR
