// EnumEnhMetaFile: the records of a recorded metafile in order, header first
// and EOF last; a callback that stops the walk; and records written byte by
// byte that fail the walker's checks, which are skipped here exactly as the
// player skips them, while the records around them still come.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/GdiMetafile.h"
#include "tests/platform/gdi/EmfBytes.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/EmfBuilder.h"
#include "tests/support/PixelCanvas.h"

using bytetest::ByteRecord;
using bytetest::EmfBuilder;
using bytetest::Le32At;

namespace {

// nHandles holds the value from the latest callback and starts at -1, so a walk that never called
// back can be told apart. tableEmpty starts true and stays false once a filled slot has been seen.
struct Seen {
    std::vector<uint32_t> types;
    std::vector<uint32_t> sizes;
    int nHandles = -1;
    bool tableEmpty = true;
    size_t stopAfter = 0;  // 0: never stop
};

// The Seen object arrives through data. The record is stored before the decision to stop, so
// stopAfter = 2 still collects the second record and then returns 0, because 2 < 2 is false.
int Collect(HDC, HANDLETABLE* table, const ENHMETARECORD* record, int nHandles, LPARAM data)
{
    auto* seen = reinterpret_cast<Seen*>(data);
    seen->types.push_back(record->iType);
    seen->sizes.push_back(record->nSize);
    seen->nHandles = nHandles;
    for (int i = 0; i < nHandles; ++i)
        seen->tableEmpty = seen->tableEmpty && table->objectHandle[i] == nullptr;
    return seen->stopAfter == 0 || seen->types.size() < seen->stopAfter;
}

// Record types.
constexpr uint32_t kPolyline16 = 87, kPolyPolygon16 = 91, kMoveTo = 27, kLineTo = 54, kSelect = 37,
                   kDelete = 40, kCreatePen = 38, kFont = 82, kMonoBrush = 93, kTextW = 84, kStretchDib = 81,
                   kExtPen = 95, kFillRgn = 71, kComment = 70, kBitBlt = 76;

// Like the helpers below, this returns only the fields that follow a record's 8 bytes of type and
// size. Offsets passed to those helpers count from the record's start, so they include these 8
// bytes.
ByteRecord Point(int x, int y)
{
    ByteRecord r;
    r.I32(x).I32(y);
    return r;
}

ByteRecord Index(uint32_t index)
{
    ByteRecord r;
    r.U32(index);
    return r;
}

// EXTCREATEFONTINDIRECTW at slot 1 with a face of n 'A's, NUL-ended when
// n < 32.
ByteRecord Font(int n)
{
    // The face takes 32 UTF-16 units whatever n is. With n = 31 the last unit is the ending NUL;
    // with n = 32 no NUL is left.
    ByteRecord r;
    r.U32(1).I32(-20).I32(0).I32(0).I32(0).I32(400).Fill(8, 0);
    for (int i = 0; i < 32; ++i)
        r.U16(i < n ? 'A' : 0);
    return r;
}

// CREATEMONOBRUSH at slot 1: an 8 x 8 1-bit DIB, its bits offBits from the
// record's start and cbBits long.
ByteRecord MonoBrush(uint32_t offBits, uint32_t cbBits)
{
    // The six leading fields end at 8 + 24 = 32, where the 48 bytes of bitmap header and
    // two-colour palette start, so the bits really lie at 80. Eight rows of 4 bytes make 32, and
    // the whole record is 112 bytes. The arguments change only what the record claims, not where
    // the bits are.
    ByteRecord r;
    r.U32(1).U32(0).U32(32).U32(48).U32(offBits).U32(cbBits);
    r.U32(40).I32(8).I32(8).U16(1).U16(1).U32(0).U32(32).I32(0).I32(0).U32(2).U32(0);
    r.U32(0).U32(0xFFFFFF);
    r.Fill(32, 0xAA);
    return r;
}

// EXTTEXTOUTW of nChars characters at offString, advances at offDx.
ByteRecord TextW(uint32_t nChars, uint32_t offString, uint32_t offDx, uint32_t actualChars)
{
    ByteRecord r;
    // The fixed part ends at byte 76, where the string starts. Three characters take 6 bytes and a
    // 2-byte pad, which puts the advances at 84. nChars is the claimed count, while actualChars is
    // what is written.
    r.I32(0).I32(0).I32(10).I32(10).U32(1).U32(0).U32(0);
    r.I32(5).I32(5).U32(nChars).U32(offString).U32(0).I32(0).I32(0).I32(0).I32(0).U32(offDx);
    for (uint32_t i = 0; i < actualChars; ++i)
        r.U16('x');
    // An odd number of 2-byte characters needs one more unit to keep the advances on a 4-byte
    // boundary.
    if (actualChars % 2)
        r.U16(0);
    for (uint32_t i = 0; i < actualChars; ++i)
        r.I32(7);
    return r;
}

ByteRecord PolyPolygon16(uint32_t nPolys, uint32_t total, std::vector<uint32_t> counts, int points)
{
    // nPolys and total are what the record claims; the counts and points that follow are what it
    // holds. Keeping them separate lets a row make them disagree.
    ByteRecord r;
    r.I32(0).I32(0).I32(10).I32(10).U32(nPolys).U32(total);
    for (uint32_t c : counts)
        r.U32(c);
    for (int i = 0; i < points; ++i)
        r.U16(uint16_t(i)).U16(uint16_t(2 * i));
    return r;
}

ByteRecord Polyline16(uint32_t count, int points)
{
    // count is the claim and points the number of 4-byte points written, so 5 against 2 describes
    // points beyond the record's end.
    ByteRecord r;
    r.I32(0).I32(0).I32(10).I32(10).U32(count);
    for (int i = 0; i < points; ++i)
        r.U16(uint16_t(i)).U16(uint16_t(i));
    return r;
}

ByteRecord ExtPen(uint32_t nEntries, int entries)
{
    ByteRecord r;
    // The style entries come last, so nEntries larger than entries makes the array run past the
    // end of the record.
    r.U32(1).U32(0).U32(0).U32(0).U32(0);
    r.U32(0x10000 | 7).U32(3).U32(0).U32(0xFF).U32(0).U32(nEntries);
    for (int i = 0; i < entries; ++i)
        r.U32(4);
    return r;
}

// FILLRGN with the stock black brush and a region of count rectangles, rects
// of them present.
ByteRecord FillRgn(uint32_t count, int rects)
{
    ByteRecord r;
    // Both size fields follow rects, not count. FillRgn(9, 1) thus has consistent sizes but claims
    // nine rectangles, 144 bytes, where 16 are present.
    r.I32(0).I32(0).I32(10).I32(10).U32(32 + 16 * uint32_t(rects)).U32(0x80000004u);
    r.U32(32).U32(1).U32(count).U32(16 * uint32_t(rects)).I32(0).I32(0).I32(10).I32(10);
    for (int i = 0; i < rects; ++i)
        r.I32(0).I32(0).I32(5).I32(5);
    return r;
}

ByteRecord StretchDib(uint32_t offBmi)
{
    ByteRecord r;
    r.I32(0).I32(0).I32(1).I32(1).I32(0).I32(0).I32(0).I32(0).I32(1).I32(1);
    // The fixed fields end at byte 80, so 80 is the offset that matches the bitmap header written
    // below. Its 40 bytes put the bits at 120, where one 24-bit pixel is padded to a 4-byte row.
    r.U32(offBmi).U32(40).U32(120).U32(4).U32(0).U32(0x00CC0020).I32(1).I32(1);
    r.U32(40).I32(1).I32(1).U16(1).U16(24).U32(0).U32(4).I32(0).I32(0).U32(0).U32(0);
    r.U32(0x00FF00);
    return r;
}

ByteRecord BitBltNoSource()
{
    ByteRecord r;
    r.I32(0).I32(0).I32(1).I32(1).I32(0).I32(0).I32(4).I32(4).U32(0x00F00021);
    // Zeros fill the record up to 100 bytes, counting the 8 bytes of type and size. The source
    // bitmap's offsets and sizes are therefore 0, which means there is none.
    r.Fill(100 - 8 - r.Size(), 0);
    return r;
}

ByteRecord Comment(uint32_t cb, int have)
{
    // cb is the claimed length and have the number of data bytes written.
    ByteRecord r;
    r.U32(cb).Fill(size_t(have), 'c');
    return r;
}

}  // namespace

