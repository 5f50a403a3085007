// Drawing of the start dialog's pictures with Cairo and the Liberation Sans
// face. A button's corners show the background's colours at its place, so
// the rounded shape sits on the background without a seam.
#include "tools/pictures/StartPictures.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

// Draws the start dialog's background and its buttons as opaque Cairo image surfaces. The
// background's colour is a function of the row alone, and both drawings paint it first through the
// same helper: the background from row 0, a button from its own y, which makes the two line up.
// Text, glyphs and rounded shapes then go on top, each later one covering the earlier. The helpers
// share the context's current colour, font and path, so a font must be chosen before text is
// measured or shown.
constexpr int kBandHeight = 128;  // the dark title band
constexpr int kStripeHeight = 4;  // the accent line under it
constexpr const char* kFace = "Liberation Sans";

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb Mix(Rgb a, Rgb b, double t)
{
    // Clamped so that a position outside the gradient gives an end colour, not a component outside
    // 0..1.
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Bytes(int r, int g, int b)
{
    return {r / 255.0, g / 255.0, b / 255.0};
}

// The background's colour on row y: it changes only from row to row.
Rgb BackgroundAt(double y)
{
    // Row position 64 is halfway down the band, t = 0.5, and gives (35, 83, 145).
    if (y < kBandHeight)
        return Mix(Bytes(24, 62, 118), Bytes(46, 104, 172), y / kBandHeight);
    if (y < kBandHeight + kStripeHeight)
        return Bytes(240, 150, 40);
    // Measured from the band's foot, not the stripe's, so the first row below the stripe is
    // already 4/272 of the way along.
    return Mix(Bytes(240, 244, 250), Bytes(206, 220, 238),
               (y - kBandHeight) / (kBackgroundHeight - kBandHeight));
}

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Paints the background's rows [top, top + height) at device row 0.
void PaintBackgroundRows(cairo_t* cr, double top, double width, double height)
{
    for (int row = 0; row < height; ++row) {
        // Sampled at the row's centre. A button at y = 200 paints its row 0 with the colour of
        // 200.5, just as the background does for row 200.
        SetColor(cr, BackgroundAt(top + row + 0.5));
        cairo_rectangle(cr, 0, row, width, 1);
        cairo_fill(cr);
    }
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Keeps the first arc from being joined by a line to a point left over from earlier drawing.
    cairo_new_sub_path(cr);
    // Clockwise from the top right corner, as y grows downwards; Cairo adds the straight sides
    // between the arcs. The path is left for the caller to fill or stroke.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Font(cairo_t* cr, double size, bool bold)
{
    cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, const char* text)
{
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // The advance, not the inked width, so spacing at the ends of the text counts too. It depends
    // on the font selected at the moment.
    return extents.x_advance;
}

void Text(cairo_t* cr, double x, double baseline, const char* text)
{
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, text);
}

// A small map: a central oval with branches to five topics.
void DrawMapMotif(cairo_t* cr, double cx, double cy)
{
    // Radians, with negative angles pointing up because y grows downwards.
    const double angles[] = {-2.6, -1.2, 0.2, 1.4, 2.7};
    cairo_set_line_width(cr, 2.5);
    for (double a : angles) {
        const double ex = cx + std::cos(a) * 70, ey = cy + std::sin(a) * 40;
        // Set again on each pass, since the topic's orange replaces it below.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + std::cos(a) * 30, cy, ex - std::cos(a) * 20, ey, ex, ey);
        cairo_stroke(cr);
        SetColor(cr, Bytes(240, 150, 40));
        RoundedRect(cr, ex - 14, ey - 6, 28, 12, 6);
        cairo_fill(cr);
    }
    // The unit circle becomes an oval 60 wide and 34 high. Restoring undoes the scaling but keeps
    // the path, which is filled afterwards.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 30, 17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Filled last, to cover the place where the branches meet.
    cairo_fill(cr);
}

// The disc's drawing, centred on (cx, cy) with room r.
void DrawGlyph(cairo_t* cr, int glyph, double cx, double cy, double r, Rgb ink)
{
    SetColor(cr, ink);
    cairo_set_line_width(cr, 1.6);
    switch (glyph) {
    case 0: {  // a blank page with a folded corner
        const double w = r * 0.9, h = r * 1.2, x = cx - w / 2, y = cy - h / 2, f = w * 0.35;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + w - f, y);
        cairo_line_to(cr, x + w, y + f);
        cairo_line_to(cr, x + w, y + h);
        cairo_line_to(cr, x, y + h);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    }
    case 1: {  // a burst of ideas
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            cairo_move_to(cr, cx + std::cos(a) * r * 0.25, cy + std::sin(a) * r * 0.25);
            cairo_line_to(cr, cx + std::cos(a) * r * 0.7, cy + std::sin(a) * r * 0.7);
        }
        // Stroking also clears the path, so the dot that follows is a separate shape.
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, r * 0.2, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    }
    case 2: {  // a five-pointed star: the guide
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart, starting straight up; even ones lie at 0.7 r, odd ones
            // at 0.3 r, which makes the five points.
            const double a = -M_PI / 2 + i * M_PI / 5, len = (i % 2 ? 0.3 : 0.7) * r;
            if (i == 0)
                cairo_move_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
            else
                cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
        }
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    }
    case 3: {  // four tiles: ready-made layouts
        const double s = r * 0.5, gap = r * 0.12;
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the column and i / 2 the row. The block reaches 0.56 r from the centre
            // on each side: one tile of 0.5 r and half the gap.
            cairo_rectangle(cr, cx - s - gap / 2 + (i % 2) * (s + gap),
                            cy - s - gap / 2 + (i / 2) * (s + gap), s, s);
        }
        cairo_fill(cr);
        break;
    }
    // Takes any glyph number other than 0 to 3.
    default: {  // an open folder
        const double w = r * 1.3, h = r * 0.95, x = cx - w / 2, y = cy - h / 2;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + w * 0.4, y);
        cairo_line_to(cr, x + w * 0.5, y + h * 0.18);
        cairo_line_to(cr, x + w, y + h * 0.18);
        cairo_line_to(cr, x + w, y + h);
        cairo_line_to(cr, x, y + h);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    }
    }
}

}  // namespace

