// The packed DIB, the one form pictures take between subsystems and inside
// an image file: a 40-byte BITMAPINFOHEADER, the colour table (4-byte blue,
// green, red, 0 entries; the three masks of a bit-field DIB) and the pixel
// rows, bottom-up, each padded to 4 bytes, in one global memory block whose
// locked address is what is passed around. Here: the picture limits, its
// measures and parts, making one, checking a header or a block from outside,
// its colour table and palette, and reading and writing it as a .bmp file.
#pragma once

#include <cstddef>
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

// --- Measures ---------------------------------------------------------------

// 1 << bits when that is 2..256, else 0.
int ColorCountForBits(int bits);
// The bytes of pixel data in a row, (width × bits + 7) / 8, and the row's
// length in a block, that rounded up to a multiple of 4 (0 for a width or
// depth of 0 or less).
size_t DibRowDataBytes(int width, int bits);
size_t DibRowBytes(int width, int bits);

// The block routines take the block's address; a null block gives 0 or null.
// They trust the header: check a block that came from outside with
// DibIsValid first.
LONG DibWidth(const BITMAPINFOHEADER* dib);
LONG DibHeight(const BITMAPINFOHEADER* dib);  // |biHeight|
WORD DibBitCount(const BITMAPINFOHEADER* dib);
size_t DibRowDataBytes(const BITMAPINFOHEADER* dib);
size_t DibRowBytes(const BITMAPINFOHEADER* dib);
// biClrUsed when non-zero, else 1 << bits for 8 bits or fewer, else 0.
int DibColorCount(const BITMAPINFOHEADER* dib);
// The bytes between the header and the pixels: 12 for the masks of a
// bit-field DIB, else 4 × colour count.
size_t DibTableBytes(const BITMAPINFOHEADER* dib);
// The colour table, 40 bytes into the block; null from 16 bits up.
RGBQUAD* DibColorTable(BITMAPINFOHEADER* dib);
const RGBQUAD* DibColorTable(const BITMAPINFOHEADER* dib);
// The first pixel row (the picture's bottom row), after the table.
BYTE* DibBits(BITMAPINFOHEADER* dib);
const BYTE* DibBits(const BITMAPINFOHEADER* dib);
// Row 0 is the bottom row.
BYTE* DibRow(BITMAPINFOHEADER* dib, int row);
const BYTE* DibRow(const BITMAPINFOHEADER* dib, int row);
// 40 + table bytes + row bytes × height.
size_t DibTotalSize(const BITMAPINFOHEADER* dib);

// How the DIB's colours read.
enum DibColorKindValue {
    kDibInvertedMono = 0,  // 1 bit whose first colour is not black
    kDibGrey = 1,          // 1 bit from black, an all-grey table, or a depth named nowhere else
    kDibTrueColor = 2,     // 24 bits
    kDibPaletteColor = 3,  // 4 or 8 bits with a colour that is not grey
};
int DibColorKind(const BITMAPINFOHEADER* dib);

// --- Making ------------------------------------------------------------------

// What a new block is made for. Both are zero-filled, 40-byte header, one
// plane, BI_RGB, biClrUsed = ColorCountForBits (bits).
enum class DibForm {
    // A packed DIB to hand on: fixed global memory of exactly DibTotalSize
    // bytes, biHeight |height|, biClrImportant = biClrUsed, biSizeImage 0,
    // colour table all black.
    kPacked,
    // An image file's picture: a locked moveable block with room for 256
    // colours whatever the depth, biSizeImage the pixel bytes,
    // biClrImportant 0; the table black and white at 1 bit and the 16
    // standard colours (repeated) at 4 and 8 bits.
    kImage,
};
// A new block of width × |height| at 1, 4, 8, 16, 24 or 32 bits; null when
// the sizes or the depth are out of range (see ImageSizeAllowed) or memory
// is short.
BITMAPINFOHEADER* CreatePackedDib(int width, int height, int bitCount, DibForm form = DibForm::kPacked);
// Unlocks and frees a block of either form or one read by ReadDibStream
// (null is allowed).
void FreeDib(BITMAPINFOHEADER* dib);

// --- Checking ----------------------------------------------------------------

