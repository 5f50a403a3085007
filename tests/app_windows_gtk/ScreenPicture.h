// Pictures of the desktop host's windows for a person to look at: what the
// private X server shows of a window, written when the run asks for them.
#pragma once

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "platform/user/Window.h"

namespace apptest {

// Writes what the server shows of the window as a PNG file named pszName in
// the folder KESTRAV_SCREENSHOT_DIR names; nothing when it names none.
inline void SaveScreenPicture(HWND hwnd, const char* pszName)
{
    const char* pszDir = std::getenv("KESTRAV_SCREENSHOT_DIR");
    if (pszDir == nullptr || *pszDir == '\0')
        return;
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    gdk_display_sync(gdk_display_get_default());
    GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rc.left, rc.top,
                                                    rc.right - rc.left, rc.bottom - rc.top);
    if (pPixbuf == nullptr)
        return;
    gdk_pixbuf_save(pPixbuf, (std::string(pszDir) + "/" + pszName).c_str(), "png", nullptr, nullptr);
    g_object_unref(pPixbuf);
}

}  // namespace apptest
