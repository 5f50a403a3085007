// The picture block of the shape records: a bitmap as a packed DIB, stored
// as int size (-1 for no picture) and that many bytes, on either archive.
// Reading checks the size against the bytes left and the DIB against its
// block before the picture is used.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

class CArchive;
class CArchiveEx;

// Writes the bitmap (null: the missing block, -1) as a packed DIB at its own
// depth rounded up to 1, 4, 8 or 32 bits, colours from the default palette.
// A bitmap that cannot be converted throws CMemoryException: nothing is
// written then, so a save never drops a picture silently.
void WriteDIBBlock(CArchive& ar, HBITMAP hBitmap);
void WriteDIBBlock(CArchiveEx& ar, HBITMAP hBitmap);

// Reads a picture block into a new movable global block the caller frees;
// null for the missing block. With pPalette, a DIB of at most 256 colours
// also gives a logical palette (version 0x300) of its colour table, which
// the caller owns (null otherwise). A size below -1 or a DIB that is not
// sound (a 40-byte header, one plane, uncompressed, bottom-up, within the
// picture limits, its colour table and every row inside the block) throws
// CArchiveException badIndex after the block was consumed; a size beyond the
// bytes left throws endOfFile before anything is allocated; a block that
// cannot be allocated throws CMemoryException.
HGLOBAL ReadDIBBlock(CArchive& ar, HPALETTE* pPalette = nullptr);
HGLOBAL ReadDIBBlock(CArchiveEx& ar, HPALETTE* pPalette = nullptr);

// The bitmap of a block ReadDIBBlock gave (the block stays the caller's);
// null for a null block. A bitmap that cannot be made throws
// CMemoryException.
HBITMAP DIBBlockToBitmap(HGLOBAL hDib);