// A BMP file's or a bare DIB's header as stored, read by ReadDibHeader or
// ParseDibHeader. When the check fails, the fields read before the failing
// rule are filled, for a caller that words its own message.
struct DibHeader {
    BITMAPINFOHEADER info{};      // a core header widened; biSize as stored; biHeight |height| once checked
    bool bTopDown = false;        // rows stored from the top (a negative height)
    int nColors = 0;              // table entries a block keeps: up to 8 bits biClrUsed or 1 << bits, else 0
    int nEntryBytes = 4;          // 3 in the table of a core header
    uint32_t nStoredEntries = 0;  // table entries stored before the pixels, also for deeper pictures
    BYTE masks[12]{};             // the bit-field masks, when bHaveMasks
    bool bHaveMasks = false;      // held by the header, or read by ReadDibColorTable
    bool bFileHeader = false;     // ReadDibHeader: the stream began with a "BM" file header
    uint32_t nPixelOffset = 0;    // ReadDibHeader: the file header's pixel offset; 0 for a bare DIB
};

// The first rule a header breaks, in the order they are checked.
enum DibHeaderCheck {
    kDibHeaderOk = 0,
    kDibHeaderShort,        // the bytes end inside the header
    kDibHeaderUnknown,      // a header size other than 12 (core) and 40 to 124
    kDibHeaderCompression,  // JPEG or PNG inside, an unknown compression, or a depth it does not take
    kDibHeaderSize,         // a width or height outside the picture limits
    kDibHeaderColors,       // more colours than the depth holds (256 from 16 bits up)
};
// Checks the info header at the start of size bytes: the rules of a BMP
// file's header (depth 1, 4, 8, 16, 24 or 32 for BI_RGB, 4 for BI_RLE4, 8
// for BI_RLE8, 16 or 32 for BI_BITFIELDS; run-length pictures bottom-up), the
// picture limits, and at most 1 << bits colours up to 8 bits. The planes
// field is not looked at.
DibHeaderCheck ParseDibHeader(const void* bytes, size_t size, DibHeader& out);
// Reads the 14-byte file header when the stream has one (a bare DIB is read
// from the stream's position) and the info header after it, and checks it as
// ParseDibHeader does. The stream is left after the info header.
DibHeaderCheck ReadDibHeader(FILE* file, DibHeader& out);
// Reads what follows the info header: the masks of a bit-field DIB when the
// header did not hold them, and header.nColors table entries (3-byte entries
// widened) into colors. False when the stream ends first.
bool ReadDibColorTable(FILE* file, DibHeader& header, RGBQUAD* colors);

// Whether size bytes at block hold a packed DIB these routines can read
// safely: a header that ParseDibHeader takes, of 40 bytes, one plane, BI_RGB
// and a positive height, and a block that holds the colour table and every
// row.
bool DibIsValid(const void* block, size_t size);

// --- Colour tables and palettes ---------------------------------------------

// Fills the colour table from a palette (null: the default palette) as
// blue, green, red, 0 entries, or with asIndices as the 16-bit indices
// 0, 1, 2, ... that DIB_PAL_COLORS draws expect. Bit-field masks and images
// without a table are left alone. 0 for a null dib, else 1.
int FillDibColorTable(BITMAPINFOHEADER* dib, HPALETTE palette, BOOL asIndices);
// A logical palette of the colour table's entries, each with the given
// flags; null when the DIB has no colour table.
HPALETTE CreateDibPalette(const BITMAPINFOHEADER* dib, BYTE flags);

// --- .bmp files ----------------------------------------------------------------

// Reads a .bmp file (or a bare DIB) into a new block of the image form; null
// when the file cannot be opened or is not a picture we can take. The
// result always has a 40-byte header and uncompressed bottom-up rows: core
// headers are widened, later header versions cut to 40 bytes, run-length
// encoded pixels decoded and top-down rows turned over. Free it with FreeDib.
BITMAPINFOHEADER* ReadDibFile(LPCTSTR name);
// The same from an open stream positioned at the start of the picture.
BITMAPINFOHEADER* ReadDibStream(FILE* file);

// Writes the DIB as a .bmp file, replacing name only when all was written.
// 1 written, 0 not.
int WriteDibFile(LPCTSTR name, const BITMAPINFOHEADER* dib);
// Writes bytes in chunks of 32768; bytes written, or 0 on a short write.
size_t WriteHuge(FILE* file, const void* buffer, size_t bytes);
