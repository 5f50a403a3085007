// Packed DIBs: filling the colour table from a palette, and a palette from
// the colour table.
#include "engine/render/PackedDib.h"

#include <algorithm>
#include <vector>

int FillDibColorTable(BITMAPINFOHEADER* dib, HPALETTE palette, BOOL asIndices)
{
    if (!dib)
        return 0;
    if (!palette)
        palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    if (dib->biCompression == BI_BITFIELDS)
        return 1;
    // The cap matches the 256 entries of the local array below, whatever count the header gives.
    const int count = std::min(DibColorCount(dib), 256);
    RGBQUAD* table = DibColorTable(dib);
    if (count == 0 || !table)
        return 1;
    if (asIndices) {
        // Indices are 2 bytes wide, so 256 of them fill only the first 512 of the table's 1024
        // bytes. The pixels stay where they were, but the table no longer reads as colours.
        auto* words = reinterpret_cast<WORD*>(table);
        for (int i = 0; i < count; ++i)
            words[i] = static_cast<WORD>(i);
        return 1;
    }
    // Zeroed first, so that entries beyond the end of a shorter palette come out black.
    PALETTEENTRY entries[256]{};
    ::GetPaletteEntries(palette, 0, static_cast<UINT>(count), entries);
    for (int i = 0; i < count; ++i)
        table[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    return 1;
}

HPALETTE CreateDibPalette(const BITMAPINFOHEADER* dib, BYTE flags)
{
    if (!dib || dib->biCompression == BI_BITFIELDS)
        return nullptr;
    const int count = std::min(DibColorCount(dib), 256);
    const RGBQUAD* table = DibColorTable(dib);
    if (count == 0 || !table)
        return nullptr;
    // LOGPALETTE already includes one entry, so this leaves room for one more than count. The
    // buffer is only needed until CreatePalette returns; the palette itself is the caller's to
    // delete.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(count));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i)
        lp->palPalEntry[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, flags};
    return ::CreatePalette(lp);
}
