// Writes a Cairo image surface as an uncompressed 24-bit BMP file (40-byte
// info header, rows bottom-up and padded to four bytes), the form the
// resource compiler takes for BITMAP statements.
#pragma once

#include <cairo.h>

#include <string>

namespace pictures {

// False when the file cannot be written; the surface must be ARGB32 or RGB24.
bool WriteBmp(cairo_surface_t* surface, const std::string& path);

}  // namespace pictures
