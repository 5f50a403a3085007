// The archive stream's bitmap record: a bitmap as a packed DIB in a memory
// block (BitmapToDIB when storing, DIBToPicture when loading). The stream
// lives in engine/cells, below the conversion, so the record's two
// operations are free functions here, beside the conversion, as the string
// record's are beside the stream.
#pragma once

#include "platform/base/WinTypes.h"

class CArchiveEx;
class CBitmap;

// Writes the bitmap as a memory block holding a packed DIB at the bitmap's
// own depth rounded up to 1, 4, 8 or 32 bits, colours from the default
// palette; a bitmap object without a bitmap, or one that cannot be
// converted, is the missing block (size -1). The block is freed; the file's
// exceptions pass through.
void WriteBitmap(CArchiveEx& ar, CBitmap& bitmap);

// Reads a bitmap record and attaches a new bitmap made from it to the bitmap
// object, deleting the one it held. TRUE, the object unchanged, for the
// missing block. FALSE, the object unchanged and the record consumed, when
// the block cannot be read (sizes are checked as ReadHGlobal checks them),
// is not a packed DIB that is safe to read (a 40-byte header, one plane,
// uncompressed, bottom-up, within the picture limits, the colour table and
// every row inside the block), or the object's bitmap cannot be deleted. A
// file that ends inside the block's size throws the archive's end-of-file
// exception.
BOOL ReadBitmap(CArchiveEx& ar, CBitmap& bitmap);
