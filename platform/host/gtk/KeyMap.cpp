// The key value table of the GTK host: editing and function keys, the numeric
// keypad, modifiers and the punctuation of a US keyboard by their keysyms.
#include "platform/host/gtk/KeyMap.h"

#include <gdk/gdkkeysyms.h>

#include "platform/user/Keyboard.h"
#include "platform/user/ShiftKeys.h"

namespace platform::gtkhost {
namespace {

// Turns one key value into one virtual key, with no state kept between calls. Letters, digits,
// keypad digits and F1 to F12 lie in unbroken runs and are worked out by arithmetic; the rest are
// searched for in the table of these rows. Several key values may share a virtual key, as both
// Control keys do, so the translation cannot be run backwards.
struct KeyRow {
    UINT keyval;
    UINT vk;
};

// Each key value stands here once, so the order of the rows has no effect; if one were repeated,
// the first row would win.
constexpr KeyRow kKeys[] = {
    {GDK_KEY_BackSpace, VK_BACK},
    {GDK_KEY_Tab, VK_TAB},
    {GDK_KEY_ISO_Left_Tab, VK_TAB},
    {GDK_KEY_Return, VK_RETURN},
    {GDK_KEY_KP_Enter, VK_RETURN},
    // The two Shift keys apart: the key message carries VK_SHIFT with the
    // side's scan code.
    {GDK_KEY_Shift_L, VK_LSHIFT},
    {GDK_KEY_Shift_R, VK_RSHIFT},
    {GDK_KEY_Control_L, VK_CONTROL},
    {GDK_KEY_Control_R, VK_CONTROL},
    {GDK_KEY_Alt_L, VK_MENU},
    {GDK_KEY_Alt_R, VK_MENU},
    {GDK_KEY_Meta_L, VK_MENU},
    {GDK_KEY_ISO_Level3_Shift, VK_MENU},
    {GDK_KEY_Pause, VK_PAUSE},
    {GDK_KEY_Caps_Lock, VK_CAPITAL},
    {GDK_KEY_Escape, VK_ESCAPE},
    {GDK_KEY_space, VK_SPACE},
    {GDK_KEY_Page_Up, VK_PRIOR},
    {GDK_KEY_Page_Down, VK_NEXT},
    {GDK_KEY_End, VK_END},
    {GDK_KEY_Home, VK_HOME},
    {GDK_KEY_Left, VK_LEFT},
    {GDK_KEY_Up, VK_UP},
    {GDK_KEY_Right, VK_RIGHT},
    {GDK_KEY_Down, VK_DOWN},
    {GDK_KEY_Insert, VK_INSERT},
    {GDK_KEY_Delete, VK_DELETE},
    {GDK_KEY_KP_Multiply, VK_MULTIPLY},
    {GDK_KEY_KP_Add, VK_ADD},
    {GDK_KEY_KP_Subtract, VK_SUBTRACT},
    {GDK_KEY_KP_Decimal, VK_DECIMAL},
    {GDK_KEY_KP_Delete, VK_DECIMAL},
    {GDK_KEY_KP_Divide, VK_DIVIDE},
    // The keypad without Num Lock: its keys keep their numbers.
    {GDK_KEY_KP_Insert, VK_NUMPAD0},
    {GDK_KEY_KP_End, VK_NUMPAD0 + 1},
    {GDK_KEY_KP_Down, VK_NUMPAD0 + 2},
    {GDK_KEY_KP_Page_Down, VK_NUMPAD0 + 3},
    {GDK_KEY_KP_Left, VK_NUMPAD0 + 4},
    {GDK_KEY_KP_Begin, VK_NUMPAD0 + 5},
    {GDK_KEY_KP_Right, VK_NUMPAD0 + 6},
    {GDK_KEY_KP_Home, VK_NUMPAD0 + 7},
    {GDK_KEY_KP_Up, VK_NUMPAD0 + 8},
    {GDK_KEY_KP_Page_Up, VK_NUMPAD0 + 9},
    {GDK_KEY_Num_Lock, VK_NUMLOCK},
    {GDK_KEY_Scroll_Lock, VK_SCROLL},
    {GDK_KEY_semicolon, VK_OEM_1},
    {GDK_KEY_equal, VK_OEM_PLUS},
    {GDK_KEY_comma, VK_OEM_COMMA},
    {GDK_KEY_minus, VK_OEM_MINUS},
    {GDK_KEY_period, VK_OEM_PERIOD},
    {GDK_KEY_slash, VK_OEM_2},
    {GDK_KEY_grave, VK_OEM_3},
    {GDK_KEY_dead_grave, VK_OEM_3},
    {GDK_KEY_bracketleft, VK_OEM_4},
    {GDK_KEY_backslash, VK_OEM_5},
    {GDK_KEY_bracketright, VK_OEM_6},
    {GDK_KEY_apostrophe, VK_OEM_7},
    {GDK_KEY_dead_acute, VK_OEM_7},
};

}  // namespace

UINT VirtualKeyFromKeyval(UINT keyval)
{
    // Letter virtual keys are the capitals' codes: GDK_KEY_c is 2 past GDK_KEY_a and gives 'A' +
    // 2, which is 'C'.
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z)
        return keyval - GDK_KEY_a + 'A';
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z)
        return keyval;
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9)
        return keyval;
    // With Num Lock on, GDK_KEY_KP_7 gives VK_NUMPAD0 + 7, the same as the GDK_KEY_KP_Home row
    // gives without it.
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9)
        return VK_NUMPAD0 + (keyval - GDK_KEY_KP_0);
    // F5 gives VK_F1 + 4. F13 and above pass this test, have no row and end as 0.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12)
        return VK_F1 + (keyval - GDK_KEY_F1);
    for (const KeyRow& row : kKeys) {
        if (row.keyval == keyval)
            return row.vk;
    }
    // Shifted punctuation such as GDK_KEY_colon also ends here, so callers must pass the
    // first-level value.
    return 0;
}

}  // namespace platform::gtkhost
