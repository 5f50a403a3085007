// The keyboard focus: SetFocus/GetFocus with WM_KILLFOCUS and WM_SETFOCUS,
// the focus a top-level window gets back when it is activated again, and the
// focus leaving windows that are destroyed, hidden or disabled.
#include "platform/user/DialogInternal.h"
#include "platform/user/Keyboard.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Alive, visible and enabled, with every ancestor.
bool CanTakeFocus(HWND hwnd)
{
    Window* pWnd = FromHandle(hwnd);
    if (pWnd == nullptr || IsDesktop(pWnd) || !IsVisible(*pWnd))
        return false;
    for (; pWnd != nullptr && !IsDesktop(pWnd); pWnd = pWnd->pParent) {
        if ((pWnd->style & WS_DISABLED) || pWnd->state != WindowState::Alive)
            return false;
    }
    return true;
}

HWND ChangeFocus(HWND hwnd)
{
    State& wm = Wm();
    const HWND old = wm.hwndFocus;
    if (old == hwnd)
        return old;
    wm.hwndFocus = hwnd;
    if (Window* pWnd = FromHandle(hwnd))
        TopLevelOf(*pWnd)->hwndFocusChild = hwnd;
    if (FromHandle(old) != nullptr)
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd != nullptr && wm.hwndFocus == hwnd && FromHandle(hwnd) != nullptr)
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(FromHandle(old) ? old : nullptr), 0);
    if (wm.hwndFocus == hwnd)
        dlg::FocusMoved(FromHandle(old) ? old : nullptr, hwnd);
    return FromHandle(old) ? old : nullptr;
}

// Alive, visible and enabled up to its top-level window, which is hidden: the
// focus it asks for waits until that window is shown and activated.
bool CanTakeFocusOnceShown(HWND hwnd)
{
    Window* pWnd = FromHandle(hwnd);
    if (pWnd == nullptr || !pWnd->IsChild())
        return false;
    for (; pWnd != nullptr && pWnd->IsChild(); pWnd = pWnd->pParent) {
        if (!(pWnd->style & WS_VISIBLE) || (pWnd->style & WS_DISABLED) || pWnd->state != WindowState::Alive)
            return false;
    }
    return pWnd != nullptr && !IsDesktop(pWnd) && !(pWnd->style & WS_VISIBLE) && !(pWnd->style & WS_DISABLED);
}

bool Inside(HWND hwnd, HWND ancestor)
{
    return hwnd != nullptr && (hwnd == ancestor || IsChild(ancestor, hwnd));
}

}  // namespace

void FocusAfterActivation(HWND hwndActive)
{
    if (hwndActive == nullptr) {
        ChangeFocus(nullptr);
        return;
    }
    if (Inside(Wm().hwndFocus, hwndActive))
        return;
    Window* pTop = FromHandle(hwndActive);
    if (pTop == nullptr)
        return;
    const HWND remembered = pTop->hwndFocusChild;
    ChangeFocus(Inside(remembered, hwndActive) && CanTakeFocus(remembered) ? remembered : hwndActive);
}

void FocusLeaves(Window& wnd)
{
    if (!Inside(Wm().hwndFocus, wnd.hwnd))
        return;
    HWND next = nullptr;
    if (wnd.IsChild() && wnd.pParent != nullptr && CanTakeFocus(wnd.pParent->hwnd))
        next = wnd.pParent->hwnd;
    ChangeFocus(next);
}

}  // namespace platform::wm

using namespace platform::wm;

HWND SetFocus(HWND hWnd)
{
    State& wm = Wm();
    if (hWnd == nullptr)
        return ChangeFocus(nullptr);
    if (!CanTakeFocus(hWnd)) {
        if (CanTakeFocusOnceShown(hWnd))
            TopLevelOf(*FromHandle(hWnd))->hwndFocusChild = hWnd;
        return nullptr;
    }
    Window* pTop = TopLevelOf(*FromHandle(hWnd));
    pTop->hwndFocusChild = hWnd;  // activation below gives the focus here
    if (wm.hwndActive != pTop->hwnd) {
        const HWND old = wm.hwndFocus;
        SetActiveWindow(pTop->hwnd);
        if (wm.hwndFocus == hWnd)
            return FromHandle(old) ? old : nullptr;
    }
    return ChangeFocus(hWnd);
}

HWND GetFocus()
{
    return Wm().hwndFocus;
}
