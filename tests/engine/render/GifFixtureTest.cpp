// The GIF reader against files from another encoder (giflib; see
// tests/data/gif/README.md): every pixel and its colour is recomputed from
// the formula the file was made with, through 256-colour pictures whose LZW
// table fills and clears, interlaced ones, two colours, transparency, a
// local table and an animation whose first frame is the picture.
#include "engine/render/GifFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/render/ImageFile.h"
#include "engine/render/ImagePalette.h"
#include "tests/support/TestEnv.h"

namespace {

// The palette index of the noise pictures at (x, y).
int NoiseIndex(int x, int y)
{
    uint32_t h = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return int(h & 0xFF);
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb GlobalEntry(int i)
{
    return {i, 255 - i, (i * 37) & 255};
}

Rgb LocalEntry(int i)
{
    return {(i * 50) & 255, i * 3, 200};
}

struct Fixture {
    const char* file;
    int width, height;
    int colors;       // entries in the palette
    int transparent;  // -1: none
    bool local;       // the colours are the local table's
    int (*pixel)(int x, int y);
};

const Fixture kFixtures[] = {
    {"noise-256.gif", 160, 120, 256, -1, false, NoiseIndex},
    {"noise-256-interlaced.gif", 131, 97, 256, -1, false, NoiseIndex},
    {"bands-16-interlaced.gif", 37, 13, 16, -1, false, [](int x, int y) { return (x / 3 + y) % 16; }},
    {"two-colour.gif", 45, 21, 2, -1, false, [](int x, int y) { return ((x / 3) ^ (y / 2)) & 1; }},
    {"transparent.gif", 33, 17, 256, 5, false, [](int x, int y) { return (x + 2 * y) % 16; }},
    {"two-frames.gif", 40, 30, 8, -1, false, [](int x, int y) { return (x * y) % 8; }},
    {"local-table.gif", 20, 20, 4, -1, true, [](int x, int y) { return (x / 5 + y / 5) % 4; }},
};

TEST(GifFixtures, PixelsAndColoursAreTheEncoders)
{
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file);
        CImageFile image(testenv::DataPath((std::string("gif/") + f.file).c_str()).c_str());
        ASSERT_TRUE(image.IsValid());
        ASSERT_EQ(image.GetWidth(), f.width);
        ASSERT_EQ(image.GetHeight(), f.height);
        EXPECT_EQ(image.GetBitsPerPixel(), 8);
        EXPECT_EQ(image.GetImpl()->GetTransparentIndex(), f.transparent);
        ASSERT_NE(image.GetPalette(), nullptr);
        EXPECT_EQ(image.GetPalette()->GetEntryCount(), f.colors);
        int wrong = 0;
        for (int y = 0; y < f.height && wrong < 5; ++y) {
            for (int x = 0; x < f.width && wrong < 5; ++x) {
                // Rows of the image count from the bottom of the picture.
                const int row = f.height - 1 - y;
                const int index = f.pixel(x, y);
                BYTE r = 0, g = 0, b = 0;
                image.GetPixelRGB(x, row, r, g, b);
                Rgb want = f.local ? LocalEntry(index) : GlobalEntry(index);
                if (index == f.transparent)
                    want = {0, 0, 0};  // the transparent entry is black
                if (image.GetPixelIndex(x, row) != index || !(Rgb{r, g, b} == want)) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": index " << image.GetPixelIndex(x, row)
                                  << " for " << index << ", colour " << int(r) << " " << int(g) << " "
                                  << int(b);
                    ++wrong;
                }
            }
        }
    }
}

}  // namespace
