// .bmp files into raster pictures: sound files of every kind the picture
// reader takes (pixels checked), a type field that is not "BM", every
// truncation and damaged offsets and counts (none, and a picture that keeps
// its old bitmap when loading fails).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shapes/RasterPicture.h"
#include "platform/gdi/GdiDib.h"
#include "tests/engine/shapes/RasterPage.h"
#include "tests/support/BmpRecord.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"

using bytetest::BmpFile;
using bytetest::ByteRecord;
using bytetest::GreyTable;
using namespace rastertest;

namespace {

// A 3 x 2 picture at 8 bits: four greys, rows bottom-up, padded to 4 bytes.
std::string SoundFile()
{
    // 14 bytes of file header, 40 of info header, 16 of colour table and 8 of pixels make 78
    // bytes. The pixel string carries an explicit length because its zero bytes would otherwise
    // end the literal early. The first stored row, 0 1 2, is the bottom one, so the picture reads
    // 3 2 1 / 0 1 2 from the top.
    return BmpFile({.width = 3, .height = 2, .bits = 8, .clrUsed = 4}, GreyTable(4),
                   std::string("\x00\x01\x02\x00\x03\x02\x01\x00", 8));
}

// A handle that comes back belongs to the caller, who must delete it; the sound-file test does so
// after each row.
HBITMAP Read(const std::string& bytes)
{
    return ReadBitmapBytes(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

// Sets a little-endian 32-bit field of a file.
std::string WithField(std::string bytes, size_t offset, uint32_t value)
{
    const std::string field = ByteRecord().U32(value).Str();
    // Four bytes replace four, so the length stays as it was and a damaged file differs from the
    // sound one in this field alone.
    bytes.replace(offset, 4, field);
    return bytes;
}

// The bitmap's pixels top-down as the grey level of each.
std::vector<int> Greys(HBITMAP hBitmap)
{
    std::vector<int> greys;
    // The red channel can stand for the whole colour because every table and pixel used with this
    // helper has equal red, green and blue.
    for (COLORREF c : pixeltest::BitmapPixels(hBitmap))
        greys.push_back(GetRValue(c));
    return greys;
}

TEST(ReadBitmapFile, SoundFilesGiveTheirPixels)
{
    struct Row {
        const char* id;
        std::string bytes;
        std::vector<int> greys;  // top-down
    };
    const std::vector<int> soundGreys = {3, 2, 1, 0, 1, 2};
    // Bytes 0 and 1 hold the type field. The reader has to accept "XY" there and still give the
    // same pixels.
    std::string notBm = SoundFile();
    notBm[0] = 'X';
    notBm[1] = 'Y';
    // A height of -2 stores the top row first, so the pixel rows swap places. In the RLE8 data 03
    // 01 is a run of three pixels of index 1, 00 00 ends the line and 00 01 ends the bitmap; the
    // first run is the bottom row. The 12-byte core header takes three-byte colours, and the bits
    // of 0x40 start 0, 1: black, then white. The bit-field file puts its three masks where a table
    // would be. The last row leaves four bytes between table and pixels, so pixels must be found
    // by the offset field.
    const Row rows[] = {
        {"8 bits", SoundFile(), soundGreys},
        {"type field not BM", notBm, soundGreys},
        {"top-down",
         BmpFile({.width = 3, .height = -2, .bits = 8, .clrUsed = 4}, GreyTable(4),
                 std::string("\x03\x02\x01\x00\x00\x01\x02\x00", 8)),
         soundGreys},
        {"rle8",
         BmpFile({.width = 3, .height = 2, .bits = 8, .compression = BI_RLE8, .clrUsed = 4}, GreyTable(4),
                 std::string("\x03\x01\x00\x00\x03\x02\x00\x01", 8)),
         {2, 2, 2, 1, 1, 1}},
        {"core header",
         BmpFile({.width = 2, .height = 1, .bits = 1, .headerBytes = 12},
                 std::string("\x00\x00\x00\xFF\xFF\xFF", 6), std::string("\x40\x00\x00\x00", 4)),
         {0, 255}},
        {"bit fields",
         BmpFile({.width = 1, .height = 1, .bits = 32, .compression = BI_BITFIELDS},
                 ByteRecord().U32(0xFF0000).U32(0xFF00).U32(0xFF).Str(), ByteRecord().U32(0x808080).Str()),
         {0x80}},
        {"pixel gap after the table",
         BmpFile({.width = 3, .height = 2, .bits = 8, .clrUsed = 4}, GreyTable(4),
                 std::string(4, '\x00') + std::string("\x00\x01\x02\x00\x03\x02\x01\x00", 8), 4),
         soundGreys},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HBITMAP hBitmap = Read(row.bytes);
        // A null handle ends the test here, before its pixels are asked for.
        ASSERT_NE(hBitmap, nullptr);
        EXPECT_EQ(Greys(hBitmap), row.greys);
        DeleteObject(hBitmap);
    }
}

TEST(ReadBitmapFile, EveryTruncationGivesNone)
{
    const std::string sound = SoundFile();
    const std::string path = testenv::MakeTempDir("raster-cut") + "/cut.bmp";
    // Lengths 0 to 77 are tried; the full 78 bytes are left out because that file is sound. The
    // cuts fall in the file header, info header, table and pixels in turn.
    for (size_t n = 0; n < sound.size(); n++) {
        SCOPED_TRACE(n);
        // The file header still says the whole size.
        EXPECT_EQ(Read(sound.substr(0, n)), nullptr);
        // And through a file, which is read as bfSize says.
        testenv::WriteFile(path, sound.substr(0, n));
        EXPECT_EQ(ReadBitmapFile(path.c_str()), nullptr);
    }
}

TEST(ReadBitmapFile, BadOffsetsAndCountsGiveNone)
{
    const std::string sound = SoundFile();
    constexpr size_t kSize = 2;
    constexpr size_t kOffBits = 10;
    // Offsets inside the info header are counted after the 14 bytes of the file header, so the
    // colour count sits at byte 46, the width at 18 and the bit depth at 28.
    constexpr size_t kClrUsed = 14 + 32;
    constexpr size_t kWidth = 14 + 4;
    constexpr size_t kBits = 14 + 14;
    const uint32_t nWhole = uint32_t(sound.size());
    struct Row {
        const char* id;
        std::string bytes;
    };
    // With a 78-byte file, offset 10 falls in the file header, 34 in the info header and 62 in the
    // table, which spans bytes 54 to 69. Offset 74 leaves 4 bytes where two 4-byte rows need 8. A
    // count of 257 is one more than 8 bits can index, and 0x7FFFFFFF entries of four bytes
    // overflow a 32-bit size. The depth is a 16-bit field, so that file is pieced together instead
    // of going through WithField.
    const Row rows[] = {
        {"file size 0", WithField(sound, kSize, 0)},
        {"file size beyond the file", WithField(sound, kSize, nWhole + 1)},
        {"file size huge", WithField(sound, kSize, 0xFFFFFFFF)},
        {"pixel offset 0", WithField(sound, kOffBits, 0)},
        {"pixel offset inside the file header", WithField(sound, kOffBits, 10)},
        {"pixel offset inside the info header", WithField(sound, kOffBits, 14 + 20)},
        {"pixel offset inside the colour table", WithField(sound, kOffBits, 14 + 40 + 8)},
        {"pixel offset beyond the file size", WithField(sound, kOffBits, nWhole + 1)},
        {"pixel offset leaves too few rows", WithField(sound, kOffBits, 14 + 40 + 16 + 4)},
        {"file size cuts the rows", WithField(sound, kSize, nWhole - 1)},
        {"more colours than 8 bits hold", WithField(sound, kClrUsed, 257)},
        {"colour count huge", WithField(sound, kClrUsed, 0x7FFFFFFF)},
        {"width 0", WithField(sound, kWidth, 0)},
        {"width beyond the picture limits", WithField(sound, kWidth, 0x7FFFFFFF)},
        {"depth 7", ByteRecord().Text(sound.substr(0, kBits)).U16(7).Text(sound.substr(kBits + 2)).Str()},
        {"deep picture with a huge table",
         BmpFile({.width = 1, .height = 1, .bits = 24, .clrUsed = 0x10000000}, "", std::string(4, '\x00'))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Null is the expected answer, so there is no handle to delete.
        EXPECT_EQ(Read(row.bytes), nullptr);
    }
}

TEST(ReadBitmapFile, MissingFileGivesNone)
{
    EXPECT_EQ(ReadBitmapFile((testenv::MakeTempDir("raster-missing") + "/none.bmp").c_str()), nullptr);
}

TEST(LoadBitmapFile, FailureKeepsTheOldPicture)
{
    CRasterPage page;
    CRasterPicture* pPicture = page.AddPicture();
    const std::string dir = testenv::MakeTempDir("raster-load");
    const std::string good = dir + "/good.bmp";
    testenv::WriteFile(good, SoundFile());
    pPicture->LoadBitmapFile(good.c_str(), 20.0, 10.0);
    HBITMAP hOld = pPicture->GetBitmap();
    ASSERT_NE(hOld, nullptr);

    const std::string bad = dir + "/bad.bmp";
    // Forty bytes end inside the info header, 26 bytes into it, so this file opens but cannot be
    // read; the second path in the loop cannot even be opened.
    testenv::WriteFile(bad, SoundFile().substr(0, 40));
    for (const std::string& path : {bad, dir + "/missing.bmp"}) {
        SCOPED_TRACE(path);
        bool bThrown = false;
        try {
            // The position 500, 500 differs from the first load, so a pin moved before the failure
            // would show below.
            pPicture->LoadBitmapFile(path.c_str(), 500.0, 500.0);
        } catch (int n) {
            // Failure arrives as a thrown int of 0. Another int value leaves the flag false and
            // fails the check.
            bThrown = n == 0;
        }
        EXPECT_TRUE(bThrown);
        EXPECT_EQ(pPicture->GetBitmap(), hOld);
        // Reading the pixels again shows that the old handle is still usable, not merely still
        // stored.
        EXPECT_EQ(Greys(hOld), (std::vector<int>{3, 2, 1, 0, 1, 2}));
        EXPECT_DOUBLE_EQ(pPicture->GetTransformCells()->PinX.GetValue(), 20.0);
        // The width is that of the first load: 3 pixels / 0.4 = 7.5, truncated to 7.
        EXPECT_DOUBLE_EQ(pPicture->GetTransformCells()->Width.GetValue(), 7.0);
    }
}

}  // namespace
