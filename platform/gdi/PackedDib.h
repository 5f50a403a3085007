// Bitmaps from packed DIBs (an info header, its colour table and the pixel
// rows in one block, as bitmap, icon and cursor resources keep them): the
// header and every size are checked against the block before use.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

namespace platform {

// A colour bitmap of the DIB's size and pixels; null when the block is not
// a DIB the GDI reads (an info header of 40 bytes or more, 1-32 bits, no
// run-length compression) or is shorter than its header announces.
HBITMAP CreateBitmapFromPackedDib(const void* dib, size_t size);

// The bytes a packed DIB's content takes (header, colour table or masks,
// rows) and, in pInfoBytes, the offset of its rows; 0 when the block is not
// a DIB that CreateBitmapFromPackedDib reads or is shorter than its content.
size_t PackedDibBytes(const void* dib, size_t size, size_t* pInfoBytes = nullptr);

// The two bitmaps of an icon or cursor image, whose DIB height counts the
// colour rows and then the rows of the 1-bit AND mask: a colour bitmap and
// a monochrome mask of half that height. False, with nothing made, on a
// malformed block; the caller deletes both bitmaps.
bool CreateIconBitmapsFromPackedDib(const void* dib, size_t size, HBITMAP& color, HBITMAP& mask);

}  // namespace platform
