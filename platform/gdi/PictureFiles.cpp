// Picture conversions for the desktop's clipboard and drops: BMP and DIB by
// their headers, PNG through Cairo (which reports a damaged file as an error
// surface, never by a jump across our code), metafiles played by our player.
#include "platform/gdi/PictureFiles.h"

#include <cairo.h>

#include <cstring>

#include "platform/gdi/GdiDib.h"
#include "platform/gdi/PackedDib.h"

namespace platform {
namespace {

// Converts pictures between DIB, BMP, PNG and metafile, with files and DIBs held as byte strings.
// Where pixels must be decoded they pass through one common form, 0x00RRGGBB values with the top
// row first: ReadPixels and PngToDib produce it, EncodePng and Dib24 consume it. BMP and DIB
// differ only in wrapping, so they are converted by moving bytes, with PackedDibBytes giving the
// sizes. The colour readers take palettes straight from the bytes without decoding the picture.
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Goes through unsigned char because a plain char may be signed, and a byte such as 0x89 would
// then spread its sign over the higher bits. The caller makes sure that four bytes are there.
uint32_t BigEndian32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
}

struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    // Bits per sample, not per pixel: a truecolour PNG of 24-bit pixels has 8 here.
    int depth = 0;
    int colorType = 0;
};

// The IHDR chunk, which a PNG file starts with.
bool ReadPngHeader(std::string_view png, PngHeader& header)
{
    // The 29 bytes are the signature (8), the chunk's length and type (8) and its data (13), so
    // the fields read below, up to offset 25, are within the view.
    if (png.size() < 8 + 8 + 13 || std::memcmp(png.data(), kPngSignature, 8) != 0
        || BigEndian32(png.data() + 8) != 13 || png.substr(12, 4) != "IHDR")
        return false;
    header.width = BigEndian32(png.data() + 16);
    header.height = BigEndian32(png.data() + 20);
    header.depth = static_cast<unsigned char>(png[24]);
    header.colorType = static_cast<unsigned char>(png[25]);
    // Each side is limited before the product is formed, so the product can't overflow. 8192 x
    // 8192 is exactly the limit and still passes.
    return header.width > 0 && header.height > 0 && header.width <= 32767 && header.height <= 32767
        && static_cast<size_t>(header.width) * header.height <= kMaxPicturePixels;
}

// The part of the file Cairo has not read yet. It is a view, so the PNG bytes must outlive the
// decoding.
struct ReadCursor {
    std::string_view bytes;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length)
{
    auto* cursor = static_cast<ReadCursor*>(closure);
    // Cairo needs all the bytes it asks for, so a file that ends early is reported as an error,
    // not as a short read.
    if (cursor->bytes.size() < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes.data(), length);
    cursor->bytes.remove_prefix(length);
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WritePng(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// 0x00RRGGBB rows, top first, as a PNG file.
std::string EncodePng(const std::vector<uint32_t>& pixels, int cx, int cy)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
    std::string png;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards,
        // or it may work from stale content.
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Copied row by row because Cairo chooses the stride, which need not be cx * 4.
        for (int y = 0; y < cy; ++y)
            std::memcpy(data + static_cast<ptrdiff_t>(y) * stride, &pixels[static_cast<size_t>(y) * cx],
                        static_cast<size_t>(cx) * 4);
        cairo_surface_mark_dirty(surface);
        // The stream may have appended part of the file before it failed.
        if (cairo_surface_write_to_png_stream(surface, WritePng, &png) != CAIRO_STATUS_SUCCESS)
            png.clear();
    }
    cairo_surface_destroy(surface);
    return png;
}

