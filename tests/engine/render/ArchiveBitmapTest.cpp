// The archive's bitmap record: bitmaps of every depth come back with their
// pixels, stored at the depth the conversion rounds to, and damaged or
// truncated records are refused without touching the bitmap object.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/render/ArchiveBitmap.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/GdiDib.h"
#include "platform/mfc/GdiObject.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/PixelCanvas.h"

namespace {

using bytetest::ByteRecord;
using bytetest::Le16At;
using bytetest::Le32At;
using pixeltest::BitmapPixels;
using pixeltest::PaintedBitmap;

// At a width of 7 the rows at 1, 4, 8, 16 and 24 bits need padding to reach a four-byte boundary
// (7 bytes become 8 at 8 bits, 21 become 24 at 24 bits), so a wrong row stride shows up as wrong
// pixels.
constexpr int kWidth = 7;
constexpr int kHeight = 5;

// Returns the bytes WriteBitmap produces, taken from a memory file.
std::string Stored(CBitmap& bitmap)
{
    CMemFile file;
    CArchiveEx ar(&file, CArchiveEx::store);
    WriteBitmap(ar, bitmap);
    // Closing flushes what the archive still buffers. The length taken below would otherwise miss
    // those bytes.
    ar.Close();
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// Reads a record from bytes into bitmap; what follows it must be "END".
BOOL Loaded(const std::string& bytes, CBitmap& bitmap, bool expectTail = true)
{
    // The bytes go into a memory file that is rewound before the archive reads it. Callers whose
    // record is cut short pass expectTail false, since nothing follows such a record.
    CMemFile file;
    file.Write(bytes.data(), UINT(bytes.size()));
    file.SeekToBegin();
    CArchiveEx ar(&file, CArchiveEx::load);
    const BOOL ok = ReadBitmap(ar, bitmap);
    if (expectTail) {
        // Four zeroed chars for three read, so the string compared is always terminated. Finding
        // "END" here shows that ReadBitmap stopped exactly at the record's end, whether it
        // accepted the record or not.
        char tail[4] = {};
        ar.ReadChars(tail, 3);
        EXPECT_STREQ(tail, "END");
    }
    return ok;
}

// A DIB section of the depth with a table of distinct colours, its pixels
// drawn from colorOf (which must use the table's colours at 8 bits or fewer).
HBITMAP Section(int bpp, const std::function<COLORREF(int, int)>& colorOf)
{
    // BITMAPINFO declares a single colour, so the buffer is sized by hand for the header and the
    // 256 entries an 8-bit table can have.
    std::array<BYTE, sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)> buffer{};
    auto* info = reinterpret_cast<BITMAPINFO*>(buffer.data());
    // The positive height makes the section bottom-up. A used-colour count of 0 means the full
    // table for the depth: 2, 16 or 256 entries.
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, WORD(bpp), BI_RGB, 0, 0, 0, 0, 0};
    // RGBQUAD lists blue first, so entry 1 is blue 7, green 254, red 13. The products wrap at 256,
    // but green alone differs for each i and keeps the colours distinct.
    for (int i = 0; i < 256; ++i)
        info->bmiColors[i] = RGBQUAD{BYTE(i * 7), BYTE(255 - i), BYTE(i * 13), 0};
    void* bits = nullptr;
    HBITMAP hbm = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, hbm);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            SetPixel(dc, x, y, colorOf(x, y));
    // The section must leave the DC before the DC goes, because the caller receives the handle and
    // will select it elsewhere.
    SelectObject(dc, old);
    DeleteDC(dc);
    return hbm;
}

// The same colour as entry i of Section's table, in RGB's red-first order: entry 1 is RGB(13, 254,
// 7). The two formulas must change together, or SetPixel would pick the nearest entry instead of
// an exact one.
COLORREF TableColor(int i)
{
    return RGB(BYTE(i * 13), BYTE(255 - i), BYTE(i * 7));
}

// Each channel weighs x and y differently, so swapped channels, rows or columns give other pixels.
// At (1, 0) the sums 37, 5 and 101 are masked to 32, 0 and 96.
COLORREF Varied(int x, int y)
{
    // Exact in 5-bit fields too.
    return RGB((x * 37 + y * 11) & 0xF8, (x * 5 + y * 71) & 0xF8, (x * 101 + y) & 0xF8);
}

