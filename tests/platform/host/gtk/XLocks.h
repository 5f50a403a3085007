// The lock modifiers the X server's core keyboard has locked (XKB), read and
// cleared on GDK's connection: the typed-key tests check what keybd_event
// left on the server. Apart from the tests, since Xlib's macros clash with
// our headers.
#pragma once

namespace gtktest {

bool ServerCapsLocked();
// Unlocks Caps Lock on the server (a failed test must not leave it on).
void UnlockServerCaps();

}  // namespace gtktest
