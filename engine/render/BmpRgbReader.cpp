// CBmpRgbReader: uncompressed BMP files to red-green-blue buffers. The
// header is read and checked by the packed DIB's header reader; this reader
// only words the statuses and takes fewer kinds of file.
#include "engine/render/BmpRgbReader.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "engine/render/ImageFileIO.h"
#include "engine/render/PackedDib.h"

namespace {

// The status of a header that cannot be read here, or null when it can.
const char* HeaderProblem(DibHeaderCheck check, const DibHeader& d)
{
    if (!d.bFileHeader || check == kDibHeaderUnknown)
        return "Not a valid BMP File";
    if (check == kDibHeaderShort)
        return "Read Error!";
    if (d.info.biCompression != BI_RGB)
        return "This is a compressed file.";
    // Unlike BMP files in general, only bottom-up pictures of these depths
    // are taken here.
    const int bits = d.info.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return "Unsupported bit depth";
    if (check == kDibHeaderSize || d.bTopDown)
        return "Bad picture size";
    if (check != kDibHeaderOk)
        return "Corrupt palette";
    return nullptr;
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
    DibHeader d;
    const DibHeaderCheck check = ReadDibHeader(f, d);
    m_nBytesRead = int(std::max(std::ftell(f), 0L));
    if (const char* problem = HeaderProblem(check, d)) {
        m_strStatus = problem;
        return nullptr;
    }
    const int fileWidth = d.info.biWidth;
    const int fileHeight = d.info.biHeight;
    const int bits = d.info.biBitCount;

    // The colour table; the pixels may not start inside it.
    std::vector<RGBQUAD> palette(size_t(d.nColors));
    if (!ReadDibColorTable(f, d, palette.data())) {
        m_strStatus = "Read Error!";
        return nullptr;
    }
    m_nBytesRead = int(std::max(std::ftell(f), 0L));
    if (d.nPixelOffset < uint32_t(m_nBytesRead)) {
        m_strStatus = "Corrupt palette";
        return nullptr;
    }
    if (std::fseek(f, long(d.nPixelOffset), SEEK_SET) != 0) {
        m_strStatus = "Read Error";
        return nullptr;
    }
    m_nBytesRead = int(std::min<uint32_t>(d.nPixelOffset, 0x7FFFFFFF));

    // The pixels must be in the file before the buffer is taken.
    const size_t rowBytes = DibRowBytes(fileWidth, bits);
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
    const int colors = d.nColors;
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
                const RGBQUAD& c = palette[size_t(index)];
                out[0] = c.rgbRed, out[1] = c.rgbGreen, out[2] = c.rgbBlue;
            } else {
                out[0] = out[1] = out[2] = 0;
            }
        }
    }
    return rgb;
}
