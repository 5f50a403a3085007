// CPictConverter: the bit and pixel map opcodes (BitsRect, BitsRgn,
// PackBitsRect, PackBitsRgn, DirectBitsRect, DirectBitsRgn): the map's
// record, its colour table, the destination, and the pixels unpacked into a
// pixel-map primitive.
#include "engine/shapes/PictConverter.h"

#include <cstring>

#include "engine/shapes/PictDataCursor.h"

namespace {

constexpr int kOpBitsRect = 0x90;
constexpr int kOpBitsRgn = 0x91;
constexpr int kOpPackBitsRgn = 0x99;
constexpr int kOpDirectBitsRect = 0x9A;
constexpr int kOpDirectBitsRgn = 0x9B;
// The high bit of rowBytes marks a pixel map (a bit map has 1 bit a pixel).
constexpr int kPixMapFlag = 0x8000;
// A colour table holds at most 256 entries of 8 bytes.
constexpr int kMaxColorEntries = 256;
constexpr size_t kColorEntryBytes = 8;
// The device flag of a colour table: entry i is colour i, whatever its
// index field says.
constexpr int kDeviceTable = 0x8000;

// Writes a 16-bit value in this machine's order (the colour table header
// and index fields of a pixel-map primitive are).
void PutNative16(BYTE* p, int nValue)
{
    const uint16_t v = uint16_t(nValue);
    std::memcpy(p, &v, sizeof v);
}

// A table of the primitive's layout from colours given as 16-bit RGB
// components (big-endian, so the first byte is the high one).
std::vector<BYTE> MakeTable(const std::vector<const BYTE*>& entries)
{
    std::vector<BYTE> table(kColorEntryBytes + entries.size() * kColorEntryBytes, 0);
    PutNative16(table.data() + 6, int(entries.size()) - 1);
    for (size_t i = 0; i < entries.size(); ++i) {
        BYTE* pEntry = table.data() + kColorEntryBytes * (i + 1);
        PutNative16(pEntry, int(i));
        if (entries[i] != nullptr)
            std::memcpy(pEntry + 2, entries[i], 6);
    }
    return table;
}

// The table of a bit map: clear bits in the background colour, set bits in
// the foreground colour, as QuickDraw copies them.
std::vector<BYTE> BitMapTable(COLORREF background, COLORREF foreground)
{
    const BYTE back[6] = {GetRValue(background), 0, GetGValue(background), 0, GetBValue(background), 0};
    const BYTE fore[6] = {GetRValue(foreground), 0, GetGValue(foreground), 0, GetBValue(foreground), 0};
    return MakeTable({back, fore});
}

// Reads a colour table; entries land at their index (or their place in a
// device table), indexes beyond the depth's colours are dropped.
std::vector<BYTE> ReadColorTable(CPictDataCursor& in, int nBits)
{
    in.Skip(4);  // ctSeed
    const int nFlags = in.U16();
    const int nLast = int16_t(in.U16());
    if (nLast >= kMaxColorEntries)
        throw CPictDataEnded{};
    const int nEntries = nLast + 1;
    const BYTE* pEntries = in.Take(size_t(std::max(nEntries, 0)) * kColorEntryBytes);
    const int nColors = nBits <= 8 ? 1 << nBits : 0;
    if (nEntries <= 0 || nColors == 0)
        return {};
    std::vector<const BYTE*> colors(size_t(nColors), nullptr);
    int nHighest = -1;
    for (int i = 0; i < nEntries; ++i) {
        const BYTE* pEntry = pEntries + size_t(i) * kColorEntryBytes;
        const int nIndex = (nFlags & kDeviceTable) ? i : (pEntry[0] << 8 | pEntry[1]);
        if (nIndex >= nColors)
            continue;
        colors[size_t(nIndex)] = pEntry + 2;
        nHighest = std::max(nHighest, nIndex);
    }
    colors.resize(size_t(nHighest + 1));
    return colors.empty() ? std::vector<BYTE>() : MakeTable(colors);
}

// 2-bit pixels as 4-bit ones, which bitmaps can hold.
void WidenTwoBitPixels(std::vector<BYTE>& pixels, int nWidth, int nHeight, int& nRowBytes)
{
    const int nNewRowBytes = (nWidth + 1) / 2;
    std::vector<BYTE> wide(size_t(nNewRowBytes) * size_t(nHeight), 0);
    for (int y = 0; y < nHeight; ++y) {
        const BYTE* pIn = pixels.data() + size_t(y) * size_t(nRowBytes);
        BYTE* pOut = wide.data() + size_t(y) * size_t(nNewRowBytes);
        for (int x = 0; x < nWidth; ++x) {
            const int v = (pIn[x / 4] >> (6 - 2 * (x % 4))) & 3;
            pOut[x / 2] |= BYTE(x % 2 == 0 ? v << 4 : v);
        }
    }
    pixels.swap(wide);
    nRowBytes = nNewRowBytes;
}

}  // namespace

