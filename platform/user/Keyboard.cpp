// The key state and the lParam of key messages: a fixed US keyboard's scan
// codes and extended keys, the repeat, previous-state and transition bits,
// and GetKeyState/GetAsyncKeyState over the two views of the key state.
#include "platform/user/Keyboard.h"
#include "platform/user/KeyboardState.h"
#include "platform/user/ShiftKeys.h"

#include "platform/host/Host.h"
#include "platform/user/UserInternal.h"

#include <utility>

namespace platform::wm {
namespace {

struct KeyCode {
    UINT vk;
    BYTE scan;
    bool bExtended;
};

// Set 1 scan codes; letters and digits are handled by range below.
constexpr KeyCode kKeys[] = {
    {VK_ESCAPE, 0x01, false},   {VK_BACK, 0x0E, false},      {VK_TAB, 0x0F, false},
    {VK_RETURN, 0x1C, false},   {VK_CONTROL, 0x1D, false},   {VK_SHIFT, 0x2A, false},
    {VK_MENU, 0x38, false},     {VK_SPACE, 0x39, false},     {VK_CAPITAL, 0x3A, false},
    {VK_NUMLOCK, 0x45, false},  {VK_SCROLL, 0x46, false},    {VK_HOME, 0x47, true},
    {VK_UP, 0x48, true},        {VK_PRIOR, 0x49, true},      {VK_LEFT, 0x4B, true},
    {VK_RIGHT, 0x4D, true},     {VK_END, 0x4F, true},        {VK_DOWN, 0x50, true},
    {VK_NEXT, 0x51, true},      {VK_INSERT, 0x52, true},     {VK_DELETE, 0x53, true},
    {VK_DIVIDE, 0x35, true},    {VK_MULTIPLY, 0x37, false},  {VK_SUBTRACT, 0x4A, false},
    {VK_ADD, 0x4E, false},      {VK_DECIMAL, 0x53, false},   {VK_OEM_MINUS, 0x0C, false},
    {VK_OEM_PLUS, 0x0D, false}, {VK_OEM_4, 0x1A, false},     {VK_OEM_6, 0x1B, false},
    {VK_OEM_1, 0x27, false},    {VK_OEM_7, 0x28, false},     {VK_OEM_3, 0x29, false},
    {VK_OEM_5, 0x2B, false},    {VK_OEM_COMMA, 0x33, false}, {VK_OEM_PERIOD, 0x34, false},
    {VK_OEM_2, 0x35, false},    {VK_F12, 0x58, false},       {0x7A, 0x57, false},
};
// The right Shift key's scan code (the table's VK_SHIFT is the left one).
constexpr BYTE kRightShiftScan = 0x36;
constexpr char kLetterRows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";  // from scan 0x10
constexpr BYTE kNumpadScan[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};

KeyCode Lookup(UINT vk)
{
    for (const KeyCode& key : kKeys) {
        if (key.vk == vk)
            return key;
    }
    if (vk >= '1' && vk <= '9')
        return {vk, static_cast<BYTE>(0x02 + vk - '1'), false};
    if (vk == '0')
        return {vk, 0x0B, false};
    for (size_t i = 0; i < sizeof kLetterRows - 1; ++i) {
        if (kLetterRows[i] != '\0' && static_cast<UINT>(kLetterRows[i]) == vk)
            return {vk, static_cast<BYTE>(0x10 + i), false};
    }
    if (vk >= VK_F1 && vk <= VK_F10)
        return {vk, static_cast<BYTE>(0x3B + vk - VK_F1), false};
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return {vk, kNumpadScan[vk - VK_NUMPAD0], false};
    return {vk, 0, false};
}

bool Down(const BYTE (&keys)[256], UINT vk)
{
    return (keys[vk & 0xFF] & 0x80) != 0;
}

}  // namespace

bool IsSystemKey(const InputEvent& event, const BYTE (&keys)[256])
{
    // Alt (the key itself, or held) without Control, or F10.
    const bool bAlt = event.nVirtualKey == VK_MENU || Down(keys, VK_MENU);
    return (bAlt && !Down(keys, VK_CONTROL)) || event.nVirtualKey == VK_F10;
}

UINT MessageKey(UINT nVirtualKey)
{
    return nVirtualKey == VK_LSHIFT || nVirtualKey == VK_RSHIFT ? VK_SHIFT : nVirtualKey;
}

// The key whose state a key event changes: a Shift key by its side (a host
// that does not tell the sides apart sends VK_SHIFT, taken as the left).
static UINT SideKey(UINT nVirtualKey)
{
    return nVirtualKey == VK_SHIFT ? VK_LSHIFT : nVirtualKey;
}

LPARAM KeyMessageLParam(const InputEvent& event, const BYTE (&keys)[256])
{
    KeyCode key = Lookup(MessageKey(event.nVirtualKey));
    if (event.nVirtualKey == VK_RSHIFT)
        key.scan = kRightShiftScan;
    DWORD lParam = 1 | (static_cast<DWORD>(key.scan) << 16);
    if (key.bExtended)
        lParam |= static_cast<DWORD>(KF_EXTENDED) << 16;
    if (event.nVirtualKey == VK_MENU || Down(keys, VK_MENU))
        lParam |= static_cast<DWORD>(KF_ALTDOWN) << 16;
    if (event.kind == InputKind::KeyUp)
        lParam |= static_cast<DWORD>(KF_UP | KF_REPEAT) << 16;
    else if (Down(keys, SideKey(event.nVirtualKey)))
        lParam |= static_cast<DWORD>(KF_REPEAT) << 16;
    return static_cast<LPARAM>(lParam);
}

void ApplyHeldModifiers(const InputEvent& event, BYTE (&keys)[256])
{
    if (!event.bHostModifiers || (event.kind != InputKind::KeyDown && event.kind != InputKind::KeyUp))
        return;
    const std::pair<UINT, UINT> modifiers[] = {{VK_SHIFT, kShiftHeld},
                                               {VK_CONTROL, kControlHeld},
                                               {VK_MENU, kAltHeld}};
    for (const auto& [vk, bit] : modifiers) {
        // The key's own transition is the event's to make.
        if (vk == MessageKey(event.nVirtualKey))
            continue;
        // Only the held bit: a modifier has no toggle that matters.
        keys[vk] = static_cast<BYTE>((event.nHeld & bit) ? (keys[vk] | 0x80) : (keys[vk] & ~0x80));
        // Shift up on the host is up on both sides.
        if (vk == VK_SHIFT && !(event.nHeld & bit)) {
            keys[VK_LSHIFT] = static_cast<BYTE>(keys[VK_LSHIFT] & ~0x80);
            keys[VK_RSHIFT] = static_cast<BYTE>(keys[VK_RSHIFT] & ~0x80);
        }
    }
}

void ApplyKeyEvent(const InputEvent& event, BYTE (&keys)[256])
{
    auto set = [&](UINT vk, bool bDown) {
        BYTE& state = keys[vk & 0xFF];
        if (bDown && !(state & 0x80))
            state ^= 0x01;  // the toggle flips on each press, not on repeats
        state = static_cast<BYTE>(bDown ? (state | 0x80) : (state & ~0x80));
    };
    switch (event.kind) {
    case InputKind::KeyDown:
    case InputKind::KeyUp:
        ApplyHeldModifiers(event, keys);
        if (event.bHostLocks) {
            const std::pair<UINT, UINT> locks[] = {{VK_CAPITAL, kCapsLockOn},
                                                   {VK_NUMLOCK, kNumLockOn},
                                                   {VK_SCROLL, kScrollLockOn}};
            for (const auto& [vk, bit] : locks)
                keys[vk] = static_cast<BYTE>((keys[vk] & ~0x01) | ((event.nLocks & bit) ? 0x01 : 0));
        }
        if (MessageKey(event.nVirtualKey) == VK_SHIFT) {
            // Either side down holds VK_SHIFT down; its toggle flips on a
            // press of either, as Windows does.
            const UINT nSide = SideKey(event.nVirtualKey);
            const bool bOtherDown = Down(keys, nSide == VK_RSHIFT ? VK_LSHIFT : VK_RSHIFT);
            set(nSide, event.kind == InputKind::KeyDown);
            set(VK_SHIFT, event.kind == InputKind::KeyDown || bOtherDown);
        } else {
            set(event.nVirtualKey, event.kind == InputKind::KeyDown);
        }
        break;
    case InputKind::ButtonDown:
    case InputKind::ButtonUp: {
        const UINT vk = event.button == MouseButton::Right ? VK_RBUTTON
            : event.button == MouseButton::Middle          ? VK_MBUTTON
                                                           : VK_LBUTTON;
        set(vk, event.kind == InputKind::ButtonDown);
        break;
    }
    default:
        break;
    }
}

}  // namespace platform::wm

using namespace platform::wm;

SHORT GetKeyState(int nVirtKey)
{
    const BYTE state = Wm().keys[nVirtKey & 0xFF];
    return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

BOOL GetKeyboardState(BYTE* lpKeyState)
{
    if (lpKeyState == nullptr)
        return FALSE;
    // Only the two bits GetKeyState reports: the state keeps nothing else.
    const BYTE(&keys)[256] = Wm().keys;
    for (int i = 0; i < 256; ++i)
        lpKeyState[i] = static_cast<BYTE>(keys[i] & 0x81);
    return TRUE;
}

SHORT GetAsyncKeyState(int vKey)
{
    return (Wm().asyncKeys[vKey & 0xFF] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

UINT GetDoubleClickTime()
{
    return platform::GetHost().GetDesktopMetrics().nDoubleClickTime;
}
