// Tests of the GIF reader and writer: the bytes of a tiny file, round trips
// through the LZW coder (tables that fill up and clear), interlaced pictures
// of every short height, transparency and its palette, the first of several
// images, sizes the data cannot fill, damaged and hostile files, and the
// writer's refusals.
#include "engine/render/GifFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/GifCodec.h"
#include "engine/render/ImageDataBounds.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ImagePalette.h"
#include "engine/render/PackedDib.h"
#include "tests/engine/render/ImageTestUtil.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/TestEnv.h"

namespace {

using bytetest::ByteRecord;

// The LZW data (code size byte, sub-blocks, empty block) of pixels given in
// file order, from our encoder.
std::string LzwData(const std::vector<BYTE>& pixels)
{
    char* buf = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buf, &size);
    {
        gif::Encoder encoder(f, 9);
        encoder.Add(pixels.data(), pixels.size());
        encoder.End();
    }
    std::fclose(f);
    std::string data = std::string(1, '\x08') + std::string(buf, size) + std::string(1, '\0');
    std::free(buf);
    return data;
}

struct GifImage {
    int width = 1;
    int height = 1;
    std::vector<BYTE> rows;  // top row first
    bool interlaced = false;
    int transparent = -1;
    std::string localTable;  // 3-byte entries, a power of two of them
};

std::string Header(const char* signature, int width, int height, const std::string& globalTable)
{
    int sizeField = 0;
    while ((3 << (sizeField + 1)) < int(globalTable.size()))
        ++sizeField;
    ByteRecord s;
    s.Text(signature).U16(unsigned(width)).U16(unsigned(height));
    s.U8(globalTable.empty() ? 0 : 0x80 | sizeField).Fill(2, 0);
    return s.Text(globalTable).Str();
}

std::string ImageBlock(const GifImage& img)
{
    std::string s;
    if (img.transparent >= 0)
        s += std::string("\x21\xF9\x04\x01\0\0", 6) + char(img.transparent) + std::string(1, '\0');
    s += ByteRecord{0x2C}.U16(0).U16(0).U16(unsigned(img.width)).U16(unsigned(img.height)).Str();
    int flags = img.interlaced ? 0x40 : 0;
    if (!img.localTable.empty()) {
        int sizeField = 0;
        while ((3 << (sizeField + 1)) < int(img.localTable.size()))
            ++sizeField;
        flags |= 0x80 | sizeField;
    }
    s += char(flags);
    s += img.localTable;
    // In file order: the interlace passes.
    std::vector<BYTE> order;
    if (!img.interlaced) {
        order = img.rows;
    } else {
        const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < img.height; y += step[pass])
                order.insert(order.end(), img.rows.begin() + y * img.width,
                             img.rows.begin() + (y + 1) * img.width);
    }
    return s + LzwData(order);
}

std::string Table(int n)
{
    std::string t;
    for (int i = 0; i < n; ++i)
        t += std::string{char(i * 3), char(i * 5), char(i * 7)};
    return t;
}

int LoadGif(CGifFormat& gif, const std::string& bytes)
{
    imagetest::MemoryStream in(bytes);
    return gif.Read(in.Get());
}

// The index of the picture's pixel (x, y), y = 0 being the top row.
int TopDownIndex(const CImageImpl& img, int x, int y)
{
    return img.GetPixelIndex(x, img.GetHeight() - 1 - y);
}

TEST(GifFormat, OneByOneFileBytes)
{
    std::string dir = testenv::MakeTempDir("gif-1x1");
    CImageFile image;
    ASSERT_GT(image.Create(1, 1, 8), 0);
    const BYTE red[2] = {1, 2}, green[2] = {3, 4}, blue[2] = {5, 6};
    image.SetPaletteRGB(2, red, green, blue);
    image.SetPixelIndex(0, 0, 5);
    std::string path = dir + "/one.gif";
    ASSERT_EQ(image.SaveAs(path.c_str()), 1);
    std::string f = testenv::ReadFile(path);

    std::string expect = std::string("GIF87a\x01\0\x01\0\xE7\0\0", 13);
    expect += std::string("\x01\x03\x05\x02\x04\x06", 6) + std::string(762, '\0');
    expect += std::string("\x2C\0\0\0\0\x01\0\x01\0\0\x08", 11);
    // Clear (256), 5 and the end code (257) in 9 bits, least significant
    // bit first: 0x4040B00.
    expect += std::string("\x04\x00\x0B\x04\x04\x00\x3B", 7);
    EXPECT_EQ(f, expect);
}

