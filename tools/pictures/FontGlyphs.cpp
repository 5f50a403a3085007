// Drawing of the three font-type glyphs with Cairo, without antialiasing so
// that every pixel is either white or a glyph colour.
#include "tools/pictures/FontGlyphs.h"

namespace pictures {

namespace {

void Fill(cairo_t* cr, double x, double y, double w, double h, double r, double g, double b)
{
    cairo_set_source_rgb(cr, r, g, b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// A printer: paper above a dark body with a paper slot.
void DrawPrinter(cairo_t* cr, double x0)
{
    Fill(cr, x0 + 4, 1, 8, 6, 0.25, 0.25, 0.25);
    Fill(cr, x0 + 5, 2, 6, 5, 1, 1, 1);
    Fill(cr, x0 + 1, 6, 14, 6, 0.25, 0.25, 0.25);
    Fill(cr, x0 + 3, 9, 10, 1, 0.75, 0.75, 0.75);
    Fill(cr, x0 + 12, 7, 2, 1, 0.1, 0.7, 0.1);
    Fill(cr, x0 + 4, 12, 8, 2, 0.25, 0.25, 0.25);
}

// Two letters T, the second lower and to the right.
void DrawDoubleT(cairo_t* cr, double x0)
{
    Fill(cr, x0 + 1, 2, 8, 2, 0.35, 0.35, 0.35);
    Fill(cr, x0 + 4, 2, 2, 9, 0.35, 0.35, 0.35);
    Fill(cr, x0 + 7, 5, 8, 2, 0.0, 0.3, 0.8);
    Fill(cr, x0 + 10, 5, 2, 9, 0.0, 0.3, 0.8);
}

// A red circle crossed by a bar.
void DrawBarredCircle(cairo_t* cr, double x0)
{
    cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, x0 + 8, 7.5, 5.5, 0, 6.2832);
    cairo_stroke(cr);
    cairo_move_to(cr, x0 + 4, 3.5);
    cairo_line_to(cr, x0 + 12, 11.5);
    cairo_stroke(cr);
}

}  // namespace

cairo_surface_t* DrawFontGlyphs()
{
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kFontGlyphsWidth, kFontGlyphsHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    Fill(cr, 0, 0, kFontGlyphsWidth, kFontGlyphsHeight, 1, 1, 1);
    DrawPrinter(cr, 0);
    DrawDoubleT(cr, 16);
    DrawBarredCircle(cr, 32);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace pictures
