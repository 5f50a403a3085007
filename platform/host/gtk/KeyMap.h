// The GTK host's key translation: X key values to virtual keys, one table
// for the whole keyboard. Letters and digits map by the key's unshifted
// value, so Shift+1 is still the '1' key; the scan code follows from the
// virtual key in the window manager.
#pragma once

#include "platform/base/WinTypes.h"

namespace platform::gtkhost {

// The virtual key of an X key value (a keysym: the key's value on its first
// level, without Shift); 0 for keys the program cannot see.
UINT VirtualKeyFromKeyval(UINT keyval);

}  // namespace platform::gtkhost
