// Measures, parts and checks of packed DIBs, and making new ones.
#include "engine/render/PackedDib.h"

#include <cstdlib>
#include <cstring>

#include "engine/render/ImageDib.h"
#include "platform/base/GlobalMemory.h"

namespace {

bool DepthKnown(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

LONG DibWidth(const BITMAPINFOHEADER* dib)
{
    return dib ? dib->biWidth : 0;
}

LONG DibHeight(const BITMAPINFOHEADER* dib)
{
    if (!dib)
        return 0;
    // |INT32_MIN| does not fit: such a header is refused by DibIsValid.
    return dib->biHeight < 0 ? LONG(-int64_t(dib->biHeight)) : dib->biHeight;
}

WORD DibBitCount(const BITMAPINFOHEADER* dib)
{
    return dib ? dib->biBitCount : 0;
}

size_t DibRowDataBytes(const BITMAPINFOHEADER* dib)
{
    return dib ? RowBytesFor(dib->biWidth, dib->biBitCount) : 0;
}

size_t DibRowBytes(const BITMAPINFOHEADER* dib)
{
    return RoundUp4(DibRowDataBytes(dib));
}

int DibColorCount(const BITMAPINFOHEADER* dib)
{
    if (!dib)
        return 0;
    if (dib->biClrUsed != 0)
        return int(dib->biClrUsed);
    return dib->biBitCount <= 8 ? 1 << dib->biBitCount : 0;
}

RGBQUAD* DibColorTable(BITMAPINFOHEADER* dib)
{
    if (!dib || dib->biBitCount >= 16)
        return nullptr;
    return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(dib) + sizeof(BITMAPINFOHEADER));
}

const RGBQUAD* DibColorTable(const BITMAPINFOHEADER* dib)
{
    return DibColorTable(const_cast<BITMAPINFOHEADER*>(dib));
}

BYTE* DibBits(BITMAPINFOHEADER* dib)
{
    if (!dib)
        return nullptr;
    return reinterpret_cast<BYTE*>(dib) + sizeof(BITMAPINFOHEADER) + 4 * size_t(DibColorCount(dib));
}

const BYTE* DibBits(const BITMAPINFOHEADER* dib)
{
    return DibBits(const_cast<BITMAPINFOHEADER*>(dib));
}

BYTE* DibRow(BITMAPINFOHEADER* dib, int row)
{
    if (!dib)
        return nullptr;
    return DibBits(dib) + size_t(row) * DibRowBytes(dib);
}

const BYTE* DibRow(const BITMAPINFOHEADER* dib, int row)
{
    return DibRow(const_cast<BITMAPINFOHEADER*>(dib), row);
}

size_t DibTotalSize(const BITMAPINFOHEADER* dib)
{
    if (!dib)
        return 0;
    return sizeof(BITMAPINFOHEADER) + 4 * size_t(DibColorCount(dib)) + DibRowBytes(dib) * size_t(DibHeight(dib));
}

int DibColorKind(const BITMAPINFOHEADER* dib)
{
    if (!dib)
        return kDibGrey;
    const RGBQUAD* table = DibColorTable(dib);
    switch (dib->biBitCount) {
    case 1: {
        const RGBQUAD& c = table[0];
        return c.rgbRed == 0 && c.rgbGreen == 0 && c.rgbBlue == 0 ? kDibGrey : kDibInvertedMono;
    }
    case 4:
    case 8: {
        int n = DibColorCount(dib);
        for (int i = 0; i < n; ++i)
            if (table[i].rgbRed != table[i].rgbGreen || table[i].rgbRed != table[i].rgbBlue)
                return kDibPaletteColor;
        return kDibGrey;
    }
    case 24: return kDibTrueColor;
    default: return kDibGrey;
    }
}

BITMAPINFOHEADER* CreatePackedDib(int width, int height, int bitCount)
{
    int64_t rows = height < 0 ? -int64_t(height) : int64_t(height);
    if (width <= 0 || rows == 0 || !DepthKnown(bitCount) || !ImageSizeAllowed(width, rows))
        return nullptr;
    int colors = ColorCountForBits(bitCount);
    size_t size = sizeof(BITMAPINFOHEADER) + 4 * size_t(colors) + size_t(rows) * RoundUp4(RowBytesFor(width, bitCount));
    auto* dib = static_cast<BITMAPINFOHEADER*>(GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size));
    if (!dib)
        return nullptr;
    dib->biSize = sizeof(BITMAPINFOHEADER);
    dib->biWidth = width;
    dib->biHeight = LONG(rows);
    dib->biPlanes = 1;
    dib->biBitCount = WORD(bitCount);
    dib->biCompression = BI_RGB;
    dib->biClrUsed = DWORD(colors);
    dib->biClrImportant = DWORD(colors);
    return dib;
}

int ColorCountForBits(int bits)
{
    if (bits < 1 || bits > 8)
        return 0;
    return 1 << bits;
}

size_t RowBytesFor(int width, int bits)
{
    if (width <= 0 || bits <= 0)
        return 0;
    return (size_t(width) * size_t(bits) + 7) / 8;
}

size_t RoundUp4(size_t n)
{
    return (n + 3) & ~size_t(3);
}

bool DibIsValid(const void* block, size_t size)
{
    if (!block || size < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, block, sizeof h);
    if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB ||
        !DepthKnown(h.biBitCount))
        return false;
    if (h.biWidth <= 0 || h.biHeight <= 0 || !ImageSizeAllowed(h.biWidth, h.biHeight))
        return false;
    if (h.biClrUsed > 256 || (h.biBitCount <= 8 && h.biClrUsed > (1u << h.biBitCount)))
        return false;
    return DibTotalSize(&h) <= size;
}
