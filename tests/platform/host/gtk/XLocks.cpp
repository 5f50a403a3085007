// The X keyboard's Caps Lock as XKB reports it, on GDK's connection.
#include "tests/platform/host/gtk/XLocks.h"

#include <X11/XKBlib.h>
#include <gdk/gdkx.h>

namespace gtktest {

namespace {

Display* GdkDisplay()
{
    return gdk_x11_display_get_xdisplay(gdk_display_get_default());
}

}  // namespace

bool ServerCapsLocked()
{
    XkbStateRec state{};
    XkbGetState(GdkDisplay(), XkbUseCoreKbd, &state);
    return (state.locked_mods & LockMask) != 0;
}

void UnlockServerCaps()
{
    XkbLockModifiers(GdkDisplay(), XkbUseCoreKbd, LockMask, 0);
    XSync(GdkDisplay(), False);
}

}  // namespace gtktest

// X11's None ("no resource") is a macro that would spoil enumerators of
// that name in the sources compiled after this one in a unity batch.
#undef None
