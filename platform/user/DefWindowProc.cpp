// DefWindowProc: the window manager's default answers: the window text, the
// non-client geometry and hit test, WM_MOVE and WM_SIZE after a position
// change, closing, activation of the frame, the frame's presses and system
// commands, the keys that open menus, validating what nobody paints, the mouse's cursor, activation
// and cancelled mode, the controls' default colours, and help passed up to
// the parent.
#include "platform/user/UserInternal.h"

#include <algorithm>
#include <cstring>

#include "platform/user/ControlInternal.h"
#include "platform/user/MenuBarInternal.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"

using namespace platform::wm;

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr)
        return 0;
    Window& wnd = *pWnd;
    switch (Msg) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs != nullptr && cs->lpszName != nullptr)
            wnd.strText = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        // Both forms carry the window rectangle first and get the client one back.
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (rc != nullptr)
            DefNcCalcSize(wnd, *rc);
        return 0;
    }
    case WM_NCHITTEST:
        return DefNcHitTest(wnd, {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
    case WM_SETTEXT:
        wnd.strText = lParam != 0 ? reinterpret_cast<LPCTSTR>(lParam) : "";
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPTSTR>(lParam);
        if (buffer == nullptr || wParam == 0)
            return 0;
        const size_t n =
            std::min(static_cast<size_t>(wnd.strText.GetLength()), static_cast<size_t>(wParam - 1));
        std::memcpy(buffer, static_cast<LPCTSTR>(wnd.strText), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return wnd.strText.GetLength();
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (pos == nullptr)
            return 0;
        if (!(pos->flags & SWP_NOCLIENTMOVE))
            SendMessage(hWnd, WM_MOVE, 0, MAKELONG(wnd.rcClient.left, wnd.rcClient.top));
        if (!(pos->flags & SWP_NOCLIENTSIZE) && FromHandle(hWnd) != nullptr) {
            const WPARAM kind = (wnd.style & WS_MINIMIZE) ? SIZE_MINIMIZED
                : (wnd.style & WS_MAXIMIZE)               ? SIZE_MAXIMIZED
                                                          : SIZE_RESTORED;
            SendMessage(
                hWnd, WM_SIZE, kind,
                MAKELONG(wnd.rcClient.right - wnd.rcClient.left, wnd.rcClient.bottom - wnd.rcClient.top));
        }
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_NCACTIVATE:
        if (IsVisible(wnd))
            DefNcPaint(wnd, wParam != 0);
        return TRUE;
    case WM_NCPAINT:
        DefNcPaint(wnd, Wm().hwndActive == hWnd);
        return 0;
    case WM_PAINT: {
        // Whoever does not paint shows the background: the region is valid now.
        PAINTSTRUCT ps;
        if (BeginPaint(hWnd, &ps) != nullptr)
            EndPaint(hWnd, &ps);
        else
            ValidateRect(hWnd, nullptr);
        return 0;
    }
    case WM_ERASEBKGND:
        return DefEraseBackground(wnd, reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR:
        return DefSetCursor(wnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
        return DefMouseActivate(wnd, wParam, lParam);
    case WM_NCLBUTTONDOWN:
        return DefNcLButtonDown(hWnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        return DefNcLButtonDblClk(hWnd, wParam, lParam);
    case WM_SYSCOMMAND:
        return DefSysCommand(hWnd, wParam, lParam);
    case WM_SYSKEYDOWN:
        return DefSysKeyDown(hWnd, wParam, lParam);
    case WM_SYSKEYUP:
        TakeMenuKeyUp(hWnd, wParam);
        return 0;
    case WM_SYSCHAR:
        DefSysChar(hWnd, wParam);
        return 0;
    case WM_CANCELMODE:
        // Ends whatever captured mode the window runs (a move, a size).
        if (GetCapture() == hWnd)
            ReleaseCapture();
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(DefCtlColor(reinterpret_cast<HDC>(wParam), Msg));
    case WM_HELP:
        // Help goes up to the parent; a top-level window's default does nothing.
        if (wnd.IsChild() && wnd.pParent != nullptr)
            return SendMessage(wnd.pParent->hwnd, WM_HELP, wParam, lParam);
        return 0;
    case WM_GETMINMAXINFO:
    default:
        return 0;
    }
}
