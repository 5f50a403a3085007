// Tests of the JPEG side of the image files: loading grey and colour files,
// saving through the format object and the export writer, what a cut or
// changed file gives (failure, or a picture of the declared size), and the
// BMP-to-RGB reader with its status texts.
#include "engine/render/JpegFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/BmpRgbReader.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ImagePalette.h"
#include "engine/render/JpegFile.h"
#include "tests/engine/render/ImageTestUtil.h"
#include "tests/support/BmpRecord.h"
#include "tests/support/TestEnv.h"

namespace {

using bytetest::BmpFile;

// A top-down RGB buffer of one colour.
std::vector<BYTE> Solid(int w, int h, BYTE r, BYTE g, BYTE b)
{
    std::vector<BYTE> v;
    for (int i = 0; i < w * h; ++i)
        v.insert(v.end(), {r, g, b});
    return v;
}

bool Near(int a, int b, int tolerance = 3)
{
    return std::abs(a - b) <= tolerance;
}

TEST(JpegFormat, GreyFileBecomesAnIndexedImageWithAGreyRamp)
{
    std::string dir = testenv::MakeTempDir("jpeg-grey");
    std::string path = dir + "/grey.jpg";
    std::vector<BYTE> rgb = Solid(8, 8, 255, 0, 0);
    ASSERT_EQ(WriteJpegFile(path.c_str(), rgb.data(), 8, 8, 0, 100), 1);
    CImageFile image(path.c_str());
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.GetType(), IMAGETYPE_JPEG);
    EXPECT_EQ(image.GetBitsPerPixel(), 8);
    EXPECT_EQ(image.GetColorType(), IMAGECOLOR_INDEXED);
    ASSERT_NE(image.GetPalette(), nullptr);
    EXPECT_EQ(image.GetPalette()->GetEntryCount(), 256);
    // Red becomes grey 76 (0.299 × 255, truncated).
    EXPECT_TRUE(Near(image.GetPixelIndex(3, 3), 76, 1)) << image.GetPixelIndex(3, 3);
    BYTE r = 0, g = 0, b = 0;
    ASSERT_EQ(image.GetPixelRGB(0, 0, r, g, b), 1);
    EXPECT_EQ(r, g);
    EXPECT_EQ(g, b);
}

TEST(JpegFormat, ColourFileKeepsRedAndBlueAndTheTopRow)
{
    std::string dir = testenv::MakeTempDir("jpeg-colour");
    // Top half red, bottom half blue.
    std::vector<BYTE> rgb = Solid(16, 8, 255, 0, 0);
    std::vector<BYTE> blue = Solid(16, 8, 0, 0, 255);
    rgb.insert(rgb.end(), blue.begin(), blue.end());
    std::string path = dir + "/c.jpg";
    ASSERT_EQ(WriteJpegFile(path.c_str(), rgb.data(), 16, 16, 1, 95), 1);
    CImageFile image(path.c_str());
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.GetBitsPerPixel(), 24);
    EXPECT_EQ(image.GetPalette(), nullptr);
    // The top row of the picture is the last row of the pixel array.
    const BYTE* top = image.GetBits() + 15 * image.GetRowBytes();
    EXPECT_TRUE(Near(top[2], 255, 8) && Near(top[0], 0, 8)) << int(top[0]) << " " << int(top[2]);
    const BYTE* bottom = image.GetBits();
    EXPECT_TRUE(Near(bottom[0], 255, 8) && Near(bottom[2], 0, 8)) << int(bottom[0]) << " " << int(bottom[2]);
}

