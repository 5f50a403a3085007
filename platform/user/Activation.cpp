// Activation of top-level windows (WM_NCACTIVATE and WM_ACTIVATE to the
// window losing and the one gaining it; the active window comes to the top)
// and mouse capture (WM_CAPTURECHANGED to the window losing it).
#include "platform/user/UserInternal.h"

#include "platform/host/Host.h"
#include "platform/user/Window.h"

namespace platform::wm {

void ActivateAnother(Window& wnd)
{
    // The owner first, else the highest visible, enabled top-level window.
    HWND next = nullptr;
    if (wnd.pOwner != nullptr && wnd.pOwner->state == WindowState::Alive && (wnd.pOwner->style & WS_VISIBLE))
        next = wnd.pOwner->hwnd;
    for (Window* pTop : Desktop().children) {
        if (next == nullptr && pTop != &wnd && pTop->state == WindowState::Alive && (pTop->style & WS_VISIBLE)
            && !(pTop->style & WS_DISABLED))
            next = pTop->hwnd;
    }
    SetActiveWindow(next);
}

}  // namespace platform::wm

using namespace platform::wm;

HWND SetActiveWindow(HWND hWnd)
{
    State& wm = Wm();
    Window* pWnd = nullptr;
    if (hWnd != nullptr) {
        pWnd = FromHandle(hWnd);
        if (pWnd == nullptr || IsDesktop(pWnd))
            return nullptr;
        pWnd = TopLevelOf(*pWnd);
        hWnd = pWnd->hwnd;
    }
    const HWND old = wm.hwndActive;
    if (old == hWnd)
        return old;
    if (old != nullptr && FromHandle(old) != nullptr) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, MAKELONG(WA_INACTIVE, IsIconic(old)), reinterpret_cast<LPARAM>(hWnd));
    }
    if (hWnd != nullptr && FromHandle(hWnd) == nullptr)
        return old;
    wm.hwndActive = hWnd;
    // Presses on either side of an activation are no double click: the
    // user went to another window between them (a dialog the first click
    // opened and Escape closed, say), however short the time.
    wm.hwndLastPress = nullptr;
    if (hWnd == nullptr) {
        FocusAfterActivation(nullptr);
        return old;
    }
    for (Window* pOwner = pWnd; pOwner != nullptr; pOwner = pOwner->pOwner)
        pOwner->hwndLastActivePopup = hWnd;
    if (GetWindow(hWnd, GW_HWNDFIRST) != hWnd) {
        SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (wm.hwndActive != hWnd)
            return old;
    }
    SendMessage(hWnd, WM_NCACTIVATE, TRUE, 0);
    if (wm.hwndActive == hWnd)
        SendMessage(hWnd, WM_ACTIVATE, MAKELONG(WA_ACTIVE, IsIconic(hWnd)),
                    reinterpret_cast<LPARAM>(FromHandle(old) ? old : nullptr));
    if (wm.hwndActive == hWnd)
        FocusAfterActivation(hWnd);
    return FromHandle(old) ? old : nullptr;
}

HWND GetLastActivePopup(HWND hWnd)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || IsDesktop(pWnd) || pWnd->IsChild() || pWnd->pOwner != nullptr)
        return hWnd;
    Window* pPopup = FromHandle(pWnd->hwndLastActivePopup);
    if (pPopup == nullptr || pPopup->state != WindowState::Alive || !(pPopup->style & WS_VISIBLE))
        return hWnd;
    // A handle kept from an earlier owner relationship counts only while
    // the window is still owned by this one.
    for (Window* pOwner = pPopup->pOwner; pOwner != nullptr; pOwner = pOwner->pOwner) {
        if (pOwner == pWnd)
            return pPopup->hwnd;
    }
    return hWnd;
}

HWND GetActiveWindow()
{
    return Wm().hwndActive;
}

HWND GetForegroundWindow()
{
    return Wm().hwndActive;
}

BOOL SetForegroundWindow(HWND hWnd)
{
    if (FromHandle(hWnd) == nullptr)
        return FALSE;
    SetActiveWindow(hWnd);
    return TRUE;
}

HWND SetCapture(HWND hWnd)
{
    State& wm = Wm();
    const HWND old = wm.hwndCapture;
    if (FromHandle(hWnd) == nullptr || old == hWnd)
        return old;
    wm.hwndCapture = hWnd;
    platform::GetHost().CaptureChanged();
    if (old != nullptr)
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return old;
}

HWND GetCapture()
{
    return Wm().hwndCapture;
}

BOOL ReleaseCapture()
{
    State& wm = Wm();
    const HWND old = wm.hwndCapture;
    wm.hwndCapture = nullptr;
    if (old != nullptr) {
        platform::GetHost().CaptureChanged();
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}
