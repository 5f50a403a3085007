// library_pictures OUTDIR: the library bar's pictures, drawn from character
// maps: the default item icon libraryitem211.bmp (29 x 29, 4 bits per pixel
// in the standard 16 colours, black its transparent colour), the header and
// item symbols libraryheader224.ico and libraryitem252.ico (16 x 16, 32
// bits); compiled in by resources/kestrav.rc. The bar's edge cursors are the
// view's double arrows (cursor_pictures).
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tools/pictures/BmpWriter.h"

namespace {

using Map = std::vector<std::string>;

// The standard 16 colours, in the order of the 4-bit palette.
const std::array<pictures::PaletteColor, 16> kPalette = {{{0, 0, 0},
                                                          {128, 0, 0},
                                                          {0, 128, 0},
                                                          {128, 128, 0},
                                                          {0, 0, 128},
                                                          {128, 0, 128},
                                                          {0, 128, 128},
                                                          {192, 192, 192},
                                                          {128, 128, 128},
                                                          {255, 0, 0},
                                                          {0, 255, 0},
                                                          {255, 255, 0},
                                                          {0, 0, 255},
                                                          {255, 0, 255},
                                                          {0, 255, 255},
                                                          {255, 255, 255}}};

// A character's palette index: '.' black (transparent), 'k' dark grey,
// 'g' light grey, 'w' white, 'b' blue, 'y' yellow, 'c' dark cyan.
int IndexOf(char c)
{
    switch (c) {
    case 'k':
        return 8;
    case 'g':
        return 7;
    case 'w':
        return 15;
    case 'b':
        return 4;
    case 'y':
        return 11;
    case 'c':
        return 6;
    default:
        return 0;
    }
}

// The item icon: a white sheet with a folded corner and a blue box on it.
Map ItemIcon()
{
    Map rows(29, std::string(29, '.'));
    for (int y = 3; y < 26; ++y)
        for (int x = 5; x < 24; ++x)
            rows[y][x] = (x == 5 || x == 23 || y == 3 || y == 25) ? 'k' : 'w';
    for (int i = 0; i < 6; ++i)
        for (int x = 23 - i; x < 24; ++x)
            rows[3 + i][x] = x == 23 - i ? 'k' : '.';
    for (int y = 11; y < 21; ++y)
        for (int x = 9; x < 20; ++x)
            rows[y][x] = (x == 9 || x == 19 || y == 11 || y == 20) ? 'b' : 'y';
    return rows;
}

// The header symbol: three books side by side.
Map HeaderSymbol()
{
    Map rows(16, std::string(16, '.'));
    const char colours[3] = {'b', 'c', 'y'};
    for (int book = 0; book < 3; ++book)
        for (int y = 2 + book; y < 14; ++y)
            for (int x = 2 + book * 4; x < 5 + book * 4; ++x)
                rows[y][x] = (y == 2 + book || y == 13) ? 'k' : colours[book];
    for (int x = 1; x < 15; ++x)
        rows[14][x] = 'k';
    return rows;
}

// The item symbol: a small sheet with a box.
Map ItemSymbol()
{
    Map rows(16, std::string(16, '.'));
    for (int y = 1; y < 15; ++y)
        for (int x = 3; x < 13; ++x)
            rows[y][x] = (x == 3 || x == 12 || y == 1 || y == 14) ? 'k' : 'w';
    for (int y = 6; y < 11; ++y)
        for (int x = 5; x < 11; ++x)
            rows[y][x] = 'b';
    return rows;
}

void Put16(std::string& s, uint16_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

void Put32(std::string& s, uint32_t v)
{
    Put16(s, static_cast<uint16_t>(v & 0xFFFF));
    Put16(s, static_cast<uint16_t>(v >> 16));
}

uint32_t Argb(char c)
{
    const pictures::PaletteColor& p = kPalette[static_cast<size_t>(IndexOf(c))];
    return 0xFF000000u | (uint32_t(p.red) << 16) | (uint32_t(p.green) << 8) | p.blue;
}

// One image of an .ico or .cur file: a 32-bit DIB and its mask; clear is
// the character left transparent.
std::string IconImage(const Map& rows, char clear)
{
    const int n = static_cast<int>(rows.size());
    std::string image;
    Put32(image, 40);
    Put32(image, static_cast<uint32_t>(n));
    Put32(image, static_cast<uint32_t>(n * 2));
    Put16(image, 1);
    Put16(image, 32);
    for (int i = 0; i < 6; ++i)
        Put32(image, 0);
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x)
            Put32(image, rows[y][x] == clear ? 0u : Argb(rows[y][x]));
    const int nMaskRow = ((n + 31) / 32) * 4;
    for (int y = n - 1; y >= 0; --y) {
        std::string row(static_cast<size_t>(nMaskRow), '\0');
        for (int x = 0; x < n; ++x)
            if (rows[y][x] == clear)
                row[static_cast<size_t>(x / 8)] =
                    static_cast<char>(row[static_cast<size_t>(x / 8)] | (0x80 >> (x % 8)));
        image += row;
    }
    return image;
}

// An .ico (type 1) or .cur (type 2, with the hot spot) file of one image.
std::string IconFile(const Map& rows, char clear, bool bCursor, int xHot, int yHot)
{
    const std::string image = IconImage(rows, clear);
    const int n = static_cast<int>(rows.size());
    std::string bytes;
    Put16(bytes, 0);
    Put16(bytes, bCursor ? 2 : 1);
    Put16(bytes, 1);
    bytes += static_cast<char>(n);
    bytes += static_cast<char>(n);
    bytes += '\0';
    bytes += '\0';
    Put16(bytes, static_cast<uint16_t>(bCursor ? xHot : 1));
    Put16(bytes, static_cast<uint16_t>(bCursor ? yHot : 32));
    Put32(bytes, static_cast<uint32_t>(image.size()));
    Put32(bytes, 22);
    return bytes + image;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: library_pictures OUTDIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<uint8_t> pixels;
    for (const std::string& row : ItemIcon())
        for (char c : row)
            pixels.push_back(static_cast<uint8_t>(IndexOf(c)));
    const bool bOk = pictures::WriteBmp4(29, 29, kPalette, pixels, folder + "/libraryitem211.bmp")
        && WriteFile(folder + "/libraryheader224.ico", IconFile(HeaderSymbol(), '.', false, 0, 0))
        && WriteFile(folder + "/libraryitem252.ico", IconFile(ItemSymbol(), '.', false, 0, 0));
    if (!bOk) {
        std::fprintf(stderr, "library_pictures: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
