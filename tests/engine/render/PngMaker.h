// Test helper: builds PNG files byte by byte without libpng (stored deflate
// blocks, our own CRC and Adler checksums), so that the reader is checked
// against files it had no hand in, and finds the chunks of written files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pngtest {

struct Chunk {
    std::string type;  // four letters
    std::string data;
};

// A PNG of the given header whose filtered rows (a filter byte 0 and the row
// bytes each) are raw; extra chunks go between IHDR and IDAT, in order.
std::string MakePng(uint32_t width, uint32_t height, int depth, int colorType,
                    const std::vector<std::string>& rows, const std::vector<Chunk>& extra = {},
                    int interlace = 0);

// The chunks of a PNG file (after the signature), stopping at the first
// that does not fit.
std::vector<Chunk> ReadChunks(const std::string& png);

}  // namespace pngtest
