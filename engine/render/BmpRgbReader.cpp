// CBmpRgbReader: uncompressed BMP files to red-green-blue buffers.
#include "engine/render/BmpRgbReader.h"

#include <cstdio>
#include <new>
#include <vector>

#include "engine/render/ImageDib.h"
#include "engine/render/ImageFileIO.h"

namespace {

// Reads a little-endian field of n bytes, counting what was read.
bool ReadField(FILE* f, int n, uint32_t& value, int& counter)
{
    BYTE b[4]{};
    if (std::fread(b, 1, size_t(n), f) != size_t(n))
        return false;
    counter += n;
    value = 0;
    for (int i = n - 1; i >= 0; --i)
        value = value << 8 | b[i];
    return true;
}

}  // namespace

std::unique_ptr<BYTE[]> CBmpRgbReader::ReadRgb(LPCTSTR path, int& width, int& height)
{
    width = height = 0;
    m_strStatus = "OK";
    m_nBytesRead = 0;
    imagefile::ReadStream in(path);
    FILE* f = in.Get();
    if (!f) {
        m_strStatus = CString("Can't open file for reading :\n") + path;
        return nullptr;
    }
    BYTE magic[2];
    if (std::fread(magic, 1, 2, f) != 2 || magic[0] != 'B' || magic[1] != 'M') {
        m_strStatus = "Not a valid BMP File";
        return nullptr;
    }
    m_nBytesRead = 2;

    // The file header's and the info header's fields, by their widths.
    constexpr int kWidths[] = {4, 2, 2, 4, 4, 4, 4, 2, 2, 4, 4, 4, 4, 4, 4};
    uint32_t v[15]{};
    for (int i = 0; i < 15; ++i) {
        if (!ReadField(f, kWidths[i], v[i], m_nBytesRead)) {
            m_strStatus = "Read Error!";
            return nullptr;
        }
    }
    const uint32_t offBits = v[3];
    const int32_t fileWidth = int32_t(v[5]);
    const int32_t fileHeight = int32_t(v[6]);
    const int bits = int(v[8]);
    const uint32_t compression = v[9];
    uint32_t colorsUsed = v[13];

    if (compression != 0) {
        m_strStatus = "This is a compressed file.";
        return nullptr;
    }
    // Unlike BMP files in general, only bottom-up pictures of these depths
    // are taken here.
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
        m_strStatus = "Unsupported bit depth";
        return nullptr;
    }
    if (!ImageSizeAllowed(fileWidth, fileHeight)) {
        m_strStatus = "Bad picture size";
        return nullptr;
    }

    // The colour table: blue, green, red, reserved.
    std::vector<BYTE> palette;
    if (bits <= 8) {
        if (colorsUsed == 0)
            colorsUsed = 1u << bits;
        if (colorsUsed > (1u << bits)) {
            m_strStatus = "Corrupt palette";
            return nullptr;
        }
        palette.resize(size_t(colorsUsed) * 4);
        if (std::fread(palette.data(), 1, palette.size(), f) != palette.size()) {
            m_strStatus = "Read Error!";
            return nullptr;
        }
        m_nBytesRead += int(palette.size());
    }
    if (offBits < uint32_t(m_nBytesRead)) {
        m_strStatus = "Corrupt palette";
        return nullptr;
    }
    if (std::fseek(f, long(offBits), SEEK_SET) != 0) {
        m_strStatus = "Read Error";
        return nullptr;
    }
    m_nBytesRead = int(std::min<uint32_t>(offBits, 0x7FFFFFFF));

    // The pixels must be in the file before the buffer is taken.
    const size_t rowBytes = size_t(ImageRowBytes(fileWidth, bits));
    long remaining = imagefile::RemainingBytes(f);
    if (remaining < 0 || size_t(remaining) < rowBytes * size_t(fileHeight)) {
        m_strStatus = "Read Error";
        return nullptr;
    }
    width = fileWidth;
    height = fileHeight;
    std::unique_ptr<BYTE[]> rgb(new (std::nothrow) BYTE[size_t(width) * size_t(height) * 3]);
    if (!rgb) {
        m_strStatus = "Memory alloc Failed";
        return nullptr;
    }

    std::vector<BYTE> row(rowBytes);
    const int colors = int(colorsUsed);
    const int mask = (1 << bits) - 1;
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        if (std::fread(row.data(), 1, rowBytes, f) != rowBytes) {
            m_strStatus = "Read Error";
            return nullptr;
        }
        m_nBytesRead += int(rowBytes);
        // The first file row is the bottom of the picture.
        BYTE* out = rgb.get() + size_t(height - 1 - fileRow) * size_t(width) * 3;
        if (bits == 24) {
            const BYTE* p = row.data();
            for (int x = 0; x < width; ++x, p += 3, out += 3)
                out[0] = p[2], out[1] = p[1], out[2] = p[0];
            continue;
        }
        // Indices from the most significant bits of each byte; an index
        // beyond the table is black.
        for (int x = 0; x < width; ++x, out += 3) {
            int bit = x * bits;
            int index = (row[size_t(bit / 8)] >> (8 - bits - bit % 8)) & mask;
            if (index < colors) {
                const BYTE* c = &palette[size_t(index) * 4];
                out[0] = c[2], out[1] = c[1], out[2] = c[0];
            } else {
                out[0] = out[1] = out[2] = 0;
            }
        }
    }
    return rgb;
}
