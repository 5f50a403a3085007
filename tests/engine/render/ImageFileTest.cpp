// Tests of the image file layer: the extension table, empty images and
// their colour tables, pixel access, palettes, BMP files (round trips at
// every depth, the written bytes, damaged and hostile files), saving under
// another format, and conversion and drawing through the GDI.
#include "engine/render/ImageFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/BmpFormat.h"
#include "engine/render/ImagePalette.h"
#include "engine/render/PackedDib.h"
#include "platform/mfc/DC.h"
#include "tests/engine/render/ImageTestUtil.h"
#include "tests/support/BmpRecord.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"

namespace {

using bytetest::BmpFile;
using bytetest::GreyTable;
using bytetest::Le32At;
using pixeltest::BitmapPixel;

// The caller passes the format object so that it can inspect what a load left behind, or load a
// second time into the same object.
int LoadBmpBytes(CBmpFormat& bmp, const std::string& bytes)
{
    imagetest::MemoryStream in(bytes);
    return bmp.Read(in.Get());
}

// --- extensions ------------------------------------------------------------------

TEST(ImageExtension, TypeFromName)
{
    // Only the text after the last dot counts, in either case, and of the JPEG spellings only jpg
    // is known. The last two rows try extensions that sort before and after all the known ones
    // here.
    struct Row {
        const char* id;
        const char* name;
        int type;
    } rows[] = {
        {"bmp", "a.bmp", IMAGETYPE_BMP},
        {"upper", "A.GIF", IMAGETYPE_GIF},
        {"mixed jpg", "photo.Jpg", IMAGETYPE_JPEG},
        {"jpeg unknown", "photo.jpeg", IMAGETYPE_UNKNOWN},
        {"jpe unknown", "photo.jpe", IMAGETYPE_UNKNOWN},
        {"png", "x.png", IMAGETYPE_PNG},
        {"xpm", "x.xpm", IMAGETYPE_XPM},
        {"last dot", "a.gif.bmp", IMAGETYPE_BMP},
        {"bare dot", "name.", IMAGETYPE_UNKNOWN},
        {"no dot", "name", IMAGETYPE_UNKNOWN},
        {"unknown", "a.tif", IMAGETYPE_UNKNOWN},
        {"below first", "a.aaa", IMAGETYPE_UNKNOWN},
        {"above last", "a.zzz", IMAGETYPE_UNKNOWN},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(ImageTypeFromExtension(FindExtension(r.name)), r.type);
    }
    // A bare dot gives a null pointer instead of an empty string. The lookup therefore has to
    // accept null, as the next check demands.
    EXPECT_EQ(FindExtension("name."), nullptr);
    EXPECT_EQ(ImageTypeFromExtension(nullptr), IMAGETYPE_UNKNOWN);
}

TEST(ImageFile, UnknownExtensionGivesNoFormat)
{
    // Without a known extension there is no format object at all, so the calls below must cope
    // with a null implementation. A known extension with bad contents is different: there the
    // object exists but holds no picture.
    CImageFile image("picture.jpeg");
    EXPECT_EQ(image.GetType(), IMAGETYPE_UNKNOWN);
    EXPECT_EQ(image.GetImpl(), nullptr);
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.CreateBitmap(), nullptr);
}

// --- empty images ----------------------------------------------------------------

TEST(ImageFile, CreateOnDefaultObjectMakesBmpWithStandardColours)
{
    CImageFile image;
    // Create returns the bytes in a row, or 0 on failure. Ten pixels of 8 bits take 10 bytes,
    // rounded up to a multiple of four: 12. Ten such rows make the 120 of biSizeImage.
    EXPECT_EQ(image.Create(10, 10, 8, -1), 12);
    EXPECT_EQ(image.GetType(), IMAGETYPE_BMP);
    EXPECT_EQ(image.GetColorType(), IMAGECOLOR_NOPALETTE);
    EXPECT_EQ(image.GetRowBytes(), 12);
    const BITMAPINFOHEADER* dib = image.GetImpl()->GetDib();
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->biClrUsed, 256u);
    EXPECT_EQ(dib->biSizeImage, 120u);
    // The colour table starts right behind the 40-byte header, which is where a step of one header
    // leads.
    const auto* table = reinterpret_cast<const RGBQUAD*>(dib + 1);
    // The 16 standard colours, repeated.
    EXPECT_EQ(table[1].rgbRed, 128);
    EXPECT_EQ(table[1].rgbBlue, 0);
    EXPECT_EQ(table[7].rgbGreen, 192);
    EXPECT_EQ(table[15].rgbBlue, 255);
    // 256 entries hold the 16 colours 16 times. The second and the last copy are compared with the
    // first.
    EXPECT_EQ(std::memcmp(&table[16], &table[0], 16 * sizeof(RGBQUAD)), 0);
    EXPECT_EQ(std::memcmp(&table[240], &table[0], 16 * sizeof(RGBQUAD)), 0);
    // The pixels follow the header and the table without a gap: 256 entries of 4 bytes are 1024.
    EXPECT_EQ(image.GetBits(), reinterpret_cast<const BYTE*>(dib) + 40 + 1024);
}

