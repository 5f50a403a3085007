// Pictures loaded by id from tests/data/resources/test_resources.rc compared
// pixel for pixel with their files, which a small reader here decodes on its
// own: bitmaps of 4, 8 and 24 bits (bottom-up and top-down), the icon's
// chosen image with its mask, the cursor with its hot spot; missing ids.
#include "platform/user/ResourcePictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/PackedDib.h"
#include "platform/user/Cursor.h"
#include "tests/data/resources/TestResourceIds.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"

namespace {

// Decodes bitmap, icon and cursor files by hand and holds the pixels against what LoadBitmap,
// LoadIcon and LoadCursor give. Field reads the numbers, DecodeDib turns stored rows into colours,
// and DecodeIconImage finds an image through the file's directory and adds its mask. The tests
// compare these vectors with pixeltest::BitmapPixels, so both sides must list pixels row by row
// from the top. The last two tests need no decoder: one asks for ids that are absent or of another
// kind, the other cuts and alters a packed DIB in memory.
uint32_t Field(const std::string& b, size_t at, int bytes)
{
    uint32_t value = 0;
    // The last byte is taken first, which reads the number as little-endian: bytes 2A 01 give 0x01
    // << 8 | 0x2A = 298. The unsigned cast keeps bytes from 0x80 up from being sign-extended, and
    // at() throws when a file is too short.
    for (int i = bytes; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(b.at(at + size_t(i)));
    return value;
}

// The pixels, row by row from the top, of the DIB at offset `at`: rows
// colour rows start at `bits`; 1/4/8 bits with their colour table, or 24.
std::vector<COLORREF> DecodeDib(const std::string& b, size_t at, size_t bits, int rows)
{
    const int width = static_cast<int>(Field(b, at + 4, 4));
    // Read as signed because a negative height marks rows stored from the top down. The row count
    // comes from the caller, since an icon's header counts colour and mask rows together.
    const auto height = static_cast<int32_t>(Field(b, at + 8, 4));
    const int depth = static_cast<int>(Field(b, at + 14, 2));
    // Rows are padded to four bytes: 13 pixels of 8 bits are 104 bits, and (104 + 31) / 32 * 4 =
    // 16 bytes.
    const size_t stride = (size_t(width) * size_t(depth) + 31) / 32 * 4;
    std::vector<COLORREF> out;
    for (int y = 0; y < rows; ++y) {
        const size_t row = height < 0 ? size_t(y) : size_t(rows - 1 - y);
        for (int x = 0; x < width; ++x) {
            const size_t start = bits + row * stride;
            if (depth == 24) {
                const size_t p = start + size_t(x) * 3;
                // The file stores blue, green, red; RGB takes red first.
                out.push_back(RGB(Field(b, p + 2, 1), Field(b, p + 1, 1), Field(b, p, 1)));
                continue;
            }
            const size_t bit = size_t(x) * size_t(depth);
            const uint32_t byte = Field(b, start + bit / 8, 1);
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and takes
            // the high half of the byte; x = 1 shifts by 0 and takes the low half.
            const uint32_t index = (byte >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
            // The colour table follows the header, whose first field is its own size; an entry is
            // four bytes.
            const size_t entry = at + Field(b, at, 4) + index * 4;
            out.push_back(RGB(Field(b, entry + 2, 1), Field(b, entry + 1, 1), Field(b, entry, 1)));
        }
    }
    return out;
}

size_t TableBytes(const std::string& b, size_t at)
{
    const uint32_t depth = Field(b, at + 14, 2);
    const uint32_t used = Field(b, at + 32, 4);
    // A used count of zero means a full table: 256 entries, 1024 bytes, at 8 bits. Above 8 bits no
    // table is counted.
    return depth <= 8 ? (used ? used : 1u << depth) * 4 : 0;
}

// One square image; both vectors hold size * size pixels from the top row down.
struct IconImage {
    int size = 0;
    std::vector<COLORREF> color;
    std::vector<COLORREF> mask;  // black: draw the colour; white: transparent
};

IconImage DecodeIconImage(const std::string& file, int index)
{
    // A 6-byte header comes before 16-byte entries, so index 2 starts at 38 and its image offset
    // is read at 50.
    const size_t entry = 6 + 16 * size_t(index);
    const size_t at = Field(file, entry + 12, 4);
    IconImage image;
    // The width serves as the size, because the header's height is 64 for a 32 x 32 image with its
    // mask.
    image.size = static_cast<int>(Field(file, at + 4, 4));
    const size_t colorBits = at + Field(file, at, 4) + TableBytes(file, at);
    image.color = DecodeDib(file, at, colorBits, image.size);
    const size_t colorStride = (size_t(image.size) * Field(file, at + 14, 2) + 31) / 32 * 4;
    // The mask starts right behind the colour rows and has its own padding: 32 pixels take 96
    // bytes a row at 24 bits, but 4 in the mask.
    const size_t maskBits = colorBits + colorStride * size_t(image.size);
    const size_t maskStride = (size_t(image.size) + 31) / 32 * 4;
    for (int y = 0; y < image.size; ++y) {
        const size_t row = maskBits + size_t(image.size - 1 - y) * maskStride;
        for (int x = 0; x < image.size; ++x) {
            // The highest bit is the leftmost pixel: x = 10 is in byte 1, shifted down by 5.
            const bool set = (Field(file, row + size_t(x) / 8, 1) >> (7 - x % 8)) & 1;
            image.mask.push_back(set ? RGB(255, 255, 255) : RGB(0, 0, 0));
        }
    }
    return image;
}

std::string ReadData(const char* name)
{
    return testenv::ReadFile(testenv::DataPath((std::string("resources/") + name).c_str()));
}

BITMAP Info(HBITMAP bitmap)
{
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    return bm;
}

TEST(ResourcePictures, BitmapsEqualTheirFilesPixelForPixel)
{
    struct Case {
        const char* file;
        UINT id;
        int width;
        int height;
    };
    const Case cases[] = {
        {"pattern8.bmp", IDB_TEST_8, 13, 7},
        {"pattern24.bmp", IDB_TEST_24, 10, 6},
        {"pattern4.bmp", IDB_TEST_4, 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = ReadData(c.file);
        // 54 bytes are the 14-byte file header and the 40-byte info header that DecodeDib reads.
        ASSERT_GT(file.size(), 54u);
        const std::vector<COLORREF> expected = DecodeDib(file, 14, Field(file, 10, 4), c.height);
        HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(c.id));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(Info(bitmap).bmWidth, c.width);
        EXPECT_EQ(Info(bitmap).bmHeight, c.height);
        EXPECT_EQ(pixeltest::BitmapPixels(bitmap), expected);
        // Each call makes a new bitmap that the caller deletes.
        HBITMAP again = LoadBitmap(nullptr, MAKEINTRESOURCE(c.id));
        // The first bitmap must still be alive here, since a deleted handle could be given out
        // again and compare equal.
        EXPECT_NE(again, bitmap);
        EXPECT_TRUE(DeleteObject(again));
        EXPECT_TRUE(DeleteObject(bitmap));
    }
}

TEST(ResourcePictures, IconGroupKeepsItsImagesAndLoadIconTakesTheBest32)
{
    const platform::IconGroupResource* group = platform::FindIconGroupResource(nullptr, IDI_TEST_THREE);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->imageCount, 3u);
    const WORD sizes[] = {16, 32, 32};
    const WORD depths[] = {8, 4, 24};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(group->images[i].width, sizes[i]);
        EXPECT_EQ(group->images[i].height, sizes[i]);
        EXPECT_EQ(group->images[i].bitCount, depths[i]);
    }

    HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_TEST_THREE));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(IDI_TEST_THREE)), icon) << "loaded icons are shared";
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    // Images 1 and 2 are both 32 x 32; the 24-bit one is expected to win over the 4-bit one.
    const IconImage expected = DecodeIconImage(ReadData("three.ico"), 2);  // 32 x 32, 24 bits
    EXPECT_TRUE(info.fIcon);
    EXPECT_EQ(Info(info.hbmColor).bmWidth, 32);
    EXPECT_EQ(Info(info.hbmColor).bmHeight, 32);
    EXPECT_EQ(Info(info.hbmMask).bmBitsPixel, 1);
    EXPECT_EQ(pixeltest::BitmapPixels(info.hbmColor), expected.color);
    EXPECT_EQ(pixeltest::BitmapPixels(info.hbmMask), expected.mask);
    // GetIconInfo hands out bitmaps the caller owns, so they are deleted before info is filled
    // again below.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_FALSE(DestroyIcon(icon)) << "a shared icon stays";
    EXPECT_TRUE(GetIconInfo(icon, &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

TEST(ResourcePictures, ProgramCursorHasItsHotSpotAndPixels)
{
    HCURSOR cursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_TEST_POINTER));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(IDC_TEST_POINTER)), cursor);
    // A '#' and digits name a numeric id, so this holds only while IDC_TEST_POINTER is 21300.
    EXPECT_EQ(LoadCursor(nullptr, "#21300"), cursor);
    EXPECT_EQ(platform::SystemCursorId(cursor), 0);
    EXPECT_NE(LoadCursor(nullptr, IDC_ARROW), cursor);
    EXPECT_NE(platform::SystemCursorId(LoadCursor(nullptr, IDC_ARROW)), 0);

    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 9u);
    // The file's second image: the first 32 x 32 one.
    const IconImage expected = DecodeIconImage(ReadData("pointer.cur"), 1);
    EXPECT_EQ(Info(info.hbmColor).bmWidth, 32);
    EXPECT_EQ(pixeltest::BitmapPixels(info.hbmColor), expected.color);
    EXPECT_EQ(pixeltest::BitmapPixels(info.hbmMask), expected.mask);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

