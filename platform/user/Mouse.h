// The mouse beyond its messages: the answers of WM_MOUSEACTIVATE, leave
// tracking (TrackMouseEvent and WM_MOUSELEAVE) and the pointer's position
// (GetCursorPos, SetCursorPos). Routing, capture and WM_SETCURSOR are the
// window manager's; this header holds what a program calls or answers.
#pragma once

#include "platform/user/Messages.h"

// Posted once when the pointer leaves the client area of a tracked window.
#define WM_MOUSELEAVE 0x02A3u

// WM_MOUSEACTIVATE answers: whether the press activates its top-level
// window, and whether the press itself is then discarded.
#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4

// TrackMouseEvent requests.
#define TME_LEAVE 0x00000002u
#define TME_QUERY 0x40000000u
#define TME_CANCEL 0x80000000u

struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

// TME_LEAVE: WM_MOUSELEAVE is posted to hwndTrack once, when the pointer is
// next seen outside its client area (at once when it is outside now); one
// window is tracked at a time, so tracking another cancels it quietly.
// TME_CANCEL | TME_LEAVE stops tracking that window; TME_QUERY fills the
// record with the tracking in force. FALSE for a bad size, an invalid window
// or a request not listed here (hover tracking is not there).
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);

// The pointer's position on the screen as the host last reported it (or as
// SetCursorPos put it), ahead of the message being handled.
BOOL GetCursorPos(LPPOINT lpPoint);
// Moves the pointer (kept inside ClipCursor's rectangle) and queues the move
// there, so the window under it hears of it as of a move by hand. FALSE,
// with the pointer left where it was, where the display refuses to move it
// (CHost::MovePointer).
BOOL SetCursorPos(int X, int Y);
