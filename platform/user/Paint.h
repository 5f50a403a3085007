// Painting: BeginPaint/EndPaint, the window and client DCs (GetDC,
// GetWindowDC, ReleaseDC) and RedrawWindow. Every
// top-level window has a backing image; a window's DC draws into its part of
// that image, clipped to what of the window is visible.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/user/WindowTypes.h"

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;  // TRUE: WM_ERASEBKGND left the background unerased
    RECT rcPaint{};       // client coordinates
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32]{};
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// BeginPaint takes the update region (validating it), sends WM_NCPAINT when
// the frame is due, and WM_ERASEBKGND when erasing was asked for; the DC is
// clipped to the update region. EndPaint releases the DC and presents what
// changed.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);

// A DC on the client area (GetDC) or the whole window (GetWindowDC), clipped
// to the visible part of the window: children are left out with
// WS_CLIPCHILDREN, siblings above with WS_CLIPSIBLINGS, and no clip region
// selected into it reaches beyond that. The rectangles its drawing calls
// change are presented to the host before the message loop next waits.
HDC GetDC(HWND hWnd);
HDC GetWindowDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800
// Invalidates or validates a rectangle or region (client coordinates; both
// null: the whole client area), the frame with RDW_FRAME, the children's
// parts too with RDW_ALLCHILDREN; RDW_UPDATENOW paints at once.
BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);

// Copies what a window shows (its whole window rectangle, taken from its
// top-level window's image) into a DC at (x, y). A top-level window's image
// holds only what was drawn into it: windows above it do not cover it.
BOOL CopyWindowImage(HWND hWnd, HDC hdcDest, int x, int y);

// Holds back presenting what is drawn into hWnd and its children (it still
// reaches the image) until LockWindowUpdate(NULL), which presents it. One
// window at a time: FALSE while another is locked, or for an invalid window.
// A locked window that is destroyed is unlocked.
BOOL LockWindowUpdate(HWND hWnd);

namespace platform {

// Hands every top-level window's changed rectangles, in screen coordinates, to
// CHost::Present, except those held back by LockWindowUpdate. The message
// loop calls it before it waits; the test driver when it has run the queue dry.
void PresentChanges();
// Copies rc of a top-level window's image (window coordinates: (0, 0) is the
// window's top-left corner) into hdcDest at (x, y): how a host reads what it
// is asked to present. FALSE for a child window or an invalid one.
BOOL CopyTopLevelImage(HWND hwndTop, const RECT& rc, HDC hdcDest, int x, int y);
// The bitmap that holds a top-level window's image at the window's present
// size, for a host that shows it without copying; borrowed: valid until the
// window is resized or destroyed. Null for a child window or an invalid one.
HBITMAP TopLevelImageBitmap(HWND hwndTop);

}  // namespace platform
