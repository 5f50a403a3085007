// The keys and buttons the X server holds down, on GDK's connection.
#include "tests/platform/host/gtk/HeldInput.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace gtktest {

bool ServerHoldsInput()
{
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    char keys[32] = {};
    XQueryKeymap(display, keys);
    for (const char byte : keys) {
        if (byte != 0)
            return true;
    }
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return (mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask)) != 0;
}

}  // namespace gtktest

// X11's None ("no resource") is a macro that would spoil enumerators of
// that name in the sources compiled after this one in a unity batch.
#undef None