TEST(ImageFile, CreateRefusesSizesOutsideTheLimits)
{
    // Each row breaks one rule. The too wide picture has a height of 1, so it fails for its side
    // and not for its area.
    struct Row {
        const char* id;
        int w, h, bits;
    } rows[] = {
        {"zero width", 0, 10, 8},      {"negative", 10, -1, 8},  {"too wide", kMaxImageSide + 1, 1, 8},
        {"too many", 20000, 20000, 8}, {"bad depth", 10, 10, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        CImageFile image;
        EXPECT_EQ(image.Create(r.w, r.h, r.bits), 0);
        EXPECT_FALSE(image.IsValid());
        // A read outside the picture gives -1, since 0 is a valid index. The writing call reports
        // failure with 0.
        EXPECT_EQ(image.GetPixelIndex(0, 0), -1);
        EXPECT_EQ(image.SetPixelIndex(0, 0, 1), 0);
    }
}

TEST(ImageFile, PixelIndicesAtEveryDepth)
{
    for (int bits : {1, 4, 8}) {
        SCOPED_TRACE(bits);
        CImageFile image;
        // 13 pixels do not fill their bytes: at 1 bit the second byte uses 5 of its 8 bits, at 4
        // bits the seventh byte uses one half. The last pixels thus test the shifts and masks.
        ASSERT_GT(image.Create(13, 3, bits), 0);
        const int colors = 1 << bits;
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(image.SetPixelIndex(x, 1, x % colors), 1);
        for (int x = 0; x < 13; ++x) {
            EXPECT_EQ(image.GetPixelIndex(x, 1), x % colors);
            EXPECT_EQ(image.GetPixelIndex(x, 0), 0);  // neighbours untouched
            EXPECT_EQ(image.GetPixelIndex(x, 2), 0);
        }
        // 13 is one past the last column. At 8 bits the row is padded to 16 bytes, so that
        // position exists in memory and only a check against the width can refuse it.
        EXPECT_EQ(image.GetPixelIndex(13, 1), -1);
        EXPECT_EQ(image.SetPixelIndex(-1, 0, 0), 0);
    }
}

TEST(ImageFile, RgbPixelsAndPalettes)
{
    CImageFile colour;
    ASSERT_GT(colour.Create(3, 2, 24), 0);
    EXPECT_EQ(colour.GetColorType(), IMAGECOLOR_TRUECOLOR);
    EXPECT_EQ(colour.SetPixelRGB(2, 1, 10, 20, 30), 1);
    // Pixel (2, 1): three 24-bit pixels take 9 bytes, padded to 12, so row 1 starts at byte 12 and
    // column 2 lies 2 x 3 = 6 bytes further on.
    const BYTE* p = colour.GetBits() + colour.GetRowBytes() + 6;
    EXPECT_EQ(p[0], 30);  // blue first
    EXPECT_EQ(p[2], 10);
    BYTE r = 0, g = 0, b = 0;
    EXPECT_EQ(colour.GetPixelRGB(2, 1, r, g, b), 1);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(b, 30);
    EXPECT_EQ(colour.GetPixelRGB(3, 0, r, g, b), 0);

    CImageFile indexed;
    ASSERT_GT(indexed.Create(4, 4, 8), 0);
    // An image of 8 bits without a palette cannot take a colour.
    EXPECT_EQ(indexed.SetPixelRGB(0, 0, 1, 2, 3), 0);
    // The arrays are read by column: entry 0 is black, entry 1 red, entry 2 green.
    const BYTE red[3] = {0, 255, 0}, green[3] = {0, 0, 255}, blue[3] = {0, 0, 0};
    ASSERT_EQ(indexed.SetPaletteRGB(3, red, green, blue), 1);
    EXPECT_EQ(indexed.GetColorType(), IMAGECOLOR_INDEXED);
    // The colour table now holds the indices 0, 1, 2 as 16-bit words.
    const WORD* words = reinterpret_cast<const WORD*>(indexed.GetImpl()->GetDib() + 1);
    EXPECT_EQ(words[0], 0);
    EXPECT_EQ(words[2], 2);
    // No entry is exactly (250, 5, 0), so the nearest one is stored, red at index 1. Reading the
    // pixel back therefore gives 255 and 0, not the values that were set.
    EXPECT_EQ(indexed.SetPixelRGB(1, 1, 250, 5, 0), 1);
    EXPECT_EQ(indexed.GetPixelIndex(1, 1), 1);
    EXPECT_EQ(indexed.GetPixelRGB(1, 1, r, g, b), 1);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
}

TEST(ImageFile, SecondPaletteIsAnnouncedAndReplacesTheFirst)
{
    // The recorder has to exist before the palettes are set, because it collects the texts of the
    // message boxes shown meanwhile.
    imagetest::MessageRecorder boxes;
    CImageFile image;
    ASSERT_GT(image.Create(2, 2, 8), 0);
    imagetest::SetTestPalette(image, 4);
    EXPECT_TRUE(boxes.texts.empty());
    imagetest::SetTestPalette(image, 8);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "CImageImpl::imagePalette already exists!");
    // The message does not stop the change: the palette now has the 8 entries of the second call,
    // not the 4 of the first.
    EXPECT_EQ(image.GetPalette()->GetEntryCount(), 8);
}