TEST(GifFormat, RoundTripsThroughTheCoder)
{
    std::string dir = testenv::MakeTempDir("gif-roundtrip");
    struct Row {
        const char* id;
        int w, h, bits, colors;
        bool noise;
    } rows[] = {
        {"flat", 40, 30, 8, 256, false},    {"noise fills the table", 211, 157, 8, 256, true},
        {"two colours", 33, 9, 8, 2, true}, {"4-bit image", 17, 5, 4, 16, true},
        {"1-bit image", 19, 4, 1, 2, true},
    };
    unsigned seed = 7;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        CImageFile image;
        ASSERT_GT(image.Create(r.w, r.h, r.bits), 0);
        imagetest::SetTestPalette(image, r.colors);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                seed = seed * 1103515245u + 12345u;
                image.SetPixelIndex(x, y,
                                    r.noise ? int((seed >> 16) % unsigned(r.colors)) : (x / 8) % r.colors);
            }
        std::string path = dir + "/" + std::to_string(r.w) + ".gif";
        ASSERT_EQ(image.SaveAs(path.c_str()), 1);
        CImageFile back(path.c_str());
        ASSERT_TRUE(back.IsValid());
        EXPECT_EQ(back.GetBitsPerPixel(), 8);
        EXPECT_EQ(back.GetColorType(), IMAGECOLOR_INDEXED);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                ASSERT_EQ(back.GetPixelIndex(x, y), image.GetPixelIndex(x, y)) << x << "," << y;
        BYTE r1, g1, b1, r2, g2, b2;
        image.GetPixelRGB(1, 1, r1, g1, b1);
        back.GetPixelRGB(1, 1, r2, g2, b2);
        EXPECT_EQ((std::vector<int>{r1, g1, b1}), (std::vector<int>{r2, g2, b2}));
    }
}

TEST(GifFormat, InterlacedPicturesKeepEveryRow)
{
    for (int height = 1; height <= 10; ++height) {
        SCOPED_TRACE(height);
        GifImage img;
        img.width = 3;
        img.height = height;
        img.interlaced = true;
        for (int y = 0; y < height; ++y)
            img.rows.insert(img.rows.end(), 3, BYTE(y + 1));
        CGifFormat gif;
        ASSERT_EQ(LoadGif(gif, Header("GIF89a", 3, height, Table(16)) + ImageBlock(img) + ";"), 1);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(TopDownIndex(gif, x, y), y + 1) << "row " << y;
    }
}

