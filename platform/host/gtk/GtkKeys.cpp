// Keys the program types itself on the desktop: Caps Lock and Num Lock are
// locked or unlocked on the X keyboard (XKB), so that the keys typed next,
// in our windows or any other, carry the lock; every key then goes to our
// own input queue like a typed one.
#include "platform/host/gtk/GtkHost.h"
#include "platform/user/InputEvent.h"
#include "platform/user/Keyboard.h"

// After ours: X11's macros (None among them) would spoil our names.
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

namespace platform {

void CGtkHost::InjectKey(InputEvent& event)
{
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display))
        return;
    // A release changes no lock; GDK's keymap may not have heard yet of the
    // lock its press set, so it is not asked.
    if (event.kind != InputKind::KeyDown)
        return;
    GdkKeymap* keymap = gdk_keymap_get_for_display(display);
    // The locks as they stand before the key: its press flips its own one
    // in our key state, as a typed lock key does.
    event.bHostLocks = true;
    event.nLocks = (gdk_keymap_get_caps_lock_state(keymap) ? kCapsLockOn : 0)
        | (gdk_keymap_get_num_lock_state(keymap) ? kNumLockOn : 0)
        | (gdk_keymap_get_scroll_lock_state(keymap) ? kScrollLockOn : 0);
    Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
    unsigned int mask = 0;
    bool bOn = false;
    if (event.nVirtualKey == VK_CAPITAL) {
        mask = LockMask;
        bOn = (event.nLocks & kCapsLockOn) == 0;
    } else if (event.nVirtualKey == VK_NUMLOCK) {
        mask = XkbKeysymToModifiers(xdisplay, XK_Num_Lock);
        bOn = (event.nLocks & kNumLockOn) == 0;
    }
    // Scroll Lock is no modifier on most keyboards: it stays ours alone.
    if (mask == 0)
        return;
    XkbLockModifiers(xdisplay, XkbUseCoreKbd, mask, bOn ? mask : 0);
    XFlush(xdisplay);
}

}  // namespace platform

// X11's None ("no resource") is a macro that would spoil our enumerators of
// that name in the sources compiled after this one in a unity batch.
#undef None