// Each bitmap is stored, its block header checked byte by byte, then loaded into a fresh CBitmap
// and compared pixel by pixel with the source.
TEST(ArchiveBitmap, EveryDepthComesBackWithItsPixels)
{
    struct Row {
        const char* id;
        std::function<HBITMAP()> make;
        WORD storedBits;
    };
    // Depths 1, 4 and 8 are stored as they are, while 16, 24 and 32 are all stored at 32. The rows
    // hold factories, so a bitmap is made only when its turn comes.
    const Row rows[] = {
        {"monochrome",
         [] {
             // With no initial bits the contents are undefined, so the loops below paint each
             // pixel.
             HBITMAP hbm = CreateBitmap(kWidth, kHeight, 1, 1, nullptr);
             HDC dc = CreateCompatibleDC(nullptr);
             HGDIOBJ old = SelectObject(dc, hbm);
             for (int y = 0; y < kHeight; ++y)
                 for (int x = 0; x < kWidth; ++x)
                     SetPixel(dc, x, y, (x * y) % 3 ? RGB(255, 255, 255) : RGB(0, 0, 0));
             SelectObject(dc, old);
             DeleteDC(dc);
             return hbm;
         },
         1},
        {"1-bit section", [] { return Section(1, [](int x, int y) { return TableColor((x + y) % 2); }); }, 1},
        {"4-bit section",
         [] { return Section(4, [](int x, int y) { return TableColor((x * 3 + y) % 16); }); }, 4},
        {"8-bit section", [] { return Section(8, [](int x, int y) { return TableColor(x * 31 + y * 7); }); },
         8},
        {"16-bit section", [] { return Section(16, Varied); }, 32},
        {"24-bit section", [] { return Section(24, Varied); }, 32},
        {"32-bit bitmap", [] { return PaintedBitmap(kWidth, kHeight, Varied); }, 32},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CBitmap source;
        // The CBitmap owns the handle from here and deletes it at the end of the pass.
        ASSERT_TRUE(source.Attach(row.make()));
        const std::string bytes = Stored(source) + "END";
        // The block: its size, then a 40-byte header at the rounded depth.
        ASSERT_GT(bytes.size(), 4u + 40u);
        // The size field counts neither its own 4 bytes nor the 3 of "END".
        EXPECT_EQ(Le32At(bytes, 0), bytes.size() - 4 - 3);
        EXPECT_EQ(Le32At(bytes, 4), 40u);
        // The bit count sits 14 bytes into the header, after the size, width, height (4 bytes
        // each) and planes (2 bytes).
        EXPECT_EQ(Le16At(bytes, 4 + 14), row.storedBits);

        CBitmap loaded;
        ASSERT_TRUE(Loaded(bytes, loaded));
        ASSERT_NE(loaded.GetSafeHandle(), nullptr);
        EXPECT_EQ(BitmapPixels(static_cast<HBITMAP>(loaded.GetSafeHandle())),
                  BitmapPixels(static_cast<HBITMAP>(source.GetSafeHandle())));
    }
}

// A CBitmap without a handle is stored as the size -1 alone. Loading that succeeds, but the bitmap
// already held stays in place.
TEST(ArchiveBitmap, MissingBitmapIsTheMissingBlock)
{
    CBitmap empty;
    const std::string bytes = Stored(empty);
    EXPECT_EQ(bytes, std::string(4, '\xFF'));
    CBitmap kept;
    ASSERT_TRUE(kept.Attach(PaintedBitmap(2, 2, [](int, int) { return RGB(1, 2, 3); })));
    const HGDIOBJ before = kept.GetSafeHandle();
    EXPECT_TRUE(Loaded(bytes + "END", kept));
    EXPECT_EQ(kept.GetSafeHandle(), before);
}

