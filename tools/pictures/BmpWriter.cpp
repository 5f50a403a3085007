// The BMP writer of the picture generator: opaque pixels only, so the alpha
// channel of an ARGB32 surface is dropped.
#include "tools/pictures/BmpWriter.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace pictures {

namespace {

// Builds a whole BMP file in a byte vector and writes it to disk in one go. Both public writers
// work out the padded row size first, because PutHeaders needs the image size before any pixel is
// stored, then append the rows from the last to the first and pass the vector to WriteFile. The
// indexed form puts its colour table between headers and rows, which moves the pixel offset.
void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The file header and the 40-byte info header of an uncompressed picture
// whose colour table holds tableEntries colours.
void PutHeaders(std::vector<uint8_t>& out, int width, int height, int bits, uint32_t tableEntries,
                uint32_t imageBytes)
{
    // The two headers take 14 + 40 bytes and a table entry takes four, so 16 colours put the
    // pixels at 54 + 64 = 118.
    const uint32_t offset = 54 + tableEntries * 4;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageBytes);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, 0);  // no compression
    Put32(out, imageBytes);
    Put32(out, 3780);  // 96 dpi
    Put32(out, 3780);
    Put32(out, tableEntries);
    Put32(out, 0);
}

bool WriteFile(const std::vector<uint8_t>& out, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // The file is closed even after a short write, and a failing close counts as failure because
    // buffered bytes may only reach the disk then.
    return std::fclose(file) == 0 && ok;
}

}  // namespace

bool WriteBmp(cairo_surface_t* surface, const std::string& path)
{
    // Cairo requires a flush before the pixels are read directly, so that pending drawing has
    // reached memory.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rounds up to a multiple of four: 5 pixels take 15 bytes and give 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);

    std::vector<uint8_t> out;
    out.reserve(54 + imageBytes);
    PutHeaders(out, width, height, 24, 0, imageBytes);
    for (int y = height - 1; y >= 0; --y) {
        // The stride is in bytes and may exceed the width's four bytes a pixel, so rows are found
        // through it.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint32_t written = 0;
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            // Blue is the lowest byte of the pixel value and comes first in the file. ARGB32
            // colours are premultiplied, so a translucent pixel would come out as if laid over
            // black.
            out.push_back(static_cast<uint8_t>(pixel));
            out.push_back(static_cast<uint8_t>(pixel >> 8));
            out.push_back(static_cast<uint8_t>(pixel >> 16));
            written += 3;
        }
        for (; written < rowBytes; ++written)
            out.push_back(0);
    }
    return WriteFile(out, path);
}

bool WriteBmp4(int width, int height, const std::array<PaletteColor, 16>& palette,
               const std::vector<uint8_t>& pixels, const std::string& path)
{
    if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    // Rounds the row's bits up to whole 32-bit units: width 5 has 20 bits, which gives 4 bytes.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 4 + 31) / 32 * 4;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);

    std::vector<uint8_t> out;
    out.reserve(54 + 64 + imageBytes);
    PutHeaders(out, width, height, 4, 16, imageBytes);
    for (const PaletteColor& color : palette) {
        out.push_back(color.blue);
        out.push_back(color.green);
        out.push_back(color.red);
        out.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        uint32_t written = 0;
        for (int x = 0; x < width; x += 2, ++written) {
            const uint8_t high = row[x] & 0x0F;
            // The left pixel of a pair takes the high half of the byte; an odd width leaves the
            // last low half at 0. The masks keep an index above 15 from spilling into its
            // neighbour.
            const uint8_t low = x + 1 < width ? (row[x + 1] & 0x0F) : 0;
            out.push_back(static_cast<uint8_t>(high << 4 | low));
        }
        for (; written < rowBytes; ++written)
            out.push_back(0);
    }
    return WriteFile(out, path);
}

}  // namespace pictures