// A bitmap's pixels as 0x00RRGGBB rows, top first.
bool ReadPixels(HBITMAP hbm, std::vector<uint32_t>& pixels, int& cx, int& cy)
{
    BITMAP bm{};
    if (GetObject(hbm, sizeof bm, &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0
        || static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight) > kMaxPicturePixels)
        return false;
    cx = bm.bmWidth;
    cy = bm.bmHeight;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    // A negative height asks for the top row first, the order EncodePng and Dib24 expect.
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.assign(static_cast<size_t>(cx) * static_cast<size_t>(cy), 0);
    HDC hdc = CreateCompatibleDC(nullptr);
    const int lines = GetDIBits(hdc, hbm, 0, static_cast<UINT>(cy), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(hdc);
    // The fourth byte may hold anything, alpha for instance, and is cleared to keep the 0x00RRGGBB
    // form.
    for (uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    return lines == cy;
}

// 0x00RRGGBB rows, top first, as a 24-bit DIB (rows from the bottom).
std::string Dib24(const std::vector<uint32_t>& pixels, int cx, int cy)
{
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = cx;
    info.biHeight = cy;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    // Three bytes a pixel, rounded up to a multiple of 4: 5 pixels take 15 bytes and are stored in
    // 16. The string starts zeroed, so the padding stays 0.
    const size_t rowBytes = (static_cast<size_t>(cx) * 3 + 3) / 4 * 4;
    info.biSizeImage = static_cast<DWORD>(rowBytes * static_cast<size_t>(cy));
    std::string dib(sizeof info + info.biSizeImage, '\0');
    std::memcpy(dib.data(), &info, sizeof info);
    for (int y = 0; y < cy; ++y) {
        const uint32_t* in = &pixels[static_cast<size_t>(y) * static_cast<size_t>(cx)];
        // Turns the picture over: with cy = 3, input row 0 goes to stored row 2, the last. Within
        // a pixel the order is blue, green, red.
        char* out = dib.data() + sizeof info + static_cast<size_t>(cy - 1 - y) * rowBytes;
        for (int x = 0; x < cx; ++x) {
            out[3 * x] = static_cast<char>(in[x] & 0xFF);
            out[3 * x + 1] = static_cast<char>((in[x] >> 8) & 0xFF);
            out[3 * x + 2] = static_cast<char>((in[x] >> 16) & 0xFF);
        }
    }
    return dib;
}

// Spreads the levels evenly from black to white: depth 2 gives 0, 85, 170 and 255. The depth must
// be at least 1, since 0 would divide by zero.
std::vector<PALETTEENTRY> Greys(int depth)
{
    const int count = 1 << depth;
    std::vector<PALETTEENTRY> colors;
    for (int i = 0; i < count; ++i) {
        const auto level = static_cast<BYTE>(i * 255 / (count - 1));
        colors.push_back(PALETTEENTRY{level, level, level, 0});
    }
    return colors;
}

}  // namespace

std::string DibToBmp(std::string_view dib)
{
    size_t infoBytes = 0;
    const size_t bytes = PackedDibBytes(dib.data(), dib.size(), &infoBytes);
    if (bytes == 0)
        return {};
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    // A 2 x 2 DIB of 24 bits has 40 bytes of header and two 8-byte rows: bfSize is 14 + 56 = 70
    // and bfOffBits 14 + 40 = 54. Bytes after the rows are not copied.
    file.bfSize = static_cast<DWORD>(sizeof file + bytes);
    file.bfOffBits = static_cast<DWORD>(sizeof file + infoBytes);
    std::string bmp(reinterpret_cast<const char*>(&file), sizeof file);
    bmp.append(dib.substr(0, bytes));
    return bmp;
}

std::string BmpToDib(std::string_view bmp)
{
    BITMAPFILEHEADER file{};
    if (bmp.size() < sizeof file)
        return {};
    std::memcpy(&file, bmp.data(), sizeof file);
    if (file.bfType != 0x4D42)
        return {};
    size_t infoBytes = 0;
    const std::string_view packed = bmp.substr(sizeof file);
    // An offset that points into the header or colour table is refused, as is one past the end, on
    // which substr would throw.
    if (PackedDibBytes(packed.data(), packed.size(), &infoBytes) == 0
        || file.bfOffBits < sizeof file + infoBytes || file.bfOffBits > bmp.size())
        return {};
    // The rows may stand apart from the colour table in a file; a packed
    // DIB has them right after it.
    std::string dib(packed.substr(0, infoBytes));
    dib.append(bmp.substr(file.bfOffBits));
    // Measured again because closing a gap before the rows leaves fewer bytes than the first check
    // counted; the rows may now be too short. The resize then drops whatever follows them.
    const size_t bytes = PackedDibBytes(dib.data(), dib.size());
    if (bytes == 0)
        return {};
    dib.resize(bytes);
    return dib;
}

std::string DibToPng(std::string_view dib)
{
    // Going through a GDI bitmap leaves the depths, masks and row orders to the GDI.
    HBITMAP hbm = CreateBitmapFromPackedDib(dib.data(), dib.size());
    if (hbm == nullptr)
        return {};
    std::vector<uint32_t> pixels;
    int cx = 0, cy = 0;
    const bool bRead = ReadPixels(hbm, pixels, cx, cy);
    DeleteObject(hbm);
    return bRead ? EncodePng(pixels, cx, cy) : std::string();
}

std::string BitmapToDib(HBITMAP hbm)
{
    std::vector<uint32_t> pixels;
    int cx = 0, cy = 0;
    return ReadPixels(hbm, pixels, cx, cy) ? Dib24(pixels, cx, cy) : std::string();
}

std::string PngToDib(std::string_view png)
{
    PngHeader header;
    // Read ahead of Cairo so that an oversized picture is refused before any memory is spent on
    // decoding it.
    if (!ReadPngHeader(png, header))
        return {};
    ReadCursor cursor{png};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadPng, &cursor);
    std::string dib;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    // Only these two formats hold the 8-bit channels in 32-bit pixels that the loop takes apart.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS
        && (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24)) {
        const int cx = cairo_image_surface_get_width(surface);
        const int cy = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        std::vector<uint32_t> pixels(static_cast<size_t>(cx) * static_cast<size_t>(cy));
        for (int y = 0; y < cy; ++y) {
            const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            uint32_t* out = &pixels[static_cast<size_t>(y) * static_cast<size_t>(cx)];
            for (int x = 0; x < cx; ++x) {
                const uint32_t pixel = in[x];
                // Premultiplied: laid on white, each channel gains what alpha leaves.
                const uint32_t under = format == CAIRO_FORMAT_ARGB32 ? 255 - (pixel >> 24) : 0;
                // Half-transparent red, alpha 128, is stored as red 128 and green and blue 0;
                // under is 127, which gives 255, 127, 127. A premultiplied channel is at most
                // alpha, so no sum passes 255 into its neighbour.
                out[x] = (((pixel >> 16) & 0xFF) + under) << 16 | (((pixel >> 8) & 0xFF) + under) << 8
                    | ((pixel & 0xFF) + under);
            }
        }
        dib = Dib24(pixels, cx, cy);
    }
    cairo_surface_destroy(surface);
    return dib;
}

