// The packed DIB as subsystems hand it to each other: one fixed global
// memory block holding a 40-byte BITMAPINFOHEADER, the colour table (4-byte
// blue, green, red, 0 entries) and the pixel rows, bottom-up, each padded to
// 4 bytes. The block's address is also its handle. Here: its measures, its
// parts, its colour kind, making one, and checking one read from outside.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

// The block routines take the block's address; a null block gives 0 or null.
// They trust the header: check a block that came from outside with
// DibIsValid first.
LONG DibWidth(const BITMAPINFOHEADER* dib);
LONG DibHeight(const BITMAPINFOHEADER* dib);  // |biHeight|
WORD DibBitCount(const BITMAPINFOHEADER* dib);
// The bytes of pixel data in a row, (width × bits + 7) / 8, and the row's
// length in the block, that rounded up to a multiple of 4.
size_t DibRowDataBytes(const BITMAPINFOHEADER* dib);
size_t DibRowBytes(const BITMAPINFOHEADER* dib);
// biClrUsed when non-zero, else 1 << bits for 8 bits or fewer, else 0.
int DibColorCount(const BITMAPINFOHEADER* dib);
// The colour table, 40 bytes into the block; null from 16 bits up.
RGBQUAD* DibColorTable(BITMAPINFOHEADER* dib);
const RGBQUAD* DibColorTable(const BITMAPINFOHEADER* dib);
// The first pixel row (the picture's bottom row), after the colour table.
BYTE* DibBits(BITMAPINFOHEADER* dib);
const BYTE* DibBits(const BITMAPINFOHEADER* dib);
// Row 0 is the bottom row.
BYTE* DibRow(BITMAPINFOHEADER* dib, int row);
const BYTE* DibRow(const BITMAPINFOHEADER* dib, int row);
// 40 + 4 × colour count + row bytes × height.
size_t DibTotalSize(const BITMAPINFOHEADER* dib);

// How the DIB's colours read.
enum DibColorKindValue {
    kDibInvertedMono = 0,  // 1 bit whose first colour is not black
    kDibGrey = 1,          // 1 bit from black, an all-grey table, or a depth named nowhere else
    kDibTrueColor = 2,     // 24 bits
    kDibPaletteColor = 3,  // 4 or 8 bits with a colour that is not grey
};
int DibColorKind(const BITMAPINFOHEADER* dib);

// A new zero-filled block (fixed global memory) of width × |height| at
// 1, 4, 8, 16, 24 or 32 bits: biHeight |height|, one plane, BI_RGB,
// biClrUsed = biClrImportant = ColorCountForBits (bits), colour table all
// black. Null when the sizes or the depth are out of range (see
// ImageSizeAllowed) or memory is short. Free it with GlobalFree.
BITMAPINFOHEADER* CreatePackedDib(int width, int height, int bitCount);

// 1 << bits when that is 2..256, else 0.
int ColorCountForBits(int bits);
// (width × bits + 7) / 8.
size_t RowBytesFor(int width, int bits);
size_t RoundUp4(size_t n);

// Whether size bytes at block hold a packed DIB these routines can read
// safely: a 40-byte header, a width and a positive height within the
// picture limits, one plane, 1, 4, 8, 16, 24 or 32 bits, BI_RGB, at most 256
// colours (at most 1 << bits up to 8 bits), and a block that holds the colour
// table and every row.
bool DibIsValid(const void* block, size_t size);
