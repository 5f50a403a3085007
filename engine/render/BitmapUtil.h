// Conversions between device-dependent bitmaps (what views and export
// renderers draw into) and packed DIBs in global memory (what files, the
// clipboard, archives and the image layer take), and writing a DIB as a
// .bmp file. The conversions borrow a screen DC for the call and keep no
// state; they report failure by a null result and show no message.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

// A bitmap of the packed DIB in the block, compatible with the screen, or
// null when the block does not hold a whole DIB we can read (checked against
// the block's size) or the bitmap cannot be made. The block stays the
// caller's.
HBITMAP DIBToPicture(HGLOBAL hDib);

// A new moveable block holding a packed DIB of the bitmap at its own depth
// rounded up to 1, 4, 8 or else 32 bits; colours of 1 to 8 bits come from
// the palette (null: the default palette). Returned unlocked; the caller
// frees it. Null when the bitmap is missing or memory is short.
HGLOBAL BitmapToDIB(HBITMAP hBitmap, HPALETTE hPal);
// The same at the depth asked for (1, 4, 8, 16, 24 or 32); 0 asks for the
// bitmap's own depth, not rounded.
HGLOBAL BitmapToDIBBits(HBITMAP hBitmap, int nBitCount, HPALETTE hPal);

// Writes the DIB in the block as a .bmp file: the 14-byte file header, then
// the whole block. The pixel offset counts the colour table the block
// actually holds (biClrUsed entries when set). The file replaces path only
// when all of it was written. 1 written, 0 not (no block, the file cannot
// be made or a write failed).
int WriteDIB(LPCTSTR path, HGLOBAL hDib);

// The colour count of a DIB with a 40-byte header (biClrUsed when set) or a
// 12-byte core header: 2, 16 or 256 for 1, 4 and 8 bits, else 0.
DWORD DIBNumColors(const void* dib);
// The colour table's bytes: the colour count × 4, or × 3 for a core header.
DWORD DIBPaletteSize(const void* dib);

class CBitmap;
class CImageList;
class CWnd;

// Draws every image of the list side by side, in list order and in the
// normal style, into a new bitmap compatible with the window's DC (null:
// the screen's), as wide as all images and as high as one; the bitmap is
// attached to pBitmap, which must hold none. Transparent pixels show the
// list's background colour, black without one. FALSE for an empty list or
// when the bitmap cannot be made.
BOOL ImageListToBitmap(CImageList* pImageList, CWnd* pWnd, CBitmap* pBitmap);
