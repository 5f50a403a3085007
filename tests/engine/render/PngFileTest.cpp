// PNG files: the reader against files made by hand (depths, colour types,
// transparency, resolution, row order, interlacing), the writer through the
// reader and the chunks it writes, and damaged files swept byte by byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/render/PackedDib.h"
#include "engine/render/PngFile.h"
#include "platform/base/GlobalMemory.h"
#include "tests/engine/render/ImageTestUtil.h"
#include "tests/engine/render/PngMaker.h"
#include "tests/support/ByteRecord.h"

using bytetest::ByteRecord;
using bytetest::Bytes;
using pngtest::Chunk;
using pngtest::MakePng;

namespace {

using imagetest::DibPtr;

// Puts the bytes into a temporary file and reads them from its start. The file is closed here,
// after the reader is done, and the result is empty when the reader refuses the file.
DibPtr ReadBytes(const std::string& bytes)
{
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    DibPtr dib(ReadPNGFile(f));
    std::fclose(f);
    return dib;
}

// Returns whatever reached the file, also when the writer fails, so a test can check that a
// refused DIB left nothing behind. The writer's own answer goes into ok.
std::string WriteBytes(const BITMAPINFOHEADER* dib, bool& ok)
{
    FILE* f = std::tmpfile();
    ok = WritePNGFile(dib, f);
    std::string out;
    // A stream open for both directions must be flushed or repositioned between writing and
    // reading.
    std::fflush(f);
    std::rewind(f);
    char buf[4096];
    size_t n;
    // The count from fread decides how much is appended, so zero bytes in the PNG do not end the
    // string.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    std::fclose(f);
    return out;
}

std::string RowBytes(const BITMAPINFOHEADER* dib, int row)
{
    // Only the bytes that hold pixels are taken, without the padding: one 24-bit pixel gives three
    // bytes, though its row occupies four.
    return std::string(reinterpret_cast<const char*>(DibRow(dib, row)), DibRowDataBytes(dib));
}

COLORREF TableColor(const BITMAPINFOHEADER* dib, int i)
{
    // An RGBQUAD stores blue first, so the fields are taken by name to build the COLORREF.
    const RGBQUAD& q = DibColorTable(dib)[i];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// A PLTE chunk of 16 entries, entry i the colour (i × 16, 255 - i, i).
Chunk Palette16()
{
    ByteRecord p;
    // The three channels of an entry differ in nearly all cases, so channels in the wrong order
    // would show: entry 1 is (16, 254, 1).
    for (int i = 0; i < 16; ++i)
        p.U8(unsigned(i * 16)).U8(unsigned(255 - i)).U8(unsigned(i));
    return Chunk{"PLTE", p.Str()};
}

// Small valid files, one of true colour and one with a palette.
std::vector<std::string> SmallFiles()
{
    // The row strings must have the exact length of a packed row: 3 pixels of 3 bytes are 9 bytes,
    // and 5 pixels of 4 bits are 20 bits, rounded up to 3 bytes.
    return {
        MakePng(3, 2, 8, 2, {std::string(9, 'x'), std::string(9, 'y')}),
        MakePng(5, 3, 4, 3, {Bytes({1, 2, 3}), Bytes({4, 5, 6}), Bytes({7, 8, 9})}, {Palette16()}),
    };
}

TEST(PngRead, DepthsAndColourTypesBecomeTheirDibs)
{
    struct Row {
        const char* id;
        std::string png;
        int bits;
        DWORD colors;
        std::string bottomRow;  // DibRow 0, data bytes
    };
    const std::vector<Chunk> plte16 = {Palette16()};
    // A DIB has no 2-bit or 16-bit grey, so such samples become bytes: 0x1B holds 0, 1, 2, 3,
    // spread to 0, 85, 170, 255, and 0x1234 keeps its high byte 0x12. Fully transparent pixels
    // come out white, as the second pixel of both alpha files shows. The 4-bit palette indices in
    // 0x1F become the bytes 1 and 15.
    const Row rows[] = {
        {"8-bit grey", MakePng(3, 1, 8, 0, {Bytes({0, 0x80, 0xFF})}), 8, 256, Bytes({0, 0x80, 0xFF})},
        {"1-bit grey", MakePng(8, 1, 1, 0, {Bytes({0xA5})}), 1, 2, Bytes({0xA5})},
        {"2-bit grey", MakePng(4, 1, 2, 0, {Bytes({0x1B})}), 8, 256, Bytes({0, 85, 170, 255})},
        {"16-bit grey", MakePng(1, 1, 16, 0, {Bytes({0x12, 0x34})}), 8, 256, Bytes({0x12})},
        {"8-bit rgb", MakePng(1, 1, 8, 2, {Bytes({10, 20, 30})}), 24, 0, Bytes({30, 20, 10})},
        {"16-bit rgba",
         MakePng(2, 1, 16, 6, {Bytes({255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0})}), 24, 0,
         Bytes({0, 0, 255, 255, 255, 255})},
        {"grey alpha", MakePng(2, 1, 8, 4, {Bytes({0, 255, 0, 0})}), 8, 256, Bytes({0, 255})},
        {"4-bit palette", MakePng(2, 1, 4, 3, {Bytes({0x1F})}, plte16), 8, 256, Bytes({1, 15})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DibPtr dib = ReadBytes(row.png);
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib->biSize, 40u);
        EXPECT_EQ(DibBitCount(dib.get()), row.bits);
        EXPECT_EQ(dib->biClrUsed, row.colors);
        EXPECT_EQ(RowBytes(dib.get(), 0), row.bottomRow);
        // The header must also fit the block it lies in, table and rows included, as later users
        // of the DIB rely on its size.
        EXPECT_TRUE(DibIsValid(dib.get(), GlobalSize(dib.get())));
    }
}

TEST(PngRead, GreyRampsAndPalettes)
{
    DibPtr grey = ReadBytes(MakePng(1, 1, 8, 0, {Bytes({7})}));
    ASSERT_TRUE(grey);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(TableColor(grey.get(), i), RGB(i, i, i)) << i;

    // With two entries the ramp is just its two ends, black at 0 and white at 1, which is what the
    // bits of a grey PNG mean.
    DibPtr mono = ReadBytes(MakePng(1, 1, 1, 0, {Bytes({0})}));
    ASSERT_TRUE(mono);
    EXPECT_EQ(TableColor(mono.get(), 0), RGB(0, 0, 0));
    EXPECT_EQ(TableColor(mono.get(), 1), RGB(255, 255, 255));

    DibPtr pal = ReadBytes(MakePng(1, 1, 4, 3, {Bytes({0})}, {Palette16()}));
    ASSERT_TRUE(pal);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(TableColor(pal.get(), i), RGB(i * 16, 255 - i, i)) << i;
    // The 4-bit file gives an 8-bit DIB with 256 entries, of which PLTE fills 16; the rest have to
    // be black and not leftover memory.
    for (int i = 16; i < 256; ++i)
        ASSERT_EQ(TableColor(pal.get(), i), RGB(0, 0, 0)) << i;
}

TEST(PngRead, ResolutionInMetresIsKept)
{
    struct Row {
        const char* id;
        std::vector<Chunk> extra;
        LONG x, y;
    };
    // The last byte of pHYs is the unit. With 1 the numbers are pixels per metre, the same unit as
    // in the DIB header; with 0 they give only the shape of a pixel and must not be taken for a
    // resolution.
    const Row rows[] = {
        {"metres", {Chunk{"pHYs", ByteRecord().U32Be(3780).U32Be(2835).U8(1).Str()}}, 3780, 2835},
        {"no unit", {Chunk{"pHYs", ByteRecord().U32Be(3780).U32Be(2835).U8(0).Str()}}, 0, 0},
        {"none", {}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DibPtr dib = ReadBytes(MakePng(1, 1, 1, 0, {Bytes({0})}, row.extra));
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib->biXPelsPerMeter, row.x);
        EXPECT_EQ(dib->biYPelsPerMeter, row.y);
    }
}

TEST(PngRead, TheFilesFirstRowIsTheTopRow)
{
    // A PNG runs from the top down, while DibRow counts from the bottom, so the file's last row is
    // DIB row 0.
    DibPtr dib = ReadBytes(MakePng(1, 3, 8, 0, {Bytes({1}), Bytes({2}), Bytes({3})}));
    ASSERT_TRUE(dib);
    EXPECT_EQ(DibRow(dib.get(), 0)[0], 3);
    EXPECT_EQ(DibRow(dib.get(), 2)[0], 1);
}

TEST(PngRead, InterlacedFilesAreAssembled)
{
    // A 2 x 2 picture in seven passes: (0,0) in pass 1, (1,0) in pass 6 and
    // the second row in pass 7; the other passes are empty.
    std::string png = MakePng(2, 2, 8, 0, {Bytes({10}), Bytes({20}), Bytes({30, 40})}, {}, 1);
    DibPtr dib = ReadBytes(png);
    ASSERT_TRUE(dib);
    EXPECT_EQ(RowBytes(dib.get(), 1), Bytes({10, 20}));
    EXPECT_EQ(RowBytes(dib.get(), 0), Bytes({30, 40}));
}

TEST(PngRead, DamagedFilesGiveNoPicture)
{
    struct Row {
        const char* id;
        std::string png;
    };
    std::string good = MakePng(2, 2, 8, 2, {std::string(6, 'a'), std::string(6, 'b')});
    std::string badCrc = good;
    // The signature takes 8 bytes, the chunk's length 4, its name 4 and the IHDR data 13, so this
    // is byte 29, the first of the checksum.
    badCrc[8 + 4 + 4 + 13] ^= 1;  // IHDR's CRC
    std::string badSignature = good;
    badSignature[1] = 'Q';
    // The wide file brings its full row, 40000 pixels at one bit in 5000 bytes, so its refusal
    // comes from the width and not from missing data. The sides of 30000 are shorter, but make 900
    // million pixels together.
    const Row rows[] = {
        {"empty", ""},
        {"signature", badSignature},
        {"header crc", badCrc},
        {"too few rows", MakePng(2, 3, 8, 2, {std::string(6, 'a')})},
        {"zero width", MakePng(0, 1, 8, 0, {""})},
        {"wide", MakePng(40000, 1, 1, 0, {std::string(5000, '\0')})},
        {"too many pixels", MakePng(30000, 30000, 1, 0, {std::string(3750, '\0')})},
        {"colour type 1", MakePng(1, 1, 8, 1, {Bytes({0})})},
        {"colour type 5", MakePng(1, 1, 8, 5, {Bytes({0})})},
        {"bad depth", MakePng(1, 1, 3, 0, {Bytes({0})})},
        {"palette without PLTE", MakePng(1, 1, 8, 3, {Bytes({0})})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_FALSE(ReadBytes(row.png));
    }
    EXPECT_EQ(ReadPNGFile(nullptr), nullptr);
}

TEST(PngRead, EveryTruncationFails)
{
    for (const std::string& file : SmallFiles()) {
        // The intact file has to be readable first; otherwise the failures below would prove
        // nothing.
        ASSERT_TRUE(ReadBytes(file));
        // The lengths run from nothing to one byte short of the full file, so a file that has all
        // its pixels but an incomplete end is refused too.
        for (size_t n = 0; n < file.size(); ++n) {
            SCOPED_TRACE(n);
            ASSERT_FALSE(ReadBytes(file.substr(0, n)));
        }
    }
}

// Every byte of these files is under a checksum, a length or the signature:
// any change of one fails the read (the case bit of a chunk name too, which
// would make a needed chunk look optional).
TEST(PngRead, EveryChangedByteFails)
{
    for (const std::string& file : SmallFiles()) {
        ASSERT_TRUE(ReadBytes(file));
        for (size_t at = 0; at < file.size(); ++at) {
            // 0x20 is the case bit of a letter, 0x01 the smallest change of a value, and 0x5A
            // changes several bits at once. None of the masks is zero, so the byte does change
            // each time.
            for (int mask : {0x5A, 0x20, 0x01}) {
                SCOPED_TRACE(std::to_string(at) + " ^ " + std::to_string(mask));
                std::string bad = file;
                bad[at] = char(bad[at] ^ mask);
                ASSERT_FALSE(ReadBytes(bad));
            }
        }
    }
}

// A DIB in a global block, as the writer is given them.
DibPtr MakeDib(int width, int height, int bits, std::initializer_list<COLORREF> table = {})
{
    DibPtr dib(CreatePackedDib(width, height, bits));
    int i = 0;
    // The list may be shorter than the table, as the other entries stay as CreatePackedDib left
    // them, but it must not be longer, since nothing checks the index.
    for (COLORREF c : table)
        DibColorTable(dib.get())[i++] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
    return dib;
}

const Chunk* FindChunk(const std::vector<Chunk>& chunks, const char* type)
{
    // Gives the first chunk of that name. The pointer leads into the caller's vector, so it must
    // not outlive it.
    for (const Chunk& c : chunks)
        if (c.type == type)
            return &c;
    return nullptr;
}

TEST(PngWrite, ColourKindsChooseTheColourType)
{
    struct Row {
        const char* id;
        DibPtr dib;
        int depth;
        int colorType;
        size_t paletteBytes;
    };
    // A table whose entry i is the grey i says the same as the pixel values themselves, so the
    // file can be plain grey without a palette.
    DibPtr grey8 = MakeDib(3, 2, 8);
    for (int i = 0; i < 256; ++i)
        DibColorTable(grey8.get())[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    DibPtr offGrey = MakeDib(3, 2, 8);
    for (int i = 0; i < 256; ++i)
        DibColorTable(offGrey.get())[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    // A single entry off the ramp is enough to need a palette of all 256 entries, 256 * 3 = 768
    // bytes.
    DibColorTable(offGrey.get())[200].rgbRed = 7;
    DibPtr short4 = MakeDib(3, 2, 4, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)});
    // The header claims 3 colours, yet the expected palette is 48 bytes, the 16 entries that 4-bit
    // pixels can address.
    short4->biClrUsed = 3;
    // Both 1-bit tables are expected as plain grey, where 0 is black. For the table with white
    // first the writer therefore has to invert the bits, which the comparison of colours further
    // down would notice. The array is not const, because the pixels are filled in later.
    Row rows[] = {
        {"24-bit", MakeDib(3, 2, 24), 8, 2, 0},
        {"grey 8-bit", std::move(grey8), 8, 0, 0},
        {"one entry off grey", std::move(offGrey), 8, 3, 768},
        {"1-bit black first", MakeDib(9, 2, 1, {RGB(0, 0, 0), RGB(255, 255, 255)}), 1, 0, 0},
        {"1-bit white first", MakeDib(9, 2, 1, {RGB(255, 255, 255), RGB(0, 0, 0)}), 1, 0, 0},
        {"4-bit short table", std::move(short4), 4, 3, 48},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Some pixels, so that the round trip has something to keep.
        for (int y = 0; y < DibHeight(row.dib.get()); ++y)
            for (size_t x = 0; x < DibRowDataBytes(row.dib.get()); ++x)
                DibRow(row.dib.get(), y)[x] = BYTE(x * 37 + y * 11);
        // The mask keeps the lowest bit of each half byte: 0x25 becomes 0x01, the indices 0 and 1,
        // which lie inside the short table.
        if (row.dib->biBitCount == 4)
            for (int y = 0; y < 2; ++y)
                for (size_t x = 0; x < DibRowDataBytes(row.dib.get()); ++x)
                    DibRow(row.dib.get(), y)[x] &= 0x11;  // indices 0 and 1 only
        bool ok = false;
        std::string png = WriteBytes(row.dib.get(), ok);
        ASSERT_TRUE(ok);
        std::vector<Chunk> chunks = pngtest::ReadChunks(png);
        ASSERT_FALSE(chunks.empty());
        ASSERT_EQ(chunks[0].type, "IHDR");
        // IHDR begins with width and height, four bytes each, so the depth is byte 8 and the
        // colour type byte 9. The detour over uint8_t keeps a large byte from turning negative.
        EXPECT_EQ(int(uint8_t(chunks[0].data[8])), row.depth);
        EXPECT_EQ(int(uint8_t(chunks[0].data[9])), row.colorType);
        const Chunk* plte = FindChunk(chunks, "PLTE");
        // A file without a palette counts as 0 bytes, so one comparison covers both kinds.
        EXPECT_EQ(plte ? plte->data.size() : 0u, row.paletteBytes);
        EXPECT_EQ(chunks.back().type, "IEND");

        // Read back, every pixel shows the colour it had.
        DibPtr back = ReadBytes(png);
        ASSERT_TRUE(back);
        ASSERT_EQ(DibWidth(back.get()), DibWidth(row.dib.get()));
        ASSERT_EQ(DibHeight(back.get()), DibHeight(row.dib.get()));
        for (int y = 0; y < DibHeight(row.dib.get()); ++y)
            for (int x = 0; x < DibWidth(row.dib.get()); ++x) {
                // Looks up the colour by the depth of the DIB it is given, because the two may
                // differ: the 4-bit picture comes back with 8 bits, where equal colours do not
                // mean equal bytes.
                auto colorAt = [&](const BITMAPINFOHEADER* d) {
                    const BYTE* r = DibRow(d, y);
                    switch (d->biBitCount) {
                    case 24:
                        return RGB(r[3 * x + 2], r[3 * x + 1], r[3 * x]);
                    case 8:
                        return TableColor(d, r[x]);
                    case 4:
                        return TableColor(d, (r[x / 2] >> ((x & 1) ? 0 : 4)) & 15);
                    default:
                        return TableColor(d, (r[x / 8] >> (7 - x % 8)) & 1);
                    }
                };
                ASSERT_EQ(colorAt(back.get()), colorAt(row.dib.get())) << "x " << x << " y " << y;
            }
    }
}

TEST(PngWrite, RowsOfTrueColourAreRedGreenBlueInTheFile)
{
    // The reader turns the file's red-green-blue into the DIB's blue-green-
    // red; a file it reads as 30, 20, 10 holds 10, 20, 30.
    DibPtr dib = MakeDib(1, 1, 24);
    const BYTE bgr[3] = {30, 20, 10};
    std::memcpy(DibRow(dib.get(), 0), bgr, 3);
    bool ok = false;
    std::string png = WriteBytes(dib.get(), ok);
    ASSERT_TRUE(ok);
    DibPtr back = ReadBytes(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(RowBytes(back.get(), 0), Bytes({30, 20, 10}));
    // The round trip alone would also pass if writer and reader both left the order unchanged. The
    // hand-made file fixes the order on disk and ties the reader to it.
    DibPtr handMade = ReadBytes(MakePng(1, 1, 8, 2, {Bytes({10, 20, 30})}));
    EXPECT_EQ(RowBytes(handMade.get(), 0), RowBytes(back.get(), 0));
}

TEST(PngWrite, ResolutionIsWrittenWhenBothAreSet)
{
    // With y at 0 only one direction is known, and the chunk has to be left out entirely, not
    // written with a zero.
    for (LONG y : {0, 2835}) {
        SCOPED_TRACE(y);
        DibPtr dib = MakeDib(1, 1, 24);
        dib->biXPelsPerMeter = 3780;
        dib->biYPelsPerMeter = y;
        bool ok = false;
        std::string png = WriteBytes(dib.get(), ok);
        ASSERT_TRUE(ok);
        const std::vector<Chunk> chunks = pngtest::ReadChunks(png);
        const Chunk* phys = FindChunk(chunks, "pHYs");
        if (y == 0) {
            EXPECT_EQ(phys, nullptr);
        } else {
            ASSERT_NE(phys, nullptr);
            EXPECT_EQ(phys->data, ByteRecord().U32Be(3780).U32Be(2835).U8(1).Str());
        }
    }
}

TEST(PngWrite, RefusedDibsWriteNothing)
{
    struct Row {
        const char* id;
        DibPtr dib;
    };
    DibPtr cut = MakeDib(4, 4, 24);
    // The block was made for 4 rows of 12 bytes, and only the header is changed, so the size of
    // the block contradicts the height.
    cut->biHeight = 400;  // more rows than the block holds
    Row rows[] = {
        {"32-bit", MakeDib(2, 2, 32)},
        {"16-bit", MakeDib(2, 2, 16)},
        {"rows beyond the block", std::move(cut)},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Starts as true, so that the false expected below must come from the writer.
        bool ok = true;
        EXPECT_EQ(WriteBytes(row.dib.get(), ok), "");
        EXPECT_FALSE(ok);
    }
    // A DIB that is not a global block is not taken either.
    BYTE local[sizeof(BITMAPINFOHEADER) + 4] = {};
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(local);
    *h = BITMAPINFOHEADER{40, 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    bool ok = true;
    EXPECT_EQ(WriteBytes(h, ok), "");
    EXPECT_FALSE(ok);
    EXPECT_FALSE(WritePNGFile(nullptr, stdout));
}

TEST(PngWrite, AWriteErrorIsAFailure)
{
    DibPtr dib = MakeDib(64, 64, 24);
    // The stream is open for reading only, so writing to it fails, while the DIB itself is one the
    // writer accepts. The failure must therefore come from the stream.
    FILE* readOnly = std::fopen("/dev/null", "rb");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(WritePNGFile(dib.get(), readOnly));
    std::fclose(readOnly);
}

}  // namespace
