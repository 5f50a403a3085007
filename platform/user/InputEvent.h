// Input events as a host backend delivers them to the window manager: mouse
// and key events in screen coordinates and virtual-key codes, queued in
// arrival order. The window manager turns each into a window message when the
// queue reaches it (hit testing, capture and focus decide the target).
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

namespace platform {

// UnicodeChar: a character an input method committed (nChar, a code point);
// Preedit: the composition it shows meanwhile (strUnicode, nPreeditCursor).
enum class InputKind { MouseMove, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp, Char, UnicodeChar, Preedit };

// The lock keys' toggles a host reads from its keyboard (InputEvent::nLocks).
constexpr UINT kCapsLockOn = 0x1;
constexpr UINT kNumLockOn = 0x2;
constexpr UINT kScrollLockOn = 0x4;
// The modifier keys a host reads as held (InputEvent::nHeld).
constexpr UINT kShiftHeld = 0x1;
constexpr UINT kControlHeld = 0x2;
constexpr UINT kAltHeld = 0x4;
enum class MouseButton { None, Left, Right, Middle };

struct InputEvent {
    InputKind kind = InputKind::MouseMove;
    POINT pt;                                // screen coordinates (mouse events)
    MouseButton button = MouseButton::None;  // ButtonDown / ButtonUp
    int nWheelDelta = 0;                     // Wheel: multiples of 120 per notch
    UINT nVirtualKey = 0;                    // KeyDown / KeyUp
    UINT nChar = 0;                          // Char: a byte in the ANSI code page; UnicodeChar: a code point
    UINT nModifiers = 0;                     // MK_* flags: the buttons and keys held
    DWORD time = 0;                          // host time; 0 means "now"
    // KeyDown from a host whose input method decided the key's characters:
    // TranslateMessage posts strText (ANSI code page) for the key instead of
    // the fixed layout's character, and nothing when it is empty.
    bool bHostText = false;
    std::string strText;
    // The same characters as UTF-8 (KeyDown with bHostText), when the host
    // has them: a window that takes Unicode gets them as WM_UNICHAR, any
    // other in the ANSI code page (a character it lacks is dropped with a
    // beep), and strText is not used. Preedit: the composition.
    std::string strUnicode;
    int nPreeditCursor = 0;  // Preedit: the caret, in characters of the composition
    // KeyDown / KeyUp from a host that knows the keyboard's lock state: the
    // toggles of caps, num and scroll lock become nLocks (k*LockOn bits)
    // before the event applies, so a lock turned on in another program is
    // seen. Otherwise only the presses of those keys flip their toggles.
    bool bHostLocks = false;
    UINT nLocks = 0;
    // KeyDown / KeyUp from a host that knows which modifiers were held when
    // the key went: Shift, Control and Alt, but the event's own key, are down
    // or up as nHeld (k*Held bits) says before the event applies. A modifier
    // released while another program had the keyboard thus does not stay down
    // here (a stale Alt would make every later key a system key).
    bool bHostModifiers = false;
    UINT nHeld = 0;
};

// Appends an event to the input queue. A mouse move that follows another
// mouse move still queued replaces it, so a burst of moves becomes one.
void QueueInputEvent(const InputEvent& event);

}  // namespace platform
