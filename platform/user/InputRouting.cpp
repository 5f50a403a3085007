// Turning queued input events into window messages: the mouse goes to the
// capture window or the window under the pointer, with its hit test choosing
// a client or a non-client message and the last press a double click; keys
// and the wheel go to the focus window (the active one when none has focus).
// Input for a disabled window, or outside every window, is dropped.
#include "platform/user/UserInternal.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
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

// A press of the same button on the same window soon after the last one,
// near it.
bool IsSecondPress(const InputEvent& event, HWND target)
{
    const State& wm = Wm();
    const InputEvent& last = wm.lastPress;
    return wm.hwndLastPress == target && last.button == event.button
        && event.time - last.time <= GetDoubleClickTime()
        && std::abs(event.pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2
        && std::abs(event.pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

bool IsDoubleClick(UINT message)
{
    return message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK
        || message == WM_NCLBUTTONDBLCLK || message == WM_NCRBUTTONDBLCLK || message == WM_NCMBUTTONDBLCLK;
}

}  // namespace

UINT ClientMouseMessage(const InputEvent& event)
{
    if (event.kind == InputKind::MouseMove)
        return WM_MOUSEMOVE;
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

HWND InputTarget(const InputEvent& event)
{
    State& wm = Wm();
    HWND target = nullptr;
    if (event.kind == InputKind::Wheel || !IsMouse(event.kind))
        target = wm.hwndFocus != nullptr ? wm.hwndFocus : wm.hwndActive;
    else
        target = wm.hwndCapture != nullptr ? wm.hwndCapture : WindowFromPoint(event.pt);
    return TakesInput(target) ? target : nullptr;
}

bool RouteInput(const InputEvent& event, MSG& msg)
{
    HWND target = InputTarget(event);
    if (target == nullptr)
        return false;
    msg = MSG();
    msg.hwnd = target;
    msg.time = event.time;
    msg.pt = event.pt;
    const LPARAM screenPt = MAKELONG(event.pt.x, event.pt.y);
    switch (event.kind) {
    case InputKind::KeyDown:
    case InputKind::KeyUp: {
        const bool bDown = event.kind == InputKind::KeyDown;
        // The modifiers the host reports held already count for this key;
        // the key state itself changes only when the key is taken.
        BYTE keys[256];
        std::copy(std::begin(Wm().keys), std::end(Wm().keys), std::begin(keys));
        ApplyHeldModifiers(event, keys);
        const bool bSystem = IsSystemKey(event, keys);
        msg.message = bSystem ? (bDown ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (bDown ? WM_KEYDOWN : WM_KEYUP);
        msg.wParam = event.nVirtualKey;
        msg.lParam = KeyMessageLParam(event, keys);
        return true;
    }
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
    // The capture window takes everything as client input. A window that
    // answers HTTRANSPARENT (a static picture, a group box) lets the mouse
    // through to the window beneath it, a sibling further down or its parent.
    LRESULT hit = HTCLIENT;
    if (Wm().hwndCapture != target) {
        std::vector<HWND> transparent;
        while ((hit = SendMessage(target, WM_NCHITTEST, 0, screenPt)) == HTTRANSPARENT) {
            transparent.push_back(target);
            target = WindowBeneath(event.pt, transparent);
            if (!TakesInput(target))
                return false;
        }
    }
    if (FromHandle(target) == nullptr || hit == HTNOWHERE || hit == HTERROR)
        return false;
    msg.hwnd = target;
    if (hit == HTCLIENT) {
        POINT pt = event.pt;
        ScreenToClient(target, &pt);
        msg.message = ClientMouseMessage(event);
        // Only classes that ask for them get double clicks in the client area.
        if (event.kind == InputKind::ButtonDown && IsSecondPress(event, target)
            && (GetClassLong(target, GCL_STYLE) & CS_DBLCLKS))
            msg.message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        msg.wParam = event.nModifiers;
        msg.lParam = MAKELONG(pt.x, pt.y);
    } else {
        // The non-client messages sit at a fixed distance from the client ones.
        const UINT client = ClientMouseMessage(event);
        msg.message = client - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        if (event.kind == InputKind::ButtonDown && IsSecondPress(event, target))
            msg.message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        msg.wParam = static_cast<WPARAM>(hit);
        msg.lParam = screenPt;
    }
    return true;
}

bool TakeInput(const InputEvent& event, const MSG& msg)
{
    State& wm = Wm();
    ApplyKeyEvent(event, wm.keys);
    // Alt or F10 released with nothing pressed since opens the menu bar.
    if (event.kind == InputKind::KeyDown || event.kind == InputKind::ButtonDown)
        wm.nMenuKeyAlone = event.kind == InputKind::KeyDown
                && (event.nVirtualKey == VK_MENU || event.nVirtualKey == VK_F10)
            ? event.nVirtualKey
            : 0;
    if (event.kind == InputKind::KeyDown) {
        wm.keyText.bSet = event.bHostText;
        wm.keyText.msg = msg;
        wm.keyText.text = event.bHostText ? event.strText : std::string();
    }
    if (IsMouse(event.kind) && !TakeMouseInput(event, msg))
        return false;
    if (event.kind != InputKind::ButtonDown)
        return true;
    // A double click ends the pair: the next press starts a new one.
    wm.hwndLastPress = IsDoubleClick(msg.message) ? nullptr : msg.hwnd;
    wm.lastPress = event;
    return true;
}

void AppendInput(const InputEvent& event)
{
    auto& input = Wm().input;
    InputEvent copy = event;
    if (copy.time == 0)
        copy.time = Now();
    NotePointer(copy);
    ApplyKeyEvent(copy, Wm().asyncKeys);
    if (copy.kind == InputKind::MouseMove && !input.empty() && input.back().kind == InputKind::MouseMove
        && input.back().nModifiers == copy.nModifiers)
        input.back() = copy;
    else
        input.push_back(copy);
}

const std::string* HostTextOf(const MSG& msg)
{
    const State::KeyText& key = Wm().keyText;
    if (!key.bSet || key.msg.hwnd != msg.hwnd || key.msg.message != msg.message
        || key.msg.wParam != msg.wParam || key.msg.lParam != msg.lParam || key.msg.time != msg.time)
        return nullptr;
    return &key.text;
}

}  // namespace platform::wm

void platform::QueueInputEvent(const InputEvent& event)
{
    wm::AppendInput(event);
}
