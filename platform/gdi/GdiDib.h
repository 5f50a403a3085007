// Device-independent bitmaps: the calls that move pixels between DIBs (a
// BITMAPINFO header, a colour table and rows of pixels) and the GDI's
// bitmaps and device contexts, and DIB sections, bitmaps whose pixels the
// caller writes in place. DIBs of 1, 4, 8, 16, 24 and 32 bits per
// pixel, bottom-up or top-down, uncompressed or with bit-field masks.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

// How a DIB's colour table is read: RGBQUAD entries, or 16-bit indices into
// the palette selected in the DC the call is given.
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

// CreateDIBitmap: initialise the new bitmap from the DIB's pixels.
#define CBM_INIT 0x04

// The 12-byte header of old-style DIBs; a colour table of RGBTRIPLEs
// follows it. The calls below take only BITMAPINFOHEADER-based DIBs: file
// readers widen this header first.
struct BITMAPCOREHEADER {
    DWORD bcSize;
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};
static_assert(sizeof(BITMAPCOREHEADER) == 12);

struct RGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
};
static_assert(sizeof(RGBTRIPLE) == 3);

using LPBITMAPINFO = BITMAPINFO*;
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

// Every call validates the header: biSize at least 40, width 1..32767,
// height -32767..32767 but not 0, one plane, 1/4/8/16/24/32 bits, and
// BI_RGB (or BI_BITFIELDS with contiguous masks for 16 and 32 bits). Run-
// length compressed DIBs are refused (the calls fail): the file readers
// expand them. The pixel buffers are the caller's: they must hold the rows
// the header and the scan-line arguments describe.
//
// Colour tables of 1, 4 and 8 bits hold biClrUsed entries, or 1 << bits when
// it is 0; a pixel whose index lies beyond the table, or whose DIB_PAL_COLORS
// index lies beyond the palette, is black. Scan line 0 is the bottom row of a
// bottom-up DIB (positive height) and the top row of a top-down one.

// Copies scan lines [start, start + lines) of a bitmap into bits (which
// receives the first of them at its start) in the format of bmi's header,
// and fills in bmi's colour table, biSizeImage and, for BI_BITFIELDS with a
// 40-byte header and zero masks, the masks (5-6-5 or 8-8-8). Bottom-up scan
// s is the bitmap's row (bitmap height - 1 - s). Returns the lines copied.
// With bits null: fills in the colour table and biSizeImage and returns
// TRUE; when biBitCount is also 0, fills in only the header (the bitmap's
// width, height, its own depth 1, 24 or 32, BI_RGB, biSizeImage).
// Colour tables for 1, 4 and 8 bits: indices 0..n-1 with DIB_PAL_COLORS (n
// at most the size of the DC's palette); with DIB_RGB_COLORS, the entries of
// the palette selected in hdc when it is not the default palette, otherwise
// black and white (1 bit), the 16 standard colours (4 bits) or a fixed
// 256-colour table (8 bits: the 20 system colours, a 6x6x6 colour cube and
// 20 greys). Pixels take the nearest colour of the table.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO bmi, UINT usage);

// Sets scan lines [start, start + lines) of a bitmap from bits (which holds
// the first of them at its start). hdc is needed only for DIB_PAL_COLORS.
// Monochrome bitmaps take white where a colour's luminance is at least half.
// Returns the lines set, 0 on failure.
int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi,
              UINT usage);

// A bitmap of the header's size, compatible with hdc (monochrome when hdc is
// a memory DC that still holds its default monochrome bitmap; colour when
// hdc is null), initialised from bits when init has CBM_INIT. Null when the
// header is invalid, the bitmap too large or the pixels cannot be read.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* bmi, UINT usage);

// Stretches a rectangle of a DIB onto a DC with a ternary raster operation,
// as StretchBlt does (the DC's stretch mode, clip and mapping apply;
// negative sizes mirror). The source rectangle's origin (xSrc, ySrc) is its
// lower-left corner in a bottom-up DIB and its upper-left one in a top-down
// DIB. Returns the source height, 0 on failure.
int StretchDIBits(HDC hdc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop);

// Copies a rectangle of a DIB onto a DC unscaled. bits holds scan lines
// [start, start + lines) only; the part of the rectangle outside them is not
// drawn. (xSrc, ySrc) is the rectangle's lower-left corner in a bottom-up
// DIB, its upper-left one in a top-down DIB. Returns the lines available in
// the band, 0 on failure.
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage);

// A DIB section: a bitmap whose pixels live in memory that the caller reads
// and writes directly through *bits, in the layout of the header given (any
// the calls above take: 1, 4, 8, 16, 24 or 32 bits, BI_RGB or BI_BITFIELDS,
// bottom-up or top-down), while GDI draws into and from the bitmap like any
// other (select it into a memory DC, blit it, make a pattern brush of it,
// GetDIBits). The pixels start as zero bytes. The colour table of 1 to 8 bits
// is read once: RGBQUADs, or with DIB_PAL_COLORS indices into the palette
// selected in hdc (which must then be a DC). Writes are seen by the next GDI
// call that reads the bitmap, and what GDI has drawn is in the pixels when
// the drawing call returns: GdiFlush is never needed. hSection must be null
// and offset 0 (no file mappings). On failure (an invalid header, a side
// above 32767, too many pixels, a mapping, no memory) the answer is null and
// *bits, when given, is null. GetObject gives a BITMAP (bmWidthBytes the
// DWORD-aligned row, bmBitsPixel the DIB's depth, bmBits the pixels) or, for
// a buffer of that size, a DIBSECTION (the header as created with its image
// size and, for indexed DIBs, its colour count filled in; the masks of 16-,
// 24- and 32-bit DIBs); a null buffer asks for the DIBSECTION's size.
// Get/SetBitmapBits see the section as a 32-bit bitmap. The pixels go when
// the bitmap is deleted.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE hSection,
                         DWORD offset);

// What GetObject gives for a DIB section given room for it.
struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};
