// Reading, comparing and writing the X server's pixels for the desktop tests.
#include "tests/support/ScreenPixels.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>

namespace testenv {

// Pictures are flat arrays of 32-bit colors, so the width travels beside them and the pixel x,y
// sits at index y * width + x. The screen read gives such an array, the two comparisons walk a
// pair of them index by index, and the PNG writer copies one into a Cairo surface. The display is
// synced before the read so that drawing already requested is done by the server when its pixels
// are fetched.
Pixels ReadScreen(const RECT& rc)
{
    gdk_display_sync(gdk_display_get_default());
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    Pixels pixels;
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rc.left, rc.top, cx, cy);
    if (pixbuf == nullptr)
        return pixels;
    // Rows may be padded, so a row starts at a multiple of the stride, not of cx * channels.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* data = gdk_pixbuf_get_pixels(pixbuf);
    pixels.reserve(static_cast<size_t>(cx) * static_cast<size_t>(cy));
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            const guchar* p =
                data + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(x) * channels;
            // An alpha channel is dropped: the bytes 12, 34, 56 (hex) become 0x123456.
            pixels.push_back((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
        }
    }
    g_object_unref(pixbuf);
    return pixels;
}

size_t Differences(const Pixels& a, const Pixels& b)
{
    // An unreadable screen (empty) against a picture of 100 pixels counts 100, not 0.
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

std::string FirstDifference(const Pixels& a, const Pixels& b, int cx)
{
    if (a.size() != b.size() || cx <= 0)
        return "sizes differ";
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            char sz[80];
            // With cx 100, index 250 is reported as 50,2.
            std::snprintf(sz, sizeof sz, "%d,%d: %06x %06x", static_cast<int>(i % static_cast<size_t>(cx)),
                          static_cast<int>(i / static_cast<size_t>(cx)), a[i], b[i]);
            return sz;
        }
    }
    return {};
}

bool SavePng(const Pixels& pixels, int cx, int cy, const std::string& path)
{
    if (pixels.size() != static_cast<size_t>(cx) * static_cast<size_t>(cy))
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < cy; ++y) {
        // RGB24 keeps a pixel in a native 32-bit word with the top byte unused, so the values copy
        // over unchanged.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < cx; ++x)
            row[x] = pixels[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)];
    }
    // Cairo does not notice writes made straight to its memory.
    cairo_surface_mark_dirty(surface);
    const bool bWritten = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return bWritten;
}

}  // namespace testenv
