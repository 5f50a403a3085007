// The GTK host's key table: X key values to virtual keys, by the key's
// unshifted value.
#include "platform/host/gtk/KeyMap.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include "platform/user/Keyboard.h"
#include "platform/user/ShiftKeys.h"

using platform::gtkhost::VirtualKeyFromKeyval;

// Letters expect the code of the capital whichever case arrives: GDK_KEY_a gives 'A' and GDK_KEY_Q
// gives 'Q'. A keypad key expects its digit even when it arrives as a navigation value, so
// GDK_KEY_KP_End gives VK_NUMPAD0 + 1.
TEST(GtkKeyMap, KeyValuesBecomeVirtualKeys)
{
    struct Row {
        const char* id;
        UINT keyval;
        UINT vk;
    };
    // An expected vk of 0 means that the key has no virtual key, as in the last two rows.
    const Row rows[] = {
        {"lower-case letter", GDK_KEY_a, 'A'},
        {"last letter", GDK_KEY_z, 'Z'},
        {"upper-case letter", GDK_KEY_Q, 'Q'},
        {"digit", GDK_KEY_7, '7'},
        {"keypad digit", GDK_KEY_KP_3, VK_NUMPAD0 + 3},
        {"keypad without num lock keeps its number", GDK_KEY_KP_End, VK_NUMPAD0 + 1},
        {"keypad enter is enter", GDK_KEY_KP_Enter, VK_RETURN},
        {"F1", GDK_KEY_F1, VK_F1},
        {"F12", GDK_KEY_F12, VK_F12},
        // The two Shift keys stay apart here; their messages say VK_SHIFT.
        {"left shift", GDK_KEY_Shift_L, VK_LSHIFT},
        {"right shift", GDK_KEY_Shift_R, VK_RSHIFT},
        {"control", GDK_KEY_Control_L, VK_CONTROL},
        {"alt", GDK_KEY_Alt_L, VK_MENU},
        {"shift-tab is tab", GDK_KEY_ISO_Left_Tab, VK_TAB},
        {"page down", GDK_KEY_Page_Down, VK_NEXT},
        {"arrow", GDK_KEY_Left, VK_LEFT},
        {"delete", GDK_KEY_Delete, VK_DELETE},
        {"caps lock", GDK_KEY_Caps_Lock, VK_CAPITAL},
        {"semicolon", GDK_KEY_semicolon, VK_OEM_1},
        {"backslash", GDK_KEY_backslash, VK_OEM_5},
        {"apostrophe", GDK_KEY_apostrophe, VK_OEM_7},
        {"a letter of no US key", GDK_KEY_udiaeresis, 0},
        {"a multimedia key", GDK_KEY_AudioPlay, 0},
    };
    for (const Row& row : rows) {
        // All rows share one test, so the trace names the failing row. EXPECT instead of ASSERT
        // lets the rows after it run too.
        SCOPED_TRACE(row.id);
        EXPECT_EQ(VirtualKeyFromKeyval(row.keyval), row.vk);
    }
}