// --- BMP files -------------------------------------------------------------------

TEST(BmpFormat, RoundTripAtEveryDepth)
{
    std::string dir = testenv::MakeTempDir("bmp-roundtrip");
    for (int bits : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(bits);
        CImageFile image;
        // 11 pixels leave a part-filled byte at 1 and 4 bits and need padding at 8 and 24 bits,
        // where 33 bytes become 36.
        ASSERT_GT(image.Create(11, 7, bits), 0);
        if (bits <= 8)
            imagetest::SetTestPalette(image, 1 << bits);
        imagetest::FillPattern(image, bits <= 8 ? 1 << bits : 256);
        std::string path = dir + "/p" + std::to_string(bits) + ".bmp";
        ASSERT_EQ(image.SaveAs(path.c_str()), 1);

        CImageFile back(path.c_str());
        ASSERT_TRUE(back.IsValid());
        EXPECT_EQ(back.GetBitsPerPixel(), bits);
        EXPECT_EQ(back.GetWidth(), 11);
        EXPECT_EQ(back.GetHeight(), 7);
        // A deep picture read from a file reports no palette, whereas one made by Create with 24
        // bits reports true colour. Only files of up to 8 bits bring a palette.
        EXPECT_EQ(back.GetColorType(), bits <= 8 ? IMAGECOLOR_INDEXED : IMAGECOLOR_NOPALETTE);
        EXPECT_EQ(back.GetPalette() != nullptr, bits <= 8);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 11; ++x) {
                BYTE r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
                // Colours are compared and not indices, so one check serves both the indexed and
                // the deep pictures and covers the saved palette as well.
                ASSERT_EQ(image.GetPixelRGB(x, y, r1, g1, b1), 1);
                ASSERT_EQ(back.GetPixelRGB(x, y, r2, g2, b2), 1);
                ASSERT_EQ((std::vector<int>{r1, g1, b1}), (std::vector<int>{r2, g2, b2})) << x << "," << y;
            }
    }
}

TEST(BmpFormat, WritesTheFileLayoutAndKeepsIndicesInMemory)
{
    std::string dir = testenv::MakeTempDir("bmp-bytes");
    CImageFile image;
    ASSERT_EQ(image.Create(10, 10, 8), 12);
    imagetest::SetTestPalette(image, 256);
    // Row 0 is the bottom row, which a BMP file stores first.
    image.SetPixelIndex(0, 0, 7);    // first byte of the pixel data
    image.SetPixelIndex(9, 9, 200);  // last pixel of the top row
    std::string path = dir + "/ten.bmp";
    ASSERT_EQ(image.SaveAs(path.c_str()), 1);
    std::string f = testenv::ReadFile(path);
    // File header, info header, 256 table entries of 4 bytes, and ten rows of 12 bytes: 1198 in
    // all. The pixels start at 14 + 40 + 1024 = 1078.
    ASSERT_EQ(f.size(), 14u + 40 + 1024 + 120);
    auto u32 = [&](size_t at) { return Le32At(f, at); };
    EXPECT_EQ(u32(2), 1198u);   // file size
    EXPECT_EQ(u32(6), 0u);      // reserved
    EXPECT_EQ(u32(10), 1078u);  // pixel offset
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 10u);
    EXPECT_EQ(u32(22), 10u);
    EXPECT_EQ(u32(34), 120u);  // biSizeImage
    EXPECT_EQ(u32(46), 256u);  // biClrUsed
    // The colour table holds colours (blue, green, red, 0): entry 1 of the
    // test palette is (37, 254, 14).
    EXPECT_EQ(BYTE(f[54 + 4]), 14);
    EXPECT_EQ(BYTE(f[54 + 5]), 254);
    EXPECT_EQ(BYTE(f[54 + 6]), 37);
    EXPECT_EQ(BYTE(f[1078]), 7);
    // Row 9, column 9 with rows of 12 bytes: 1078 + 108 + 9 = 1195. The three bytes after it are
    // the padding that ends the file.
    EXPECT_EQ(BYTE(f[1078 + 9 * 12 + 9]), 200);
    // In memory the table went back to indices.
    const WORD* words = reinterpret_cast<const WORD*>(image.GetImpl()->GetDib() + 1);
    EXPECT_EQ(words[1], 1);
    // The table is converted to colours for the file only. Had the conversion stayed in memory,
    // later uses of the palette indices would go wrong.
    EXPECT_EQ(words[255], 255);
}

