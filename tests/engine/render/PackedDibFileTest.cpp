// Packed DIB headers and .bmp files: the one header check (every rule and
// its order, in memory and on streams, every truncation), and blocks
// through .bmp files: both forms written and read back, bit fields, and the
// tables of deep pictures that no block keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/PackedDib.h"
#include "platform/base/GlobalMemory.h"
#include "tests/engine/render/ImageTestUtil.h"
#include "tests/support/BmpRecord.h"
#include "tests/support/TestEnv.h"

namespace {

using bytetest::BmpFile;
using bytetest::ByteRecord;
using bytetest::DibFields;
using bytetest::DibInfoHeader;
using bytetest::GreyTable;

DibHeaderCheck ReadHeaderOf(const std::string& bytes, DibHeader& d, long* end = nullptr)
{
    imagetest::MemoryStream in(bytes);
    DibHeaderCheck check = ReadDibHeader(in.Get(), d);
    if (end)
        *end = std::ftell(in.Get());
    return check;
}

TEST(DibHeader, EachRuleInItsOrder)
{
    struct Row {
        const char* id;
        std::string bytes;
        DibHeaderCheck check;
    };
    const std::string plain = DibInfoHeader({.width = 2, .height = 2}).Str();
    const Row rows[] = {
        {"nothing", "", kDibHeaderShort},
        {"size field cut", plain.substr(0, 3), kDibHeaderShort},
        {"size of no header", DibInfoHeader({.headerBytes = 20}).Str(), kDibHeaderUnknown},
        {"larger than version 5", ByteRecord().U32(125).Fill(121, 0).Str(), kDibHeaderUnknown},
        {"header cut", plain.substr(0, 39), kDibHeaderShort},
        {"core", DibInfoHeader({.bits = 1, .headerBytes = 12}).Str(), kDibHeaderOk},
        {"version 5", DibInfoHeader({.headerBytes = 124}).Str(), kDibHeaderOk},
        {"depth 7", DibInfoHeader({.bits = 7}).Str(), kDibHeaderCompression},
        {"bit fields at 24 bits", DibInfoHeader({.bits = 24, .compression = BI_BITFIELDS}).Str(),
         kDibHeaderCompression},
        {"rle8 at 4 bits", DibInfoHeader({.bits = 4, .compression = BI_RLE8}).Str(), kDibHeaderCompression},
        {"jpeg inside", DibInfoHeader({.bits = 24, .compression = 4}).Str(), kDibHeaderCompression},
        {"top-down rle", DibInfoHeader({.height = -2, .compression = BI_RLE8}).Str(), kDibHeaderCompression},
        {"top-down", DibInfoHeader({.height = -2}).Str(), kDibHeaderOk},
        {"zero width", DibInfoHeader({.width = 0}).Str(), kDibHeaderSize},
        {"most negative height", DibInfoHeader({.height = INT32_MIN}).Str(), kDibHeaderSize},
        {"too many pixels", DibInfoHeader({.width = 30000, .height = 30000}).Str(), kDibHeaderSize},
        // The size is checked before the colours.
        {"no width and bad colours", DibInfoHeader({.width = 0, .bits = 1, .clrUsed = 3}).Str(),
         kDibHeaderSize},
        {"3 colours at 1 bit", DibInfoHeader({.bits = 1, .clrUsed = 3}).Str(), kDibHeaderColors},
        {"257 colours at 24 bits", DibInfoHeader({.bits = 24, .clrUsed = 257}).Str(), kDibHeaderColors},
        {"256 colours at 24 bits", DibInfoHeader({.bits = 24, .clrUsed = 256}).Str(), kDibHeaderOk},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DibHeader inMemory;
        EXPECT_EQ(ParseDibHeader(row.bytes.data(), row.bytes.size(), inMemory), row.check);
        // A bare DIB on a stream: the same answer, once the 14 bytes a file
        // header would take are there.
        if (row.bytes.size() >= 14) {
            DibHeader onStream;
            EXPECT_EQ(ReadHeaderOf(row.bytes, onStream), row.check);
            EXPECT_FALSE(onStream.bFileHeader);
        }
    }
}

TEST(DibHeader, WhatAGoodHeaderTells)
{
    struct Row {
        const char* id;
        DibFields fields;
        int colors, entryBytes;
        uint32_t storedEntries;
        bool topDown, masks;
    };
    const Row rows[] = {
        {"core, 4 bits", {.bits = 4, .headerBytes = 12}, 16, 3, 16, false, false},
        {"8 bits, all colours", {.bits = 8}, 256, 4, 256, false, false},
        {"8 bits, some colours", {.bits = 8, .clrUsed = 5}, 5, 4, 5, false, false},
        {"24 bits with a table", {.bits = 24, .clrUsed = 5}, 0, 4, 5, false, false},
        {"top-down", {.height = -3, .bits = 24}, 0, 4, 0, true, false},
        {"bit fields, 40 bytes", {.bits = 16, .compression = BI_BITFIELDS}, 0, 4, 0, false, false},
        {"bit fields, 108 bytes",
         {.bits = 32, .compression = BI_BITFIELDS, .headerBytes = 108, .masks = {0xFF0000, 0xFF00, 0xFF}},
         0,
         4,
         0,
         false,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string bytes = DibInfoHeader(row.fields).Str();
        DibHeader d;
        ASSERT_EQ(ParseDibHeader(bytes.data(), bytes.size(), d), kDibHeaderOk);
        EXPECT_EQ(d.info.biSize, row.fields.headerBytes);
        EXPECT_EQ(d.info.biHeight, std::abs(row.fields.height));
        EXPECT_EQ(d.bTopDown, row.topDown);
        EXPECT_EQ(d.nColors, row.colors);
        EXPECT_EQ(d.nEntryBytes, row.entryBytes);
        EXPECT_EQ(d.nStoredEntries, row.storedEntries);
        EXPECT_EQ(d.bHaveMasks, row.masks);
        if (row.masks) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.masks), 12),
                      ByteRecord().U32(0xFF0000).U32(0xFF00).U32(0xFF).Str());
        }
    }
}

