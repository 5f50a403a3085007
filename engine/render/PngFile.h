// PNG files to and from packed DIBs, through libpng. Reading gives 1-, 8- or
// 24-bit DIBs (grey ramps, the file's palette, or blue-green-red pixels),
// with transparency composited onto the file's background or white;
// writing takes 1-, 4-, 8- and 24-bit DIBs. Failures of the library come
// back as the functions' results: nothing is shown, nothing thrown.
#pragma once

#include <cstdio>

#include "platform/base/WinTypes.h"

// Reads a PNG file from an open stream at its start. Returns a new packed
// DIB (fixed global memory; free it with GlobalFree), or null when the file
// is not a PNG, is damaged or truncated, exceeds the picture limits, is of
// a kind we do not take, or memory is short. A size that the compressed
// data left in the file cannot fill is refused before the DIB is made, and
// so is any file in a stream that cannot tell how much is left.
BITMAPINFOHEADER* ReadPNGFile(FILE* file);

// Writes a packed DIB (a global memory block, checked against its size) to
// an open stream as a PNG file. False when either is missing, the DIB is of
// 16 or 32 bits or not a whole DIB, or the library or a write fails; the
// stream may then hold part of a file.
bool WritePNGFile(const BITMAPINFOHEADER* dib, FILE* file);
