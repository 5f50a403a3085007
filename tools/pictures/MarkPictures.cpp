// The marks are drawn as character maps, one character a pixel: a map says
// what each pixel is, and a table turns the characters into colour indexes.
#include "tools/pictures/MarkPictures.h"

#include <array>
#include <cstddef>

namespace pictures {

namespace {

constexpr int kMarkSide = 10;

using MarkMap = std::array<const char*, kMarkSide>;

// A sheet of paper with a folded corner and two lines of text.
constexpr MarkMap kNote = {{
    ".######...",
    ".#yyyy##..",
    ".#yyyy#o#.",
    ".#yyyy####",
    ".#yyyyyyy#",
    ".#y-----y#",
    ".#yyyyyyy#",
    ".#y----yy#",
    ".#yyyyyyy#",
    ".#########",
}};

// A page with a shortcut arrow at its foot: a link to a document or file.
// Blanks are outside the mark.
constexpr MarkMap kFileLink = {{
    " ######   ",
    " #wwww##  ",
    " #wwww#w# ",
    " #wwww####",
    " #wwwwwww#",
    "######www#",
    "#wbbb#www#",
    "#wwbb#www#",
    "#wbwb#www#",
    "##########",
}};

// A globe: a link to an Internet address.
constexpr MarkMap kInternetLink = {{
    "  ######  ",
    " #bbggbb# ",
    "#bgggbbbb#",
    "#bbgggbgb#",
    "#bbbggggb#",
    "#bbbbgggb#",
    "#bggbbgbb#",
    "#bbggbbbb#",
    " #bbbbbb# ",
    "  ######  ",
}};

// Indexes of the 16-colour table.
constexpr uint8_t kBlack = 0;
constexpr uint8_t kDarkYellow = 3;
constexpr uint8_t kDarkGrey = 8;
constexpr uint8_t kGreen = 10;
constexpr uint8_t kYellow = 11;
constexpr uint8_t kBlue = 12;
constexpr uint8_t kWhite = 15;

uint8_t ColourOf(char c)
{
    switch (c) {
    case 'o':
        return kDarkYellow;
    case '-':
        return kDarkGrey;
    case 'g':
        return kGreen;
    case 'y':
        return kYellow;
    case 'b':
        return kBlue;
    case '.':
    case 'w':
        return kWhite;
    default:
        return kBlack;  // '#' and the blanks of a picture
    }
}

// Puts a map's mask at (x0, y0) and its picture at (x0 + 10, y0) of a
// picture nWidth pixels wide.
void PutLinkMark(std::vector<uint8_t>& pixels, int nWidth, int y0, const MarkMap& map)
{
    for (int y = 0; y < kMarkSide; ++y) {
        for (int x = 0; x < kMarkSide; ++x) {
            const char c = map[size_t(y)][x];
            const size_t row = size_t(y0 + y) * size_t(nWidth);
            pixels[row + size_t(x)] = c == ' ' ? kWhite : kBlack;
            pixels[row + size_t(kMarkSide + x)] = ColourOf(c);
        }
    }
}

}  // namespace

std::vector<uint8_t> DrawNoteMark()
{
    std::vector<uint8_t> pixels(size_t(kNoteMarkSide) * kNoteMarkSide);
    for (int y = 0; y < kNoteMarkSide; ++y)
        for (int x = 0; x < kNoteMarkSide; ++x)
            pixels[size_t(y) * kNoteMarkSide + size_t(x)] = ColourOf(kNote[size_t(y)][x]);
    return pixels;
}

std::vector<uint8_t> DrawLinkMarks()
{
    std::vector<uint8_t> pixels(size_t(kLinkMarksSide) * kLinkMarksSide, kBlack);
    PutLinkMark(pixels, kLinkMarksSide, 0, kFileLink);
    PutLinkMark(pixels, kLinkMarksSide, kMarkSide, kInternetLink);
    return pixels;
}

}  // namespace pictures