TEST(JpegFormat, SaveThroughTheImageKeepsColours)
{
    std::string dir = testenv::MakeTempDir("jpeg-save");
    struct Row {
        const char* id;
        int bits;
    } rows[] = {{"24 bits", 24}, {"8 bits with palette", 8}, {"32 bits", 32}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CImageFile image;
        ASSERT_GT(image.Create(16, 16, row.bits), 0);
        if (row.bits == 8) {
            const BYTE red[2] = {255, 0}, green[2] = {0, 0}, blue[2] = {0, 255};
            image.SetPaletteRGB(2, red, green, blue);
        }
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                if (row.bits == 8) {
                    image.SetPixelIndex(x, y, x < 8 ? 0 : 1);
                } else {
                    BYTE* p = image.GetBits() + y * image.GetRowBytes() + x * (row.bits / 8);
                    p[0] = x < 8 ? 0 : 255, p[1] = 0, p[2] = x < 8 ? 255 : 0;
                }
            }
        std::string path = dir + "/s" + std::to_string(row.bits) + ".jpg";
        ASSERT_EQ(image.SaveAs(path.c_str()), 1);
        EXPECT_EQ(image.GetType(), IMAGETYPE_JPEG);
        CImageFile back(path.c_str());
        ASSERT_TRUE(back.IsValid());
        BYTE r = 0, g = 0, b = 0;
        back.GetPixelRGB(2, 8, r, g, b);
        EXPECT_TRUE(Near(r, 255, 40) && Near(b, 0, 40)) << int(r) << " " << int(b);
        back.GetPixelRGB(13, 8, r, g, b);
        EXPECT_TRUE(Near(r, 0, 40) && Near(b, 255, 40)) << int(r) << " " << int(b);
    }
}

// The marker segments of a JPEG file up to its first scan, found the way the
// library finds them (bytes other than 0xFF before a marker are passed
// over): where each starts, and where the scan's entropy-coded data begins.
struct JpegLayout {
    std::vector<std::pair<BYTE, size_t>> segments;  // marker, offset of its 0xFF
    size_t data = std::string::npos;
};

JpegLayout LayoutOf(const std::string& jpeg)
{
    JpegLayout layout;
    size_t at = 2;
    while (at + 1 < jpeg.size()) {
        if (BYTE(jpeg[at]) != 0xFF || BYTE(jpeg[at + 1]) == 0xFF) {
            ++at;
            continue;
        }
        const BYTE marker = BYTE(jpeg[at + 1]);
        layout.segments.emplace_back(marker, at);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
            at += 2;  // no length
            continue;
        }
        if (at + 4 > jpeg.size())
            break;
        at += 2 + (BYTE(jpeg[at + 2]) << 8 | BYTE(jpeg[at + 3]));
        if (marker == 0xDA) {
            layout.data = at;
            break;
        }
    }
    return layout;
}

bool IsFrameMarker(BYTE marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The size a damaged file's first frame header declares, or 0 x 0.
std::pair<int, int> DeclaredSize(const std::string& jpeg)
{
    for (auto [marker, at] : LayoutOf(jpeg).segments) {
        if (!IsFrameMarker(marker) || at + 9 > jpeg.size())
            continue;
        const BYTE* p = reinterpret_cast<const BYTE*>(jpeg.data()) + at;
        return {p[7] << 8 | p[8], p[5] << 8 | p[6]};
    }
    return {0, 0};
}

class JpegDamage : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string dir = testenv::MakeTempDir("jpeg-damaged");
        std::string path = dir + "/d.jpg";
        std::vector<BYTE> rgb;
        for (int i = 0; i < 24 * 24; ++i)
            rgb.insert(rgb.end(), {BYTE(i), BYTE(i * 3), BYTE(i * 7)});
        ASSERT_EQ(WriteJpegFile(path.c_str(), rgb.data(), 24, 24, 1, 75), 1);
        file = testenv::ReadFile(path);
        layout = LayoutOf(file);
        ASSERT_NE(layout.data, std::string::npos);
    }

    int Load(const std::string& bytes, CJpegFormat& jpeg)
    {
        imagetest::MemoryStream in(bytes);
        int result = jpeg.Read(in.Get());
        EXPECT_EQ(result == 1, jpeg.GetDib() != nullptr);
        return result;
    }

    std::string file;
    JpegLayout layout;
};

// A cut before the scan's data fails; inside it the file loads at its size,
// grey where the data ended, when what is left can hold 2 bits for each of
// the 17 blocks (9 of luminance and 4 of each colour at 24 x 24, 4:2:0).
TEST_F(JpegDamage, TruncatedFiles)
{
    for (size_t n = 0; n < file.size(); ++n) {
        SCOPED_TRACE(n);
        CJpegFormat jpeg;
        const int result = Load(file.substr(0, n), jpeg);
        const bool enough = n >= layout.data && (n - layout.data) * 8 >= 17 * 2;
        ASSERT_EQ(result, enough ? 1 : 0);
        if (result == 1) {
            EXPECT_EQ(jpeg.GetWidth(), 24);
            EXPECT_EQ(jpeg.GetHeight(), 24);
            EXPECT_EQ(jpeg.GetBitsPerPixel(), 24);
        }
    }
}

