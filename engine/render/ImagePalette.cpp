// CImagePalette and the palette queries of the image layer.
#include "engine/render/ImagePalette.h"

#include <vector>

// Builds a logical palette from separate colour arrays and answers colour and index lookups on a
// palette handle, turning GDI's failure values into plain results.
BOOL CImagePalette::CreateFromRgbArrays(int count, const BYTE* red, const BYTE* green, const BYTE* blue)
{
    if (m_hObject || count < 1 || count > 256 || !red || !green || !blue)
        return FALSE;
    // LOGPALETTE already contains one entry, so the block has room for one more than count.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * count);
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i)
        lp->palPalEntry[i] = PALETTEENTRY{red[i], green[i], blue[i], 0};
    return CreatePalette(lp);
}

int GetNearestIndex(HPALETTE palette, BYTE r, BYTE g, BYTE b)
{
    UINT index = ::GetNearestPaletteIndex(palette, RGB(r, g, b));
    // CLR_INVALID would be no usable pixel index.
    return index == CLR_INVALID ? 0 : static_cast<int>(index);
}

int GetEntryRgb(HPALETTE palette, int index, BYTE& r, BYTE& g, BYTE& b)
{
    if (!palette || index < 0)
        return 0;
    PALETTEENTRY entry{};
    // An index past the last entry copies nothing, and r, g and b stay unchanged.
    if (::GetPaletteEntries(palette, static_cast<UINT>(index), 1, &entry) != 1)
        return 0;
    r = entry.peRed;
    g = entry.peGreen;
    b = entry.peBlue;
    return 1;
}
