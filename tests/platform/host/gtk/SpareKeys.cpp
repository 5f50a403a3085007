// Keysyms on the X server's empty keycodes, on GDK's connection.
#include "tests/platform/host/gtk/SpareKeys.h"

#include <X11/Xlib.h>
#include <cstddef>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

namespace gtktest {

namespace {

// Puts named keysyms on keycodes whose entries in the server's key map are all empty, and takes
// them off again when the object goes. The constructor makes its checks first and changes the map
// only once it has found enough empty keycodes, so a failed construction leaves the server's map
// as it was and the destructor with nothing to undo. KnownToGdk asks GDK's own copy of the map,
// which can lag behind the server's.
Display* GdkXDisplay()
{
    return gdk_x11_display_get_xdisplay(gdk_display_get_default());
}

}  // namespace

CSpareKeys::CSpareKeys(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        const KeySym keysym = XStringToKeysym(name.c_str());
        if (keysym == NoSymbol) {
            m_error = "no keysym named " + name;
            return;
        }
        m_keysyms.push_back(keysym);
    }
    Display* display = GdkXDisplay();
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(minKeycode), maxKeycode - minKeycode + 1,
                                      &perKeycode);
    if (map == nullptr) {
        m_error = "the server's key map could not be read";
        return;
    }
    // From the top, away from the keys a keyboard has.
    std::vector<int> spare;
    // Stops as soon as each keysym has a keycode; with no names at all it does not run, and
    // nothing is changed.
    for (int keycode = maxKeycode; keycode >= minKeycode && spare.size() < m_keysyms.size(); --keycode) {
        // The map is one flat array, perKeycode keysyms to a keycode: with minKeycode 8 and
        // perKeycode 7, keycode 10 starts at index 14.
        const KeySym* syms = map + static_cast<ptrdiff_t>(keycode - minKeycode) * perKeycode;
        bool empty = true;
        for (int i = 0; i < perKeycode; ++i)
            empty = empty && syms[i] == NoSymbol;
        if (empty)
            spare.push_back(keycode);
    }
    XFree(map);
    if (spare.size() < m_keysyms.size()) {
        m_error = "the server's key map has too few empty keycodes";
        return;
    }
    for (size_t i = 0; i < m_keysyms.size(); ++i) {
        KeySym keysym = m_keysyms[i];
        XChangeKeyboardMapping(display, spare[i], 1, &keysym, 1);
        // Recorded for the destructor, which clears exactly these keycodes.
        m_keycodes.push_back(spare[i]);
    }
    // Xlib buffers requests; this waits until the server has handled them.
    XSync(display, False);
}

CSpareKeys::~CSpareKeys()
{
    if (m_keycodes.empty())
        return;
    Display* display = GdkXDisplay();
    for (const int keycode : m_keycodes) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(display, keycode, 1, &none, 1);
    }
    XSync(display, False);
}

bool CSpareKeys::KnownToGdk() const
{
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    for (const unsigned long keysym : m_keysyms) {
        GdkKeymapKey* keys = nullptr;
        gint nKeys = 0;
        const bool known =
            gdk_keymap_get_entries_for_keyval(keymap, static_cast<guint>(keysym), &keys, &nKeys);
        // Freed before the test below, so that neither way out of the loop leaks the array.
        g_free(keys);
        if (!known || nKeys == 0)
            return false;
    }
    return true;
}

}  // namespace gtktest

// X11's None ("no resource") is a macro that would spoil enumerators of
// that name in the sources compiled after this one in a unity batch.
#undef None