// One byte changed: inside the scan's data the picture keeps its size
// whatever it decodes to, unless the change makes a marker there (a byte
// that becomes 0xFF, or the zero stuffed after one that changes) which the
// library may reject; in the headers the answer is failure or a picture of
// the size the frame header now declares.
TEST_F(JpegDamage, ChangedBytes)
{
    for (size_t at = 2; at < file.size(); ++at) {
        for (BYTE mask : {BYTE(0x33), BYTE(0xFF)}) {
            SCOPED_TRACE(std::to_string(at) + " ^ " + std::to_string(mask));
            std::string bad = file;
            bad[at] = char(bad[at] ^ mask);
            CJpegFormat jpeg;
            const int result = Load(bad, jpeg);
            const bool makesMarker = BYTE(bad[at]) == 0xFF || BYTE(file[at - 1]) == 0xFF;
            if (at >= layout.data && at + 2 < file.size() && !makesMarker) {
                ASSERT_EQ(result, 1);
                EXPECT_EQ(jpeg.GetWidth(), 24);
                EXPECT_EQ(jpeg.GetHeight(), 24);
            } else if (result == 1) {
                auto [width, height] = DeclaredSize(bad);
                EXPECT_EQ(jpeg.GetWidth(), width);
                EXPECT_EQ(jpeg.GetHeight(), height);
            }
        }
    }
}

TEST(JpegFormat, NotAJpegFails)
{
    CJpegFormat jpeg;
    imagetest::MemoryStream in("not a jpeg at all");
    EXPECT_EQ(jpeg.Read(in.Get()), 0);
    EXPECT_EQ(jpeg.GetQuality(), 30);
}

TEST(JpegFormat, HugeDimensionsAreRefused)
{
    std::string dir = testenv::MakeTempDir("jpeg-huge");
    std::string path = dir + "/h.jpg";
    std::vector<BYTE> rgb = Solid(8, 8, 1, 2, 3);
    ASSERT_EQ(WriteJpegFile(path.c_str(), rgb.data(), 8, 8, 1, 50), 1);
    std::string file = testenv::ReadFile(path);
    // The frame header (FFC0): precision, then height and width.
    size_t sof = file.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    file[sof + 5] = '\xFF', file[sof + 6] = '\x00';  // height 65280
    file[sof + 7] = '\xFF', file[sof + 8] = '\x00';  // width 65280
    CJpegFormat jpeg;
    imagetest::MemoryStream in(file);
    EXPECT_EQ(jpeg.Read(in.Get()), 0);
    EXPECT_EQ(jpeg.GetDib(), nullptr);
}

TEST(JpegFile, WriterRefusalsAndMessages)
{
    std::string dir = testenv::MakeTempDir("jpeg-writer");
    imagetest::MessageRecorder boxes;
    std::vector<BYTE> rgb = Solid(2, 2, 9, 9, 9);
    EXPECT_EQ(WriteJpegFile((dir + "/z.jpg").c_str(), rgb.data(), 0, 2, 1, 50), 0);
    EXPECT_EQ(WriteJpegFile((dir + "/n.jpg").c_str(), nullptr, 2, 2, 1, 50), 0);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(testenv::ReadFile(dir + "/z.jpg"), "");
    std::string missing = dir + "/no/such/x.jpg";
    EXPECT_EQ(WriteJpegFile(missing.c_str(), rgb.data(), 2, 2, 1, 50), 0);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "JpegFile :\nCan't open " + missing + "\n");
}

// --- CBmpRgbReader ---------------------------------------------------------------

