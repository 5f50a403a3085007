// The one check of BMP and DIB headers, for .bmp files, bare DIBs in
// streams and packed DIBs handed over in memory: every rule about a
// header's size, compression, depth, picture size and colour count is here,
// applied before anything is allocated for what the header declares.
#include "engine/render/PackedDib.h"

#include <cstring>

#include "engine/render/ImageFileIO.h"

namespace {

// The largest info header (BITMAPV5HEADER) and the core header.
constexpr uint32_t kMaxHeaderBytes = 124;
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr size_t kFileHeaderBytes = 14;

uint32_t Le32(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Le16(const BYTE* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// Whether the compression takes the depth.
bool DepthFitsCompression(DWORD compression, int bits)
{
    switch (compression) {
    case BI_RGB:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case BI_RLE8:
        return bits == 8;
    case BI_RLE4:
        return bits == 4;
    case BI_BITFIELDS:
        return bits == 16 || bits == 32;
    default:
        return false;  // JPEG or PNG inside a BMP, and unknown kinds
    }
}

}  // namespace

DibHeaderCheck ParseDibHeader(const void* bytes, size_t size, DibHeader& d)
{
    const BYTE* raw = static_cast<const BYTE*>(bytes);
    if (!raw || size < 4)
        return kDibHeaderShort;
    const uint32_t headerBytes = Le32(raw);
    if (headerBytes != kCoreHeaderBytes
        && (headerBytes < sizeof(BITMAPINFOHEADER) || headerBytes > kMaxHeaderBytes))
        return kDibHeaderUnknown;
    if (size < headerBytes)
        return kDibHeaderShort;

    // The file-header fields are ReadDibHeader's; the rest start afresh.
    d.info = BITMAPINFOHEADER{};
    d.bTopDown = false;
    d.nColors = 0;
    d.nStoredEntries = 0;
    d.bHaveMasks = false;
    BITMAPINFOHEADER& h = d.info;
    h.biSize = headerBytes;
    if (headerBytes == kCoreHeaderBytes) {
        h.biWidth = Le16(raw + 4);
        h.biHeight = Le16(raw + 6);
        h.biPlanes = Le16(raw + 8);
        h.biBitCount = Le16(raw + 10);
        d.nEntryBytes = 3;
    } else {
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
        d.nEntryBytes = 4;
        // Headers of 52 bytes and more hold the bit-field masks.
        d.bHaveMasks = headerBytes >= sizeof(BITMAPINFOHEADER) + sizeof d.masks;
        if (d.bHaveMasks)
            std::memcpy(d.masks, raw + sizeof(BITMAPINFOHEADER), sizeof d.masks);
    }

    const int bits = h.biBitCount;
    if (!DepthFitsCompression(h.biCompression, bits))
        return kDibHeaderCompression;
    const bool runLength = h.biCompression == BI_RLE4 || h.biCompression == BI_RLE8;
    int64_t height = h.biHeight;
    d.bTopDown = height < 0;
    if (d.bTopDown) {
        if (runLength)
            return kDibHeaderCompression;  // run-length pictures are always bottom-up
        height = -height;
    }
    if (!ImageSizeAllowed(h.biWidth, height))
        return kDibHeaderSize;
    h.biHeight = static_cast<LONG>(height);

    // At most 1 << bits entries, and a table of at most 256 before the
    // pixels of deeper pictures (which no block keeps).
    if (bits <= 8) {
        const uint32_t full = 1u << bits;
        if (h.biClrUsed > full)
            return kDibHeaderColors;
        d.nColors = static_cast<int>(h.biClrUsed ? h.biClrUsed : full);
        d.nStoredEntries = uint32_t(d.nColors);
    } else {
        if (h.biClrUsed > 256)
            return kDibHeaderColors;
        d.nColors = 0;
        d.nStoredEntries = h.biClrUsed;
    }
    return kDibHeaderOk;
}

DibHeaderCheck ReadDibHeader(FILE* f, DibHeader& d)
{
    d = DibHeader{};
    if (!f)
        return kDibHeaderShort;
    const long start = std::ftell(f);
    if (start < 0)
        return kDibHeaderShort;

    // The file header, when there is one: a bare DIB starts with its info
    // header, and its pixels follow the colour table.
    BYTE fileHeader[kFileHeaderBytes];
    const size_t got = std::fread(fileHeader, 1, sizeof fileHeader, f);
    d.bFileHeader = got >= 2 && fileHeader[0] == 'B' && fileHeader[1] == 'M';
    if (got < sizeof fileHeader)
        return kDibHeaderShort;
    if (d.bFileHeader)
        d.nPixelOffset = Le32(fileHeader + 10);
    else if (std::fseek(f, start, SEEK_SET) != 0)
        return kDibHeaderShort;

    // The smallest header first, then the rest its size names; a size that
    // names no header is ParseDibHeader's to refuse.
    BYTE raw[kMaxHeaderBytes]{};
    if (!imagefile::ReadExactly(f, raw, kCoreHeaderBytes))
        return kDibHeaderShort;
    size_t have = kCoreHeaderBytes;
    const uint32_t headerBytes = Le32(raw);
    if (headerBytes > kCoreHeaderBytes && headerBytes <= kMaxHeaderBytes) {
        if (!imagefile::ReadExactly(f, raw + have, headerBytes - have))
            return kDibHeaderShort;
        have = headerBytes;
    }
    return ParseDibHeader(raw, have, d);
}

bool ReadDibColorTable(FILE* f, DibHeader& d, RGBQUAD* colors)
{
    if (d.info.biCompression == BI_BITFIELDS && !d.bHaveMasks) {
        if (!imagefile::ReadExactly(f, d.masks, sizeof d.masks))
            return false;
        d.bHaveMasks = true;
    }
    for (int i = 0; i < d.nColors; ++i) {
        BYTE e[4]{};
        if (!imagefile::ReadExactly(f, e, size_t(d.nEntryBytes)))
            return false;
        colors[i] = RGBQUAD{e[0], e[1], e[2], 0};
    }
    return true;
}

bool DibIsValid(const void* block, size_t size)
{
    if (!block || size < sizeof(BITMAPINFOHEADER))
        return false;
    DibHeader d;
    if (ParseDibHeader(block, size, d) != kDibHeaderOk)
        return false;
    const BITMAPINFOHEADER& h = d.info;
    // A block in memory is read in place: only the plain 40-byte form.
    if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB || d.bTopDown)
        return false;
    return DibTotalSize(&h) <= size;
}
