// Showing, minimising, maximising and restoring windows, and the placement
// record (the restored rectangle with the minimised and maximised places)
// that frames save and restore.
#include "platform/user/UserInternal.h"

#include <algorithm>

#include "platform/user/FrameMetrics.h"
#include "platform/user/MdiInternal.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "platform/user/WindowCenter.h"

namespace platform::wm {
namespace {

// The rectangle starts at 0,0 because a window's place is kept relative to its parent's client
// area. The minimised and maximised places built from it can therefore go straight to
// SetWindowPos. A window without a parent is measured against the desktop.
RECT ParentArea(const Window& wnd)
{
    const Window& parent = wnd.pParent ? *wnd.pParent : Desktop();
    return {0, 0, parent.rcClient.right - parent.rcClient.left, parent.rcClient.bottom - parent.rcClient.top};
}

RECT MinimizedRect(const Window& wnd)
{
    POINT pt = wnd.ptMin;
    // Only -1 in both coordinates means that no place was set; the window then sits at the bottom
    // left of the parent's area.
    if (pt.x == -1 && pt.y == -1)
        pt = {0, ParentArea(wnd).bottom - platform::kMinimizedHeight};
    return {pt.x, pt.y, pt.x + platform::kMinimizedWidth, pt.y + platform::kMinimizedHeight};
}

RECT MaximizedRect(const Window& wnd)
{
    RECT rc = ParentArea(wnd);
    // One coordinate other than -1 is enough to count as set, and then both are applied. The
    // offset moves the rectangle and keeps its size: an 800 by 600 area with ptMax 10,20 gives
    // 10,20,810,620.
    if (wnd.ptMax.x != -1 || wnd.ptMax.y != -1)
        OffsetRect(&rc, wnd.ptMax.x, wnd.ptMax.y);
    return rc;
}

}  // namespace
}  // namespace platform::wm

using namespace platform::wm;

// Returns whether the window was visible before the call, not whether the call succeeded. The size
// styles are changed here first; SetWindowPos then applies the rectangle, WS_VISIBLE and the
// activation.
BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || IsDesktop(pWnd))
        return FALSE;
    auto hold = Lock(pWnd);
    Window& wnd = *pWnd;
    const bool bWasVisible = (wnd.style & WS_VISIBLE) != 0;
    HWND hwndClient = nullptr;
    if (nCmdShow == SW_SHOWMAXIMIZED && platform::mdi::RoutesMaximize(hWnd, &hwndClient)) {
        // An MDI child is maximised by its client, which fills itself with
        // the child's client area, restores the child maximised before and
        // names the child in the frame's caption.
        SendMessage(hwndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hWnd), 0);
        return bWasVisible;
    }
    if (nCmdShow == SW_HIDE) {
        if (!bWasVisible)
            return FALSE;
        SendMessage(hWnd, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }

    UINT flags = SWP_SHOWWINDOW | SWP_NOZORDER;
    bool bNewRect = false;
    RECT rc = wnd.rcWindow;
    const DWORD sizeStyles = wnd.style & (WS_MINIMIZE | WS_MAXIMIZE);
    switch (nCmdShow) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        if (!(wnd.style & WS_MINIMIZE)) {
            // Must be read before the next line clears WS_MAXIMIZE, or a later SW_RESTORE could
            // not return to the maximised place.
            wnd.bRestoreToMaximized = (wnd.style & WS_MAXIMIZE) != 0;
            // The style changes before the move because SetWindowPos copies the new rectangle to
            // rcNormal when neither size style is set. Setting it afterwards would overwrite the
            // restored rectangle with the minimised one.
            wnd.style = (wnd.style & ~WS_MAXIMIZE) | WS_MINIMIZE;
            rc = MinimizedRect(wnd);
            bNewRect = true;
        }
        if (nCmdShow != SW_SHOWMINIMIZED)
            flags |= SWP_NOACTIVATE;
        break;
    case SW_SHOWMAXIMIZED: {
        // A window made hidden with WS_MAXIMIZE still has the size it was
        // made with: it takes the maximised place when shown.
        const RECT rcMax = MaximizedRect(wnd);
        if (!(wnd.style & WS_MAXIMIZE) || !EqualRect(&wnd.rcWindow, &rcMax)) {
            wnd.style = (wnd.style & ~WS_MINIMIZE) | WS_MAXIMIZE;
            rc = rcMax;
            bNewRect = true;
        }
        break;
    }
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
    case SW_SHOWNOACTIVATE:
        if (sizeStyles != 0) {
            // A minimised window that was maximised before goes back to maximised.
            if ((wnd.style & WS_MINIMIZE) && wnd.bRestoreToMaximized && nCmdShow == SW_RESTORE) {
                wnd.style = (wnd.style & ~WS_MINIMIZE) | WS_MAXIMIZE;
                rc = MaximizedRect(wnd);
            } else {
                // Unlike SW_RESTORE, SW_SHOWNORMAL goes to rcNormal even if the window was
                // maximised before it was minimised.
                wnd.style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
                rc = wnd.rcNormal;
            }
            bNewRect = true;
        }
        if (nCmdShow == SW_SHOWNOACTIVATE)
            flags |= SWP_NOACTIVATE;
        break;
    case SW_SHOWNA:
        flags |= SWP_NOACTIVATE;
        break;
    // No size style is touched, so a minimised window shown this way stays minimised.
    case SW_SHOW:
    default:
        break;
    }
    // With a new rectangle, SWP_FRAMECHANGED makes SetWindowPos compute the client area again even
    // if the rectangle equals the old one, since the size styles have changed.
    if (!bNewRect)
        flags |= SWP_NOMOVE | SWP_NOSIZE;
    else
        flags |= SWP_FRAMECHANGED;
    if (!bWasVisible) {
        SendMessage(hWnd, WM_SHOWWINDOW, TRUE, 0);
        // The handler of WM_SHOWWINDOW may have destroyed the window.
        if (FromHandle(hWnd) == nullptr)
            return FALSE;
    }
    // Without this flag SetWindowPos would send a visible child WM_CHILDACTIVATE.
    if (wnd.IsChild())
        flags |= SWP_NOACTIVATE;
    SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, flags);
    return bWasVisible;
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || lpwndpl == nullptr)
        return FALSE;
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    lpwndpl->flags = pWnd->bRestoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    // WS_MINIMIZE is tested first, so it wins if both styles are set. A hidden window is reported
    // by its size styles alone.
    lpwndpl->showCmd = (pWnd->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
        : (pWnd->style & WS_MAXIMIZE)              ? SW_SHOWMAXIMIZED
                                                   : SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = pWnd->ptMin;
    lpwndpl->ptMaxPosition = pWnd->ptMax;
    lpwndpl->rcNormalPosition = pWnd->rcNormal;
    return TRUE;
}

