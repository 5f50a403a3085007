// Scrolling pixels: ScrollWindowEx and ScrollWindow on a window's client
// area, ScrollDC on any DC. Pixels move only where the window (or the DC's
// clip region) shows; what the move leaves stale is reported exactly.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/user/WindowTypes.h"

#define SW_SCROLLCHILDREN 0x0001
#define SW_INVALIDATE 0x0002
#define SW_ERASE 0x0004
#define SW_SMOOTHSCROLL 0x0010

// Moves the pixels of prcScroll (client coordinates; null: the client area)
// by (dx, dy), writing only inside prcClip (null: the client area). Only
// the window's own pixels that show can move: one whose source is covered
// (by a clipping sibling, or a child that does not move along) or outside an
// ancestor is uncovered, as is the part of the scrolled and destination
// rectangles that nothing moved into; children that stay keep their pixels.
// That region (client coordinates, only where the window shows) goes to
// hrgnUpdate and its bounds to prcUpdate; SW_INVALIDATE adds it to the update
// region (SW_ERASE: to be erased). The pending update region inside
// prcScroll moves with the pixels. SW_SCROLLCHILDREN moves every child that
// meets prcScroll (every child when it is null), with WM_MOVE, taking its
// pixels along. The caret is taken off during the move and moves with the
// pixels when it stands in prcScroll. Returns the uncovered region's type
// (NULLREGION, SIMPLEREGION, COMPLEXREGION), ERROR for a bad window.
int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags);
// ScrollWindowEx that invalidates and erases what it uncovers; without
// lpRect it moves the children too.
BOOL ScrollWindow(HWND hWnd, int dx, int dy, const RECT* lpRect, const RECT* lpClipRect);
// Moves the pixels of lprcScroll by (dx, dy device units) within lprcClip
// (both logical; null: the DC's clip box), reading and writing only inside
// the DC's clip region (a window DC's: what the window shows). The uncovered
// region goes to hrgnUpdate and its bounds to lprcUpdate, in logical
// coordinates. Nothing is invalidated.
BOOL ScrollDC(HDC hDC, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate,
              LPRECT lprcUpdate);
