// splash_pictures OUTDIR: draws the start-up picture (a small mind map
// around the program's name) and the About box's picture as splash101.bmp
// and about230.bmp (24 bits per pixel), which resources/kestrav.rc compiles
// in.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/pictures/BmpWriter.h"

namespace {

// Paints the two pictures with cairo and saves each as a bitmap. main calls Write once per file;
// Write creates the surface, lets DrawMap paint background, map and frame, adds the About texts on
// request and hands the surface to the BMP writer. Box and CentredText both place their shape by
// its centre. Drawing order is stacking order, and a colour or line width stays set in the cairo
// context until the next call changes it.
struct Branch {
    double x, y;     // the box's centre
    double r, g, b;  // its fill
    const char* text;
};

// A pill shape: two half circles of radius h / 2, which cairo joins with straight lines. A 90 x 30
// box gets radius 15 and arc centres at x - 30 and x + 30. Needs w >= h.
void Box(cairo_t* cr, double x, double y, double w, double h, double r, double g, double b)
{
    const double radius = h / 2;
    // CentredText leaves a current point behind its text; without a new sub-path the first arc
    // would be joined to it by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x - w / 2 + radius, y, radius, M_PI / 2, 3 * M_PI / 2);
    cairo_arc(cr, x + w / 2 - radius, y, radius, 3 * M_PI / 2, M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, r, g, b);
    // Keeps the path, so that the outline below can stroke the same shape.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void CentredText(cairo_t* cr, double x, double y, const char* text, double size, bool bBold)
{
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    // The text origin is not the corner of the ink, so the bearings are taken off: with x 100,
    // width 40 and x_bearing 2 the origin is 78 and the ink spans 80 to 120.
    cairo_move_to(cr, x - ext.width / 2 - ext.x_bearing, y - ext.height / 2 - ext.y_bearing);
    cairo_show_text(cr, text);
}

// The map: the name in the centre, five branches joined by curves.
void DrawMap(cairo_t* cr, int width, int height, const char* subtitle)
{
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.98, 0.98, 1.0);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.82, 0.88, 0.96);
    cairo_set_source(cr, bg);
    cairo_paint(cr);
    cairo_pattern_destroy(bg);

    // The map sits 10 pixels above the middle to leave room for the subtitle at the bottom edge.
    const double cx = width / 2.0, cy = height / 2.0 - 10;
    const Branch branches[] = {
        {cx - 150, cy - 70, 1.0, 0.85, 0.55, "Ideas"}, {cx + 150, cy - 70, 0.7, 0.9, 0.7, "Plans"},
        {cx - 160, cy + 50, 0.75, 0.85, 1.0, "Notes"}, {cx + 160, cy + 50, 1.0, 0.75, 0.8, "Tasks"},
        {cx, cy + 95, 0.9, 0.8, 1.0, "Links"},
    };
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 0.35, 0.45, 0.6);
    // The curves run from centre to centre and come first, so that the boxes painted later hide
    // their ends.
    for (const Branch& br : branches) {
        cairo_move_to(cr, cx, cy);
        // Both control points lie halfway across, each at the height of its own end, so a curve
        // leaves and arrives horizontally. "Links" has the same x as the centre and gets a
        // straight vertical line.
        cairo_curve_to(cr, (cx + br.x) / 2, cy, (cx + br.x) / 2, br.y, br.x, br.y);
        cairo_stroke(cr);
    }
    for (const Branch& br : branches) {
        Box(cr, br.x, br.y, 90, 30, br.r, br.g, br.b);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
        CentredText(cr, br.x, br.y, br.text, 14, false);
    }
    Box(cr, cx, cy, 170, 52, 0.25, 0.4, 0.7);
    cairo_set_source_rgb(cr, 1, 1, 1);
    CentredText(cr, cx, cy, "Kestrav", 28, true);
    cairo_set_source_rgb(cr, 0.2, 0.25, 0.35);
    CentredText(cr, cx, height - 16, subtitle, 12, false);
    cairo_set_source_rgb(cr, 0.25, 0.4, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 1, 1, width - 2, height - 2);
    cairo_stroke(cr);
}

// The About box's links lie over these texts (the box places them from the
// centre of its client area, which the picture fills).
void DrawAboutLinks(cairo_t* cr, int width, int height)
{
    // The true centre, without DrawMap's shift of 10.
    const double cx = width / 2.0, cy = height / 2.0;
    cairo_set_source_rgb(cr, 0.1, 0.2, 0.7);
    CentredText(cr, cx + 112, cy - 170, "velmora.example", 12, false);
    // The envelope of the e-mail address.
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, cx + 200, cy - 176, 30, 20);
    cairo_move_to(cr, cx + 200, cy - 176);
    cairo_line_to(cr, cx + 215, cy - 164);
    cairo_line_to(cr, cx + 230, cy - 176);
    cairo_stroke(cr);
    CentredText(cr, cx + 147, cy + 150, "kestrav.example", 11, false);
    CentredText(cr, cx + 147, cy + 162, "velmora.example", 11, false);
}

bool Write(const std::string& path, int width, int height, const char* subtitle, bool bAbout)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    DrawMap(cr, width, height, subtitle);
    if (bAbout)
        DrawAboutLinks(cr, width, height);
    cairo_destroy(cr);
    // Pending drawing must reach the pixels before they are read from the surface.
    cairo_surface_flush(surface);
    const bool bOk = pictures::WriteBmp(surface, path);
    cairo_surface_destroy(surface);
    if (!bOk)
        std::fprintf(stderr, "splash_pictures: cannot write %s\n", path.c_str());
    return bOk;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: splash_pictures OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    // If the first picture fails, the second is not attempted.
    const bool bOk = Write(dir + "/splash101.bmp", 480, 300, "The mind-map editor - starting...", false)
        && Write(dir + "/about230.bmp", 480, 360, "Kestrav, the mind-map editor", true);
    return bOk ? 0 : 1;
}
