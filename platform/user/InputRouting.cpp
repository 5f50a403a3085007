// Turning queued input events into window messages: the mouse goes to the
// capture window or the window under the pointer, with its hit test choosing
// a client or a non-client message and the last press a double click; keys
// and the wheel go to the focus window (the active one when none has focus).
// Input for a disabled window, or outside every window, is dropped. An input
// method's characters go as WM_UNICHAR to a focus window that takes Unicode,
// else as WM_CHAR in the process's code page; its composition as WM_PREEDIT.
#include "platform/user/UserInternal.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/base/WideText.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/ShiftKeys.h"
#include "platform/user/SystemValues.h"
#include "platform/user/UnicodeInput.h"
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

// The composition a WM_PREEDIT carries: it lives until the next one is routed,
// so it outlasts the message's dispatch.
std::u16string& PreeditText()
{
    static std::u16string text;
    return text;
}

// A code point in the process's code page: its bytes, or empty when the code
// page lacks it (a surrogate pair is one character, never held).
std::string AnsiOf(char32_t cp)
{
    std::string bytes;
    if (cp > 0xFFFF || !platform::CodePageBytes(CP_ACP, static_cast<WCHAR>(cp), bytes))
        bytes.clear();
    return bytes;
}

// UTF-8 as code points; a malformed byte becomes U+FFFD.
std::vector<char32_t> CodePointsOf(std::string_view utf8)
{
    std::u16string wide;
    platform::Utf8ToUtf16(utf8, wide);
    std::vector<char32_t> points;
    for (size_t i = 0; i < wide.size(); ++i) {
        const char16_t c = wide[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00
            && wide[i + 1] <= 0xDFFF) {
            points.push_back(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (wide[i + 1] - 0xDC00));
            ++i;
        } else {
            points.push_back(c);
        }
    }
    return points;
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
        msg.wParam = MessageKey(event.nVirtualKey);
        msg.lParam = KeyMessageLParam(event, keys);
        return true;
    }
    case InputKind::Char:
        msg.message = WM_CHAR;
        msg.wParam = event.nChar;
        msg.lParam = 1;
        return true;
    case InputKind::UnicodeChar: {
        msg.lParam = 1;
        if (platform::TakesUnicodeChars(target)) {
            msg.message = WM_UNICHAR;
            msg.wParam = event.nChar;
            return true;
        }
        const std::string bytes = AnsiOf(event.nChar);
        if (bytes.empty()) {
            // Dropped, as a key of no character would be; the event goes.
            MessageBeep(MB_OK);
            return false;
        }
        msg.message = WM_CHAR;
        msg.wParam = static_cast<BYTE>(bytes[0]);
        return true;
    }
    case InputKind::Preedit: {
        std::u16string& text = PreeditText();
        platform::Utf8ToUtf16(event.strUnicode, text);
        // The caret from characters to UTF-16 units.
        size_t nUnits = 0;
        for (int n = 0; n < event.nPreeditCursor && nUnits < text.size(); ++n)
            nUnits += (text[nUnits] >= 0xD800 && text[nUnits] <= 0xDBFF && nUnits + 1 < text.size()) ? 2 : 1;
        msg.message = WM_PREEDIT;
        msg.wParam = nUnits;
        msg.lParam = reinterpret_cast<LPARAM>(&text);
        return true;
    }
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
        wm.keyText.unicode = event.bHostText ? event.strUnicode : std::string();
    }
    // A character the code page writes as two bytes (a Vietnamese letter as
    // its base and tone mark): the second follows the first.
    if (event.kind == InputKind::UnicodeChar && msg.message == WM_CHAR) {
        const std::string bytes = AnsiOf(event.nChar);
        for (size_t i = 1; i < bytes.size(); ++i)
            PostMessage(msg.hwnd, WM_CHAR, static_cast<BYTE>(bytes[i]), msg.lParam);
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
    ++Wm().nInputAppended;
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

bool TranslateHostText(const MSG& msg, UINT message, BOOL& bTranslated)
{
    const State::KeyText& key = Wm().keyText;
    if (!key.bSet || key.msg.hwnd != msg.hwnd || key.msg.message != msg.message
        || key.msg.wParam != msg.wParam || key.msg.lParam != msg.lParam || key.msg.time != msg.time)
        return false;
    // Copies: the procedures the posts wake may not run yet, but keep clear.
    const std::string text = key.text;
    const std::string unicode = key.unicode;
    bTranslated = FALSE;
    if (unicode.empty()) {
        for (const char ch : text)
            PostMessage(msg.hwnd, message, static_cast<WPARAM>(static_cast<BYTE>(ch)), msg.lParam);
        bTranslated = text.empty() ? FALSE : TRUE;
        return true;
    }
    const bool bUnicode = message == WM_CHAR && platform::TakesUnicodeChars(msg.hwnd);
    for (const char32_t cp : CodePointsOf(unicode)) {
        if (bUnicode) {
            PostMessage(msg.hwnd, WM_UNICHAR, cp, msg.lParam);
            bTranslated = TRUE;
            continue;
        }
        const std::string bytes = AnsiOf(cp);
        if (bytes.empty())
            MessageBeep(MB_OK);  // a character the code page lacks is dropped
        for (const char ch : bytes) {
            PostMessage(msg.hwnd, message, static_cast<WPARAM>(static_cast<BYTE>(ch)), msg.lParam);
            bTranslated = TRUE;
        }
    }
    return true;
}

}  // namespace platform::wm

void platform::QueueInputEvent(const InputEvent& event)
{
    wm::AppendInput(event);
}
