// The glyphs are drawn pixel by pixel around the cell's centre (8, 8) as a
// map of what each pixel is; the colours come from the column.
#include "tools/pictures/HandlePicture.h"

#include <cstdlib>

namespace pictures {

namespace {

// Indexes of the 16-colour table.
enum Colour : uint8_t {
    kBlack = 0,
    kDarkRed = 1,
    kDarkGreen = 2,
    kDarkMagenta = 5,
    kDarkCyan = 6,
    kLightGrey = 7,
    kDarkGrey = 8,
    kRed = 9,
    kGreen = 10,
    kBlue = 12,
    kMagenta = 13,
    kCyan = 14,
    kWhite = 15,
};

// What a pixel of a glyph is.
enum Part : uint8_t {
    kNone = 0,
    kBright,  // the column's colour
    kDark,    // the darker colour of the column's hue
    kInk,     // black inside the glyph
    kEdge,    // white
};

using Cell = std::array<std::array<Part, kHandleCell>, kHandleCell>;  // [y][x]

constexpr int kCentre = 8;

// A cell whose pixel at (dx, dy) from the centre is part(dx, dy).
template <typename F>
Cell Shape(F part)
{
    Cell cell{};
    for (int y = 0; y < kHandleCell; ++y)
        for (int x = 0; x < kHandleCell; ++x)
            cell[size_t(y)][size_t(x)] = part(x - kCentre, y - kCentre);
    return cell;
}

bool InSquare(int dx, int dy, int half)
{
    return std::abs(dx) <= half && std::abs(dy) <= half;
}

bool OnSquareRim(int dx, int dy, int half)
{
    return InSquare(dx, dy, half) && (std::abs(dx) == half || std::abs(dy) == half);
}

// A disc 2 * half + 1 pixels across.
bool InDisc(int dx, int dy, int half)
{
    return dx * dx + dy * dy <= half * half + half / 2 + 1;
}

// Bright where dx + dy is even, black where it is odd.
Part Checker(int dx, int dy)
{
    return (dx + dy) % 2 == 0 ? kBright : kInk;
}

bool OnPlus(int dx, int dy)
{
    return (dx == 0 && std::abs(dy) <= 1) || (dy == 0 && std::abs(dx) <= 1);
}

Cell Square5()
{
    return Shape([](int dx, int dy) { return InSquare(dx, dy, 2) ? kBright : kNone; });
}

Cell CheckeredSquare(int half)
{
    return Shape([half](int dx, int dy) {
        if (!InSquare(dx, dy, half))
            return kNone;
        return OnSquareRim(dx, dy, half) ? kBright : Checker(dx, dy);
    });
}

Cell SquareWithPlus()
{
    return Shape([](int dx, int dy) {
        if (!InSquare(dx, dy, 2))
            return kNone;
        return OnPlus(dx, dy) ? kInk : kBright;
    });
}

Cell Diamond()
{
    return Shape([](int dx, int dy) { return std::abs(dx) + std::abs(dy) <= 3 ? kBright : kNone; });
}

Cell Disc7()
{
    return Shape([](int dx, int dy) { return InDisc(dx, dy, 3) ? kBright : kNone; });
}

Cell CheckeredDisc5()
{
    return Shape([](int dx, int dy) {
        if (!InDisc(dx, dy, 2))
            return kNone;
        return InSquare(dx, dy, 1) ? Checker(dx, dy) : kBright;
    });
}

Cell Ring3()
{
    return Shape([](int dx, int dy) {
        if (!InSquare(dx, dy, 1))
            return kNone;
        return dx == 0 && dy == 0 ? kInk : kBright;
    });
}

Cell DiscWithPlus()
{
    return Shape([](int dx, int dy) {
        if (!InDisc(dx, dy, 2))
            return kNone;
        return OnPlus(dx, dy) ? kInk : kBright;
    });
}

// A shackle over a body 7 wide and 5 high, with a keyhole.
Cell Padlock()
{
    return Shape([](int dx, int dy) {
        if (dy == -4)
            return std::abs(dx) <= 1 ? kBright : kNone;
        if (dy >= -3 && dy <= -1)
            return std::abs(dx) == 2 ? kBright : kNone;
        if (dy >= 0 && dy <= 4 && std::abs(dx) <= 3)
            return dx == 0 && (dy == 1 || dy == 2) ? kInk : kBright;
        return kNone;
    });
}

Cell DiamondWithDot()
{
    return Shape([](int dx, int dy) {
        const int d = std::abs(dx) + std::abs(dy);
        if (d > 3)
            return kNone;
        return d == 3 || d == 0 ? kBright : kInk;
    });
}

// A bright square with a darker rim of the same hue instead of a black one.
Cell RimmedSquare9()
{
    return Shape([](int dx, int dy) {
        if (!InSquare(dx, dy, 4))
            return kNone;
        return OnSquareRim(dx, dy, 4) ? kDark : kBright;
    });
}

Cell Triangle()
{
    return Shape(
        [](int dx, int dy) { return dy >= -2 && dy <= 1 && std::abs(dx) <= dy + 2 ? kBright : kNone; });
}

Cell CheckMark()
{
    return Shape([](int dx, int dy) {
        // The stroke down to (-1, 2) and up to (3, -2), two pixels thick.
        const int y = dx <= -1 ? dx + 3 : 1 - dx;
        return std::abs(dx) <= 3 && (dy == y || dy == y - 1) ? kBright : kNone;
    });
}

// Two diagonal strokes, each pixel next to them (not on them) white.
Cell Cross()
{
    auto onStroke = [](int dx, int dy) { return std::abs(dx) <= 3 && (dx == dy || dx == -dy); };
    return Shape([onStroke](int dx, int dy) {
        if (onStroke(dx, dy))
            return kBright;
        if (onStroke(dx - 1, dy) || onStroke(dx + 1, dy) || onStroke(dx, dy - 1) || onStroke(dx, dy + 1))
            return kEdge;
        return kNone;
    });
}

// One glyph row: the shape, whether the mask takes in a black rim, which
// colour columns hold it, and the column colours (bright and dark).
struct GlyphRow {
    int top = 0;
    Cell cell{};
    bool bRim = true;
    int nColumns = 5;
    std::array<uint8_t, 5> bright{};
    std::array<uint8_t, 5> dark{};
};

constexpr std::array<uint8_t, 5> kSelectionColours = {kGreen, kCyan, kLightGrey, kRed, kMagenta};
constexpr std::array<uint8_t, 5> kDarkColours = {kDarkGreen, kDarkCyan, kDarkGrey, kDarkRed, kDarkMagenta};
constexpr std::array<uint8_t, 5> kConnectionColours = {kBlue, kGreen, kDarkGrey, kRed, kMagenta};

std::vector<GlyphRow> GlyphRows()
{
    auto row = [](int top, Cell cell) {
        return GlyphRow{top, cell, true, 5, kSelectionColours, kDarkColours};
    };
    std::vector<GlyphRow> rows = {
        row(0, Square5()),          row(16, CheckeredSquare(2)),
        row(32, SquareWithPlus()),  row(48, Diamond()),
        row(64, Disc7()),           row(80, CheckeredDisc5()),
        row(96, Ring3()),           row(112, DiscWithPlus()),
        row(128, Padlock()),        row(144, CheckeredSquare(3)),
        row(160, DiamondWithDot()), row(176, RimmedSquare9()),
        row(192, Triangle()),       row(208, CheckMark()),
    };
    rows[8].nColumns = 1;  // the padlock is light grey whatever the colour
    rows[8].bright[0] = kLightGrey;
    rows[11].bRim = false;
    GlyphRow cross = row(224, Cross());
    cross.bright = kConnectionColours;
    rows.push_back(cross);
    return rows;
}

// Whether the pixel or, with bRim, one of its eight neighbours is part of
// the glyph.
bool InMask(const Cell& cell, int x, int y, bool bRim)
{
    const int reach = bRim ? 1 : 0;
    for (int ny = y - reach; ny <= y + reach; ++ny)
        for (int nx = x - reach; nx <= x + reach; ++nx)
            if (nx >= 0 && ny >= 0 && nx < kHandleCell && ny < kHandleCell
                && cell[size_t(ny)][size_t(nx)] != kNone)
                return true;
    return false;
}

uint8_t ColourOf(Part part, uint8_t bright, uint8_t dark)
{
    switch (part) {
    case kBright:
        return bright;
    case kDark:
        return dark;
    case kEdge:
        return kWhite;
    default:
        return kBlack;
    }
}

}  // namespace

const std::array<PaletteColor, 16>& HandlePalette()
{
    static const std::array<PaletteColor, 16> s_palette = {{
        {0, 0, 0},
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
        {255, 255, 255},
    }};
    return s_palette;
}

std::vector<uint8_t> DrawHandlePicture()
{
    std::vector<uint8_t> pixels(size_t(kHandlePictureWidth) * kHandlePictureHeight, kBlack);
    auto at = [&pixels](int x, int y) -> uint8_t& {
        return pixels[size_t(y) * kHandlePictureWidth + size_t(x)];
    };
    // Rows without a glyph keep an all-white mask: they leave the screen alone.
    for (int y = 0; y < kHandlePictureHeight; ++y)
        for (int x = 0; x < kHandleCell; ++x)
            at(x, y) = kWhite;
    for (const GlyphRow& row : GlyphRows()) {
        for (int y = 0; y < kHandleCell; ++y) {
            for (int x = 0; x < kHandleCell; ++x) {
                at(x, row.top + y) = InMask(row.cell, x, y, row.bRim) ? kBlack : kWhite;
                const Part part = row.cell[size_t(y)][size_t(x)];
                for (int c = 0; c < row.nColumns; ++c)
                    at((c + 1) * kHandleCell + x, row.top + y) =
                        ColourOf(part, row.bright[size_t(c)], row.dark[size_t(c)]);
            }
        }
    }
    return pixels;
}

}  // namespace pictures
