// The GTK host's cursor: the window manager's cursor (SetCursor, ShowCursor)
// is set on the top-level window that has the capture, else on the one under
// the pointer. Each handle becomes a GDK cursor once: a system cursor by its
// theme name (the cursor font's shape without a theme), a program cursor as
// an ARGB picture with its hot spot; no cursor, or a hidden one, is blank.
#include <algorithm>

#include "platform/host/gtk/CursorImage.h"
#include "platform/host/gtk/GtkInternal.h"
#include "platform/user/Cursor.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

GdkCursor* MakeSystemCursor(GdkDisplay* display, int nId)
{
    const gtkhost::SystemCursorShape* shape = gtkhost::FindSystemCursorShape(nId);
    if (shape == nullptr)
        return nullptr;
    GdkCursor* cursor = gdk_cursor_new_from_name(display, shape->name);
    return cursor != nullptr ? cursor : gdk_cursor_new_for_display(display, GdkCursorType(shape->nCoreShape));
}

GdkCursor* MakeProgramCursor(GdkDisplay* display, HCURSOR hCursor)
{
    gtkhost::CursorImage image;
    if (!gtkhost::CursorImageOf(hCursor, image))
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.cx, image.cy);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    cairo_surface_flush(surface);
    for (int y = 0; y < image.cy; ++y)
        std::copy_n(image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.cx), image.cx,
                    reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride));
    cairo_surface_mark_dirty(surface);
    GdkCursor* cursor = gdk_cursor_new_from_surface(display, surface, image.xHotspot, image.yHotspot);
    cairo_surface_destroy(surface);
    return cursor;
}

}  // namespace

GdkCursor* CGtkHost::CursorOf(HCURSOR hCursor)
{
    GdkDisplay* display = gdk_display_get_default();
    if (hCursor == nullptr || !IsCursorShown()) {
        if (m_blankCursor == nullptr)
            m_blankCursor = gdk_cursor_new_for_display(display, GDK_BLANK_CURSOR);
        return m_blankCursor;
    }
    const int nSystemId = SystemCursorId(hCursor);
    SIZE size{};
    if (nSystemId == 0 && !GetIconSize(hCursor, &size)) {
        // Destroyed: a later cursor may come to have its handle.
        auto it = m_cursors.find(hCursor);
        if (it != m_cursors.end()) {
            g_object_unref(it->second);
            m_cursors.erase(it);
        }
        return nullptr;
    }
    auto it = m_cursors.find(hCursor);
    if (it != m_cursors.end())
        return it->second;
    GdkCursor* cursor = nSystemId != 0 ? MakeSystemCursor(display, nSystemId)
                                       : MakeProgramCursor(display, hCursor);
    if (cursor != nullptr)
        m_cursors.emplace(hCursor, cursor);
    return cursor;
}

void CGtkHost::SyncCursor()
{
    HWND hwnd = GetCapture();
    if (hwnd == nullptr) {
        POINT pt{};
        GetCursorPos(&pt);
        hwnd = WindowFromPoint(pt);
    }
    auto it = hwnd != nullptr ? m_tops.find(GetAncestor(hwnd, GA_ROOT)) : m_tops.end();
    if (it == m_tops.end() || !it->second->bShown)
        return;
    GdkCursor* cursor = CursorOf(GetCursor());
    TopLevel& top = *it->second;
    if (top.cursor == cursor)
        return;
    top.cursor = cursor;
    gdk_window_set_cursor(top.window, cursor);
    if (m_hwndCaptureGrab != nullptr && top.window == m_grabWindow)
        GrabForCapture(top.window, cursor);
}

}  // namespace platform