std::vector<PALETTEENTRY> DibColors(std::string_view dib)
{
    size_t infoBytes = 0;
    if (PackedDibBytes(dib.data(), dib.size(), &infoBytes) == 0)
        return {};
    BITMAPINFOHEADER header{};
    std::memcpy(&header, dib.data(), sizeof header);
    if (header.biBitCount > 8)
        return {};
    // The same count as ReadLayout uses, so the whole table lies in the bytes PackedDibBytes has
    // accepted. The entries are copied out because the view may be unaligned.
    const size_t count = header.biClrUsed != 0 ? header.biClrUsed : (size_t{1} << header.biBitCount);
    std::vector<PALETTEENTRY> colors;
    for (size_t i = 0; i < count; ++i) {
        RGBQUAD quad{};
        std::memcpy(&quad, dib.data() + header.biSize + i * sizeof quad, sizeof quad);
        colors.push_back(PALETTEENTRY{quad.rgbRed, quad.rgbGreen, quad.rgbBlue, 0});
    }
    return colors;
}

std::vector<PALETTEENTRY> PngColors(std::string_view png)
{
    PngHeader header;
    if (!ReadPngHeader(png, header) || header.depth > 8)
        return {};
    if (header.colorType == 0)
        return header.depth >= 1 ? Greys(header.depth) : std::vector<PALETTEENTRY>{};
    if (header.colorType != 3)
        return {};
    // The chunks after IHDR, each a length, a type, the data and a CRC.
    size_t at = 8 + 8 + 13 + 4;
    while (at + 8 <= png.size()) {
        const uint32_t length = BigEndian32(png.data() + at);
        const std::string_view type = png.substr(at + 4, 4);
        // The loop condition keeps size - at - 8 from going below zero, and comparing this way
        // avoids a sum that a huge length could wrap.
        if (length > png.size() - at - 8)
            return {};
        if (type == "PLTE") {
            // Three bytes an entry, and no more entries than the depth can index: 16 at depth 4,
            // so 17 are refused.
            if (length == 0 || length % 3 != 0 || length / 3 > (1u << header.depth))
                return {};
            std::vector<PALETTEENTRY> colors;
            for (uint32_t i = 0; i < length; i += 3) {
                const char* rgb = png.data() + at + 8 + i;
                colors.push_back(PALETTEENTRY{static_cast<BYTE>(rgb[0]), static_cast<BYTE>(rgb[1]),
                                              static_cast<BYTE>(rgb[2]), 0});
            }
            return colors;
        }
        // PNG puts the palette before the image data, so the search can end here.
        if (type == "IDAT" || type == "IEND")
            return {};
        // Past length and type (8), data and CRC (4): a chunk with 4 bytes of data moves at from
        // 33 to 49.
        at += 8 + static_cast<size_t>(length) + 4;
    }
    return {};
}

