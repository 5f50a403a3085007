// html_buttons OUTDIR: draws the Back and Next buttons of exported web
// pages as htmlback258.bmp and htmlnext259.bmp (72 x 24, 24 bits per
// pixel), which resources/document.rc compiles in: a rounded blue-grey
// button on white with an arrow and its word.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/pictures/BmpWriter.h"

namespace {

constexpr int kWidth = 72;
constexpr int kHeight = 24;

bool DrawButton(bool bNext, const std::string& path)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    // The body: a rounded box with a light top half.
    const double x = 1.5, y = 1.5, w = kWidth - 3, h = kHeight - 3, r = 6;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(fill, 0, 0.80, 0.87, 0.95);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.45, 0.58, 0.76);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_source_rgb(cr, 0.20, 0.29, 0.44);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    // The arrow, pointing out of the button on its own side.
    const double ax = bNext ? kWidth - 14.0 : 14.0;
    const double dir = bNext ? 1.0 : -1.0;
    cairo_move_to(cr, ax + dir * 6, kHeight / 2.0);
    cairo_line_to(cr, ax - dir * 3, kHeight / 2.0 - 6);
    cairo_line_to(cr, ax - dir * 3, kHeight / 2.0 + 6);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.20, 0.29, 0.44);
    cairo_stroke(cr);

    // The word, between the arrow and the far edge.
    const char* text = bNext ? "Next" : "Back";
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 12);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    const double cx = bNext ? (kWidth - 22) / 2.0 + 2 : (kWidth + 22) / 2.0 - 2;
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, kHeight / 2.0 - ext.height / 2 - ext.y_bearing);
    cairo_set_source_rgb(cr, 0.08, 0.12, 0.22);
    cairo_show_text(cr, text);

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const bool bWritten = pictures::WriteBmp(surface, path);
    cairo_surface_destroy(surface);
    return bWritten;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: html_buttons OUTDIR\n");
        return 2;
    }
    const std::string dir(argv[1]);
    const std::string back = dir + "/htmlback258.bmp";
    const std::string next = dir + "/htmlnext259.bmp";
    if (!DrawButton(false, back) || !DrawButton(true, next)) {
        std::fprintf(stderr, "html_buttons: cannot write the buttons into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
