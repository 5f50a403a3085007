// Reading back what Ghostscript rendered of an EPS drawing, for the
// PostScript tests that check pixels.
#pragma once

#include <cairo.h>

#include <string>

#include "tests/support/render/PostScriptTestUtil.h"

// The pixel over the point (x, y) of a page rendered at 72 dpi; Ghostscript
// puts an EPS drawing at the bottom left of its default page.
inline long PixelAt(const std::string& png, int x, int y)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    int height = cairo_image_surface_get_height(surface);
    cairo_surface_destroy(surface);
    return pstestutil::PngPixel(png, x, height - 1 - y);
}
