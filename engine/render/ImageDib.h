// The packed DIB of the raster image files: a 40-byte BITMAPINFOHEADER, the
// colour table (or the three masks of a bit-field DIB) and the pixel rows,
// bottom-up, each padded to 4 bytes, in one locked moveable global block.
// Here: making one, its colour table as colours or as palette indices, a
// palette of its colours, and reading and writing it as a .bmp file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

// Limits of the pictures the image layer makes or reads: a side of at most
// 32767 pixels and at most 64 Mi pixels in all, so that a picture file's
// header can never make us allocate more than a few hundred megabytes.
// Fuzzing builds (KESTRAV_FUZZING) allow far less: a fuzzer soon learns to
// write large headers, and every input would then clear a huge picture
// instead of exploring the readers.
#ifdef KESTRAV_FUZZING
constexpr int kMaxImageSide = 4096;
constexpr int64_t kMaxImagePixels = int64_t(1) << 20;
#else
constexpr int kMaxImageSide = 32767;
constexpr int64_t kMaxImagePixels = int64_t(64) << 20;
#endif

// Whether an image of this size and depth may be made.
bool ImageSizeAllowed(int64_t width, int64_t height);
// ((width × bitsPerPixel + 31) / 32) × 4, computed without overflow.
int64_t ImageRowBytes(int64_t width, int bitsPerPixel);

// A new zero-filled image DIB of 1, 4, 8, 16, 24 or 32 bits per pixel, locked;
// null when the size is not allowed or memory is short. Images of 4 and 8
// bits get 16 and 256 colours (the 16 standard colours repeated), 1-bit
// images black and white, deeper images no colour table.
BITMAPINFOHEADER* CreateImageDib(int bitsPerPixel, int width, int height);
// Unlocks and frees a block made here or by ReadDibFile (null is allowed).
void FreeImageDib(BITMAPINFOHEADER* dib);

// The bytes between the header and the pixels: 12 for bit fields, else
// 4 × biClrUsed. (The colour count is DibColorCount of PackedDib.h; the
// blocks made here never hold more than 256 colours.)
int ImageDibTableBytes(const BITMAPINFOHEADER* dib);
// The first pixel row (the bottom row of the picture).
BYTE* ImageDibPixels(BITMAPINFOHEADER* dib);

// Fills the colour table from a palette (null: the default palette) as
// blue, green, red, 0 entries, or with asIndices as the 16-bit indices
// 0, 1, 2, ... that DIB_PAL_COLORS draws expect. Bit-field masks and images
// without a table are left alone. 0 for a null dib, else 1.
int FillDibColorTable(BITMAPINFOHEADER* dib, HPALETTE palette, BOOL asIndices);
// A logical palette of the colour table's entries, each with the given
// flags; null when the DIB has no colour table.
HPALETTE CreateDibPalette(const BITMAPINFOHEADER* dib, BYTE flags);

// Reads a .bmp file (or a bare DIB) into a new image DIB; null when the file
// cannot be opened or is not a picture we can take. The result always has a
// 40-byte header and uncompressed bottom-up rows: core headers are widened,
// later header versions cut to 40 bytes, run-length encoded pixels decoded
// and top-down rows turned over.
BITMAPINFOHEADER* ReadDibFile(LPCTSTR name);
// The same from an open stream positioned at the start of the picture.
BITMAPINFOHEADER* ReadDibStream(FILE* file);

// Writes the DIB as a .bmp file, replacing name only when all was written.
// 1 written, 0 not.
int WriteDibFile(LPCTSTR name, const BITMAPINFOHEADER* dib);
// Writes bytes in chunks of 32768; bytes written, or 0 on a short write.
size_t WriteHuge(FILE* file, const void* buffer, size_t bytes);