cairo_surface_t* DrawBackground()
{
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kBackgroundWidth, kBackgroundHeight);
    cairo_t* cr = cairo_create(surface);
    PaintBackgroundRows(cr, 0, kBackgroundWidth, kBackgroundHeight);

    cairo_set_source_rgb(cr, 1, 1, 1);
    Font(cr, 40, true);
    Text(cr, 28, 62, "Kestrav");
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    Font(cr, 15, false);
    Text(cr, 30, 88, "Maps of ideas, drawn as fast as you think.");
    Font(cr, 13, true);
    SetColor(cr, Bytes(255, 200, 120));
    Text(cr, 30, 112, "What would you like to do?");
    DrawMapMotif(cr, 400, 62);

    // The check box at (462, 362) has no text of its own: its label is here.
    SetColor(cr, Bytes(40, 60, 95));
    Font(cr, 12, false);
    const char* label = "Do not show this dialog at start-up";
    // Aligned by its right end: the text stops at 454, 8 pixels before the check box, whatever its
    // width in the face found.
    Text(cr, 454 - TextWidth(cr, label), 374, label);

    // Releases the context only; the caller still holds its own reference to the surface.
    cairo_destroy(cr);
    return surface;
}

cairo_surface_t* DrawButton(const StartButton& button, ButtonState state)
{
    const double w = button.width, h = button.height;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, button.width, button.height);
    cairo_t* cr = cairo_create(surface);
    // Only y matters, as the gradient does not vary along a row.
    PaintBackgroundRows(cr, button.y, w, h);

    const Rgb accent{button.accent[0], button.accent[1], button.accent[2]};
    const Rgb light = Mix(accent, Bytes(255, 255, 255), 0.35);
    const Rgb dark = Mix(accent, Bytes(0, 0, 0), 0.35);
    // Half the body's height of h - 4, so the ends are full semicircles: h = 44 gives a body 40
    // high and a radius of 20.
    const double radius = h / 2 - 2;
    // One pixel down and right for the body, disc and text together, so the button seems to sink.
    const double shift = state == ButtonState::Pressed ? 1 : 0;

    // Body: pale in the normal state, the button's colour when highlighted,
    // darker and lit from below when pressed.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
    Rgb top, bottom, border, ink, hint;
    switch (state) {
    case ButtonState::Normal:
        top = Bytes(255, 255, 255);
        bottom = Bytes(226, 234, 245);
        border = Bytes(150, 168, 196);
        ink = Bytes(28, 46, 84);
        hint = Bytes(100, 112, 135);
        break;
    case ButtonState::Highlighted:
        top = light;
        bottom = accent;
        border = dark;
        ink = Bytes(255, 255, 255);
        hint = Bytes(255, 255, 255);
        break;
    case ButtonState::Pressed:
        top = dark;
        // Dark is 0.65 of the accent and this is 0.895 of it, hence the light from below.
        bottom = Mix(accent, dark, 0.3);
        border = Mix(dark, Bytes(0, 0, 0), 0.4);
        ink = Bytes(255, 255, 255);
        hint = Bytes(230, 230, 230);
        break;
    }
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    if (state != ButtonState::Pressed) {
        // A soft shadow under the raised button.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
        RoundedRect(cr, 2.5, 2.5, w - 3.5, h - 3.5, radius);
        cairo_fill(cr);
    }
    // The half-pixel offset puts the one-pixel border of the normal state on whole pixels along
    // the straight sides.
    RoundedRect(cr, 1.5 + shift, 1.5 + shift, w - 4, h - 4, radius);
    cairo_set_source(cr, fill);
    // Keeps the path, because the border is stroked along the same outline.
    cairo_fill_preserve(cr);
    SetColor(cr, border);
    cairo_set_line_width(cr, state == ButtonState::Normal ? 1 : 2);
    cairo_stroke(cr);
    // The context holds its own reference while the pattern is its source; this drops the one from
    // its creation.
    cairo_pattern_destroy(fill);

    // The disc with the button's drawing.
    const double discR = (h - 12) / 2, cx = 8 + discR + shift, cy = h / 2 + shift - 0.5;
    cairo_arc(cr, cx, cy, discR, 0, 2 * M_PI);
    SetColor(cr, state == ButtonState::Normal ? accent : Bytes(255, 255, 255));
    cairo_fill(cr);
    // Disc and glyph swap roles outside the normal state: a dark drawing on white instead of white
    // on the accent.
    DrawGlyph(cr, button.glyph, cx, cy, discR, state == ButtonState::Normal ? Bytes(255, 255, 255) : dark);

    // The label, and a hint after it where there is room.
    Font(cr, 16, true);
    const double textX = cx + discR + 12;
    // Rounded to a whole pixel row: h = 44 gives 28, and 29 when pressed.
    const double baseline = std::round(h / 2 + 5.5 + shift);
    SetColor(cr, ink);
    Text(cr, textX, baseline, button.label);
    // Must be measured before the smaller hint font is selected.
    const double hintX = textX + TextWidth(cr, button.label) + 14;
    Font(cr, 12, false);
    // The hint is left out whole, not cut, if it would reach the rounded right end.
    if (hintX + TextWidth(cr, button.hint) < w - radius) {
        SetColor(cr, hint, state == ButtonState::Normal ? 1.0 : 0.85);
        Text(cr, hintX, baseline - 1, button.hint);
    }
    if (state == ButtonState::Highlighted) {
        // A chevron at the right end says "press to go".
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, w - radius - 10, h / 2 - 6);
        cairo_line_to(cr, w - radius - 4, h / 2);
        cairo_line_to(cr, w - radius - 10, h / 2 + 6);
        cairo_stroke(cr);
    }

    cairo_destroy(cr);
    return surface;
}

}  // namespace pictures
