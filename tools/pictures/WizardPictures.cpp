// The wizard's icons as character maps, one character a pixel.
#include "tools/pictures/WizardPictures.h"

#include <array>
#include <cstddef>

namespace pictures {

namespace {

using IconMap = std::array<const char*, kWizardIconSide>;

// Add: a green plus beside a list's lines.
constexpr IconMap kAdd = {{
    "                ",
    "                ",
    "     gg         ",
    "     gg         ",
    "   gggggg       ",
    "   gggggg       ",
    "     gg         ",
    "     gg         ",
    "                ",
    "   ##########   ",
    "                ",
    "   ##########   ",
    "                ",
    "   ##########   ",
    "                ",
    "                ",
}};

// Remove: a red cross over a list's lines.
constexpr IconMap kRemove = {{
    "                ",
    "                ",
    "   rr    rr     ",
    "    rr  rr      ",
    "     rrrr       ",
    "      rr        ",
    "     rrrr       ",
    "    rr  rr      ",
    "   rr    rr     ",
    "   ##########   ",
    "                ",
    "   ##########   ",
    "                ",
    "   ##########   ",
    "                ",
    "                ",
}};

// Up: a blue arrow pointing to the parent level.
constexpr IconMap kUp = {{
    "                ",
    "                ",
    "       bb       ",
    "      bbbb      ",
    "     bbbbbb     ",
    "    bbbbbbbb    ",
    "   bbbbbbbbbb   ",
    "      bbbb      ",
    "      bbbb      ",
    "      bbbb      ",
    "      bbbb      ",
    "      bbbb      ",
    "      bbbb      ",
    "                ",
    "                ",
    "                ",
}};

// Down: the same arrow pointing into the chosen topic.
constexpr IconMap kDown = {{
    "                ",
    "                ",
    "                ",
    "      bbbb      ",
    "      bbbb      ",
    "      bbbb      ",
    "      bbbb      ",
    "      bbbb      ",
    "      bbbb      ",
    "   bbbbbbbbbb   ",
    "    bbbbbbbb    ",
    "     bbbbbb     ",
    "      bbbb      ",
    "       bb       ",
    "                ",
    "                ",
}};

// HandlePalette's indexes.
constexpr uint8_t kBlack = 0;
constexpr uint8_t kDarkGreen = 2;
constexpr uint8_t kNavy = 4;
constexpr uint8_t kSilver = 7;
constexpr uint8_t kRed = 9;

// Maps one map character to its palette index. Spaces, and any letter without a case of its own,
// come out as the light grey background, so a new colour letter in a map needs a case here or its
// pixels disappear.
uint8_t ColourOf(char c)
{
    switch (c) {
    case '#':
        return kBlack;
    case 'g':
        return kDarkGreen;
    case 'b':
        return kNavy;
    case 'r':
        return kRed;
    default:
        return kSilver;
    }
}

}  // namespace

// Copies the four maps side by side into one buffer of 64 x 16 = 1024 indexes, one byte a pixel.
// Rows run across the whole strip, so the consecutive rows of one icon lie 64 bytes apart.
std::vector<uint8_t> DrawWizardIcons()
{
    // The order sets each icon's place: Add starts at x = 0, Remove at 16, Up at 32, Down at 48.
    // Raising kWizardIconCount without adding a map here leaves a null pointer that the loop would
    // dereference.
    const std::array<const IconMap*, kWizardIconCount> icons = {&kAdd, &kRemove, &kUp, &kDown};
    const size_t width = size_t(kWizardIconSide) * kWizardIconCount;
    std::vector<uint8_t> pixels(width * kWizardIconSide, kSilver);
    // For example, Remove (n = 1) has an 'r' at y = 2, x = 3, so index 2 * 64 + 1 * 16 + 3 = 147
    // becomes 9. Each map row must hold 16 characters, as nothing here checks its length.
    for (size_t n = 0; n < icons.size(); ++n)
        for (size_t y = 0; y < kWizardIconSide; ++y)
            for (size_t x = 0; x < kWizardIconSide; ++x)
                pixels[y * width + n * kWizardIconSide + x] = ColourOf((*icons[n])[y][x]);
    return pixels;
}

}  // namespace pictures