std::string EmfToPng(HENHMETAFILE hemf)
{
    ENHMETAHEADER header{};
    if (GetEnhMetaFileHeader(hemf, sizeof header, &header) == 0)
        return {};
    // The frame is inclusive, in 0.01 mm; 96 pixels to 2540 of them.
    const auto pixels = [](LONG from, LONG to) { return static_cast<long long>(to - from + 1) * 96 / 2540; };
    // A frame from 0 to 2539 is 2540 units, 96 pixels. The division truncates, so 26 units or
    // fewer give 0.
    long long cx = pixels(header.rclFrame.left, header.rclFrame.right);
    long long cy = pixels(header.rclFrame.top, header.rclFrame.bottom);
    // An empty or tiny frame falls back to the bounds, which are inclusive too but already in
    // device units.
    if (cx <= 0 || cy <= 0) {
        cx = static_cast<long long>(header.rclBounds.right) - header.rclBounds.left + 1;
        cy = static_cast<long long>(header.rclBounds.bottom) - header.rclBounds.top + 1;
    }
    if (cx <= 0 || cy <= 0 || cx > 32767 || cy > 32767 || static_cast<size_t>(cx * cy) > kMaxPicturePixels)
        return {};
    HDC hdc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(cx);
    info.bmiHeader.biHeight = -static_cast<LONG>(cy);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pvBits = nullptr;
    HBITMAP hbm = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    std::string png;
    if (hbm != nullptr) {
        HGDIOBJ old = SelectObject(hdc, hbm);
        // The records need not cover the whole picture, so what they leave untouched must already
        // be white.
        PatBlt(hdc, 0, 0, static_cast<int>(cx), static_cast<int>(cy), WHITENESS);
        const RECT rc{0, 0, static_cast<LONG>(cx), static_cast<LONG>(cy)};
        PlayEnhMetaFile(hdc, hemf, &rc);
        // GetDIBits, which ReadPixels calls, requires that the bitmap is not selected into a DC,
        // and DeleteObject fails on one that is.
        SelectObject(hdc, old);
        std::vector<uint32_t> bits;
        int w = 0, h = 0;
        if (ReadPixels(hbm, bits, w, h))
            png = EncodePng(bits, w, h);
        DeleteObject(hbm);
    }
    DeleteDC(hdc);
    return png;
}

}  // namespace platform
