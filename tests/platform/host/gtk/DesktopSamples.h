// Small pictures the GTK host's clipboard tests exchange: a 24-bit DIB, and a
// 3 x 2 PNG with a palette of four colours and the DIB it reads as.
#pragma once

#include <cstring>
#include <string>

#include "platform/base/WinTypes.h"

namespace desktoptest {

// Pixels as 0x00RRGGBB, rows from the top, laid out as a bottom-up DIB.
inline std::string Dib24(const unsigned (&pixels)[2][3])
{
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = 3;
    info.biHeight = 2;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = 2 * 12;
    std::string dib(sizeof info + info.biSizeImage, '\0');
    std::memcpy(dib.data(), &info, sizeof info);
    for (int y = 0; y < 2; ++y) {
        char* row = dib.data() + sizeof info + static_cast<size_t>(1 - y) * 12;
        for (int x = 0; x < 3; ++x) {
            row[3 * x] = static_cast<char>(pixels[y][x] & 0xFF);
            row[3 * x + 1] = static_cast<char>((pixels[y][x] >> 8) & 0xFF);
            row[3 * x + 2] = static_cast<char>(pixels[y][x] >> 16);
        }
    }
    return dib;
}

inline std::string SampleDib()
{
    static const unsigned pixels[2][3] = {{0x102030, 0xFFFFFF, 0x000000}, {0xC08040, 0x00FF00, 0x123456}};
    return Dib24(pixels);
}

inline std::string PalettePng()
{
    static const char bytes[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08"
        "\x03\x00\x00\x00\xaa\xaa\x96\x28\x00\x00\x00\x0c\x50\x4c\x54\x45\xff\x00\x00\x00\x80\x00\x00\x00\xff"
        "\xfa\xfa\xfa\x85\xa6\x21\xeb\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\x60\x60\x64\x62\x60\x66\x62"
        "\x04\x00\x00\x26\x00\x0a\x1b\x1c\x09\x79\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    return std::string(bytes, sizeof bytes - 1);
}

inline std::string PalettePngAsDib()
{
    static const unsigned pixels[2][3] = {{0xFF0000, 0x008000, 0x0000FF}, {0xFAFAFA, 0x0000FF, 0x008000}};
    return Dib24(pixels);
}

}  // namespace desktoptest
