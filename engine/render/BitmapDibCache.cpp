// The packed-DIB cache of a bitmap (BitmapDibCache.h).
#include "engine/render/BitmapDibCache.h"

#include "engine/render/BitmapUtil.h"
#include "platform/base/GlobalMemory.h"

// Holds one converted DIB block beside the two handles it came from; a request with the same pair
// returns that block, any other pair frees it and converts again.
CBitmapDibCache::~CBitmapDibCache()
{
    Reset();
}

HGLOBAL CBitmapDibCache::Get(HBITMAP hBitmap, HPALETTE hPalette)
{
    if (m_hDib != nullptr && hBitmap == m_hBitmap && hPalette == m_hPalette)
        return m_hDib;
    Reset();
    m_hDib = BitmapToDIB(hBitmap, hPalette);
    // The handles are stored only with a block, so a failed conversion is tried again on the next
    // call.
    if (m_hDib != nullptr) {
        m_hBitmap = hBitmap;
        m_hPalette = hPalette;
    }
    return m_hDib;
}

void CBitmapDibCache::Reset()
{
    if (m_hDib != nullptr)
        GlobalFree(m_hDib);
    m_hDib = nullptr;
    m_hBitmap = nullptr;
    m_hPalette = nullptr;
}
