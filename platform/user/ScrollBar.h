// Scroll bars: the two standard bars a window has in its non-client area
// (WS_HSCROLL, WS_VSCROLL) and the "ScrollBar" control (SB_CTL, reached
// through the SBM_ messages of ControlCodes.h): their range, page and
// position, showing, enabling, and the geometry the bars are drawn with.
#pragma once

#include "platform/user/WindowTypes.h"

typedef struct tagSCROLLINFO {
    UINT cbSize;  // sizeof(SCROLLINFO); the size without nTrackPos is accepted too
    UINT fMask;   // SIF_ bits: which fields are set or wanted
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;  // read only: the thumb's position while it is dragged
} SCROLLINFO, *LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

#define SIF_RANGE 0x0001u
#define SIF_PAGE 0x0002u
#define SIF_POS 0x0004u
#define SIF_DISABLENOSCROLL 0x0008u
#define SIF_TRACKPOS 0x0010u
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

// Which bar: a window's own two, a scroll bar control itself, or both own.
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

// EnableScrollBar: the arrows to disable (the first names the left or top
// arrow, the second the right or bottom one).
#define ESB_ENABLE_BOTH 0x0000u
#define ESB_DISABLE_BOTH 0x0003u
#define ESB_DISABLE_LEFT 0x0001u
#define ESB_DISABLE_RIGHT 0x0002u
#define ESB_DISABLE_UP 0x0001u
#define ESB_DISABLE_DOWN 0x0002u
#define ESB_DISABLE_LTUP ESB_DISABLE_LEFT
#define ESB_DISABLE_RTDN ESB_DISABLE_RIGHT

// GetScrollBarInfo: which bar, and the states of its parts.
#define OBJID_HSCROLL static_cast<LONG>(0xFFFFFFFA)
#define OBJID_VSCROLL static_cast<LONG>(0xFFFFFFFB)
#define OBJID_CLIENT static_cast<LONG>(0xFFFFFFFC)
#define STATE_SYSTEM_UNAVAILABLE 0x00000001u
#define STATE_SYSTEM_PRESSED 0x00000008u
#define STATE_SYSTEM_INVISIBLE 0x00008000u
#define STATE_SYSTEM_OFFSCREEN 0x00010000u

typedef struct tagSCROLLBARINFO {
    DWORD cbSize;       // sizeof(SCROLLBARINFO)
    RECT rcScrollBar;   // on the screen
    int dxyLineButton;  // each arrow's length along the bar
    int xyThumbTop;     // the thumb, from the bar's top (or left) edge;
    int xyThumbBottom;  // both 0 when no thumb shows
    int reserved;
    DWORD rgstate[6];  // the bar, top arrow, page-up track, thumb, page-down track, bottom arrow
} SCROLLBARINFO, *PSCROLLBARINFO, *LPSCROLLBARINFO;

// The rules every bar follows. The range is [nMin, nMax] (a maximum below
// the minimum reads as nMin); the page is at most the range's count of
// positions (nMax - nMin + 1); the position stays within
// [nMin, nMax - max(nPage - 1, 0)]. A bar is needed while it can scroll:
// nMax - nMin >= max(nPage, 1). A window's bar is shown when a change of
// range or page makes it needed (even when the window was made without the
// style), and hidden when it no longer is, unless SIF_DISABLENOSCROLL asks
// for it to stay as it is with both arrows disabled; a needed range enables
// again a bar that this rule disabled. Showing or hiding a window's bar adds
// or removes WS_HSCROLL/WS_VSCROLL and recomputes the frame, so the client
// area changes with WM_NCCALCSIZE and WM_SIZE. A window's bars start with the
// range 0..100, a scroll bar control with 0..0. bRedraw draws the bar at once.
// Returns the position after the change.
int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL bRedraw);
// Fills what fMask asks for (nTrackPos: the dragged thumb's position, else
// nPos). FALSE for a window that has no such bar and never had one.
BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi);
// Returns the position before the change; 0 on failure.
int SetScrollPos(HWND hwnd, int nBar, int nPos, BOOL bRedraw);
int GetScrollPos(HWND hwnd, int nBar);
// FALSE when nMaxPos - nMinPos exceeds the largest int.
BOOL SetScrollRange(HWND hwnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
BOOL GetScrollRange(HWND hwnd, int nBar, int* lpMinPos, int* lpMaxPos);
// SB_HORZ, SB_VERT, SB_BOTH: the window's bars; SB_CTL shows or hides the
// control's window.
BOOL ShowScrollBar(HWND hwnd, int wBar, BOOL bShow);
// wArrows: ESB_ bits. TRUE when the arrows changed, FALSE when they already
// were as asked (or on failure). SB_CTL with both arrows disabled (enabled)
// also disables (enables) the control's window.
BOOL EnableScrollBar(HWND hwnd, UINT wSBflags, UINT wArrows);
// The bar's place on the screen, its arrows and thumb and their states.
BOOL GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO psbi);
