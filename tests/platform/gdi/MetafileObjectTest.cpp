// The EMF object: bytes made by hand from the record layouts are taken,
// given back byte for byte, copied, written to and read from files; damaged
// bytes (every truncation, bad sizes, a broken chain) are refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/GdiMetafile.h"
#include "tests/platform/gdi/EmfBytes.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/TestEnv.h"

using bytetest::ByteRecord;
using bytetest::Le32At;
using emftest::Bits;
using emftest::FromBytes;

namespace {

// A header of 108 bytes (bounds, frame 0..1000 x 0..500 in 0.01 mm, a
// 800 x 600 reference of 200 x 150 mm), a description "A\0B\0\0" and the
// records given, then EOF.
std::string HandMade(const std::string& records, uint32_t recordCount)
{
    // recordCount counts just the records passed in; the header's own count adds 2 for itself and
    // EOF. The length of records must be a multiple of 4 and match the sizes written inside it,
    // since the total is computed from it.
    ByteRecord desc;
    desc.U16('A').U16(0).U16('B').U16(0).U16(0).U16(0);  // 5 units, padded to 12 bytes
    const uint32_t headerSize = 108 + 12;
    const uint32_t total = headerSize + uint32_t(records.size()) + 20;
    ByteRecord h;
    h.U32(1).U32(headerSize);
    h.I32(0).I32(0).I32(37).I32(18);     // bounds
    h.I32(0).I32(0).I32(1000).I32(500);  // frame
    h.U32(0x464D4520).U32(0x10000).U32(total).U32(recordCount + 2);
    // One handle slot at byte 56, a description of 5 units at byte 60, and its offset 108 at byte
    // 64. The damage table below overwrites these positions, so a change to the layout must be
    // carried over there.
    h.U16(1).U16(0).U32(5).U32(108).U32(0);
    h.I32(800).I32(600).I32(200).I32(150);
    h.U32(0).U32(0).U32(0).I32(200000).I32(150000);
    ByteRecord eof;
    // EOF repeats its own size, 20, in its last field, so the end of the metafile can be checked
    // from the back as well.
    eof.U32(14).U32(20).U32(0).U32(16).U32(20);
    return h.Str() + desc.Str() + records + eof.Str();
}

}  // namespace

TEST(EmfObject, HandMadeBytesAreTakenAndGivenBackByteForByte)
{
    ByteRecord rec;
    rec.U32(43).U32(24).I32(0).I32(0).I32(38).I32(19);  // RECTANGLE
    const std::string bytes = HandMade(rec.Str(), 1);
    HENHMETAFILE emf = FromBytes(bytes);
    ASSERT_NE(emf, nullptr);
    EXPECT_EQ(Bits(emf), bytes);

    ENHMETAHEADER h{};
    EXPECT_EQ(GetEnhMetaFileHeader(emf, sizeof h, &h), sizeof h);
    EXPECT_EQ(h.rclFrame.right, 1000);
    EXPECT_EQ(h.szlDevice.cx, 800);
    EXPECT_EQ(h.szlMicrometers.cy, 150000);
    EXPECT_EQ(h.nRecords, 3u);

    char text[16] = {};
    // With no buffer the call returns the length needed, in characters and with the NULs counted:
    // A, NUL, B, NUL, NUL.
    ASSERT_EQ(GetEnhMetaFileDescription(emf, 0, nullptr), 5u);
    ASSERT_EQ(GetEnhMetaFileDescription(emf, sizeof text, text), 5u);
    // Both strings are built with an explicit length, because the text has NULs inside and would
    // otherwise be cut after the A.
    EXPECT_EQ(std::string(text, 5), std::string("A\0B\0\0", 5));

    HENHMETAFILE copy = CopyEnhMetaFile(emf, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, emf);
    EXPECT_EQ(Bits(copy), bytes);
    // The copy is deleted before the original is read again, so shared storage would show up here.
    EXPECT_TRUE(DeleteEnhMetaFile(copy));
    EXPECT_EQ(Bits(emf), bytes) << "the copy does not share the original";

    std::string dir = testenv::MakeTempDir("emf");
    std::string path = dir + "/copy.emf";
    HENHMETAFILE onDisk = CopyEnhMetaFile(emf, path.c_str());
    ASSERT_NE(onDisk, nullptr);
    EXPECT_EQ(testenv::ReadFile(path), bytes);
    HENHMETAFILE read = GetEnhMetaFile(path.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Bits(read), bytes);
    DeleteEnhMetaFile(read);
    DeleteEnhMetaFile(onDisk);
    DeleteEnhMetaFile(emf);
}

TEST(EmfObject, RecordingOnAFileWritesTheBytesOfTheObject)
{
    std::string dir = testenv::MakeTempDir("emfrec");
    std::string path = dir + "/out.emf";
    // Old content is put in the file first, so that the check during recording can tell an
    // untouched file from one created or emptied too early.
    testenv::WriteFile(path, "old");
    HDC hdc = CreateEnhMetaFile(nullptr, path.c_str(), nullptr, "Kestrav\0Map\0");
    Ellipse(hdc, 0, 0, 10, 10);
    EXPECT_EQ(testenv::ReadFile(path), "old") << "replaced only when the recording closes";
    HENHMETAFILE emf = CloseEnhMetaFile(hdc);
    ASSERT_NE(emf, nullptr);
    EXPECT_EQ(testenv::ReadFile(path), Bits(emf));
    DeleteEnhMetaFile(emf);
    EXPECT_EQ(GetEnhMetaFile((dir + "/missing.emf").c_str()), nullptr);
}

TEST(EmfObject, DamagedBytesAreRefused)
{
    ByteRecord rec;
    rec.U32(43).U32(24).I32(0).I32(0).I32(38).I32(19);
    const std::string good = HandMade(rec.Str(), 1);
    // The whole metafile is 108 + 12 + 24 + 20 = 164 bytes, so this tries lengths 0 to 163, the
    // empty string included.
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(FromBytes(good.substr(0, n)), nullptr) << "cut before the end of EOF";
    }
    // at is a byte offset into the good metafile and value replaces the 4 bytes there. The
    // RECTANGLE record starts at 120, after the header and description, and its size is at 120 +
    // 4. A description of 10 bytes at 116 would end at 126, beyond the header's 120.
    struct Row {
        const char* id;
        size_t at;
        uint32_t value;
    } rows[] = {
        {"header type", 0, 2},
        {"header size short", 4, 84},
        {"header size odd", 4, 122},
        {"header size past the data", 4, 100000},
        {"signature", 40, 0x464D4521},
        {"description outside the header", 64, 116},
        {"no handle table", 56, 0},
        {"record size 0", 120 + 4, 0},
        {"record size not a multiple of 4", 120 + 4, 26},
        {"record size past the data", 120 + 4, 4000},
        {"a second header", 120, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        // Each row damages a new copy, so only one field is wrong at a time. The value goes in low
        // byte first, as the format stores it.
        std::string bad = good;
        for (int i = 0; i < 4; ++i)
            bad[r.at + i] = char(r.value >> (8 * i));
        EXPECT_EQ(FromBytes(bad), nullptr);
    }
    // Bytes after EOF are not part of the metafile.
    HENHMETAFILE emf = FromBytes(good + "trailing");
    ASSERT_NE(emf, nullptr);
    // The object ends with EOF at byte 164; the 8 extra bytes are accepted on input but not given
    // back.
    EXPECT_EQ(Bits(emf), good);
    DeleteEnhMetaFile(emf);
}
