// How many pixels the compressed data left in a picture file can fill, for
// the LZW of GIF, the deflate of PNG and the entropy coding of JPEG. A reader
// asks before it takes memory for a declared size, and refuses a size beyond
// the bound: a few bytes of a hostile file cannot make it clear a huge
// picture. The bounds hold for every valid file; dataBytes of -1 means the
// stream cannot tell what is left, and then nothing is allowed.
#pragma once

#include <cstdint>

// LZW (GIF): every code yields at most as many pixels as the table has
// entries when it is read, and the table of a code of n bits has at most
// 2^n entries, so a code gives at most 2^n / n pixels per bit, the most at
// 12 bits: 4096 / 12 per bit, 8192 / 3 per byte.
bool LzwDataCanFill(int64_t pixels, int64_t dataBytes);

// Deflate (PNG): a match of at most 258 bytes costs at least one bit for its
// length and one for its distance, so one byte gives at most 4 × 258 = 1032
// bytes. Every picture, each of its interlaced passes too, holds at least
// width × height × bitsPerPixel / 8 bytes besides its filter bytes.
bool DeflateDataCanFill(int64_t width, int64_t height, int bitsPerPixel, int64_t dataBytes);

// JPEG: blocks that each need at least minBitsPerBlock bits of entropy-coded
// data (JpegFormat.cpp says what each kind of file promises; 0 promises
// nothing and allows any size).
bool JpegDataCanFill(int64_t blocks, int minBitsPerBlock, int64_t dataBytes);
