// CBitmapDibCache: the packed DIB of one bitmap, kept between the drawings
// that resample it and made anew when the bitmap or its palette changes.
// Making it reads every pixel of the bitmap, which for a large picture costs
// more than the drawing itself.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

class CBitmapDibCache {
public:
    CBitmapDibCache() = default;
    ~CBitmapDibCache();  // frees the block
    CBitmapDibCache(const CBitmapDibCache&) = delete;
    CBitmapDibCache& operator=(const CBitmapDibCache&) = delete;

    // The packed DIB of the bitmap read with the palette (BitmapToDIB),
    // made when either handle differs from the last call's. GDI never
    // reuses a handle, so a bitmap or palette replaced by another always
    // misses; the pixels of a bitmap are never changed in place. Null when
    // no DIB can be made (nothing is kept then). The cache owns the block,
    // which stays valid until the next call or Reset.
    HGLOBAL Get(HBITMAP hBitmap, HPALETTE hPalette);
    // Frees the block.
    void Reset();

private:
    HGLOBAL m_hDib = nullptr;  // owned
    HBITMAP m_hBitmap = nullptr;
    HPALETTE m_hPalette = nullptr;
};