TEST(ResourcePictures, MissingIdsGiveNull)
{
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_TEST_MISSING)), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(IDI_TEST_THREE)), nullptr);  // an icon, not a bitmap
    // The macro's name as a string is not its id.
    EXPECT_EQ(LoadBitmap(nullptr, "IDB_TEST_8"), nullptr);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(IDB_TEST_8)), nullptr);
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(IDB_TEST_MISSING)), nullptr);
    EXPECT_EQ(LoadCursor(nullptr, nullptr), nullptr);
}

// A bitmap whose rows are cut short, or whose header is damaged, loads as
// null rather than reading past its bytes.
TEST(ResourcePictures, DamagedDibsAreRefused)
{
    const platform::BitmapResource* record = platform::FindBitmapResource(nullptr, IDB_TEST_24);
    ASSERT_NE(record, nullptr);
    const std::string dib(record->dib.data, record->dib.size);
    for (size_t size = 0; size < dib.size(); ++size) {
        // The copy is exactly as long as the size passed, so a read beyond it would leave the
        // allocation instead of finding the remaining bytes.
        std::vector<char> copy(dib.begin(), dib.begin() + std::ptrdiff_t(size));
        EXPECT_EQ(platform::CreateBitmapFromPackedDib(copy.data(), copy.size()), nullptr) << size;
    }
    struct Case {
        const char* id;
        size_t offset;
        uint32_t value;
        int bytes;
    };
    // Each row overwrites one header field and leaves the rest valid, so a refusal can be traced
    // to that field. Values go in lowest byte first: depth 7 becomes 07 00 at offset 14.
    const Case cases[] = {
        {"header-size", 0, 12, 4}, {"zero-width", 4, 0, 4}, {"zero-height", 8, 0, 4},
        {"planes", 12, 2, 2},      {"depth", 14, 7, 2},     {"run-length", 16, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string damaged = dib;
        for (int i = 0; i < c.bytes; ++i)
            damaged[c.offset + size_t(i)] = static_cast<char>((c.value >> (8 * i)) & 0xFF);
        EXPECT_EQ(platform::CreateBitmapFromPackedDib(damaged.data(), damaged.size()), nullptr);
    }
}

}  // namespace