int CPictConverter::PlayPixelMapOpcode(int nOpcode, CPictDataCursor& in)
{
    const bool bDirect = nOpcode == kOpDirectBitsRect || nOpcode == kOpDirectBitsRgn;
    const bool bRegion = nOpcode == kOpBitsRgn || nOpcode == kOpPackBitsRgn || nOpcode == kOpDirectBitsRgn;
    if (bDirect)
        in.Skip(4);  // baseAddr
    const int nRowBytesField = in.U16();
    const bool bPixMap = bDirect || (nRowBytesField & kPixMapFlag) != 0;
    CPixelLayout layout;
    layout.nRowBytes = nRowBytesField & 0x7FFF;
    layout.bPacked = nOpcode != kOpBitsRect && nOpcode != kOpBitsRgn;
    const int nTop = in.S16();
    const int nLeft = in.S16();
    const int nBottom = in.S16();
    const int nRight = in.S16();
    std::vector<BYTE> table;
    if (bPixMap) {
        in.Skip(2);  // pmVersion
        layout.nPackType = in.U16();
        in.Skip(4 + 8 + 2);  // packSize, resolutions, pixelType
        layout.nBitsPerPixel = in.U16();
        layout.nComponents = in.U16();
        in.Skip(2 + 12);  // cmpSize, planeBytes, pmTable, pmReserved
        if (!bDirect)
            table = ReadColorTable(in, layout.nBitsPerPixel);
    } else {
        layout.nBitsPerPixel = 1;
        table = BitMapTable(m_Style.m_crFillPattern, m_Style.m_crFill);
    }
    in.Skip(8);  // srcRect
    const int nDstTop = in.S16();
    const int nDstLeft = in.S16();
    const int nDstBottom = in.S16();
    const int nDstRight = in.S16();
    in.Skip(2);  // transfer mode
    if (bRegion)
        SkipRegion(in);

    // Bounds and rows are checked against each other and the file before
    // any pixel is read.
    layout.nWidth = nRight - nLeft;
    layout.nHeight = nBottom - nTop;
    std::vector<BYTE> pixels;
    if (!UnpackPixels(in, layout, pixels))
        return kPlayFailed;
    int nRowBytes = UnpackedRowBytes(layout);
    int nBits = layout.nBitsPerPixel;
    if (nBits == 2) {
        WidenTwoBitPixels(pixels, layout.nWidth, layout.nHeight, nRowBytes);
        nBits = 4;
    }

    m_PixMap.m_Corner1 = ToPage(nDstLeft, nDstTop);
    m_PixMap.m_Corner2 = ToPage(nDstRight, nDstBottom);
    m_PixMap.m_nRowBytes = nRowBytes;
    m_PixMap.m_nWidth = layout.nWidth;
    m_PixMap.m_nHeight = layout.nHeight;
    m_PixMap.m_nBitsPerPixel = nBits;
    m_PixMap.m_PixelData = std::move(pixels);
    m_PixMap.m_ColorTable = nBits <= 8 ? std::move(table) : std::vector<BYTE>();
    // The appended copy takes the buffers over.
    const int nIndex = AddPixMap(std::move(m_PixMap));
    m_PixMap.m_PixelData.clear();
    m_PixMap.m_ColorTable.clear();
    Check(nIndex);
    return 1;
}
