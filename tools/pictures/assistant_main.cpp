// assistant_pictures OUTDIR: draws the map assistant's three page pictures,
// the tall panels left of each step, as assistant288.bmp (step 1, the
// central theme), assistant289.bmp (step 2, the main topics) and
// assistant414.bmp (step 3, the branch form), 24 bits per pixel, which
// resources/kestrav.rc compiles in.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/pictures/BmpWriter.h"

namespace {

constexpr int kWidth = 84;
constexpr int kHeight = 300;

// The panel: a soft vertical gradient and the step's number at the foot.
void Panel(cairo_t* cr, int step)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(pattern, 0.0, 0.86, 0.92, 0.98);
    cairo_pattern_add_color_stop_rgb(pattern, 1.0, 0.55, 0.68, 0.86);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);

    const std::string number = std::to_string(step);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 64);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, number.c_str(), &ext);
    cairo_move_to(cr, (kWidth - ext.width) / 2 - ext.x_bearing, kHeight - 24);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_show_text(cr, number.c_str());
    // The text leaves a current point the next path would start from.
    cairo_new_path(cr);
}

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double r, double g, double b)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.18, 0.22, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A curved branch from the theme's edge to its tip, with the topic's line.
void Branch(cairo_t* cr, double x0, double y0, double x1, double y1, double r, double g, double b)
{
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, (x0 + x1) / 2, y0, (x0 + x1) / 2, y1, x1, y1);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    const double dir = x1 > x0 ? 1 : -1;
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x1 + dir * 18, y1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Step 1: the central theme as a framed picture, a sun over hills.
void Step1(cairo_t* cr)
{
    const double x = kWidth / 2.0, y = 110;
    cairo_rectangle(cr, x - 32, y - 26, 64, 52);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.18, 0.22, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, x + 14, y - 10, 7, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.98, 0.78, 0.18);
    cairo_fill(cr);
    cairo_move_to(cr, x - 31, y + 25);
    cairo_curve_to(cr, x - 17, y - 5, x, y - 5, x + 8, y + 10);
    cairo_curve_to(cr, x + 17, y + 2, x + 25, y + 3, x + 31, y + 12);
    cairo_line_to(cr, x + 31, y + 25);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.30, 0.62, 0.34);
    cairo_fill(cr);
}

// Step 2: the theme with four main topics around it.
void Step2(cairo_t* cr)
{
    const double x = kWidth / 2.0, y = 110;
    Branch(cr, x - 14, y - 6, 14, y - 50, 0.85, 0.35, 0.25);
    Branch(cr, x - 14, y + 6, 14, y + 50, 0.20, 0.55, 0.30);
    Branch(cr, x + 14, y - 6, kWidth - 14, y - 50, 0.20, 0.40, 0.78);
    Branch(cr, x + 14, y + 6, kWidth - 14, y + 50, 0.60, 0.30, 0.70);
    Ellipse(cr, x, y, 19, 14, 1.0, 0.93, 0.55);
}

// Step 3: one topic in three forms, a line, a box and a cloud.
void Step3(cairo_t* cr)
{
    const double x = 18;
    Ellipse(cr, x, 110, 11, 22, 1.0, 0.93, 0.55);
    Branch(cr, x + 9, 98, 54, 52, 0.85, 0.35, 0.25);
    cairo_rectangle(cr, 40, 100, 36, 20);
    cairo_set_source_rgb(cr, 0.72, 0.84, 0.98);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.18, 0.22, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 11, 110);
    cairo_line_to(cr, 40, 110);
    cairo_stroke(cr);
    for (int i = 0; i < 4; i++) {
        cairo_arc(cr, 46 + i * 8, 170, 7, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.86, 0.96, 0.86);
        cairo_fill(cr);
    }
    cairo_move_to(cr, x + 6, 128);
    cairo_curve_to(cr, x + 12, 170, 26, 170, 39, 170);
    cairo_set_source_rgb(cr, 0.20, 0.55, 0.30);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

bool Draw(int step, void (*draw)(cairo_t*), const std::string& path)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    Panel(cr, step);
    draw(cr);
    cairo_destroy(cr);
    const bool ok = pictures::WriteBmp(surface, path);
    cairo_surface_destroy(surface);
    if (!ok)
        std::fprintf(stderr, "assistant_pictures: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: assistant_pictures OUTDIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = Draw(1, Step1, folder + "/assistant288.bmp");
    ok &= Draw(2, Step2, folder + "/assistant289.bmp");
    ok &= Draw(3, Step3, folder + "/assistant414.bmp");
    return ok ? 0 : 1;
}