// The two bitmaps differ in size, so the dimensions read afterwards tell which one the object
// holds.
TEST(ArchiveBitmap, LoadingReplacesTheBitmapHeld)
{
    CBitmap source;
    ASSERT_TRUE(source.Attach(PaintedBitmap(3, 2, [](int x, int) { return RGB(x * 80, 0, 0); })));
    CBitmap target;
    ASSERT_TRUE(target.Attach(PaintedBitmap(9, 9, [](int, int) { return RGB(0, 0, 255); })));
    ASSERT_TRUE(Loaded(Stored(source) + "END", target));
    BITMAP bm{};
    ASSERT_EQ(target.GetObject(sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
}

// The "sound" row is the control: the same bytes with good values load, so a refusal in another
// row comes from what that row changes. Refused blocks must leave the old handle in place.
TEST(ArchiveBitmap, DamagedBlocksAreRefused)
{
    struct Row {
        const char* id;
        int32_t biSize, width, height;
        int planes, bits;
        uint32_t compression, clrUsed;
        int tableEntries, rowsStored;
    };
    // In "table cut short" the header claims 200 colours, 800 bytes, but 8 bytes follow it. "a row
    // missing" has one of its two pixel rows.
    const Row rows[] = {
        {"sound", 40, 2, 2, 1, 8, 0, 2, 2, 2},
        {"core header size", 12, 2, 2, 1, 8, 0, 2, 2, 2},
        {"larger header", 108, 2, 2, 1, 8, 0, 2, 2, 2},
        {"zero width", 40, 0, 2, 1, 8, 0, 2, 2, 2},
        {"top-down", 40, 2, -2, 1, 8, 0, 2, 2, 2},
        {"wider than the limit", 40, 40000, 2, 1, 8, 0, 2, 2, 2},
        {"two planes", 40, 2, 2, 2, 8, 0, 2, 2, 2},
        {"3 bits", 40, 2, 2, 1, 3, 0, 2, 2, 2},
        {"run-length", 40, 2, 2, 1, 8, 1, 2, 2, 2},
        {"more colours than 8 bits hold", 40, 2, 2, 1, 8, 0, 300, 2, 2},
        {"table cut short", 40, 2, 2, 1, 8, 0, 200, 2, 0},
        {"a row missing", 40, 2, 2, 1, 8, 0, 2, 2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ByteRecord dib;
        dib.I32(row.biSize).I32(row.width).I32(row.height).U16(unsigned(row.planes)).U16(unsigned(row.bits));
        dib.U32(row.compression).U32(0).I32(0).I32(0).U32(row.clrUsed).U32(0);
        // A header size of 108 gets 68 more zero bytes, so the block really is as long as its
        // header claims.
        if (row.biSize > 40)
            dib.Fill(size_t(row.biSize - 40), 0);
        // Little-endian, these are the table's bytes in blue, green, red order: entry 0 is red,
        // entry 1 blue.
        dib.U32(0x00FF0000).U32(0x000000FF);
        // One row is the indices 0 and 1 plus two bytes of padding to reach four.
        for (int r = 0; r < row.rowsStored; ++r)
            dib.U8(0).U8(1).U8(0).U8(0);
        // The size is that of the bytes really written, even for a damaged block. Loaded can then
        // find "END" after a refusal too, which shows the block was consumed whole.
        const std::string record = ByteRecord().I32(int32_t(dib.Size())).Str() + dib.Str() + "END";

        CBitmap bitmap;
        ASSERT_TRUE(bitmap.Attach(PaintedBitmap(1, 1, [](int, int) { return RGB(9, 9, 9); })));
        const HGDIOBJ before = bitmap.GetSafeHandle();
        const bool sound = std::string(row.id) == "sound";
        EXPECT_EQ(Loaded(record, bitmap), sound ? TRUE : FALSE);
        if (sound) {
            EXPECT_EQ(
                BitmapPixels(static_cast<HBITMAP>(bitmap.GetSafeHandle())),
                (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 0, 255)}));
        } else {
            EXPECT_EQ(bitmap.GetSafeHandle(), before);
        }
    }
}

// Cuts the record at each length from 0 to one byte short. Once the 4 size bytes are there, a
// short block is reported by FALSE and not by an exception.
TEST(ArchiveBitmap, TruncatedRecordsAreRefused)
{
    CBitmap source;
    ASSERT_TRUE(source.Attach(PaintedBitmap(5, 3, Varied)));
    const std::string bytes = Stored(source);
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.Attach(PaintedBitmap(1, 1, [](int, int) { return RGB(9, 9, 9); })));
        const HGDIOBJ before = bitmap.GetSafeHandle();
        if (n < 4) {
            // The size itself is cut: the end-of-file exception.
            EXPECT_THROW(Loaded(bytes.substr(0, n), bitmap, false), CArchiveException);
        } else {
            EXPECT_FALSE(Loaded(bytes.substr(0, n), bitmap, false));
        }
        EXPECT_EQ(bitmap.GetSafeHandle(), before);
    }
    // A size that no block may have reads nothing more.
    CBitmap bitmap;
    // -1 marks a missing bitmap and is accepted; -2 is the nearest negative size without that
    // meaning.
    EXPECT_FALSE(Loaded(ByteRecord().I32(-2).Str() + "END", bitmap));
    EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);
}

}  // namespace
