// Writes pictures as uncompressed BMP files (40-byte info header, rows
// bottom-up and padded to four bytes), the form the resource compiler takes
// for BITMAP statements: a Cairo surface as 24 bits per pixel, or indexed
// pixels with a 16-colour table as 4 bits per pixel.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

// False when the file cannot be written; the surface must be ARGB32 or RGB24.
bool WriteBmp(cairo_surface_t* surface, const std::string& path);

// One entry of a colour table.
struct PaletteColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

// width x height colour indexes 0..15, row by row from the top. False when
// the file cannot be written or the pixel count does not match.
bool WriteBmp4(int width, int height, const std::array<PaletteColor, 16>& palette,
               const std::vector<uint8_t>& pixels, const std::string& path);

}  // namespace pictures
