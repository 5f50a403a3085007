// The font list's type glyphs: one 48 x 15 picture holding three 16-pixel
// glyphs side by side (a printer for device fonts, a double T for TrueType
// faces, a barred circle for faces that are not installed) on white, which
// the list copies with an AND so that white leaves the item as it was.
#pragma once

#include <cairo.h>

namespace pictures {

constexpr int kFontGlyphsWidth = 48;
constexpr int kFontGlyphsHeight = 15;

cairo_surface_t* DrawFontGlyphs();

}  // namespace pictures
