// Packed DIBs as .bmp files: the reader, which takes every header version,
// run-length pixels and top-down rows into a plain image block, and the
// writer. What a file declares is checked (PackedDibCheck.cpp) and must be
// in the file before memory is taken for it.
#include "engine/render/PackedDib.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/ImageFileIO.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/SaveFile.h"

namespace {

constexpr size_t kWriteChunk = 32768;

void PutLe32(BYTE* p, uint32_t v)
{
    p[0] = BYTE(v), p[1] = BYTE(v >> 8), p[2] = BYTE(v >> 16), p[3] = BYTE(v >> 24);
}

bool SkipBytes(FILE* f, long n)
{
    return n == 0 || std::fseek(f, n, SEEK_CUR) == 0;
}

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
void DecodeRle(const BYTE* src, size_t n, BYTE* pixels, int width, int height, size_t rowBytes, bool rle4)
{
    size_t i = 0;
    int64_t x = 0;  // runs past the right edge keep counting
    int64_t y = 0;
    auto put = [&](int v) {
        if (x < width && y < height) {
            BYTE* row = pixels + size_t(y) * rowBytes;
            if (rle4)
                SetNibble(row, int(x), v);
            else
                row[x] = BYTE(v);
        }
        ++x;
    };
    while (i + 1 < n && y < height) {
        int count = src[i];
        int value = src[i + 1];
        i += 2;
        if (count > 0) {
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
            if (i + 1 >= n)
                break;
            x += src[i];
            y += src[i + 1];
            i += 2;
        } else {  // a run of literal pixels, padded to a word
            size_t bytes = rle4 ? (size_t(value) + 1) / 2 : size_t(value);
            if (i + bytes > n)
                break;
            for (int k = 0; k < value; ++k)
                put(rle4 ? (k % 2 == 0 ? src[i + k / 2] >> 4 : src[i + k / 2] & 0x0F) : src[i + k]);
            i += (bytes + 1) & ~size_t(1);
        }
    }
}

void TurnRowsOver(BYTE* pixels, int height, size_t rowBytes)
{
    std::vector<BYTE> tmp(rowBytes);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        BYTE* a = pixels + size_t(top) * rowBytes;
        BYTE* b = pixels + size_t(bottom) * rowBytes;
        std::memcpy(tmp.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, tmp.data(), rowBytes);
    }
}

}  // namespace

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
    const long start = std::ftell(f);
    if (start < 0)
        return nullptr;
    DibHeader d;
    if (ReadDibHeader(f, d) != kDibHeaderOk)
        return nullptr;
    const BITMAPINFOHEADER& fh = d.info;
    const int bits = fh.biBitCount;
    const int width = fh.biWidth;
    const int height = fh.biHeight;
    const size_t rowBytes = DibRowBytes(width, bits);
    const size_t imageBytes = rowBytes * size_t(height);
    const bool rle = fh.biCompression == BI_RLE4 || fh.biCompression == BI_RLE8;
    const bool bitFields = fh.biCompression == BI_BITFIELDS;

    // The colour table (or the masks) as the file holds them; deeper
    // pictures may store a table that no block keeps.
    std::vector<RGBQUAD> colors(size_t(d.nColors));
    if (!ReadDibColorTable(f, d, colors.data()))
        return nullptr;
    if (bits > 8 && !SkipBytes(f, long(d.nStoredEntries) * d.nEntryBytes))
        return nullptr;
    // The pixels start where the file header says, when it says.
    if (d.nPixelOffset != 0 && std::fseek(f, start + long(d.nPixelOffset), SEEK_SET) != 0)
        return nullptr;

    // The pixel data must be in the file before we take memory for it.
    const long remaining = imagefile::RemainingBytes(f);
    if (remaining < 0)
        return nullptr;
    size_t dataBytes;
    if (rle) {
        dataBytes = fh.biSizeImage ? std::min<size_t>(fh.biSizeImage, size_t(remaining)) : size_t(remaining);
        if (dataBytes < 2)
            return nullptr;
    } else {
        if (imageBytes > size_t(remaining))
            return nullptr;
        dataBytes = imageBytes;
    }

    const size_t tableBytes = bitFields ? sizeof d.masks : sizeof(RGBQUAD) * colors.size();
    HGLOBAL hBlock = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + tableBytes + imageBytes);
    if (!hBlock)
        return nullptr;
    auto* dib = static_cast<BITMAPINFOHEADER*>(GlobalLock(hBlock));
    *dib = fh;
    dib->biSize = sizeof(BITMAPINFOHEADER);
    dib->biPlanes = 1;
    dib->biCompression = bitFields ? BI_BITFIELDS : BI_RGB;
    dib->biSizeImage = static_cast<DWORD>(imageBytes);
    dib->biClrUsed = static_cast<DWORD>(d.nColors);
    dib->biClrImportant = std::min<DWORD>(fh.biClrImportant, DWORD(d.nColors));
    BYTE* table = reinterpret_cast<BYTE*>(dib + 1);
    if (bitFields)
        std::memcpy(table, d.masks, sizeof d.masks);
    else if (!colors.empty())
        std::memcpy(table, colors.data(), tableBytes);
    BYTE* pixels = DibBits(dib);

    bool ok;
    if (rle) {
        std::vector<BYTE> data(dataBytes);
        ok = imagefile::ReadExactly(f, data.data(), dataBytes);
        if (ok)
            DecodeRle(data.data(), dataBytes, pixels, width, height, rowBytes, fh.biCompression == BI_RLE4);
    } else {
        ok = imagefile::ReadExactly(f, pixels, dataBytes);
    }
    if (!ok) {
        FreeDib(dib);
        return nullptr;
    }
    if (d.bTopDown)
        TurnRowsOver(pixels, height, rowBytes);
    return dib;
}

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
    // bit-field DIB or one with a short table is written as it is held, and
    // the rows its measures give, also when biSizeImage is 0.
    const size_t tableBytes = DibTableBytes(dib);
    const size_t blockBytes = DibTotalSize(dib);
    BYTE header[14] = {'B', 'M'};
    PutLe32(header + 2, static_cast<uint32_t>(blockBytes + sizeof header));
    PutLe32(header + 10, static_cast<uint32_t>(sizeof header + sizeof(BITMAPINFOHEADER) + tableBytes));
    if (WriteHuge(out.GetStream(), header, sizeof header) != sizeof header
        || WriteHuge(out.GetStream(), dib, blockBytes) != blockBytes)
        return 0;
    return out.Commit() ? 1 : 0;
}