TEST(DibHeader, FileHeaderAndStreamPosition)
{
    const std::string table = GreyTable(4);
    const std::string file =
        BmpFile({.width = 2, .height = 2, .clrUsed = 4}, table, std::string(8, '\x01'), 3);
    DibHeader d;
    long end = 0;
    ASSERT_EQ(ReadHeaderOf(file, d, &end), kDibHeaderOk);
    EXPECT_TRUE(d.bFileHeader);
    EXPECT_EQ(d.nPixelOffset, 14u + 40 + 16 + 3);
    EXPECT_EQ(end, 14 + 40);  // the table is ReadDibColorTable's

    const std::string bare = file.substr(14);
    ASSERT_EQ(ReadHeaderOf(bare, d, &end), kDibHeaderOk);
    EXPECT_FALSE(d.bFileHeader);
    EXPECT_EQ(d.nPixelOffset, 0u);
    EXPECT_EQ(end, 40);

    // A stream shorter than a file header: "BM" still says what it was meant
    // to be.
    EXPECT_EQ(ReadHeaderOf("BM12345", d), kDibHeaderShort);
    EXPECT_TRUE(d.bFileHeader);
    EXPECT_EQ(ReadHeaderOf("XM12345", d), kDibHeaderShort);
    EXPECT_FALSE(d.bFileHeader);
}

// Every cut inside the file header or the info header, of every version,
// is a short header, never anything read past the end.
TEST(DibHeader, EveryTruncationIsShort)
{
    for (uint32_t headerBytes : {12u, 40u, 56u, 124u}) {
        SCOPED_TRACE(headerBytes);
        const std::string file = BmpFile({.width = 3, .height = 2, .bits = 24, .headerBytes = headerBytes},
                                         "", std::string(24, '\0'));
        for (size_t n = 0; n < 14 + headerBytes; ++n) {
            SCOPED_TRACE(n);
            DibHeader d;
            ASSERT_EQ(ReadHeaderOf(file.substr(0, n), d), kDibHeaderShort);
            const std::string bare = file.substr(14, n);
            if (n < headerBytes) {
                ASSERT_EQ(ParseDibHeader(bare.data(), bare.size(), d), kDibHeaderShort);
            }
        }
        DibHeader d;
        EXPECT_EQ(ReadHeaderOf(file.substr(0, 14 + headerBytes), d), kDibHeaderOk);
    }
}

