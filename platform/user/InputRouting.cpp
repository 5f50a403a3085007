// Turning queued input events into window messages: the mouse goes to the
// capture window or the window under the pointer, with its hit test choosing
// a client or a non-client message; keys go to the active window. Input for a
// disabled window, or outside every window, is dropped.
#include "platform/user/UserInternal.h"

#include "platform/user/Window.h"

namespace platform::wm {
namespace {

bool IsMouse(InputKind kind)
{
    return kind == InputKind::MouseMove || kind == InputKind::ButtonDown || kind == InputKind::ButtonUp
        || kind == InputKind::Wheel;
}

// Disabled, or inside a disabled ancestor.
bool TakesInput(HWND hwnd)
{
    for (Window* pWnd = FromHandle(hwnd); pWnd != nullptr && !IsDesktop(pWnd); pWnd = pWnd->pParent) {
        if (pWnd->style & WS_DISABLED)
            return false;
    }
    return hwnd != nullptr;
}

UINT ClientButtonMessage(const InputEvent& event)
{
    const bool bDown = event.kind == InputKind::ButtonDown;
    switch (event.button) {
    case MouseButton::Right:
        return bDown ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case MouseButton::Middle:
        return bDown ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
        return bDown ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
}

}  // namespace

HWND InputTarget(const InputEvent& event)
{
    State& wm = Wm();
    HWND target = nullptr;
    // FIXME: keys and the wheel go to the focus window once focus exists.
    if (event.kind == InputKind::Wheel || !IsMouse(event.kind))
        target = wm.hwndActive;
    else
        target = wm.hwndCapture != nullptr ? wm.hwndCapture : WindowFromPoint(event.pt);
    return TakesInput(target) ? target : nullptr;
}

bool RouteInput(const InputEvent& event, MSG& msg)
{
    const HWND target = InputTarget(event);
    if (target == nullptr)
        return false;
    msg = MSG();
    msg.hwnd = target;
    msg.time = event.time;
    msg.pt = event.pt;
    const LPARAM screenPt = MAKELONG(event.pt.x, event.pt.y);
    switch (event.kind) {
    case InputKind::KeyDown:
        msg.message = WM_KEYDOWN;
        msg.wParam = event.nVirtualKey;
        msg.lParam = 1;
        return true;
    case InputKind::KeyUp:
        msg.message = WM_KEYUP;
        msg.wParam = event.nVirtualKey;
        msg.lParam = static_cast<LPARAM>(0xC0000001u);
        return true;
    case InputKind::Char:
        msg.message = WM_CHAR;
        msg.wParam = event.nChar;
        msg.lParam = 1;
        return true;
    case InputKind::Wheel:
        msg.message = WM_MOUSEWHEEL;
        msg.wParam = static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(event.nModifiers, event.nWheelDelta)));
        msg.lParam = screenPt;
        return true;
    default:
        break;
    }
    // The capture window takes everything as client input.
    const LRESULT hit = Wm().hwndCapture == target ? HTCLIENT
                                                   : SendMessage(target, WM_NCHITTEST, 0, screenPt);
    if (FromHandle(target) == nullptr || hit == HTNOWHERE || hit == HTERROR || hit == HTTRANSPARENT)
        return false;
    if (hit == HTCLIENT) {
        POINT pt = event.pt;
        ScreenToClient(target, &pt);
        msg.message = event.kind == InputKind::MouseMove ? WM_MOUSEMOVE : ClientButtonMessage(event);
        msg.wParam = event.nModifiers;
        msg.lParam = MAKELONG(pt.x, pt.y);
    } else {
        // The non-client messages sit at a fixed distance from the client ones.
        const UINT client = event.kind == InputKind::MouseMove ? WM_MOUSEMOVE : ClientButtonMessage(event);
        msg.message = client - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        msg.wParam = static_cast<WPARAM>(hit);
        msg.lParam = screenPt;
    }
    return true;
}

void AppendInput(const InputEvent& event)
{
    auto& input = Wm().input;
    InputEvent copy = event;
    if (copy.time == 0)
        copy.time = Now();
    if (copy.kind == InputKind::MouseMove && !input.empty() && input.back().kind == InputKind::MouseMove
        && input.back().nModifiers == copy.nModifiers)
        input.back() = copy;
    else
        input.push_back(copy);
}

}  // namespace platform::wm

void platform::QueueInputEvent(const InputEvent& event)
{
    wm::AppendInput(event);
}
