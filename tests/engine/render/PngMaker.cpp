// PNG files made by hand for the reader's tests.
#include "tests/engine/render/PngMaker.h"

#include <algorithm>

#include "tests/support/ByteRecord.h"

namespace pngtest {

namespace {

using bytetest::ByteRecord;

// Builds small PNG files in memory and splits such files back into their chunks. MakePng writes
// signature, IHDR, extra chunks, one IDAT and IEND. ChunkBytes frames each of them with a
// big-endian length and a CRC over type and data, the length left out. Pixel rows are joined first
// and then wrapped once by Stored, whose Adler sum covers the uncompressed bytes.
uint32_t Crc(const std::string& bytes)
{
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return c ^ 0xFFFFFFFFu;
}

uint32_t Adler(const std::string& bytes)
{
    uint32_t a = 1, b = 0;
    for (unsigned char c : bytes) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::string ChunkBytes(const std::string& type, const std::string& data)
{
    return ByteRecord().U32Be(uint32_t(data.size())).Text(type).Text(data).U32Be(Crc(type + data)).Str();
}

// A zlib stream of stored blocks.
std::string Stored(const std::string& raw)
{
    ByteRecord out{0x78, 0x01};
    size_t pos = 0;
    // The body runs once even for empty input, so a stream always has a final block. 70000 bytes
    // give a block of 65535 and a last one of 4465.
    do {
        size_t n = std::min<size_t>(raw.size() - pos, 65535);
        bool last = pos + n == raw.size();
        // A stored block: its length and the length's complement.
        out.U8(last ? 1 : 0).U16(unsigned(n)).U16(unsigned(~n & 0xFFFF)).Text(raw.substr(pos, n));
        pos += n;
    } while (pos < raw.size());
    return out.U32Be(Adler(raw)).Str();
}

}  // namespace

std::string MakePng(uint32_t width, uint32_t height, int depth, int colorType,
                    const std::vector<std::string>& rows, const std::vector<Chunk>& extra, int interlace)
{
    ByteRecord ihdr;
    ihdr.U32Be(width).U32Be(height).U8(unsigned(depth)).U8(unsigned(colorType));
    ihdr.U8(0).U8(0).U8(unsigned(interlace));  // deflate, adaptive filters
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += ChunkBytes("IHDR", ihdr.Str());
    for (const Chunk& c : extra)
        png += ChunkBytes(c.type, c.data);
    std::string raw;
    for (const std::string& r : rows)
        raw += '\0' + r;
    png += ChunkBytes("IDAT", Stored(raw));
    png += ChunkBytes("IEND", "");
    return png;
}

std::vector<Chunk> ReadChunks(const std::string& png)
{
    std::vector<Chunk> chunks;
    size_t pos = 8;
    // Twelve bytes are the length, type and CRC of an empty chunk. This bound also keeps the
    // subtraction below from wrapping.
    while (pos + 12 <= png.size()) {
        uint32_t n = (uint32_t(uint8_t(png[pos])) << 24) | (uint32_t(uint8_t(png[pos + 1])) << 16)
            | (uint32_t(uint8_t(png[pos + 2])) << 8) | uint8_t(png[pos + 3]);
        // Comparing with what is left avoids adding to n, which could overflow for a huge length.
        if (n > png.size() - pos - 12)
            break;
        chunks.push_back(Chunk{png.substr(pos + 4, 4), png.substr(pos + 8, n)});
        pos += 12 + n;
    }
    return chunks;
}

}  // namespace pngtest