TEST(EmfEnum, RecordedMetafileComesRecordByRecordHeaderFirstAndEofLast)
{
    HDC hdc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hdc, nullptr);
    HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(hdc, pen);
    MoveToEx(hdc, 1, 2, nullptr);
    LineTo(hdc, 30, 40);
    Rectangle(hdc, 5, 6, 20, 30);
    SelectObject(hdc, old);
    HENHMETAFILE emf = CloseEnhMetaFile(hdc);
    // The pen can go now: it was deselected before the recording closed, and the metafile holds
    // its description rather than the handle.
    DeleteObject(pen);
    ASSERT_NE(emf, nullptr);

    // The expected list is split from the raw bytes, apart from the enumeration, so the two can be
    // compared for order, type and size.
    const std::vector<std::string> records = emftest::Records(emftest::Bits(emf));
    Seen seen;
    // The DC and rectangle may be null because Collect only looks at the records and plays none.
    EXPECT_TRUE(EnumEnhMetaFile(nullptr, emf, Collect, &seen, nullptr));
    ASSERT_EQ(seen.types.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(seen.types[i], Le32At(records[i], 0)) << i;
        EXPECT_EQ(seen.sizes[i], records[i].size()) << i;
    }
    EXPECT_EQ(seen.types.front(), 1u);
    EXPECT_EQ(seen.types.back(), 14u);
    ENHMETAHEADER h{};
    GetEnhMetaFileHeader(emf, sizeof h, &h);
    EXPECT_EQ(seen.nHandles, int(h.nHandles));
    EXPECT_TRUE(seen.tableEmpty) << "nothing is played, so no object is made";

    Seen stopped;
    stopped.stopAfter = 2;
    EXPECT_FALSE(EnumEnhMetaFile(nullptr, emf, Collect, &stopped, nullptr));
    EXPECT_EQ(stopped.types.size(), 2u);
    DeleteEnhMetaFile(emf);
}

