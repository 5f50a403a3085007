// Reading the headers of .bmp, .ico and .cur files with every offset and
// size checked against the file before it is used.
#include "tools/rc/PictureFiles.h"

#include <cstdint>

namespace krc {

namespace {

// Validates picture files held in memory and extracts the images of icons and cursors. The two
// public functions check their own container, then pass the embedded image to CheckDib as an
// offset and a length. Numbers are put together from little-endian bytes without a bounds check,
// so the size has to be tested before each read. A fault travels back as a sentence, and an empty
// string means success.
uint32_t Read16(const std::string& b, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at]))
        | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

uint32_t Read32(const std::string& b, size_t at)
{
    return Read16(b, at) | Read16(b, at + 2) << 16;
}

// Checks a DIB (info header, colour table, rows) of dibSize bytes at the
// start of a bitmap's info header; rowsFactor 2 for icon images, whose
// height counts the mask's rows too. Pixel rows start right after the colour
// table; a bitsOffset other than 0 (a file's) must say so.
std::string CheckDib(const std::string& b, size_t at, size_t dibSize, int rowsFactor, size_t bitsOffset,
                     uint16_t* bitCountOut = nullptr)
{
    // The fields read below end at byte 36, so 40 bytes cover them all. The caller guarantees that
    // at + dibSize lies within b.
    if (dibSize < 40)
        return "its image header is cut short";
    const uint32_t headerSize = Read32(b, at);
    if (headerSize == 12)
        return "it has an old 12-byte bitmap header (save it with a 40-byte one)";
    if (headerSize < 40 || headerSize > dibSize)
        return "its image header has a bad size (" + std::to_string(headerSize) + ")";
    const auto width = static_cast<int32_t>(Read32(b, at + 4));
    const auto height = static_cast<int32_t>(Read32(b, at + 8));
    const uint32_t planes = Read16(b, at + 12);
    const uint32_t bits = Read16(b, at + 14);
    const uint32_t compression = Read32(b, at + 16);
    const uint32_t colorsUsed = Read32(b, at + 32);
    // A negative height is allowed and marks rows stored from the top down. The limits keep its
    // negation below within range.
    if (width < 1 || width > 32767 || height == 0 || height < -32767 || height > 32767)
        return "its size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range";
    if (planes != 1)
        return "it has " + std::to_string(planes) + " planes (1 expected)";
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "it has " + std::to_string(bits) + " bits per pixel";
    if (compression == 1 || compression == 2)
        return "it is run-length compressed (save it uncompressed)";
    if (compression != 0 && !(compression == 3 && (bits == 16 || bits == 32)))
        return "its compression " + std::to_string(compression) + " is not supported";
    // A count of 0 means the full table, 256 entries at 8 bits; above 8 bits the count is ignored.
    size_t tableEntries = bits <= 8 ? (colorsUsed != 0 ? colorsUsed : (1u << bits)) : 0;
    if (bits <= 8 && colorsUsed > (1u << bits))
        return "its colour table is longer than its bits allow";
    // An entry takes 4 bytes, so 256 colours need 1024. With a 40-byte header, compression 3 puts
    // three 4-byte masks after the header; a longer header is taken to contain them.
    size_t tableBytes = tableEntries * 4 + (compression == 3 && headerSize == 40 ? 12 : 0);
    if (headerSize + tableBytes > dibSize)
        return "its colour table runs past the end of the file";
    // The platform reads a packed DIB: rows right after the colour table.
    if (bitsOffset == 0)
        bitsOffset = headerSize + tableBytes;
    else if (bitsOffset != headerSize + tableBytes)
        return "its pixel rows do not follow its colour table (save it without a gap)";
    const size_t rows = static_cast<size_t>(height < 0 ? -height : height);
    // Rows are padded to 4 bytes: 10 pixels of 24 bits make 240 bits, (240 + 31) / 32 = 8 units,
    // 32 bytes.
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    size_t need = stride * rows;
    if (rowsFactor == 2) {
        // Icon images: the height counts the colour rows and the mask's rows.
        const size_t maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
        // The mask has one bit per pixel. A 32 x 32 icon of 4 bits announces height 64 and needs
        // 16 * 32 + 4 * 32 = 640 bytes.
        need = stride * (rows / 2) + maskStride * (rows / 2);
    }
    // The offset is compared first so that the unsigned subtraction cannot wrap.
    if (bitsOffset > dibSize || dibSize - bitsOffset < need)
        return "its pixel rows run past the end of the file";
    if (bitCountOut != nullptr)
        *bitCountOut = static_cast<uint16_t>(bits);
    return "";
}

}  // namespace