TEST(GifFormat, SignatureDecides)
{
    GifImage img;
    img.rows = {1};
    struct Row {
        const char* id;
        const char* signature;
        int result;
    } rows[] = {{"87a", "GIF87a", 1}, {"89a", "GIF89a", 1}, {"gif7", "GIF7xa", 0}, {"other", "PNG89a", 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        CGifFormat gif;
        EXPECT_EQ(LoadGif(gif, Header(r.signature, 1, 1, Table(2)) + ImageBlock(img) + ";"), r.result);
    }
}

TEST(GifFormat, TransparentIndexAndItsPalette)
{
    using Rgb = std::vector<int>;
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    // A table of n entries, entry i = (3i, 5i, 7i) except those given.
    auto table = [](int n, std::initializer_list<std::pair<int, Rgb>> except = {}) {
        std::string t = Table(n);
        for (const auto& [i, c] : except)
            t.replace(size_t(3 * i), 3, std::string{char(c[0]), char(c[1]), char(c[2])});
        return t;
    };
    struct Row {
        const char* id;
        std::string table;
        int transparent;
        int count;                                 // palette entries
        std::vector<std::pair<int, Rgb>> entries;  // entries to check
    };
    const Row rows[] = {
        {"short table", table(4), 2, 256, {{1, {3, 5, 7}}, {2, black}, {4, white}, {255, white}}},
        // The entries past the file's colours are white, the transparent one
        // among them.
        {"index past the table reads white", table(4), 9, 256, {{3, {9, 15, 21}}, {9, white}, {4, white}}},
        {"full table without white",
         table(256),
         0,
         256,
         {{0, black}, {254, {BYTE(254 * 3), BYTE(254 * 5), BYTE(254 * 7)}}, {255, white}}},
        {"full table with white",
         table(256, {{17, white}}),
         0,
         256,
         {{17, white}, {255, {BYTE(255 * 3), BYTE(255 * 5), BYTE(255 * 7)}}}},
        // Blackening the transparent entry took the only white one: a mask
        // still needs one.
        {"its only white entry is transparent",
         table(256, {{40, white}}),
         40,
         256,
         {{40, black}, {255, white}}},
        {"no transparency", table(4), -1, 4, {{3, {9, 15, 21}}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        GifImage img;
        img.rows = {1};
        img.transparent = r.transparent;
        CGifFormat gif;
        ASSERT_EQ(LoadGif(gif, Header("GIF89a", 1, 1, r.table) + ImageBlock(img) + ";"), 1);
        EXPECT_EQ(gif.GetTransparentIndex(), r.transparent);
        ASSERT_NE(gif.GetPalette(), nullptr);
        EXPECT_EQ(gif.GetPalette()->GetEntryCount(), r.count);
        for (const auto& [i, c] : r.entries) {
            BYTE red = 0, green = 0, blue = 0;
            HPALETTE palette = static_cast<HPALETTE>(gif.GetPalette()->GetSafeHandle());
            ASSERT_TRUE(GetEntryRgb(palette, i, red, green, blue));
            EXPECT_EQ((Rgb{red, green, blue}), c) << "entry " << i;
        }
    }
}

// The image block of a huge picture whose data is only the code size and
// the empty sub-block.
std::string EmptyHugeBlock()
{
    return ByteRecord{0x2C}.U16(0).U16(0).U16(8192).U16(8192).U8(0).U8(8).U8(0).Str();
}

TEST(GifFormat, TheFirstImageIsThePicture)
{
    GifImage first;
    first.width = 2, first.height = 1, first.rows = {1, 2};
    first.transparent = 1;
    GifImage second;
    second.width = 3, second.height = 2, second.rows = {3, 3, 3, 4, 4, 4};
    second.localTable = Table(8);
    second.transparent = 3;
    std::string comment = std::string("\x21\xFE\x03"
                                      "abc\0",
                                      7);
    std::string manyHuge;
    for (int i = 0; i < 1000; ++i)
        manyHuge += EmptyHugeBlock();
    const std::string head = Header("GIF89a", 3, 2, Table(4));
    struct Row {
        const char* id;
        std::string file;
    } rows[] = {
        {"a patch after it", head + comment + ImageBlock(first) + comment + ImageBlock(second) + ";"},
        {"no trailer", head + ImageBlock(first) + ImageBlock(second)},
        {"garbage after it", head + ImageBlock(first) + "\x2C\xFF\xFF"},
        // 1000 blocks of 8192 x 8192 in 14 KB: none of them is made.
        {"a thousand huge images after it", head + ImageBlock(first) + manyHuge + ";"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        CGifFormat gif;
        ASSERT_EQ(LoadGif(gif, r.file), 1);
        EXPECT_EQ(gif.GetWidth(), 2);
        EXPECT_EQ(gif.GetHeight(), 1);
        EXPECT_EQ(TopDownIndex(gif, 0, 0), 1);
        EXPECT_EQ(TopDownIndex(gif, 1, 0), 2);
        EXPECT_EQ(gif.GetTransparentIndex(), 1);
        EXPECT_EQ(gif.GetPalette()->GetEntryCount(), 256);
    }
}

TEST(GifFormat, ANewLoadReplacesThePicture)
{
    GifImage big;
    big.width = 5, big.height = 4, big.rows = std::vector<BYTE>(20, 3);
    big.transparent = 2;
    GifImage small;
    small.rows = {1};
    CGifFormat gif;
    ASSERT_EQ(LoadGif(gif, Header("GIF89a", 5, 4, Table(4)) + ImageBlock(big) + ";"), 1);
    ASSERT_EQ(LoadGif(gif, Header("GIF89a", 1, 1, Table(2)) + ImageBlock(small) + ";"), 1);
    EXPECT_EQ(gif.GetWidth(), 1);
    EXPECT_EQ(gif.GetTransparentIndex(), -1);
    EXPECT_EQ(gif.GetPalette()->GetEntryCount(), 2);
    // A failed load leaves no picture, not the one before.
    EXPECT_EQ(LoadGif(gif, Header("GIF89a", 1, 1, Table(2)) + ";"), 0);
    EXPECT_EQ(gif.GetDib(), nullptr);
    EXPECT_EQ(gif.GetPalette(), nullptr);
}

TEST(GifFormat, SizesTheDataCannotFillAreRefused)
{
    // LZW codes yield at most 4096 pixels per 12 bits: 8192 / 3 per byte.
    EXPECT_TRUE(LzwDataCanFill(8192, 3));
    EXPECT_FALSE(LzwDataCanFill(8193, 3));
    EXPECT_FALSE(LzwDataCanFill(1, 0));
    EXPECT_FALSE(LzwDataCanFill(1, -1));
    struct Row {
        const char* id;
        std::string file;
    } rows[] = {
        {"no data at all", Header("GIF89a", 1, 1, Table(2)) + EmptyHugeBlock().substr(0, 10)},
        {"an empty sub-block", Header("GIF89a", 1, 1, Table(2)) + EmptyHugeBlock() + ";"},
        {"a thousand of them",
         [] {
             std::string f = Header("GIF89a", 1, 1, Table(2));
             for (int i = 0; i < 1000; ++i)
                 f += EmptyHugeBlock();
             return f + ";";
         }()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        CGifFormat gif;
        EXPECT_EQ(LoadGif(gif, r.file), 0);
        EXPECT_EQ(gif.GetDib(), nullptr);
    }
}

// The largest pictures that compress best still load: one colour saved by
// our writer, whose strings grow to the full table between clear codes.
TEST(GifFormat, LargeSingleColourPicturesLoad)
{
    const int side = 2048;
    if (!ImageSizeAllowed(side, side))
        GTEST_SKIP() << "pictures this large are not allowed in this build";
    std::string dir = testenv::MakeTempDir("gif-large");
    std::string path = dir + "/one-colour.gif";
    CImageFile image;
    ASSERT_GT(image.Create(side, side, 8), 0);
    imagetest::SetTestPalette(image, 4);
    std::memset(image.GetBits(), 2, size_t(image.GetRowBytes()) * side);
    ASSERT_EQ(image.SaveAs(path.c_str()), 1);
    CImageFile back(path.c_str());
    ASSERT_TRUE(back.IsValid());
    EXPECT_EQ(back.GetWidth(), side);
    EXPECT_EQ(back.GetPixelIndex(side - 1, side - 1), 2);
    EXPECT_EQ(back.GetPixelIndex(0, 0), 2);
}

TEST(GifFormat, BadCodeSizeLeavesTheImageEmpty)
{
    for (char codeSize : {'\x01', '\x0A'}) {
        SCOPED_TRACE(int(codeSize));
        GifImage img;
        img.width = 2, img.height = 2, img.rows = {1, 1, 1, 1};
        std::string block = ImageBlock(img);
        block[10] = codeSize;  // after the 10-byte descriptor
        CGifFormat gif;
        ASSERT_EQ(LoadGif(gif, Header("GIF89a", 2, 2, Table(4)) + block + ";"), 1);
        EXPECT_EQ(TopDownIndex(gif, 0, 0), 0);
        EXPECT_EQ(TopDownIndex(gif, 1, 1), 0);
    }
}

// The picture's indices, top row first.
std::vector<int> Indices(const CImageImpl& img)
{
    std::vector<int> v;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            v.push_back(TopDownIndex(img, x, y));
    return v;
}

class GifDamage : public ::testing::Test {
protected:
    void SetUp() override
    {
        GifImage img;
        img.width = 23, img.height = 11, img.interlaced = true;
        for (int i = 0; i < 23 * 11; ++i)
            img.rows.push_back(BYTE(1 + (i * 31) % 255));  // no index 0: an unwritten pixel shows
        file = Header("GIF89a", 23, 11, Table(256)) + ImageBlock(img) + ";";
        expected = std::vector<int>(img.rows.begin(), img.rows.end());
    }

    static constexpr size_t kDescriptor = 13 + 768;    // the image separator
    static constexpr size_t kData = kDescriptor + 10;  // the code size byte
    std::string file;
    std::vector<int> expected;
};

// Every cut before the image data fails; every cut inside it keeps the
// declared size and the pixels decoded so far, the others index 0.
TEST_F(GifDamage, TruncatedFiles)
{
    for (size_t n = 0; n < file.size(); ++n) {
        SCOPED_TRACE(n);
        CGifFormat gif;
        int result = LoadGif(gif, file.substr(0, n));
        if (n <= kData) {
            ASSERT_EQ(result, 0);
            ASSERT_EQ(gif.GetDib(), nullptr);
            continue;
        }
        ASSERT_EQ(result, 1);
        ASSERT_EQ(gif.GetWidth(), 23);
        ASSERT_EQ(gif.GetHeight(), 11);
        std::vector<int> got = Indices(gif);
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_TRUE(got[i] == expected[i] || got[i] == 0) << "pixel " << i;
        if (n == file.size() - 1) {
            EXPECT_EQ(got, expected);  // only the trailer is missing
        }
    }
}

// One byte changed: the answer follows from where it is.
TEST_F(GifDamage, ChangedBytes)
{
    for (size_t at = 0; at < file.size(); ++at) {
        SCOPED_TRACE(at);
        std::string bad = file;
        bad[at] = char(bad[at] ^ 0x5A);
        CGifFormat gif;
        int result = LoadGif(gif, bad);
        ASSERT_EQ(result == 1, gif.GetDib() != nullptr);
        if (at < 4) {
            EXPECT_EQ(result, 0);  // the signature
        } else if (at == 10) {
            // The table's size changes and the blocks are read out of step:
            // any answer but a crash.
        } else if (at < kDescriptor || at == file.size() - 1) {
            // The screen's size, the colours and the trailer do not change
            // the pixels.
            ASSERT_EQ(result, 1);
            EXPECT_EQ(Indices(gif), expected);
        } else if (at < kData) {
            // The descriptor: failure, or a picture of the size it now says.
            if (result == 1) {
                EXPECT_EQ(gif.GetWidth(), BYTE(bad[kDescriptor + 5]) | BYTE(bad[kDescriptor + 6]) << 8);
                EXPECT_EQ(gif.GetHeight(), BYTE(bad[kDescriptor + 7]) | BYTE(bad[kDescriptor + 8]) << 8);
            }
        } else {
            // The data: the declared picture, whatever it decodes to.
            ASSERT_EQ(result, 1);
            EXPECT_EQ(gif.GetWidth(), 23);
            EXPECT_EQ(gif.GetHeight(), 11);
        }
    }
}

TEST(GifFormat, PicturesBeyondTheLimitsAreRefused)
{
    // A picture larger than the limits is refused before anything is made.
    GifImage huge;
    huge.width = 65535, huge.height = 65535, huge.rows = {0};
    CGifFormat gif;
    // (Data enough for it follows, so that the limits and not the data refuse it.)
    std::string data(4 << 20, '\x01');
    EXPECT_EQ(LoadGif(gif, Header("GIF89a", 1, 1, Table(2)) + ImageBlock(huge) + data + ";"), 0);
    EXPECT_EQ(gif.GetDib(), nullptr);
}

TEST(GifFormat, WriterRefusals)
{
    std::string dir = testenv::MakeTempDir("gif-refuse");
    imagetest::MessageRecorder boxes;
    CImageFile colour;
    ASSERT_GT(colour.Create(2, 2, 24), 0);
    EXPECT_EQ(colour.SaveAs((dir + "/c.gif").c_str()), 0);
    CImageFile indexed;
    ASSERT_GT(indexed.Create(2, 2, 8), 0);
    EXPECT_EQ(indexed.SaveAs((dir + "/missing/folder/i.gif").c_str()), 0);
    EXPECT_EQ(boxes.texts,
              (std::vector<std::string>{"GIF Images must be 8 bit or less", "Can't open GIF for writing"}));
    EXPECT_EQ(testenv::ReadFile(dir + "/c.gif"), "");
}

TEST(GifFormat, FailedSaveLeavesTheOldFile)
{
    std::string dir = testenv::MakeTempDir("gif-keep");
    std::string path = dir + "/keep.gif";
    testenv::WriteFile(path, "old");
    imagetest::MessageRecorder boxes;
    CImageFile colour;
    ASSERT_GT(colour.Create(2, 2, 24), 0);
    EXPECT_EQ(colour.SaveAs(path.c_str()), 0);
    EXPECT_EQ(testenv::ReadFile(path), "old");
}

}  // namespace