TEST(BmpRgbReader, ReadsEveryDepthTopDown)
{
    std::string dir = testenv::MakeTempDir("rgbreader");
    // Two colours: 0 = (1, 2, 3), 1 = (200, 100, 50) as blue, green, red, 0.
    const std::string table("\x03\x02\x01\0\x32\x64\xC8\0", 8);
    const std::string coreTable("\x03\x02\x01\x32\x64\xC8", 6);
    // 3 x 2: bottom row 0, 1, 0; top row 1, 1, 0.
    const std::string onePerBit("\x40\0\0\0\xC0\0\0\0", 8);
    const std::string onePerByte("\0\x01\0\0\x01\x01\0\0", 8);
    const std::string bgr("\x03\x02\x01\x32\x64\xC8\x03\x02\x01\0\0\0"
                          "\x32\x64\xC8\x32\x64\xC8\x03\x02\x01\0\0\0",
                          24);
    struct Row {
        const char* id;
        std::string bytes;
    } rows[] = {
        {"1 bit", BmpFile({.width = 3, .height = 2, .bits = 1, .clrUsed = 2}, table, onePerBit)},
        {"4 bits (3 pixels use 2 bytes, padded to 4)",
         BmpFile({.width = 3, .height = 2, .bits = 4, .clrUsed = 2}, table,
                 std::string("\x01\0\0\0\x11\0\0\0", 8))},
        {"8 bits", BmpFile({.width = 3, .height = 2, .bits = 8, .clrUsed = 2}, table, onePerByte)},
        {"24 bits", BmpFile({.width = 3, .height = 2, .bits = 24}, "", bgr)},
        // The table follows the header, whatever its size.
        {"core header",
         BmpFile({.width = 3, .height = 2, .bits = 1, .headerBytes = 12}, coreTable, onePerBit)},
        {"124-byte header",
         BmpFile({.width = 3, .height = 2, .bits = 8, .clrUsed = 2, .headerBytes = 124}, table, onePerByte)},
    };
    const std::vector<BYTE> expect = {200, 100, 50, 200, 100, 50, 1, 2, 3, 1, 2, 3, 200, 100, 50, 1, 2, 3};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        std::string path = dir + "/x.bmp";
        testenv::WriteFile(path, r.bytes);
        CBmpRgbReader reader;
        int w = -1, h = -1;
        std::unique_ptr<BYTE[]> rgb = reader.ReadRgb(path.c_str(), w, h);
        ASSERT_NE(rgb, nullptr) << reader.GetStatus();
        EXPECT_EQ(std::string(reader.GetStatus()), "OK");
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);
        EXPECT_EQ(std::vector<BYTE>(rgb.get(), rgb.get() + 18), expect);
    }
}

TEST(BmpRgbReader, StatusTellsWhy)
{
    std::string dir = testenv::MakeTempDir("rgbreader-bad");
    const std::string table(8, '\0');
    const std::string px(8, '\0');
    const int headerEnd = 14 + 40 + 8;
    struct Row {
        const char* id;
        std::string bytes;
        const char* status;
    } rows[] = {
        {"not bmp", "XM" + std::string(60, '\0'), "Not a valid BMP File"},
        {"unknown header size", BmpFile({.width = 2, .height = 2, .bits = 8, .headerBytes = 20}, "", px),
         "Not a valid BMP File"},
        {"short header", "BM" + std::string(20, '\0'), "Read Error!"},
        {"compressed",
         BmpFile({.width = 2, .height = 2, .bits = 8, .compression = BI_RLE8, .clrUsed = 2}, table, px),
         "This is a compressed file."},
        {"offset inside header",
         BmpFile({.width = 2, .height = 2, .bits = 8, .clrUsed = 2}, table, px, 20 - headerEnd),
         "Corrupt palette"},
        {"colours past the depth", BmpFile({.width = 2, .height = 2, .bits = 24, .clrUsed = 257}, "", px),
         "Corrupt palette"},
        {"short table", BmpFile({.width = 2, .height = 2, .bits = 8}, "", "").substr(0, 54), "Read Error!"},
        {"short pixels", BmpFile({.width = 4, .height = 4, .bits = 24}, "", std::string(20, '\0')),
         "Read Error"},
        {"huge", BmpFile({.width = 30000, .height = 30000, .bits = 24}, "", ""), "Bad picture size"},
        {"top-down", BmpFile({.width = 2, .height = -2, .bits = 24}, "", std::string(16, '\0')),
         "Bad picture size"},
        {"16 bits", BmpFile({.width = 2, .height = 2, .bits = 16}, "", px), "Unsupported bit depth"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        std::string path = dir + "/b.bmp";
        testenv::WriteFile(path, r.bytes);
        CBmpRgbReader reader;
        int w = -1, h = -1;
        EXPECT_EQ(reader.ReadRgb(path.c_str(), w, h), nullptr);
        EXPECT_EQ(std::string(reader.GetStatus()), r.status);
    }
    CBmpRgbReader reader;
    int w = 0, h = 0;
    std::string missing = dir + "/missing.bmp";
    EXPECT_EQ(reader.ReadRgb(missing.c_str(), w, h), nullptr);
    EXPECT_EQ(std::string(reader.GetStatus()), "Can't open file for reading :\n" + missing);
}

}  // namespace
