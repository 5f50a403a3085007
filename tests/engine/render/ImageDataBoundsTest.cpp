// The readers' check of the data left in a file against the size its header
// declares: the bounds themselves, the tightest valid files (one colour
// coded as small as libjpeg, zlib and our writers can make it) that must
// still load, headers that claim more than their data can fill, and streams
// that cannot tell what is left.
#include "engine/render/ImageDataBounds.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/BmpFormat.h"
#include "engine/render/GifFormat.h"
#include "engine/render/ImageFile.h"
#include "engine/render/JpegFile.h"
#include "engine/render/JpegFormat.h"
#include "engine/render/PackedDib.h"
#include "engine/render/PngFile.h"
#include "platform/base/GlobalMemory.h"
#include "tests/engine/render/ImageTestUtil.h"
#include "tests/support/TestEnv.h"

namespace {

using imagetest::DibPtr;

// The stream lives only until the return, so the reader has to be done with it when it hands back
// the DIB. A refusal arrives as an empty pointer.
DibPtr ReadPng(const std::string& bytes)
{
    imagetest::MemoryStream in(bytes);
    return DibPtr(ReadPNGFile(in.Get()));
}

TEST(ImageDataBounds, Arithmetic)
{
    // 2^62 fits in 64 bits, but a further factor of 8 does not. In the lzw row, kHuge / 4096 is
    // 2^50 bytes, and multiplying that by 8192 already gives 2^63, one past the largest signed
    // value, so a plain product would wrap.
    constexpr int64_t kHuge = int64_t(1) << 62;
    // The limits sit on exact edges. Three bytes hold two 12-bit LZW codes of at most 4096 pixels
    // each, hence 8192. Eight deflate bytes give at most 8 x 1032 = 8256 bytes: 129 columns of 64
    // bits in 8 rows need exactly that, 130 columns need 8320. One JPEG byte holds four blocks of
    // 2 bits, not five. A count of -1 stands for an unknown remainder and is refused even where
    // nothing is needed.
    struct Row {
        const char* id;
        bool got;
        bool want;
    } rows[] = {
        {"lzw: 8192 / 3 pixels per byte", LzwDataCanFill(8192, 3), true},
        {"lzw: one pixel more", LzwDataCanFill(8193, 3), false},
        {"lzw: nothing left", LzwDataCanFill(1, 0), false},
        {"lzw: an empty picture needs nothing", LzwDataCanFill(0, 0), true},
        {"lzw: unknown", LzwDataCanFill(1, -1), false},
        {"lzw: no overflow", LzwDataCanFill(kHuge, kHuge / 4096), false},
        {"deflate: 1032 bytes per byte", DeflateDataCanFill(1032, 8, 8, 8), true},
        {"deflate: one row more", DeflateDataCanFill(1032, 9, 8, 8), false},
        {"deflate: bits, not bytes", DeflateDataCanFill(8256, 8, 1, 8), true},
        {"deflate: 16-bit RGBA", DeflateDataCanFill(129, 8, 64, 8), true},
        {"deflate: 16-bit RGBA, one more column", DeflateDataCanFill(130, 8, 64, 8), false},
        {"deflate: unknown", DeflateDataCanFill(1, 1, 8, -1), false},
        {"deflate: no overflow", DeflateDataCanFill(kHuge, kHuge, 64, kHuge), false},
        {"jpeg: 2 bits per block", JpegDataCanFill(4, 2, 1), true},
        {"jpeg: one block more", JpegDataCanFill(5, 2, 1), false},
        {"jpeg: nothing promised", JpegDataCanFill(kHuge, 0, 0), true},
        {"jpeg: unknown", JpegDataCanFill(1, 0, -1), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(r.got, r.want);
    }
}

// --- the smallest valid files load ----------------------------------------------

TEST(ImageDataBounds, TightestJpegFilesLoad)
{
    // A 2048 x 2048 grey picture has 256 x 256 = 65536 blocks of 8 x 8 pixels. At 2 bits a block
    // that is 16384 bytes, so a bound only slightly stricter than the coding allows would refuse
    // such files.
    struct Row {
        const char* file;
        int width, height, bits;
        int r, g, b;
    } rows[] = {
        {"flat-grey-optimized.jpg", 2048, 2048, 8, 130, 130, 130},
        {"flat-colour-optimized.jpg", 2048, 1024, 24, 90, 160, 220},
        {"flat-colour-progressive.jpg", 2048, 2048, 24, 90, 160, 220},
        {"flat-grey-restarts.jpg", 1024, 1024, 8, 130, 130, 130},
        {"flat-colour-arithmetic.jpg", 2048, 2048, 24, 90, 160, 220},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // The build's size limit refuses pictures on its own, which would hide what the data bound
        // does. The skip leaves the whole test, so the rows after it do not run either.
        if (!ImageSizeAllowed(row.width, row.height))
            GTEST_SKIP() << "pictures this large are not allowed in this build";
        CImageFile image(testenv::DataPath((std::string("jpeg/") + row.file).c_str()).c_str());
        ASSERT_TRUE(image.IsValid());
        EXPECT_EQ(image.GetWidth(), row.width);
        EXPECT_EQ(image.GetHeight(), row.height);
        EXPECT_EQ(image.GetBitsPerPixel(), row.bits);
        // Opposite corners and one point inside, so that a picture decoded only in part shows up
        // as well.
        const std::pair<int, int> points[] = {{0, 0},
                                              {row.width / 2, row.height / 3},
                                              {row.width - 1, row.height - 1}};
        for (auto [x, y] : points) {
            BYTE r = 0, g = 0, b = 0;
            ASSERT_EQ(image.GetPixelRGB(x, y, r, g, b), 1);
            // JPEG is lossy: quantization and the colour conversion both round, so a few steps of
            // difference are accepted.
            EXPECT_NEAR(r, row.r, 3) << x << "," << y;
            EXPECT_NEAR(g, row.g, 3) << x << "," << y;
            EXPECT_NEAR(b, row.b, 3) << x << "," << y;
        }
    }
}

TEST(ImageDataBounds, TightestPngFilesLoad)
{
    // In the 1-bit picture 0x55 is the bit pattern 01010101, eight pixels that alternate between
    // the two colours. In the 8-bit one it is a single pixel, in the 24-bit one a single channel.
    struct Row {
        const char* file;
        int width, height, bits;
        BYTE firstByte;  // of the top row in the DIB
    } rows[] = {
        {"flat-grey-best.png", 4096, 4096, 8, 0x55},
        {"flat-rgb-best.png", 2048, 2048, 24, 0x55},
        {"stripes-1bit-best.png", 8192, 8192, 1, 0x55},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        if (!ImageSizeAllowed(row.width, row.height))
            GTEST_SKIP() << "pictures this large are not allowed in this build";
        DibPtr dib = ReadPng(testenv::ReadFile(testenv::DataPath((std::string("png/") + row.file).c_str())));
        ASSERT_TRUE(dib);
        EXPECT_EQ(DibWidth(dib.get()), row.width);
        EXPECT_EQ(DibHeight(dib.get()), row.height);
        EXPECT_EQ(DibBitCount(dib.get()), row.bits);
        EXPECT_EQ(DibRow(dib.get(), 0)[0], row.firstByte);
        // The last byte that holds pixels in the bottom row, leaving out any padding. For 8192
        // pixels of 1 bit a row has 1024 data bytes, so this is byte 1023. Together with the check
        // above it covers both ends of the picture.
        EXPECT_EQ(DibRow(dib.get(), row.height - 1)[DibRowDataBytes(dib.get()) - 1], row.firstByte);
    }
}

// Our own writers, with the libraries' default settings.
TEST(ImageDataBounds, LargeSingleColourPicturesFromOurWritersLoad)
{
    const int side = 2048;
    if (!ImageSizeAllowed(side, side))
        GTEST_SKIP() << "pictures this large are not allowed in this build";
    std::string dir = testenv::MakeTempDir("bounds-writers");
    {
        SCOPED_TRACE("png");
        DibPtr dib(CreatePackedDib(side, side, 8));
        for (int i = 0; i < 256; ++i)
            DibColorTable(dib.get())[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
        // The temporary file is deleted when it is closed. The rewind below puts the reader at the
        // first byte, and C also demands a repositioning between writing to a stream and reading
        // from it.
        FILE* f = std::tmpfile();
        ASSERT_TRUE(WritePNGFile(dib.get(), f));
        std::rewind(f);
        DibPtr back(ReadPNGFile(f));
        std::fclose(f);
        ASSERT_TRUE(back);
        EXPECT_EQ(DibHeight(back.get()), side);
    }
    for (int color : {0, 1}) {
        SCOPED_TRACE(color ? "jpeg colour" : "jpeg grey");
        // The writer gets three bytes a pixel for the grey file too. Equal channels make the
        // picture a neutral grey, flat in both modes.
        std::vector<BYTE> rgb(size_t(side) * side * 3, 77);
        std::string path = dir + "/flat" + std::to_string(color) + ".jpg";
        ASSERT_EQ(WriteJpegFile(path.c_str(), rgb.data(), side, side, color, 100), 1);
        CImageFile image(path.c_str());
        ASSERT_TRUE(image.IsValid());
        EXPECT_EQ(image.GetHeight(), side);
    }
}

// --- headers that claim more than their data ------------------------------------

// The offset of the first start-of-frame marker's height field, found by
// walking the marker segments.
size_t FrameSizeAt(const std::string& jpeg)
{
    // The start-of-image marker takes the first two bytes and has no length field, so the walk
    // begins behind it.
    size_t at = 2;
    // Four bytes must be left, two for the marker and two for the length. Anything other than 0xFF
    // here means the position is not at a marker, and the walk gives up.
    while (at + 4 <= jpeg.size() && BYTE(jpeg[at]) == 0xFF) {
        const BYTE marker = BYTE(jpeg[at + 1]);
        // The range C0 to CF holds the frame markers except for three: C4 defines Huffman tables,
        // C8 is reserved and CC sets arithmetic conditioning. The height follows the marker (2
        // bytes), the length (2) and the sample precision (1), hence the 5.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return at + 5;
        // The length is big-endian and counts its own two bytes but not the marker, so a segment
        // of length 16 at offset 2 leads to offset 20. The BYTE casts keep a signed char from
        // spreading its sign into the sum.
        at += 2 + (BYTE(jpeg[at + 2]) << 8 | BYTE(jpeg[at + 3]));
    }
    return std::string::npos;
}

TEST(ImageDataBounds, JpegHeadersClaimingMoreThanTheirDataAreRefused)
{
    // Only the size in the header changes, the coded data stays as it was. For the optimized grey
    // file, 4096 x 2048 doubles the blocks from 65536 to 131072, while 2048 x 2040 needs 256 x 255
    // = 65280. The refused progressive row claims eight times its real area.
    struct Row {
        const char* file;
        int width, height;  // what the frame header then claims
        int result;
    } rows[] = {
        // 1024 x 1024 grey at exactly 2 bits a block: four times as many
        // blocks cannot be in it, one row of blocks less can.
        {"flat-grey-restarts.jpg", 2048, 2048, 0},
        {"flat-grey-optimized.jpg", 4096, 2048, 0},
        {"flat-grey-optimized.jpg", 2048, 2040, 1},
        {"flat-colour-progressive.jpg", 8192, 4096, 0},
        // Arithmetic coding promises nothing: the library fills the rest.
        {"flat-colour-arithmetic.jpg", 2048, 4096, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " as " + std::to_string(row.width) + "x"
                     + std::to_string(row.height));
        if (!ImageSizeAllowed(row.width, row.height))
            GTEST_SKIP() << "pictures this large are not allowed in this build";
        std::string file = testenv::ReadFile(testenv::DataPath((std::string("jpeg/") + row.file).c_str()));
        size_t at = FrameSizeAt(file);
        ASSERT_NE(at, std::string::npos);
        // A frame header stores the height before the width, each as two bytes with the high one
        // first: 2040 is 0x07F8 and becomes 07 F8.
        file[at] = char(row.height >> 8), file[at + 1] = char(row.height);
        file[at + 2] = char(row.width >> 8), file[at + 3] = char(row.width);
        CJpegFormat jpeg;
        imagetest::MemoryStream in(file);
        EXPECT_EQ(jpeg.Read(in.Get()), row.result);
        // A refusal must not leave a half-filled picture in the format object.
        EXPECT_EQ(jpeg.GetDib() != nullptr, row.result == 1);
        if (row.result == 1) {
            EXPECT_EQ(jpeg.GetWidth(), row.width);
            EXPECT_EQ(jpeg.GetHeight(), row.height);
        }
    }
}

// --- streams that cannot tell what is left ---------------------------------------

// A pipe holding the bytes (below the pipe's capacity), its writer closed.
FILE* PipeOf(const std::string& bytes)
{
    int fds[2];
    if (pipe(fds) != 0)
        return nullptr;
    // Nobody reads yet, so the write can finish only because the bytes fit in the pipe. A short
    // write would make the later refusal meaningless, so the run stops here.
    if (write(fds[1], bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        std::abort();
    // With the writing end closed the reader meets the end of the data. Left open, a read past the
    // last byte would block for good.
    close(fds[1]);
    // The stream takes over the descriptor, so the caller's fclose also closes the reading end.
    return fdopen(fds[0], "rb");
}

TEST(ImageDataBounds, StreamsThatCannotSeekAreRefused)
{
    std::string dir = testenv::MakeTempDir("bounds-pipe");
    CImageFile image;
    ASSERT_GT(image.Create(16, 16, 8), 0);
    imagetest::SetTestPalette(image, 16);
    imagetest::FillPattern(image, 16);
    // SaveAs moves the picture into an object of the new format, so the BMP below is saved from a
    // GIF image.
    ASSERT_EQ(image.SaveAs((dir + "/p.gif").c_str()), 1);
    ASSERT_EQ(image.SaveAs((dir + "/p.bmp").c_str()), 1);
    std::vector<BYTE> rgb(16 * 16 * 3, 40);
    ASSERT_EQ(WriteJpegFile((dir + "/p.jpg").c_str(), rgb.data(), 16, 16, 1, 75), 1);
    DibPtr dib(CreatePackedDib(16, 16, 24));
    FILE* png = std::fopen((dir + "/p.png").c_str(), "wb");
    ASSERT_TRUE(WritePNGFile(dib.get(), png));
    std::fclose(png);

    struct Row {
        const char* file;
        // The lambdas capture nothing and so convert to plain function pointers. Each call reads
        // into a fresh format object, and the PNG reader's pointer is turned into the same 1 or 0
        // as the others give.
        int (*read)(FILE*);
    } rows[] = {
        {"p.gif", [](FILE* f) { return CGifFormat().Read(f); }},
        {"p.bmp", [](FILE* f) { return CBmpFormat().Read(f); }},
        {"p.jpg", [](FILE* f) { return CJpegFormat().Read(f); }},
        {"p.png", [](FILE* f) { return DibPtr(ReadPNGFile(f)) ? 1 : 0; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string bytes = testenv::ReadFile(dir + "/" + row.file);
        ASSERT_FALSE(bytes.empty());
        {
            imagetest::MemoryStream in(bytes);
            EXPECT_EQ(row.read(in.Get()), 1);  // the same bytes from a file load
        }
        FILE* pipe = PipeOf(bytes);
        ASSERT_NE(pipe, nullptr);
        // The check before showed that these bytes are valid, so the refusal comes from the
        // stream: a pipe has no position to seek to, and what is left in it cannot be measured.
        EXPECT_EQ(row.read(pipe), 0);
        std::fclose(pipe);
    }
}

}  // namespace
