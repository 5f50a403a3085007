// The multiple-document client window ("MDICLIENT"): the WM_MDI* messages,
// the records that create the client and its children, and the default
// procedures of the frame that holds the client and of the children in it.
// The client keeps its children in z-order; the topmost one is active.
#pragma once

#include "platform/user/Messages.h"
#include "platform/user/WindowTypes.h"

// The client's class name.
#define MDICLIENT_CLASS "MDICLIENT"

// Messages to the client (and WM_MDIACTIVATE to the children it activates).
// WM_CHILDACTIVATE (Messages.h) asks an MDI child's default to activate it.
#define WM_MDICREATE 0x0220u
#define WM_MDIDESTROY 0x0221u
#define WM_MDIACTIVATE 0x0222u
#define WM_MDIRESTORE 0x0223u
#define WM_MDINEXT 0x0224u
#define WM_MDIMAXIMIZE 0x0225u
#define WM_MDITILE 0x0226u
#define WM_MDICASCADE 0x0227u
#define WM_MDIICONARRANGE 0x0228u
#define WM_MDIGETACTIVE 0x0229u
#define WM_MDISETMENU 0x0230u
#define WM_MDIREFRESHMENU 0x0234u

// WM_MDITILE and WM_MDICASCADE options.
#define MDITILE_VERTICAL 0x0000u
#define MDITILE_HORIZONTAL 0x0001u
#define MDITILE_SKIPDISABLED 0x0002u

// The client's style bit that lets children keep exactly the styles given.
#define MDIS_ALLCHILDSTYLES 0x0001u

// The commands of the window list start at idFirstChild; the first nine
// children get one each.
struct CLIENTCREATESTRUCT {
    HANDLE hWindowMenu = nullptr;  // HMENU of the window menu; not owned
    UINT idFirstChild = 0;
};
using LPCLIENTCREATESTRUCT = CLIENTCREATESTRUCT*;

// WM_MDICREATE's lParam. A child is created WS_CHILD | WS_CLIPSIBLINGS |
// WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX
// with the style given added; CW_USEDEFAULT places it in the cascade.
struct MDICREATESTRUCT {
    LPCTSTR szClass = nullptr;
    LPCTSTR szTitle = nullptr;
    HANDLE hOwner = nullptr;  // the instance
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    LPARAM lParam = 0;  // reaches WM_CREATE's CREATESTRUCT::lpCreateParams as an MDICREATESTRUCT*
};
using LPMDICREATESTRUCT = MDICREATESTRUCT*;

// The frame's default: hWndMDIClient gets WM_SIZE (filled to the client
// area), window-list commands, and the frame's caption follows a maximised
// child ("Frame - [Child]"); everything else goes to DefWindowProc.
LRESULT DefFrameProc(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);
// A child's default: activation, maximising and restoring through the client,
// WM_CLOSE destroying the child through the client; everything else goes to
// DefWindowProc.
LRESULT DefMDIChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Creates a child through the client (WM_MDICREATE) and returns it.
HWND CreateMDIWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                     int nHeight, HWND hWndParent, HINSTANCE hInstance, LPARAM lParam);
// Handles the Ctrl+F4, Ctrl+F6 keys of an MDI child (TRUE: the key was taken).
BOOL TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg);
// Positions the children of hwndParent (an MDI client) in a cascade or a tile,
// in z-order; returns the number of windows placed. lpRect null: the client
// area.
WORD CascadeWindows(HWND hwndParent, UINT wHow, const RECT* lpRect, UINT cKids, const HWND* lpKids);
WORD TileWindows(HWND hwndParent, UINT wHow, const RECT* lpRect, UINT cKids, const HWND* lpKids);
// Lines the minimised children of hWnd up along its bottom edge, left to
// right in z-order; returns the height of one row.
UINT ArrangeIconicWindows(HWND hWnd);
