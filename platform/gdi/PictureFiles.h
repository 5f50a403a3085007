// Pictures between the process's clipboard formats and the files other
// programs exchange (the desktop's clipboard and drops, objects edited on a
// copy): CF_DIB as BMP and PNG files, PNG and BMP files as CF_DIB (with the
// colours of an 8-bit or smaller picture for CF_PALETTE), and
// CF_ENHMETAFILE drawn into a PNG at 96 dpi. Every input is checked before
// use; a damaged one gives an empty result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"

namespace platform {

// Pictures larger than this many pixels are neither decoded nor drawn.
constexpr size_t kMaxPicturePixels = 64u * 1024 * 1024;

std::string DibToBmp(std::string_view dib);
std::string BmpToDib(std::string_view bmp);
std::string DibToPng(std::string_view dib);
// A bitmap's pixels as a 24-bit DIB.
std::string BitmapToDib(HBITMAP hbm);
// A 24-bit DIB of the picture; transparent pixels are laid on white.
std::string PngToDib(std::string_view png);
// The colours of a DIB or PNG of 8 bits or fewer (its colour table, its PLTE
// chunk, or the greys of its depth); empty for deeper or damaged pictures.
std::vector<PALETTEENTRY> DibColors(std::string_view dib);
std::vector<PALETTEENTRY> PngColors(std::string_view png);
// The metafile drawn on white at 96 dpi, its frame's size.
std::string EmfToPng(HENHMETAFILE hemf);

}  // namespace platform
