// What a press on the frame and the system commands do by default: the
// caption moves, the sizing border and the size box size, a scroll bar
// scrolls, the close button is tracked while held and closes when released
// over it, a double click on the caption maximises or restores, Alt+F4 closes
// the top-level window, a press on the menu bar or the icon opens its menu.
// Disabled windows do none of it, and a class with CS_NOCLOSE is never
// closed this way.
#include "platform/user/UserInternal.h"

#include "platform/host/Host.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MenuBarInternal.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Mouse.h"
#include "platform/user/ScrollBarInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Disabled itself or inside a disabled ancestor.
bool IsDisabled(HWND hwnd)
{
    for (Window* pWnd = FromHandle(hwnd); pWnd != nullptr && !IsDesktop(pWnd); pWnd = pWnd->pParent) {
        if (pWnd->style & WS_DISABLED)
            return true;
    }
    return false;
}

bool CanClose(HWND hwnd)
{
    return (GetClassLong(hwnd, GCL_STYLE) & CS_NOCLOSE) == 0;
}

POINT PointOf(LPARAM lParam)
{
    return {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// Shows the close button held down or up; the frame is repainted through
// WM_NCPAINT so that a window drawing its own frame sees the change.
void ShowClosePushed(HWND hwnd, bool bPushed)
{
    Window* pWnd = FromHandle(hwnd);
    if (pWnd == nullptr || pWnd->bClosePushed == bPushed)
        return;
    pWnd->bClosePushed = bPushed;
    if (IsVisible(*pWnd))
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

// Holds the capture while the button is down: the close button looks pushed
// while the pointer is over it, and releasing it there closes the window.
// Losing the capture cancels.
void TrackCloseButton(HWND hwnd)
{
    bool bOver = true;
    bool bReleased = false;
    POINT ptRelease;
    SetCapture(hwnd);
    ShowClosePushed(hwnd, true);
    RunModalLoop(
        ModalKind::Capture, hwnd, [&] { return bReleased || GetCapture() != hwnd || !IsWindow(hwnd); },
        [&](MSG& msg) {
            if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP)
                return msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
            bOver = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(msg.pt.x, msg.pt.y)) == HTCLOSE;
            ShowClosePushed(hwnd, bOver);
            if (msg.message == WM_LBUTTONUP) {
                bReleased = true;
                ptRelease = msg.pt;
            }
            return true;
        });
    if (GetCapture() == hwnd)
        ReleaseCapture();
    ShowClosePushed(hwnd, false);
    if (bReleased && bOver && IsWindow(hwnd))
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, MAKELONG(ptRelease.x, ptRelease.y));
}

}  // namespace

LRESULT DefSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (IsDisabled(hwnd))
        return 0;
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    switch (wParam & 0xFFF0) {
    case SC_CLOSE:
        if (CanClose(hwnd))
            SendMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        return 0;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_MAXIMIZE);
        return 0;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        return 0;
    case SC_HSCROLL:
    case SC_VSCROLL:
        // A press on a window's own bar, at the screen point lParam names.
        TrackWindowScrollBar(hwnd, (wParam & 0xFFF0) == SC_VSCROLL ? SB_VERT : SB_HORZ, PointOf(lParam));
        return 0;
    case SC_MOVE:
    case SC_SIZE: {
        // A maximised window keeps its place; only a sizing frame sizes.
        const bool bSize = (wParam & 0xFFF0) == SC_SIZE;
        const int nEdge = bSize ? static_cast<int>(wParam & 0x000F) : 0;
        if ((style & WS_MAXIMIZE) || (bSize && (!(style & WS_THICKFRAME) || (style & WS_MINIMIZE))))
            return 0;
        // Without a hit code or an edge the command came from the system
        // menu: the arrow keys move or size, from the pointer's place.
        if ((wParam & 0x000F) == 0) {
            POINT ptPointer;
            GetCursorPos(&ptPointer);
            RunKeyboardMoveSize(hwnd, bSize, ptPointer);
            return 0;
        }
        if (bSize && nEdge > WMSZ_BOTTOMRIGHT)
            return 0;
        // The drag starts where the pointer was for the message that began it.
        const DWORD pos = GetMessagePos();
        const POINT ptStart = PointOf(static_cast<LPARAM>(pos));
        // A desktop moves and sizes its top-level windows its own way.
        if (!(style & WS_CHILD) && GetKeyState(VK_LBUTTON) < 0
            && GetHost().BeginMoveSizeDrag(hwnd, nEdge, ptStart))
            return 0;
        RunMoveSize(hwnd, nEdge, ptStart);
        return 0;
    }
    case SC_KEYMENU:
        DefKeyMenu(hwnd, lParam);
        return 0;
    case SC_MOUSEMENU:
        DefMouseMenu(hwnd, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

LRESULT DefNcLButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam)
{
    if (IsDisabled(hwnd))
        return 0;
    switch (static_cast<LRESULT>(hit)) {
    case HTCAPTION:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
        return 0;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        // The sizing codes run in the order of the WMSZ_ edges.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + WMSZ_LEFT), lParam);
        return 0;
    case HTCLOSE:
        if (CanClose(hwnd))
            TrackCloseButton(hwnd);
        return 0;
    case HTHSCROLL:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_HSCROLL + HTHSCROLL, lParam);
        return 0;
    case HTVSCROLL:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_VSCROLL + HTVSCROLL, lParam);
        return 0;
    case HTGROWBOX:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, lParam);
        return 0;
    case HTMENU:
    case HTSYSMENU:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + hit, lParam);
        return 0;
    default:
        return 0;
    }
}

LRESULT DefNcLButtonDblClk(HWND hwnd, WPARAM hit, LPARAM lParam)
{
    // Scroll bars and the menu bar know no double click: the second press
    // is a press.
    if (hit == HTHSCROLL || hit == HTVSCROLL || hit == HTMENU)
        return DefNcLButtonDown(hwnd, hit, lParam);
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    // A double click on the icon closes the window.
    if (hit == HTSYSMENU && !IsDisabled(hwnd)) {
        if (CanClose(hwnd))
            SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    }
    if (hit != HTCAPTION || IsDisabled(hwnd))
        return 0;
    if (style & WS_MINIMIZE)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lParam);
    else if (style & WS_MAXIMIZEBOX)
        SendMessage(hwnd, WM_SYSCOMMAND, (style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
    return 0;
}

LRESULT DefSysKeyDown(HWND hwnd, WPARAM vk, LPARAM lParam)
{
    const bool bAlt = (HIWORD(lParam) & KF_ALTDOWN) != 0;
    if (vk == VK_F4 && bAlt) {
        const HWND hwndTop = GetAncestor(hwnd, GA_ROOT);
        SendMessage(hwndTop != nullptr ? hwndTop : hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return 0;
}

}  // namespace platform::wm
