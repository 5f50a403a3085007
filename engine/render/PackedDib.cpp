// Packed DIBs: the picture limits, measures and parts, colour kinds, and
// making and freeing blocks. The header checks are in PackedDibCheck.cpp,
// colour tables in PackedDibColors.cpp and .bmp files in PackedDibFile.cpp.
#include "engine/render/PackedDib.h"

#include "platform/base/GlobalMemory.h"

namespace {

bool DepthKnown(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The 16 standard colours (red, green, blue) of new images' colour tables.
constexpr BYTE kStandardColors[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// Reads the depth and colour count back from the header, so both must be set before the call. At
// 16 bits and up the table is null and the count 0, and the loop never runs.
void FillStandardColors(BITMAPINFOHEADER* dib)
{
    RGBQUAD* table = DibColorTable(dib);
    const int colors = DibColorCount(dib);
    // Entry 0 is not written: the block was zero-filled, so it is black already.
    if (dib->biBitCount == 1) {
        table[1] = RGBQUAD{255, 255, 255, 0};
        return;
    }
    for (int i = 0; i < colors; ++i) {
        // The 16 colours repeat through a 256-entry table, so entry 17 is dark red like entry 1.
        // The source bytes run red first and RGBQUAD blue first, hence c[2] before c[0].
        const BYTE* c = kStandardColors[i % 16];
        table[i] = RGBQUAD{c[2], c[1], c[0], 0};
    }
}

}  // namespace

bool ImageSizeAllowed(int64_t width, int64_t height)
{
    // The sides are bounded before they are multiplied, so the product cannot overflow. With the
    // normal limits 32767 × 2048 passes at 67,106,816 pixels, and 32767 × 2049 is refused.
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide
        && width * height <= kMaxImagePixels;
}

int ColorCountForBits(int bits)
{
    if (bits < 1 || bits > 8)
        return 0;
    return 1 << bits;
}

size_t DibRowDataBytes(int width, int bits)
{
    if (width <= 0 || bits <= 0)
        return 0;
    // Widened before multiplying, so a wide row cannot overflow int. Ten pixels at 1 bit give 17 /
    // 8 = 2 bytes.
    return (size_t(width) * size_t(bits) + 7) / 8;
}

size_t DibRowBytes(int width, int bits)
{
    // Adding 3 and clearing the two low bits rounds up: 5 pixels at 24 bits hold 15 bytes and take
    // 16.
    return (DibRowDataBytes(width, bits) + 3) & ~size_t(3);
}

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
    return dib ? DibRowDataBytes(dib->biWidth, dib->biBitCount) : 0;
}

size_t DibRowBytes(const BITMAPINFOHEADER* dib)
{
    return dib ? DibRowBytes(dib->biWidth, dib->biBitCount) : 0;
}

int DibColorCount(const BITMAPINFOHEADER* dib)
{
    if (!dib)
        return 0;
    // A stored count wins at every depth. A 24-bit header with biClrUsed 10 therefore has 40 table
    // bytes for DibBits to step over, although DibColorTable gives null for it.
    if (dib->biClrUsed != 0)
        return int(dib->biClrUsed);
    return dib->biBitCount <= 8 ? 1 << dib->biBitCount : 0;
}

size_t DibTableBytes(const BITMAPINFOHEADER* dib)
{
    if (!dib)
        return 0;
    if (dib->biCompression == BI_BITFIELDS)
        return 3 * sizeof(DWORD);
    return sizeof(RGBQUAD) * size_t(DibColorCount(dib));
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
    return reinterpret_cast<BYTE*>(dib) + sizeof(BITMAPINFOHEADER) + DibTableBytes(dib);
}

const BYTE* DibBits(const BITMAPINFOHEADER* dib)
{
    return DibBits(const_cast<BITMAPINFOHEADER*>(dib));
}

BYTE* DibRow(BITMAPINFOHEADER* dib, int row)
{
    if (!dib)
        return nullptr;
    // The row number is not checked against the height, so callers must keep it within 0 to
    // DibHeight - 1.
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
    // A 10 × 2 picture at 8 bits with 256 colours takes 40 + 1024 + 12 × 2 = 1088 bytes.
    // DibIsValid compares this sum with the block's length, and WriteDibFile writes that many
    // bytes.
    return sizeof(BITMAPINFOHEADER) + DibTableBytes(dib) + DibRowBytes(dib) * size_t(DibHeight(dib));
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
        // The first entry whose red, green and blue differ settles it; entries past the colour
        // count are not looked at.
        for (int i = 0; i < n; ++i)
            if (table[i].rgbRed != table[i].rgbGreen || table[i].rgbRed != table[i].rgbBlue)
                return kDibPaletteColor;
        return kDibGrey;
    }
    case 24:
        return kDibTrueColor;
    default:
        return kDibGrey;
    }
}

BITMAPINFOHEADER* CreatePackedDib(int width, int height, int bitCount, DibForm form)
{
    // Widened before the sign is turned, so even the lowest int becomes a positive number that
    // ImageSizeAllowed can refuse.
    const int64_t rows = height < 0 ? -int64_t(height) : int64_t(height);
    if (!DepthKnown(bitCount) || !ImageSizeAllowed(width, rows))
        return nullptr;
    const int colors = ColorCountForBits(bitCount);
    const size_t pixelBytes = DibRowBytes(width, bitCount) * size_t(rows);
    BITMAPINFOHEADER* dib = nullptr;
    if (form == DibForm::kPacked) {
        const size_t size = sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * size_t(colors) + pixelBytes;
        // Fixed memory's handle is its address, so no lock is needed here, unlike the moveable
        // block below.
        dib = static_cast<BITMAPINFOHEADER*>(GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size));
    } else if (HGLOBAL block =
                   GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + pixelBytes)) {
        // Room for 256 colours whatever the depth, as images have always had.
        dib = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    }
    if (!dib)
        return nullptr;
    dib->biSize = sizeof(BITMAPINFOHEADER);
    dib->biWidth = width;
    dib->biHeight = LONG(rows);
    dib->biPlanes = 1;
    dib->biBitCount = WORD(bitCount);
    dib->biCompression = BI_RGB;
    // DibBits finds the pixels from this count, not from the room allocated. In the image form at
    // 1 bit they start at 40 + 8 = 48, and the unused table room ends up behind the last row.
    dib->biClrUsed = DWORD(colors);
    if (form == DibForm::kPacked) {
        dib->biClrImportant = DWORD(colors);
    } else {
        dib->biSizeImage = DWORD(pixelBytes);
        FillStandardColors(dib);
    }
    return dib;
}

void FreeDib(BITMAPINFOHEADER* dib)
{
    if (!dib)
        return;
    // Only the address is passed around, so the handle is looked up from it; dib must be the start
    // of the block.
    HGLOBAL h = GlobalHandle(dib);
    GlobalUnlock(h);
    GlobalFree(h);
}