TEST(EmfEnum, NoMetafileOrNoProcedureEnumeratesNothing)
{
    Seen seen;
    EXPECT_FALSE(EnumEnhMetaFile(nullptr, nullptr, Collect, &seen, nullptr));
    // This metafile has no records added by the test but is valid, so the failure below can only
    // come from the null procedure.
    HENHMETAFILE emf = EmfBuilder().Make();
    ASSERT_NE(emf, nullptr);
    EXPECT_FALSE(EnumEnhMetaFile(nullptr, emf, nullptr, &seen, nullptr));
    EXPECT_TRUE(seen.types.empty());
    DeleteEnhMetaFile(emf);
}

// Each row puts one record between a MOVETOEX and a LINETO of a metafile
// whose table has 8 slots: a damaged one is skipped (and the walk reports
// it), a sound one comes through; the player skips the damaged ones too.
TEST(EmfEnum, RecordsFailingTheirChecksAreSkippedAsThePlayerSkipsThem)
{
    struct Row {
        const char* id;
        uint32_t type;
        ByteRecord fields;
        bool accepted;
    };
    // Some counts are picked to wrap in 32 bits: 0x40000000 points of 4 bytes come to 0, and
    // 0xFFFFFFFF + 4 comes to 3, just the total claimed. With 8 slots and slot 0 reserved, indices
    // 1 to 7 can be selected. Mono brush bits at 100 with length 32 would end at 132, past the
    // record's 112 bytes, and 16 bytes are fewer than the 32 its rows need.
    const Row rows[] = {
        {"polyline16 points inside", kPolyline16, Polyline16(3, 3), true},
        {"polyline16 count beyond the record", kPolyline16, Polyline16(5, 2), false},
        {"polyline16 huge count", kPolyline16, Polyline16(0x40000000u, 2), false},
        {"polypolygon16 counts adding up", kPolyPolygon16, PolyPolygon16(2, 5, {2, 3}, 5), true},
        {"polypolygon16 counts not adding up", kPolyPolygon16, PolyPolygon16(2, 5, {2, 2}, 5), false},
        {"polypolygon16 counts overflowing to the total", kPolyPolygon16,
         PolyPolygon16(2, 3, {0xFFFFFFFFu, 4}, 3), false},
        {"polypolygon16 polygon count beyond the record", kPolyPolygon16, PolyPolygon16(1000, 2, {2}, 2),
         false},
        {"line-to shorter than its fields", kLineTo, ByteRecord().I32(5), false},
        {"font face ended within 32", kFont, Font(31), true},
        {"font face not ended within 32", kFont, Font(32), false},
        {"select a slot of the table", kSelect, Index(7), true},
        {"select a stock object", kSelect, Index(0x80000005u), true},
        {"select beyond the table", kSelect, Index(8), false},
        {"select slot 0", kSelect, Index(0), false},
        {"delete a stock object", kDelete, Index(0x80000000u), false},
        {"create a pen beyond the table", kCreatePen, ByteRecord().U32(100).U32(0).I32(1).I32(0).U32(0),
         false},
        {"mono brush bits inside", kMonoBrush, MonoBrush(80, 32), true},
        {"mono brush bits past the record", kMonoBrush, MonoBrush(100, 32), false},
        {"mono brush bits shorter than its rows", kMonoBrush, MonoBrush(80, 16), false},
        {"text with string and advances inside", kTextW, TextW(3, 76, 84, 3), true},
        {"text string past the record", kTextW, TextW(100, 76, 0, 3), false},
        {"text string offset past the record", kTextW, TextW(3, 0xFFFFFFF0u, 0, 3), false},
        {"text advances past the record", kTextW, TextW(3, 76, 0x1000, 3), false},
        {"stretch DIB header inside", kStretchDib, StretchDib(80), true},
        {"stretch DIB header past the record", kStretchDib, StretchDib(2000), false},
        {"blit without a source", kBitBlt, BitBltNoSource(), true},
        {"pen style entries inside", kExtPen, ExtPen(2, 2), true},
        {"pen style entries past the record", kExtPen, ExtPen(50, 2), false},
        {"region rectangles inside", kFillRgn, FillRgn(1, 1), true},
        {"region count beyond its data", kFillRgn, FillRgn(9, 1), false},
        {"comment data inside", kComment, Comment(4, 4), true},
        {"comment data past the record", kComment, Comment(400, 4), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EmfBuilder b;
        // The neighbours show that the walk goes on after a damaged record: the LINETO must still
        // arrive, which needs the size of the middle record to be sound even when its fields are
        // not.
        b.Record(kMoveTo, Point(1, 1)).Record(row.type, row.fields).Record(kLineTo, Point(9, 9));
        HENHMETAFILE emf = b.Make();
        ASSERT_NE(emf, nullptr);
        Seen seen;
        // One skipped record makes the result FALSE, although the walk still runs to the end.
        EXPECT_EQ(EnumEnhMetaFile(nullptr, emf, Collect, &seen, nullptr), row.accepted ? TRUE : FALSE);
        // Types 1 and 14 are the header and EOF. An accepted record belongs at index 2, between
        // the MOVETOEX and the LINETO.
        std::vector<uint32_t> want{1, kMoveTo, kLineTo, 14};
        if (row.accepted)
            want.insert(want.begin() + 2, row.type);
        EXPECT_EQ(seen.types, want);
        // Playing is checked only for the damaged rows, on a canvas of its own for each.
        if (!row.accepted) {
            pixeltest::PixelCanvas canvas(16, 16);
            RECT rc{0, 0, 16, 16};
            EXPECT_FALSE(PlayEnhMetaFile(canvas.m_hdc, emf, &rc)) << "the player skips it too";
        }
        DeleteEnhMetaFile(emf);
    }
}