TEST(BmpFormat, ReadsFileVariants)
{
    // 2 x 2 pictures; rows of 4 bytes.
    std::string grey = GreyTable(4);
    // Every variant holds the picture: bottom row 1, 2; top row 3, 0.
    std::string bottomUp = std::string("\x01\x02\0\0\x03\x00\0\0", 8);
    // The same rows in the opposite order, to be used with a negative height.
    std::string topDown = std::string("\x03\x00\0\0\x01\x02\0\0", 8);
    // Pairs of a count and a value. A count of 0 introduces an escape: 0 0 ends the row, 0 1 ends
    // the picture.
    std::string rle8 = std::string("\x01\x01\x01\x02\0\0\x01\x03\x01\x00\0\x01", 12);
    // The literal run gives three values for a row of two pixels, so the 7 falls outside the
    // picture and has to be dropped. An odd run is padded to an even length by one byte. The last
    // pixel is not coded at all and must read as 0.
    std::string rle8Literal = std::string("\0\x03\x01\x02\x07\0\0\0\x01\x03\0\x01", 12);
    // The escape 0 2 moves the position, here one column on and no row up. The pixel it passes
    // over keeps the value 0.
    std::string rle8Delta = std::string("\x01\x01\x01\x02\0\0\x01\x03\0\x02\x01\x00\0\x01", 14);
    // Each value byte holds two pixels, the high half first: a run of two from 0x12 gives 1 and 2.
    std::string rle4 = std::string("\x02\x12\0\0\x01\x30\0\x01", 8);
    // In the last row six filler bytes of 9 stand between the table and the pixels. A reader that
    // ignored the header's pixel offset would take them for the picture.
    struct Row {
        const char* id;
        std::string bytes;
    } rows[] = {
        {"plain", BmpFile({.width = 2, .height = 2, .bits = 8, .clrUsed = 4}, grey, bottomUp)},
        {"top-down", BmpFile({.width = 2, .height = -2, .bits = 8, .clrUsed = 4}, grey, topDown)},
        {"rle8",
         BmpFile({.width = 2, .height = 2, .bits = 8, .compression = BI_RLE8, .clrUsed = 4}, grey, rle8)},
        {"rle8 literal",
         BmpFile({.width = 2, .height = 2, .bits = 8, .compression = BI_RLE8, .clrUsed = 4}, grey,
                 rle8Literal)},
        {"rle8 delta",
         BmpFile({.width = 2, .height = 2, .bits = 8, .compression = BI_RLE8, .clrUsed = 4}, grey,
                 rle8Delta)},
        {"rle4",
         BmpFile({.width = 2, .height = 2, .bits = 4, .compression = BI_RLE4, .clrUsed = 4}, grey, rle4)},
        {"offset used",
         BmpFile({.width = 2, .height = 2, .bits = 8, .clrUsed = 4}, grey, std::string(6, '\x09') + bottomUp,
                 6)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        CBmpFormat bmp;
        ASSERT_EQ(LoadBmpBytes(bmp, r.bytes), 1);
        EXPECT_EQ(bmp.GetHeight(), 2);
        // Compressed pictures are unpacked while loading, so the code behind the reader only meets
        // plain rows.
        EXPECT_EQ(bmp.GetDib()->biCompression, DWORD(BI_RGB));
        EXPECT_EQ(bmp.GetPixelIndex(0, 0), 1);
        EXPECT_EQ(bmp.GetPixelIndex(1, 0), 2);
        EXPECT_EQ(bmp.GetPixelIndex(0, 1), 3);
        EXPECT_EQ(bmp.GetPixelIndex(1, 1), 0);
    }
}

TEST(BmpFormat, CoreHeaderIsWidened)
{
    // Black and white as 3-byte entries; one row whose first pixel is 1.
    const std::string s = BmpFile({.width = 1, .height = 1, .bits = 1, .headerBytes = 12},
                                  std::string("\0\0\0\xFF\xFF\xFF", 6), std::string("\x80\0\0\0", 4));
    CBmpFormat bmp;
    ASSERT_EQ(LoadBmpBytes(bmp, s), 1);
    EXPECT_EQ(bmp.GetDib()->biSize, 40u);
    // The 12-byte header has no colour count, so it comes from the depth: 1 << 1 = 2.
    EXPECT_EQ(bmp.GetDib()->biClrUsed, 2u);
    BYTE r = 0, g = 0, b = 0;
    ASSERT_EQ(bmp.GetPixelRGB(0, 0, r, g, b), 1);
    // The top bit of the first pixel byte is the leftmost pixel. It selects entry 1, which is
    // white.
    EXPECT_EQ(r, 255);
}

TEST(BmpFormat, RefusesDamagedAndHostileFiles)
{
    std::string grey = GreyTable(4);
    // Exactly the two rows of 4 bytes that a 2 x 2 picture of 8 bits needs. A plain picture given
    // all of them does not fail for want of pixels, while seven bytes are one too few.
    std::string px(8, '\x01');
    // The sizes include values that break naive arithmetic: the smallest 32-bit height has no
    // positive counterpart, so it cannot be turned round like other top-down heights, and 30000 x
    // 30000 pixels of 24 bits need 2.7 billion bytes, more than a signed 32-bit number holds.
    struct Row {
        const char* id;
        std::string bytes;
    } rows[] = {
        {"empty", ""},
        {"too many colours", BmpFile({.width = 2, .height = 2, .bits = 1, .clrUsed = 3}, GreyTable(3), px)},
        {"table past the end", BmpFile({.width = 2, .height = 2, .bits = 8, .clrUsed = 200}, grey, "")},
        {"pixels short", BmpFile({.width = 2, .height = 2, .bits = 8, .clrUsed = 4}, grey, px.substr(0, 7))},
        {"huge width", BmpFile({.width = 1 << 30, .height = 1, .bits = 8, .clrUsed = 4}, grey, px)},
        {"huge area", BmpFile({.width = 30000, .height = 30000, .bits = 24}, "", px)},
        {"zero height", BmpFile({.width = 2, .height = 0, .bits = 8, .clrUsed = 4}, grey, px)},
        {"min height", BmpFile({.width = 2, .height = int(0x80000000u), .bits = 8, .clrUsed = 4}, grey, px)},
        {"bad depth", BmpFile({.width = 2, .height = 2, .bits = 7, .clrUsed = 4}, grey, px)},
        {"rle8 at 4 bits",
         BmpFile({.width = 2, .height = 2, .bits = 4, .compression = BI_RLE8, .clrUsed = 4}, grey, px)},
        {"jpeg inside",
         BmpFile({.width = 2, .height = 2, .bits = 8, .compression = 4, .clrUsed = 4}, grey, px)},
        {"top-down rle",
         BmpFile({.width = 2, .height = -2, .bits = 8, .compression = BI_RLE8, .clrUsed = 4}, grey, px)},
        {"offset past end", BmpFile({.width = 2, .height = 2, .bits = 8, .clrUsed = 4}, grey, px, 1000)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        CBmpFormat bmp;
        EXPECT_EQ(LoadBmpBytes(bmp, r.bytes), 0);
        // A failed load must leave no DIB, whichever check refused the file.
        EXPECT_EQ(bmp.GetDib(), nullptr);
    }
}

// A 5 x 3 picture of 8 bits (rows of 8 bytes) with 256 grey colours: every
// cut of it fails, since the rows must all be there before memory is taken.
TEST(BmpFormat, EveryTruncationFails)
{
    std::string full = BmpFile({.width = 5, .height = 3, .bits = 8}, GreyTable(256), std::string(24, '\x05'));
    // The whole file has 14 + 40 + 1024 + 24 = 1102 bytes, so the cuts run from 0 to 1101 and pass
    // through both headers, the table and the pixels.
    for (size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        CBmpFormat bmp;
        ASSERT_EQ(LoadBmpBytes(bmp, full.substr(0, n)), 0);
        ASSERT_EQ(bmp.GetDib(), nullptr);
    }
    CBmpFormat bmp;
    // The uncut file loads, which shows that the cuts above failed for their length alone.
    EXPECT_EQ(LoadBmpBytes(bmp, full), 1);
}

// One byte changed: fields the reader does not use change nothing, the
// colours change no index, a pixel byte changes its pixel alone (a padding
// byte nothing), and anything else gives failure or a picture of the size
// the header now declares.
TEST(BmpFormat, ChangedBytes)
{
    std::string pixels;
    // Bytes 0 to 4 of each 8-byte row are pixels, the other three are padding. The rows hold 10 to
    // 14, 18 to 22 and 26 to 30, all different, so a pixel that moved would be noticed.
    for (int i = 0; i < 24; ++i)
        pixels += char(i % 8 < 5 ? 10 + i : 0);
    const std::string full = BmpFile({.width = 5, .height = 3, .bits = 8}, GreyTable(256), pixels);
    const size_t kPixels = 14 + 40 + 1024;
    // Lists the pixels from the bottom row up, the order of the file, so that a byte's offset can
    // be turned into a place in this list.
    auto indices = [](const CBmpFormat& bmp) {
        std::vector<int> v;
        for (int y = 0; y < bmp.GetHeight(); ++y)
            for (int x = 0; x < bmp.GetWidth(); ++x)
                v.push_back(bmp.GetPixelIndex(x, y));
        return v;
    };
    CBmpFormat good;
    ASSERT_EQ(LoadBmpBytes(good, full), 1);
    const std::vector<int> expected = indices(good);
    // File size, reserved words, planes, image size, resolutions and
    // important colours.
    auto unused = [](size_t at) {
        return (at >= 2 && at < 10) || (at >= 26 && at < 28) || (at >= 34 && at < 46)
            || (at >= 50 && at < 54);
    };
    for (size_t at = 0; at < full.size(); ++at) {
        SCOPED_TRACE(at);
        std::string bad = full;
        // The mask is not zero, so the byte is sure to change whatever it was.
        bad[at] = char(bad[at] ^ 0x5A);
        CBmpFormat bmp;
        int result = LoadBmpBytes(bmp, bad);
        ASSERT_EQ(result == 1, bmp.GetDib() != nullptr);
        // Offsets 54 to 1077 are the colour table. Changing a colour there alters how a pixel
        // looks but not its index.
        if (unused(at) || (at >= 54 && at < kPixels)) {
            ASSERT_EQ(result, 1);
            EXPECT_EQ(indices(bmp), expected);
        } else if (at >= kPixels) {
            ASSERT_EQ(result, 1);
            // Pixel byte 10, for example, is row 1, column 2, and so entry 1 x 5 + 2 = 7 of the
            // list. Its value 20 becomes 20 ^ 0x5A = 78.
            const size_t row = (at - kPixels) / 8, column = (at - kPixels) % 8;
            std::vector<int> want = expected;
            if (column < 5)
                want[row * 5 + column] ^= 0x5A;
            EXPECT_EQ(indices(bmp), want);
        } else if (result == 1) {
            // The size is taken from the changed bytes, since the change may have hit these very
            // fields. The picture is held bottom-up, so a negative height is compared by its
            // amount.
            const int width = int(Le32At(bad, 18)), height = int(Le32At(bad, 22));
            EXPECT_EQ(bmp.GetWidth(), width);
            EXPECT_EQ(bmp.GetHeight(), height < 0 ? -height : height);
        }
    }
}

TEST(ImageFile, FailedLoadLeavesNoPicture)
{
    std::string dir = testenv::MakeTempDir("bmp-bad");
    std::string path = dir + "/bad.bmp";
    // 16 bytes: the signature is right and the file header is complete, but the info header breaks
    // off after two bytes.
    testenv::WriteFile(path, "BM not a picture");
    CImageFile image(path.c_str());
    // The extension alone chooses the format object, so it exists even though the load failed.
    EXPECT_NE(image.GetImpl(), nullptr);
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.CreateBitmap(), nullptr);
    CImageFile missing((dir + "/missing.bmp").c_str());
    EXPECT_FALSE(missing.IsValid());
}

TEST(ImageFile, SaveAsUnknownTypeKeepsTheImage)
{
    std::string dir = testenv::MakeTempDir("saveas-unknown");
    CImageFile image;
    ASSERT_GT(image.Create(4, 4, 24), 0);
    // Kept to show that a refused save does not replace the format object. The extension png is
    // recognized, but SaveAs cannot write that type.
    CImageImpl* impl = image.GetImpl();
    EXPECT_EQ(image.SaveAs((dir + "/x.png").c_str()), 0);
    EXPECT_EQ(image.GetImpl(), impl);
    EXPECT_EQ(image.GetType(), IMAGETYPE_BMP);
    EXPECT_TRUE(image.IsValid());
}

TEST(ImageFile, SaveAsGifHandsThePictureToAGifFormat)
{
    std::string dir = testenv::MakeTempDir("saveas-gif");
    CImageFile image;
    ASSERT_GT(image.Create(6, 5, 8), 0);
    imagetest::SetTestPalette(image, 16);
    imagetest::FillPattern(image, 16);
    image.GetImpl()->SetTransparentIndex(3);
    // The palette is handed on and not copied, so after the save the new format object must return
    // this same pointer.
    CImagePalette* palette = image.GetPalette();
    std::string path = dir + "/out.gif";
    ASSERT_EQ(image.SaveAs(path.c_str()), 1);
    EXPECT_EQ(image.GetType(), IMAGETYPE_GIF);
    EXPECT_EQ(image.GetPalette(), palette);
    EXPECT_EQ(image.GetImpl()->GetTransparentIndex(), 3);
    EXPECT_EQ(testenv::ReadFile(path).substr(0, 6), "GIF87a");
    CImageFile back(path.c_str());
    ASSERT_TRUE(back.IsValid());
    // GIF coding loses nothing, so the indices have to match exactly, not just the colours.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(back.GetPixelIndex(x, y), image.GetPixelIndex(x, y));
}

// --- drawing ---------------------------------------------------------------------

class ImageDrawTest : public ::testing::Test {
protected:
    // Green is not among the colours of the test image, so a pixel that still shows it was not
    // drawn on.
    void SetUp() override { m_Canvas.Clear(RGB(0, 255, 0)); }
    // A 2 x 2 image: red, blue on top; white, black (index 3) below.
    void MakeImage(CImageFile& image)
    {
        // In a helper the assertion only returns from the helper. The test that called it goes on,
        // although it is marked as failed.
        ASSERT_GT(image.Create(2, 2, 8), 0);
        const BYTE red[4] = {255, 0, 255, 0}, green[4] = {0, 0, 255, 0}, blue[4] = {0, 255, 255, 0};
        image.SetPaletteRGB(4, red, green, blue);
        // Image row 1 is the top one because rows count from the bottom, whereas the canvas counts
        // downwards. Pixel (0, 1) of the image is therefore drawn at the upper left.
        image.SetPixelIndex(0, 1, 0);
        image.SetPixelIndex(1, 1, 1);
        image.SetPixelIndex(0, 0, 2);
        image.SetPixelIndex(1, 0, 3);
    }
    COLORREF Pixel(int x, int y) { return m_Canvas.Pixel(x, y); }

    pixeltest::PixelCanvas m_Canvas{8, 8};
};

TEST_F(ImageDrawTest, DrawUsesTheImagePalette)
{
    CImageFile image;
    MakeImage(image);
    EXPECT_EQ(image.Draw(&m_Canvas.m_dc, 1, 1), 1);
    EXPECT_EQ(Pixel(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(2, 1), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(1, 2), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(0, 0), RGB(0, 255, 0));
    // A null device context still gives 1 when there is a picture. The 0 below is for an image
    // that holds none.
    EXPECT_EQ(image.Draw(nullptr, 0, 0), 1);
    CImageFile empty;
    EXPECT_EQ(empty.Draw(&m_Canvas.m_dc, 0, 0), 0);
}

TEST_F(ImageDrawTest, StretchDrawLeavesTransparentPixelsAndTheImageAlone)
{
    CImageFile image;
    MakeImage(image);
    image.GetImpl()->SetTransparentIndex(3);
    // A copy of the two rows of 4 bytes, taken first, because the transparent drawing must not
    // leave changes in the image's own pixels.
    std::vector<BYTE> before(image.GetBits(), image.GetBits() + 2 * image.GetRowBytes());
    // From 2 x 2 to 4 x 4 each image pixel covers a square of two by two, so the four corners of
    // the target show the four image pixels.
    EXPECT_EQ(image.StretchDraw(&m_Canvas.m_dc, 0, 0, 4, 4), 1);
    EXPECT_EQ(Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(3, 0), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(0, 3), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(3, 3), RGB(0, 255, 0));  // transparent: the background stays
    EXPECT_EQ(std::vector<BYTE>(image.GetBits(), image.GetBits() + 2 * image.GetRowBytes()), before);

    // -1 means no transparent index. The same black pixel is now painted over the green that was
    // left there.
    image.GetImpl()->SetTransparentIndex(-1);
    EXPECT_EQ(image.StretchDraw(&m_Canvas.m_dc, 0, 0, 4, 4), 1);
    EXPECT_EQ(Pixel(3, 3), RGB(0, 0, 0));
}

TEST_F(ImageDrawTest, CreateBitmapKeepsTheColours)
{
    CImageFile image;
    MakeImage(image);
    // The caller owns the bitmap it gets.
    std::unique_ptr<CBitmap> bitmap(image.CreateBitmap());
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm{};
    ASSERT_NE(bitmap->GetBitmap(&bm), 0);
    EXPECT_EQ(bm.bmWidth, 2);
    HBITMAP bitmapHandle = static_cast<HBITMAP>(bitmap->GetSafeHandle());
    // The bitmap is read from its top left corner, so (0, 0) is the red pixel that the image
    // itself calls (0, 1).
    EXPECT_EQ(BitmapPixel(bitmapHandle, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(BitmapPixel(bitmapHandle, 1, 1), RGB(0, 0, 0));
}

// An 8-bit picture without a palette keeps colours in its table (the 16
// standard colours repeated): pixels read through it, a saved BMP carries
// it as it is, and the bitmap made of it takes it as colours.
TEST_F(ImageDrawTest, PicturesWithoutAPaletteUseTheirColourTable)
{
    std::string dir = testenv::MakeTempDir("bmp-no-palette");
    CImageFile image;
    ASSERT_GT(image.Create(2, 1, 8), 0);
    ASSERT_EQ(image.GetPalette(), nullptr);
    image.SetPixelIndex(0, 0, 9);   // standard colour 9: red
    image.SetPixelIndex(1, 0, 28);  // 28 = 16 + 12: blue
    BYTE r = 0, g = 0, b = 0;
    ASSERT_EQ(image.GetPixelRGB(1, 0, r, g, b), 1);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0, 0, 255}));

    std::string path = dir + "/table.bmp";
    ASSERT_EQ(image.SaveAs(path.c_str()), 1);
    const std::string file = testenv::ReadFile(path);
    const auto* dib = image.GetImpl()->GetDib();
    ASSERT_EQ(file.size(), 14 + 40 + 1024 + 4u);
    // Without a palette the table holds colours already, so it goes to the file byte for byte.
    // With a palette it holds index words, which are converted on saving.
    EXPECT_EQ(file.substr(14 + 40, 1024), std::string(reinterpret_cast<const char*>(dib + 1), 1024));

    std::unique_ptr<CBitmap> bitmap(image.CreateBitmap());
    ASSERT_NE(bitmap, nullptr);
    HBITMAP bitmapHandle = static_cast<HBITMAP>(bitmap->GetSafeHandle());
    EXPECT_EQ(BitmapPixel(bitmapHandle, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(BitmapPixel(bitmapHandle, 1, 0), RGB(0, 0, 255));
}

// Loading a true-colour file into a format object that held an indexed
// picture leaves no palette and no index colour type behind; a top-down file
// is held bottom-up like every other.
TEST(BmpFormat, ALoadForgetsThePictureBefore)
{
    CBmpFormat bmp;
    ASSERT_EQ(LoadBmpBytes(bmp,
                           BmpFile({.width = 2, .height = 2, .bits = 8, .clrUsed = 4}, GreyTable(4),
                                   std::string(8, '\x01'))),
              1);
    // Makes sure that the first load left an indexed picture, since otherwise the second would
    // have nothing to forget.
    ASSERT_EQ(bmp.GetColorType(), IMAGECOLOR_INDEXED);
    // Two pixels of 3 bytes and two bytes of padding in each row.
    const std::string topDown =
        std::string("\x01\x02\x03\x04\x05\x06\0\0", 8) + std::string("\x07\x08\x09\x0A\x0B\x0C\0\0", 8);
    ASSERT_EQ(LoadBmpBytes(bmp, BmpFile({.width = 2, .height = -2, .bits = 24}, "", topDown)), 1);
    EXPECT_EQ(bmp.GetColorType(), IMAGECOLOR_NOPALETTE);
    EXPECT_EQ(bmp.GetPalette(), nullptr);
    // The file declares -2. The rows were turned round and the height made positive, so later code
    // need not look at the sign.
    EXPECT_EQ(bmp.GetDib()->biHeight, 2);
    BYTE r = 0, g = 0, b = 0;
    ASSERT_EQ(bmp.GetPixelRGB(0, 1, r, g, b), 1);  // the file's first row is the top
    EXPECT_EQ((std::vector<int>{b, g, r}), (std::vector<int>{1, 2, 3}));
}

}  // namespace