// Stores the record before calling ShowWindow, which reads it: a maximised window given
// SW_SHOWNORMAL lands on the new rcNormal. The length must match exactly, or nothing is changed.
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || lpwndpl == nullptr || lpwndpl->length != sizeof(WINDOWPLACEMENT))
        return FALSE;
    auto hold = Lock(pWnd);
    pWnd->rcNormal = lpwndpl->rcNormalPosition;
    if (lpwndpl->flags & WPF_SETMINPOSITION)
        pWnd->ptMin = lpwndpl->ptMinPosition;
    pWnd->ptMax = lpwndpl->ptMaxPosition;
    pWnd->bRestoreToMaximized = (lpwndpl->flags & WPF_RESTORETOMAXIMIZED) != 0;
    // A minimised or maximised window keeps its present place here; the stored rectangle waits
    // until it is restored.
    if (!(pWnd->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
        const RECT rc = lpwndpl->rcNormalPosition;
        SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (FromHandle(hWnd) == nullptr)
        return FALSE;
    ShowWindow(hWnd, static_cast<int>(lpwndpl->showCmd));
    return TRUE;
}

namespace platform {

void CenterWindowOn(HWND hwnd, HWND hwndCenter)
{
    if (!IsWindow(hwnd))
        return;
    if (hwndCenter == nullptr)
        hwndCenter = GetWindow(hwnd, GW_OWNER);
    const RECT rcScreen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT rcCenter = rcScreen;
    // A hidden or minimised owner gives no place to centre on.
    if (hwndCenter != nullptr && IsWindowVisible(hwndCenter) && !IsIconic(hwndCenter))
        GetWindowRect(hwndCenter, &rcCenter);
    RECT rc;
    GetWindowRect(hwnd, &rc);
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    int x = (rcCenter.left + rcCenter.right) / 2 - cx / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - cy / 2;
    // The lower bound is applied last, so a window wider than the screen keeps its left edge at 0.
    // On a screen 1024 wide, a window of 400 centred on 700 to 1100 gets 900 - 200 = 700, then is
    // pulled back to 624.
    x = std::max(0, std::min(x, static_cast<int>(rcScreen.right) - cx));
    y = std::max(0, std::min(y, static_cast<int>(rcScreen.bottom) - cy));
    SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform
