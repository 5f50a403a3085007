// The image layer's packed DIB: making, colour tables, palettes, and the
// .bmp reader and writer. Everything read from a file is checked against the
// header's own rules and against what the file still holds before memory is
// taken for it.
#include "engine/render/ImageDib.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/ImageFileIO.h"
#include "engine/render/PackedDib.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/SaveFile.h"

namespace {

// The 16 standard colours (red, green, blue) of new images' colour tables.
constexpr BYTE kStandardColors[16][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

constexpr size_t kWriteChunk = 32768;

// The value is put together byte by byte, so it needs no alignment and gives the same result on
// any host: 28 00 00 00 (hex) reads as 40. The casts before the shifts keep p[3] << 24 out of
// signed int.
uint32_t Le32(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const BYTE* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
void PutLe32(BYTE* p, uint32_t v)
{
    p[0] = BYTE(v), p[1] = BYTE(v >> 8), p[2] = BYTE(v >> 16), p[3] = BYTE(v >> 24);
}

// A short read counts as failure, so the end of the file and a read error look the same to the
// callers.
bool ReadExactly(FILE* f, void* buf, size_t n)
{
    return std::fread(buf, 1, n, f) == n;
}

// A seek beyond the end of a file can succeed, so a true result does not prove that the skipped
// bytes exist.
bool SkipBytes(FILE* f, long n)
{
    return n == 0 || std::fseek(f, n, SEEK_CUR) == 0;
}

// A header as the file states it, before it is turned into our block.
struct FileDib {
    BITMAPINFOHEADER h{};   // biSize is the file's header size
    bool bTopDown = false;
    // Stays 0 for pictures deeper than 8 bits, whose file table is skipped rather than kept.
    int nColors = 0;        // entries kept in the block
    int nEntryBytes = 4;    // 3 for core headers
    // Entries the file holds between header and pixels. For deep pictures this can be nonzero
    // while nColors is 0, and ReadDibStream then steps over them.
    long nFileTableEntries = 0;
    BYTE masks[12]{};
    bool bMasksInHeader = false;
};

// Reads and checks the info header at the stream's position.
bool ReadInfoHeader(FILE* f, FileDib& d)
{
    BYTE raw[124]{};
    if (!ReadExactly(f, raw, 4))
        return false;
    // The size field comes first in both header layouts, so it alone decides how the following
    // bytes are read.
    uint32_t size = Le32(raw);
    BITMAPINFOHEADER& h = d.h;
    // The core header has 16-bit unsigned sides and no compression or colour count. Those fields
    // stay 0 from the initialiser, which means BI_RGB and a full colour table in the checks below.
    if (size == 12) {
        if (!ReadExactly(f, raw + 4, 8))
            return false;
        h.biWidth = Le16(raw + 4);
        h.biHeight = Le16(raw + 6);
        h.biPlanes = Le16(raw + 8);
        h.biBitCount = Le16(raw + 10);
        d.nEntryBytes = 3;
    } else if (size >= 40 && size <= 124) {
        // raw holds 124 bytes, the largest size let in here, so this read cannot run past it.
        if (!ReadExactly(f, raw + 4, size - 4))
            return false;
        h.biWidth = static_cast<LONG>(Le32(raw + 4));
        h.biHeight = static_cast<LONG>(Le32(raw + 8));
        h.biPlanes = Le16(raw + 12);
        h.biBitCount = Le16(raw + 14);
        h.biCompression = Le32(raw + 16);
        h.biSizeImage = Le32(raw + 20);
        h.biXPelsPerMeter = static_cast<LONG>(Le32(raw + 24));
        h.biYPelsPerMeter = static_cast<LONG>(Le32(raw + 28));
        h.biClrUsed = Le32(raw + 32);
        h.biClrImportant = Le32(raw + 36);
        // Headers of 52 bytes and more carry the three masks at offset 40. After a shorter one the
        // masks follow the header, and ReadDibStream reads them there.
        if (size >= 52) {
            std::memcpy(d.masks, raw + 40, 12);
            d.bMasksInHeader = true;
        }
    } else {
        return false;
    }
    h.biSize = size;

    int bits = h.biBitCount;
    switch (h.biCompression) {
    case BI_RGB:
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            return false;
        break;
    case BI_RLE8:
        if (bits != 8)
            return false;
        break;
    case BI_RLE4:
        if (bits != 4)
            return false;
        break;
    case BI_BITFIELDS:
        if (bits != 16 && bits != 32)
            return false;
        break;
    default:
        return false;  // JPEG or PNG inside a BMP, and unknown kinds
    }

    // Widened to 64 bits before the sign is turned, because the most negative 32-bit height has no
    // positive counterpart in 32 bits.
    int64_t height = h.biHeight;
    if (height < 0) {
        if (h.biCompression == BI_RLE4 || h.biCompression == BI_RLE8)
            return false;  // run-length pictures are always bottom-up
        d.bTopDown = true;
        height = -height;
    }
    // This also refuses a zero or negative width. Later row and image sizes rely on both sides
    // being positive and within the limits.
    if (!ImageSizeAllowed(h.biWidth, height))
        return false;
    // From here on the height is positive, and only bTopDown remembers the row order of the file.
    h.biHeight = static_cast<LONG>(height);

    // At most 1 << bits entries, and a table of at most 256 before the
    // pixels of deeper pictures (which we skip).
    if (bits <= 8) {
        // A count of 0 stands for the full table: 4 bits give 1 << 4 = 16 entries. A larger count
        // than that is refused, so nColors never exceeds 256.
        uint32_t full = 1u << bits;
        if (h.biClrUsed > full)
            return false;
        d.nColors = static_cast<int>(h.biClrUsed ? h.biClrUsed : full);
        d.nFileTableEntries = d.nColors;
    } else {
        if (h.biClrUsed > 256)
            return false;
        d.nColors = 0;
        d.nFileTableEntries = static_cast<long>(h.biClrUsed);
    }
    return true;
}

// The left pixel of each pair sits in the high half of the byte: x = 5 writes the low half of
// row[2]. The other half is kept.
void SetNibble(BYTE* row, int x, int v)
{
    BYTE& b = row[x / 2];
    if (x % 2 == 0)
        b = BYTE((b & 0x0F) | (v << 4));
    else
        b = BYTE((b & 0xF0) | (v & 0x0F));
}

// Decodes run-length pixels into zeroed bottom-up rows. Runs that leave the
// picture are cut; the data may end early (what was decoded stays).
void DecodeRle(const BYTE* src, size_t n, BYTE* pixels, int width, int height, int64_t rowBytes, bool rle4)
{
    size_t i = 0;
    int64_t x = 0;  // runs past the right edge keep counting
    int64_t y = 0;
    // Writes one pixel only if it lies inside the picture, but advances x regardless. This check
    // is what keeps a run of any length within the pixel block.
    auto put = [&](int v) {
        if (x < width && y < height) {
            BYTE* row = pixels + y * rowBytes;
            if (rle4)
                SetNibble(row, int(x), v);
            else
                row[x] = BYTE(v);
        }
        ++x;
    };
    // Codes come in pairs of bytes, so a single byte left at the end is ignored. Rows at or above
    // height end the decoding.
    while (i + 1 < n && y < height) {
        int count = src[i];
        int value = src[i + 1];
        i += 2;
        if (count > 0) {
            // A 4-bit run alternates the two halves of value, high half first: count 5 with value
            // 0x12 gives 1, 2, 1, 2, 1.
            for (int k = 0; k < count; ++k)
                put(rle4 ? (k % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of picture
            break;
        } else if (value == 2) {  // move right and up
            // The two distances are a further pair of bytes, which must be there before they are
            // read. Pixels jumped over keep the 0 of the cleared block.
            if (i + 1 >= n)
                break;
            x += src[i];
            y += src[i + 1];
            i += 2;
        } else {  // a run of literal pixels, padded to a word
            // Two 4-bit pixels share a byte, rounded up: 5 pixels take 3 bytes. The test below
            // refuses a run whose data is cut off.
            size_t bytes = rle4 ? (size_t(value) + 1) / 2 : size_t(value);
            if (i + bytes > n)
                break;
            for (int k = 0; k < value; ++k)
                put(rle4 ? (k % 2 == 0 ? src[i + k / 2] >> 4 : src[i + k / 2] & 0x0F) : src[i + k]);
            // Literal data is padded to an even length, so 3 bytes of pixels move i on by 4 to the
            // next pair.
            i += (bytes + 1) & ~size_t(1);
        }
    }
}

}  // namespace

// Both sides are limited before they are multiplied, and && stops at the first failure, so the
// product cannot overflow 64 bits.
bool ImageSizeAllowed(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

// Rounds the bits up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, 16 bytes.
int64_t ImageRowBytes(int64_t width, int bitsPerPixel)
{
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

BITMAPINFOHEADER* CreateImageDib(int bitsPerPixel, int width, int height)
{
    int bits = bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return nullptr;
    if (!ImageSizeAllowed(width, height))
        return nullptr;
    int64_t rowBytes = ImageRowBytes(width, bits);
    int colors = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    // Room for 256 colours whatever the depth, as images have always had.
    size_t size = size_t(rowBytes * height) + sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
    // GHND makes the block moveable and zero-filled, so pixels start at 0 and unset header fields
    // need no assignment.
    HGLOBAL h = GlobalAlloc(GHND, size);
    if (!h)
        return nullptr;
    auto* dib = static_cast<BITMAPINFOHEADER*>(GlobalLock(h));
    dib->biSize = sizeof(BITMAPINFOHEADER);
    dib->biWidth = width;
    dib->biHeight = height;
    dib->biPlanes = 1;
    dib->biBitCount = static_cast<WORD>(bits);
    dib->biCompression = BI_RGB;
    dib->biSizeImage = static_cast<DWORD>(rowBytes * height);
    // This count places the pixels, since ImageDibPixels steps over 4 bytes per colour. A 4-bit
    // image has them at 40 + 16 × 4 = 104, and the unused part of the 256-colour room is left
    // behind the last row.
    dib->biClrUsed = static_cast<DWORD>(colors);
    auto* table = reinterpret_cast<RGBQUAD*>(dib + 1);
    // Entry 0 is already black from the cleared block, so only white is set.
    if (bits == 1) {
        table[1] = RGBQUAD{255, 255, 255, 0};
    } else {
        for (int i = 0; i < colors; ++i) {
            const BYTE* c = kStandardColors[i % 16];
            table[i] = RGBQUAD{c[2], c[1], c[0], 0};
        }
    }
    return dib;
}

// The block's handle is recovered from its address, so dib must be the pointer GlobalLock gave,
// not one into the middle of the block.
void FreeImageDib(BITMAPINFOHEADER* dib)
{
    if (!dib)
        return;
    HGLOBAL h = GlobalHandle(dib);
    GlobalUnlock(h);
    GlobalFree(h);
}

// The header must be complete first, because biCompression and biClrUsed decide the result. The
// cap of 256 matches the largest table made or kept in this layer.
int ImageDibTableBytes(const BITMAPINFOHEADER* dib)
{
    if (dib->biCompression == BI_BITFIELDS)
        return 12;
    return static_cast<int>(4 * std::min<DWORD>(dib->biClrUsed, 256));
}

BYTE* ImageDibPixels(BITMAPINFOHEADER* dib)
{
    return reinterpret_cast<BYTE*>(dib) + dib->biSize + ImageDibTableBytes(dib);
}

int FillDibColorTable(BITMAPINFOHEADER* dib, HPALETTE palette, BOOL asIndices)
{
    if (!dib)
        return 0;
    if (!palette)
        palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    if (dib->biCompression == BI_BITFIELDS)
        return 1;
    int count = std::min(DibColorCount(dib), 256);
    if (count == 0)
        return 1;
    BYTE* table = reinterpret_cast<BYTE*>(dib) + dib->biSize;
    // The indices take 2 bytes each and so fill only the first half of the table. biClrUsed is
    // unchanged, so the pixels keep their place.
    if (asIndices) {
        auto* words = reinterpret_cast<WORD*>(table);
        for (int i = 0; i < count; ++i)
            words[i] = static_cast<WORD>(i);
        return 1;
    }
    // Cleared first, so that entries beyond the end of a shorter palette come out black.
    PALETTEENTRY entries[256]{};
    ::GetPaletteEntries(palette, 0, static_cast<UINT>(count), entries);
    auto* quads = reinterpret_cast<RGBQUAD*>(table);
    for (int i = 0; i < count; ++i)
        quads[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    return 1;
}

HPALETTE CreateDibPalette(const BITMAPINFOHEADER* dib, BYTE flags)
{
    if (!dib || dib->biCompression == BI_BITFIELDS)
        return nullptr;
    int count = std::min(DibColorCount(dib), 256);
    if (count == 0)
        return nullptr;
    // LOGPALETTE already contains one entry, so the block has room for one more than count.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * count);
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(count);
    auto* quads = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(dib) + dib->biSize);
    for (int i = 0; i < count; ++i)
        lp->palPalEntry[i] = PALETTEENTRY{quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue, flags};
    return ::CreatePalette(lp);
}

BITMAPINFOHEADER* ReadDibFile(LPCTSTR name)
{
    imagefile::ReadStream in(name);
    if (!in.Get())
        return nullptr;
    return ReadDibStream(in.Get());
}

BITMAPINFOHEADER* ReadDibStream(FILE* f)
{
    if (!f)
        return nullptr;
    // Offsets in the file header count from the start of the picture, which need not be the start
    // of the stream.
    long start = std::ftell(f);
    if (start < 0)
        return nullptr;

    // The file header, when there is one: a bare DIB starts with its info
    // header and its pixels follow the colour table.
    BYTE fileHeader[14];
    uint32_t offBits = 0;
    if (!ReadExactly(f, fileHeader, sizeof fileHeader))
        return nullptr;
    // Without the letters BM the 14 bytes belong to a bare DIB, so the stream goes back to its
    // start. offBits then stays 0 and the pixels are taken from right behind the table.
    if (fileHeader[0] == 'B' && fileHeader[1] == 'M') {
        offBits = Le32(fileHeader + 10);
    } else if (std::fseek(f, start, SEEK_SET) != 0) {
        return nullptr;
    }

    FileDib d;
    if (!ReadInfoHeader(f, d))
        return nullptr;
    const BITMAPINFOHEADER& fh = d.h;
    int bits = fh.biBitCount;
    int width = fh.biWidth;
    int height = fh.biHeight;
    int64_t rowBytes = ImageRowBytes(width, bits);
    // The size limits checked in ReadInfoHeader keep this product small enough for the 32-bit
    // biSizeImage below.
    int64_t imageBytes = rowBytes * height;
    bool rle = fh.biCompression == BI_RLE4 || fh.biCompression == BI_RLE8;
    bool bitFields = fh.biCompression == BI_BITFIELDS;

    // The colour table (or the masks) as the file holds them.
    std::vector<RGBQUAD> colors(size_t(d.nColors));
    if (bitFields && !d.bMasksInHeader && !ReadExactly(f, d.masks, 12))
        return nullptr;
    // Core headers have 3-byte entries and later ones 4. Either way the fourth byte is stored as
    // 0.
    for (int i = 0; i < d.nColors; ++i) {
        BYTE e[4]{};
        if (!ReadExactly(f, e, size_t(d.nEntryBytes)))
            return nullptr;
        colors[size_t(i)] = RGBQUAD{e[0], e[1], e[2], 0};
    }
    if (bits > 8 && !SkipBytes(f, long(d.nFileTableEntries) * d.nEntryBytes))
        return nullptr;
    // The pixels start where the file header says, when it says.
    if (offBits != 0 && std::fseek(f, start + long(offBits), SEEK_SET) != 0)
        return nullptr;

    // The pixel data must be in the file before we take memory for it.
    long remaining = imagefile::RemainingBytes(f);
    if (remaining < 0)
        return nullptr;
    size_t dataBytes;
    // Run-length data has no length that follows from the picture's size. The header's value is
    // used when it is nonzero, cut to what the file holds, and otherwise all the rest is taken.
    if (rle) {
        dataBytes = fh.biSizeImage ? std::min<size_t>(fh.biSizeImage, size_t(remaining)) : size_t(remaining);
        if (dataBytes < 2)
            return nullptr;
    } else {
        // Uncompressed rows must be there in full, so a truncated file is refused before the block
        // is allocated.
        if (imageBytes > remaining)
            return nullptr;
        dataBytes = size_t(imageBytes);
    }

    int tableBytes = bitFields ? 12 : 4 * d.nColors;
    // The zero fill matters for run-length pictures, where DecodeRle leaves skipped pixels
    // untouched.
    HGLOBAL hBlock = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + size_t(tableBytes) + size_t(imageBytes));
    if (!hBlock)
        return nullptr;
    auto* dib = static_cast<BITMAPINFOHEADER*>(GlobalLock(hBlock));
    *dib = fh;
    // The copied header still has the file's own size and compression. These fields must describe
    // the new block before ImageDibPixels is called, as it works from them.
    dib->biSize = sizeof(BITMAPINFOHEADER);
    dib->biPlanes = 1;
    dib->biCompression = bitFields ? BI_BITFIELDS : BI_RGB;
    dib->biSizeImage = static_cast<DWORD>(imageBytes);
    dib->biClrUsed = static_cast<DWORD>(d.nColors);
    dib->biClrImportant = std::min<DWORD>(fh.biClrImportant, DWORD(d.nColors));
    BYTE* table = reinterpret_cast<BYTE*>(dib + 1);
    if (bitFields)
        std::memcpy(table, d.masks, 12);
    else if (d.nColors)
        std::memcpy(table, colors.data(), size_t(tableBytes));
    BYTE* pixels = ImageDibPixels(dib);

    bool ok;
    if (rle) {
        std::vector<BYTE> data(dataBytes);
        ok = ReadExactly(f, data.data(), dataBytes);
        if (ok)
            DecodeRle(data.data(), dataBytes, pixels, width, height, rowBytes, fh.biCompression == BI_RLE4);
    } else {
        ok = ReadExactly(f, pixels, dataBytes);
    }
    if (!ok) {
        FreeImageDib(dib);
        return nullptr;
    }
    // Rows are swapped in pairs from the outside in, with one row of scratch space. Of 5 rows, 0
    // and 4 then 1 and 3 change places, and row 2 stays.
    if (d.bTopDown) {
        std::vector<BYTE> tmp(static_cast<size_t>(rowBytes));
        for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
            BYTE* a = pixels + top * rowBytes;
            BYTE* b = pixels + bottom * rowBytes;
            std::memcpy(tmp.data(), a, size_t(rowBytes));
            std::memcpy(a, b, size_t(rowBytes));
            std::memcpy(b, tmp.data(), size_t(rowBytes));
        }
    }
    return dib;
}

// A total of 70000 bytes goes out as 32768, 32768 and 4464. A failure returns 0 even if earlier
// chunks were written, so callers compare the result with the full count.
size_t WriteHuge(FILE* file, const void* buffer, size_t bytes)
{
    const BYTE* p = static_cast<const BYTE*>(buffer);
    size_t left = bytes;
    while (left > 0) {
        size_t chunk = std::min(left, kWriteChunk);
        if (std::fwrite(p, 1, chunk, file) != chunk)
            return 0;
        p += chunk;
        left -= chunk;
    }
    return bytes;
}

int WriteDibFile(LPCTSTR name, const BITMAPINFOHEADER* dib)
{
    if (!dib)
        return 0;
    CSaveFile out;
    if (!out.Open(name))
        return 0;
    // The offset and size count the table the block really has, so that a
    // bit-field DIB or one with a short table is written as it is held.
    size_t tableBytes = size_t(ImageDibTableBytes(dib));
    // The pixel length is taken from biSizeImage, so that field must be filled in. CreateImageDib
    // and ReadDibStream both set it to row bytes times height.
    size_t blockBytes = dib->biSize + tableBytes + dib->biSizeImage;
    BYTE header[14] = {'B', 'M'};
    PutLe32(header + 2, static_cast<uint32_t>(blockBytes + sizeof header));
    // Offset of the pixels from the start of the file: 14 + 40 + 1024 = 1078 for a picture of 256
    // colours. Bytes 6 to 9 stay 0.
    PutLe32(header + 10, static_cast<uint32_t>(sizeof header + dib->biSize + tableBytes));
    if (WriteHuge(out.GetStream(), header, sizeof header) != sizeof header ||
        WriteHuge(out.GetStream(), dib, blockBytes) != blockBytes)
        return 0;
    // The earlier returns leave without Commit, so a failed write does not replace the file.
    return out.Commit() ? 1 : 0;
}
