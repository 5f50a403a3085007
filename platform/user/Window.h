// Windows and window classes: creation and destruction, the window tree
// (parent, owner, z-order), text and window longs, subclassing, showing,
// enabling, positioning and placement, activation and capture, coordinates,
// hit testing and the update region that WM_PAINT is synthesised from.
// Handles are opaque and never reused: a destroyed window's handle stays
// invalid for good.
#pragma once

#include "platform/user/Messages.h"
#include "platform/user/SysCommand.h"
#include "platform/user/WindowTypes.h"

// Classes. Names compare ignoring A-Z case; a second registration of a name
// fails.
ATOM RegisterClass(const WNDCLASS* lpWndClass);
ATOM RegisterClassEx(const WNDCLASSEX* lpWndClass);
BOOL UnregisterClass(LPCTSTR lpClassName, HINSTANCE hInstance);
BOOL GetClassInfo(HINSTANCE hInstance, LPCTSTR lpClassName, LPWNDCLASS lpWndClass);
int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount);
ULONG_PTR GetClassLong(HWND hWnd, int nIndex);
ULONG_PTR SetClassLong(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
#define GetClassLongPtr GetClassLong
#define SetClassLongPtr SetClassLong

// Creation sends WM_NCCREATE (FALSE fails it), WM_NCCALCSIZE, WM_CREATE (-1
// fails it, destroying the window), WM_SIZE and WM_MOVE, WM_PARENTNOTIFY to
// the parent of a child, then shows the window when WS_VISIBLE was given. For
// a child, hMenu is its control id; for a top-level window hWndParent names
// its owner (the owner's top-level window).
HWND CreateWindowEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, int X, int Y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                    LPVOID lpParam);
HWND CreateWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                  int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
// Destroys the owned windows first, then sends WM_DESTROY parent first and
// WM_NCDESTROY children first. A procedure may destroy its own window: the
// object lives until the call returns, but the handle is invalid at once.
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// The tree.
HWND GetParent(HWND hWnd);
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
HWND GetAncestor(HWND hWnd, UINT gaFlags);
HWND GetWindow(HWND hWnd, UINT uCmd);
// The window that hWnd owns, directly or through other owned windows, and
// that was active last; hWnd itself when none of them is still there and
// visible, or when hWnd is owned or a child.
HWND GetLastActivePopup(HWND hWnd);
HWND GetTopWindow(HWND hWnd);
HWND GetNextWindow(HWND hWnd, UINT wCmd);
HWND GetDesktopWindow();
BOOL IsChild(HWND hWndParent, HWND hWnd);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
// Every descendant, parents before their children, in z-order; windows
// created or destroyed by the callback are not visited.
BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
HWND FindWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName);

// Text and window longs.
BOOL SetWindowText(HWND hWnd, LPCTSTR lpString);
int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount);
int GetWindowTextLength(HWND hWnd);
LONG_PTR GetWindowLong(HWND hWnd, int nIndex);
LONG_PTR SetWindowLong(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
#define GetWindowLongPtr GetWindowLong
#define SetWindowLongPtr SetWindowLong

// The help context id of a window (dialog templates give them); 0 for none.
BOOL SetWindowContextHelpId(HWND hWnd, DWORD dwContextHelpId);
DWORD GetWindowContextHelpId(HWND hWnd);

// Showing, enabling, positioning.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL BringWindowToTop(HWND hWnd);
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl);

// Activation (top-level windows) and mouse capture.
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hWnd);
HWND SetCapture(HWND hWnd);
HWND GetCapture();
BOOL ReleaseCapture();

// Coordinates.
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
HWND WindowFromPoint(POINT Point);
HWND ChildWindowFromPoint(HWND hWndParent, POINT Point);

// The window's shape (window coordinates, the window's top-left at 0,0):
// the system owns hRgn from a successful call (null gives the whole
// rectangle back). Painting, presenting and hit tests keep to it; outside
// it the window below shows and takes the mouse. GetWindowRgn copies it
// into hRgn and answers its kind, ERROR while the window has none.
int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw);
int GetWindowRgn(HWND hWnd, HRGN hRgn);

// The update region, in client coordinates. A visible window with a
// non-empty update region gets WM_PAINT once the queue has no posted message
// or input left.
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
BOOL ValidateRgn(HWND hWnd, HRGN hRgn);
BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
BOOL UpdateWindow(HWND hWnd);

// Rectangle helpers the window manager and the program share.
BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL SetRectEmpty(LPRECT lprc);
BOOL IsRectEmpty(const RECT* lprc);
BOOL PtInRect(const RECT* lprc, POINT pt);
BOOL OffsetRect(LPRECT lprc, int dx, int dy);
BOOL InflateRect(LPRECT lprc, int dx, int dy);
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);
