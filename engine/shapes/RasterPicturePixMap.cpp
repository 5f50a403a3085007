// CRasterPicture::SetPixMap: the bitmap of a pixel map that a picture
// converter found (top-down rows, an optional Macintosh colour table),
// placed on the map's page rectangle.
#include "engine/shapes/RasterPicture.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/render/BitmapUtil.h"
#include "engine/render/PackedDib.h"
#include "engine/shapes/PicturePrimitive.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiDib.h"

namespace {

// 72 pixels per inch.
constexpr LONG kPixelsPerMetre = 2834;
// The Macintosh colour table: an 8-byte header whose fourth 16-bit word is
// the highest index, then 8-byte entries (index, red, green, blue).
constexpr size_t kTableHeaderBytes = 8;
constexpr size_t kTableEntryBytes = 8;
constexpr size_t kLastIndexOffset = 6;

// The colour entries of the bitmap: for 8 bits or fewer every entry the
// depth can index (those the map's table gives, the rest black), for 16
// and 32 bits the three bit-field masks, none for 24 bits.
std::vector<RGBQUAD> BuildColors(const std::vector<BYTE>& table, int nBits, DWORD& nColorsUsed)
{
    std::vector<RGBQUAD> colors;
    nColorsUsed = 0;
    if (nBits == 16 || nBits == 32) {
        // Direct colours: a colour table has nothing to say about them.
        const DWORD masks[3] = {nBits == 16 ? 0x7C00u : 0xFF0000u, nBits == 16 ? 0x03E0u : 0x00FF00u,
                                nBits == 16 ? 0x001Fu : 0x0000FFu};
        colors.resize(3);
        std::memcpy(colors.data(), masks, sizeof masks);
        return colors;
    }
    const int nFull = ColorCountForBits(nBits);
    if (nFull == 0)
        return colors;
    colors.assign(size_t(nFull), RGBQUAD{0, 0, 0, 0});
    nColorsUsed = DWORD(nFull);

    size_t nGiven = 0;
    if (table.size() >= kTableHeaderBytes) {
        WORD nLast = 0;
        std::memcpy(&nLast, table.data() + kLastIndexOffset, sizeof nLast);
        nGiven = std::min(
            {size_t(nLast) + 1, (table.size() - kTableHeaderBytes) / kTableEntryBytes, size_t(nFull)});
    }
    if (nGiven > 0) {
        // Each 16-bit component gives its first stored byte.
        for (size_t i = 0; i < nGiven; i++) {
            const BYTE* pEntry = table.data() + kTableHeaderBytes + i * kTableEntryBytes;
            colors[i] = RGBQUAD{pEntry[6], pEntry[4], pEntry[2], 0};
        }
    } else if (nBits == 1) {
        colors[1] = RGBQUAD{255, 255, 255, 0};
    } else {
        // Without a table the indices show as a grey ramp.
        for (int i = 0; i < nFull; i++) {
            const BYTE grey = BYTE(i * 255 / (nFull - 1));
            colors[size_t(i)] = RGBQUAD{grey, grey, grey, 0};
        }
    }
    return colors;
}

// A packed DIB of the map's pixels, top-down, rows at the DIB's 4-byte row
// length; null when the map's measures do not fit its data or the sizes.
HGLOBAL BuildPackedDib(const CPixMapPrimitive& map, const std::vector<BYTE>& pixels,
                       const std::vector<BYTE>& table)
{
    const int nBits = map.m_nBitsPerPixel;
    if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 16 && nBits != 24 && nBits != 32)
        return nullptr;
    if (map.m_nWidth <= 0 || map.m_nHeight <= 0 || !ImageSizeAllowed(map.m_nWidth, map.m_nHeight))
        return nullptr;
    const size_t nDataBytes = DibRowDataBytes(map.m_nWidth, nBits);
    const size_t nRowBytes = DibRowBytes(map.m_nWidth, nBits);
    const size_t nHeight = size_t(map.m_nHeight);
    // The map's rows must hold the pixels its width and depth need.
    if (map.m_nRowBytes < 0 || size_t(map.m_nRowBytes) < nDataBytes
        || pixels.size() < size_t(map.m_nRowBytes) * (nHeight - 1) + nDataBytes)
        return nullptr;

    DWORD nColorsUsed = 0;
    const std::vector<RGBQUAD> colors = BuildColors(table, nBits, nColorsUsed);
    const size_t nTableBytes = colors.size() * sizeof(RGBQUAD);
    HGLOBAL hDib = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + nTableBytes + nRowBytes * nHeight);
    if (hDib == nullptr)
        return nullptr;
    auto* pBlock = static_cast<BYTE*>(GlobalLock(hDib));
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = map.m_nWidth;
    header.biHeight = -map.m_nHeight;
    header.biPlanes = 1;
    header.biBitCount = WORD(nBits);
    const bool bBitFields = nBits == 16 || nBits == 32;
    header.biCompression = bBitFields ? BI_BITFIELDS : BI_RGB;
    header.biSizeImage = bBitFields ? DWORD(nRowBytes * nHeight) : 0;
    header.biXPelsPerMeter = kPixelsPerMetre;
    header.biYPelsPerMeter = kPixelsPerMetre;
    header.biClrUsed = nColorsUsed;
    std::memcpy(pBlock, &header, sizeof header);
    if (nTableBytes > 0)
        std::memcpy(pBlock + sizeof header, colors.data(), nTableBytes);
    BYTE* pRows = pBlock + sizeof header + nTableBytes;
    for (size_t y = 0; y < nHeight; y++)
        std::memcpy(pRows + y * nRowBytes, pixels.data() + y * size_t(map.m_nRowBytes), nDataBytes);
    GlobalUnlock(hDib);
    return hDib;
}

}  // namespace

void CRasterPicture::SetPixMap(CPixMapPrimitive& pixMap)
{
    // The shape takes the buffers over: they are freed when this returns,
    // whatever happens.
    const std::vector<BYTE> pixels = std::move(pixMap.m_PixelData);
    const std::vector<BYTE> table = std::move(pixMap.m_ColorTable);
    pixMap.m_PixelData.clear();
    pixMap.m_ColorTable.clear();
    if (pixels.empty())
        return;

    HGLOBAL hDib = BuildPackedDib(pixMap, pixels, table);
    HBITMAP hBitmap = hDib != nullptr ? DIBToPicture(hDib) : nullptr;
    if (hDib != nullptr)
        GlobalFree(hDib);
    // The old picture stays.
    if (hBitmap == nullptr)
        throw 0;
    // The palette stays with the shape.
    TakeImage(hBitmap, m_Palette);

    const CDPoint& a = pixMap.m_Corner1;
    const CDPoint& b = pixMap.m_Corner2;
    m_Xform.PinX.SetValue((a.x + b.x) / 2);
    m_Xform.PinY.SetValue((a.y + b.y) / 2);
    PlaceBox(b.x - a.x, b.y - a.y);
}