std::string CheckBitmapFile(const std::string& b)
{
    if (b.size() < 14 + 40 || b[0] != 'B' || b[1] != 'M')
        return "it is not a .bmp file";
    const uint32_t bitsOffset = Read32(b, 10);
    if (bitsOffset < 14 || bitsOffset > b.size())
        return "its pixel offset is out of the file";
    // CheckDib counts from the info header, so both numbers lose the 14 bytes of the file header:
    // with 256 colours and a 40-byte header, offset 1078 is passed as 1064.
    return CheckDib(b, 14, b.size() - 14, 1, bitsOffset - 14);
}

// Images are appended as they pass, so after a fault the vector may hold the earlier ones. Its
// content is complete only when the returned text is empty.
std::string ReadIconFile(const std::string& b, bool cursor, std::vector<IconImage>& images)
{
    const char* kind = cursor ? "cursor" : "icon";
    if (b.size() < 6 || Read16(b, 0) != 0 || Read16(b, 2) != (cursor ? 2u : 1u))
        return std::string("it is not ") + (cursor ? "a .cur" : "an .ico") + " file";
    const uint32_t count = Read16(b, 4);
    if (count == 0)
        return std::string("it holds no ") + kind + " image";
    if (b.size() < 6 + 16 * size_t(count))
        return "its image directory runs past the end of the file";
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * size_t(i);
        const uint32_t size = Read32(b, entry + 8);
        const uint32_t offset = Read32(b, entry + 12);
        const std::string which = "image " + std::to_string(i + 1);
        // Written as a subtraction after the offset test because offset + size could wrap in 32
        // bits.
        if (offset > b.size() || size > b.size() - offset)
            return which + " runs past the end of the file";
        if (size >= 8 && b.compare(offset, 8, "\x89PNG\r\n\x1a\n") == 0)
            return which + " is a PNG image (only bitmap images are supported)";
        IconImage image;
        const uint32_t w = static_cast<unsigned char>(b[entry]);
        const uint32_t h = static_cast<unsigned char>(b[entry + 1]);
        // The directory keeps each dimension in one byte, where 0 means 256.
        image.width = static_cast<uint16_t>(w == 0 ? 256 : w);
        image.height = static_cast<uint16_t>(h == 0 ? 256 : h);
        if (cursor) {
            image.xHotspot = static_cast<uint16_t>(Read16(b, entry + 4));
            image.yHotspot = static_cast<uint16_t>(Read16(b, entry + 6));
        }
        // The directory gives no offset for the rows, so 0 lets CheckDib derive it. The bit count
        // comes from the image itself.
        std::string problem = CheckDib(b, offset, size, 2, 0, &image.bitCount);
        if (!problem.empty())
            return which + ": " + problem;
        const auto dibWidth = static_cast<int32_t>(Read32(b, offset + 4));
        const auto dibHeight = static_cast<int32_t>(Read32(b, offset + 8));
        // A 32 x 32 entry needs a bitmap of 32 x 64. The exact match also refuses a negative
        // height, which CheckDib lets through.
        if (dibWidth != image.width || dibHeight != 2 * image.height)
            return which + ": its bitmap is " + std::to_string(dibWidth) + " x " + std::to_string(dibHeight)
                + " where the directory says " + std::to_string(image.width) + " x "
                + std::to_string(image.height) + " (the height doubled for the mask)";
        if (cursor && (image.xHotspot >= image.width || image.yHotspot >= image.height))
            return which + ": its hot spot lies outside the image";
        image.dib = b.substr(offset, size);
        images.push_back(std::move(image));
    }
    return "";
}

}  // namespace krc