// A block of either form goes through a .bmp file and comes back with the
// same table and rows; a block to hand on has no biSizeImage, and its rows
// are written all the same.
TEST(DibFile, BothFormsRoundTrip)
{
    const std::string dir = testenv::MakeTempDir("dib-roundtrip");
    for (DibForm form : {DibForm::kPacked, DibForm::kImage}) {
        for (int bits : {1, 4, 8, 16, 24, 32}) {
            SCOPED_TRACE(testing::Message() << (form == DibForm::kImage ? "image " : "packed ") << bits);
            BITMAPINFOHEADER* dib = CreatePackedDib(7, 3, bits, form);
            ASSERT_NE(dib, nullptr);
            for (int i = 0; i < DibColorCount(dib); ++i)
                DibColorTable(dib)[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
            for (int y = 0; y < 3; ++y)
                for (size_t x = 0; x < DibRowDataBytes(dib); ++x)
                    DibRow(dib, y)[x] = BYTE(x * 29 + y * 7 + 1);
            const std::string path = dir + "/b.bmp";
            ASSERT_EQ(WriteDibFile(path.c_str(), dib), 1);
            EXPECT_EQ(testenv::ReadFile(path).size(), 14 + DibTotalSize(dib));

            BITMAPINFOHEADER* back = ReadDibFile(path.c_str());
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->biWidth, 7);
            EXPECT_EQ(back->biHeight, 3);
            EXPECT_EQ(back->biBitCount, bits);
            ASSERT_EQ(DibColorCount(back), DibColorCount(dib));
            EXPECT_EQ(std::memcmp(DibBits(back) - DibTableBytes(back), DibBits(dib) - DibTableBytes(dib),
                                  DibTableBytes(dib) + 3 * DibRowBytes(dib)),
                      0);
            FreeDib(back);
            FreeDib(dib);
        }
    }
}

// Bit-field files keep their masks before the pixels, wherever the file
// held them; the table a deep picture may store is skipped.
TEST(DibFile, MasksAndSkippedTables)
{
    const std::string pixels("\x00\xF8\x1F\x00\xE0\x07\x00\x00", 8);  // red, blue; green, black
    const ByteRecord masks = ByteRecord().U32(0xF800).U32(0x07E0).U32(0x001F);
    struct Row {
        const char* id;
        std::string file;
    };
    const Row rows[] = {
        {"masks after a 40-byte header",
         BmpFile({.width = 2, .height = 2, .bits = 16, .compression = BI_BITFIELDS}, masks.Str(), pixels)},
        {"masks in a 56-byte header",
         BmpFile({.width = 2,
                  .height = 2,
                  .bits = 16,
                  .compression = BI_BITFIELDS,
                  .headerBytes = 56,
                  .masks = {0xF800, 0x07E0, 0x001F}},
                 "", pixels)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        imagetest::MemoryStream in(row.file);
        BITMAPINFOHEADER* dib = ReadDibStream(in.Get());
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(dib->biCompression, DWORD(BI_BITFIELDS));
        EXPECT_EQ(dib->biSize, 40u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(dib + 1), 12), masks.Str());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(DibBits(dib)), 8), pixels);
        FreeDib(dib);
    }

    // A 24-bit picture with three stored colours and no file header: the
    // pixels follow the table, which the block does not keep.
    const std::string bgr("\x01\x02\x03\x04\x05\x06\0\0", 8);
    const std::string bare = DibInfoHeader({.width = 2, .height = 1, .bits = 24, .clrUsed = 3}).Str()
        + std::string(12, '\x7F') + bgr;
    imagetest::MemoryStream in(bare);
    BITMAPINFOHEADER* dib = ReadDibStream(in.Get());
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->biClrUsed, 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(DibBits(dib)), 8), bgr);
    FreeDib(dib);
}

}  // namespace
