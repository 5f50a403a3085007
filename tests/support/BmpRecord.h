// The records of BMP files and packed DIBs built by hand for the tests: an
// info header of any version (core, 40 bytes, or later ones with their
// masks), a whole .bmp file around a table and pixels, and grey tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/ByteRecord.h"

namespace bytetest {

// The fields of an info header, for designated initialisers:
// BmpFile({.width = 2, .height = 2, .bits = 8, .clrUsed = 4}, table, pixels).
struct DibFields {
    int32_t width = 1;
    int32_t height = 1;
    int bits = 8;
    uint32_t compression = 0;                          // BI_RGB
    std::optional<uint32_t> sizeImage = std::nullopt;  // unset: the pixels' size in BmpFile, else 0
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
    unsigned planes = 1;
    uint32_t headerBytes = 40;      // 12: a core header of 16-bit fields; past 40 the masks, then zeros
    uint32_t masks[3] = {0, 0, 0};  // red, green, blue, in headers of 52 bytes and more
};

ByteRecord DibInfoHeader(const DibFields& fields);
// A .bmp file: the 14-byte file header, the info header, the table and the
// pixels. The file size counts them all; the pixel offset is the table's
// end moved by offsetDelta.
std::string BmpFile(const DibFields& fields, const std::string& table, const std::string& pixels,
                    int offsetDelta = 0);
// n table entries of 4 bytes, entry i the grey (i, i, i).
std::string GreyTable(int n);

}  // namespace bytetest
