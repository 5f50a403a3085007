// Bitmap and packed DIB conversions: round trips at the depths the
// conversions choose or are asked for, blocks that do not hold what their
// header says, and the .bmp files WriteDIB makes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/BitmapUtil.h"
#include "engine/render/PackedDib.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiDib.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"

namespace {

using bytetest::Le32At;
using pixeltest::BitmapPixels;
using pixeltest::PixelCanvas;

// Uses all 8 bits of each channel, unlike a pattern fit for 16-bit pixels, so a lossy conversion
// shows. The sums wrap at 256: at (0, 4) blue is 524, kept as 12.
COLORREF Noise(int x, int y)
{
    return RGB((x * 53 + y * 7) & 0xFF, (x * 11 + y * 71) & 0xFF, (x * 5 + y * 131) & 0xFF);
}

// Converts one bitmap to a block and back at each depth. The pixels must match exactly, and the
// block must have just the header and the rows, with no colour table.
TEST(BitmapUtil, BitmapsRoundTripThroughDibs)
{
    struct Row {
        const char* id;
        int requested;  // -1: BitmapToDIB
        WORD bits;
    };
    // Without a requested depth, or with 0, the 32-bit source stays at 32.
    const Row rows[] = {
        {"own depth", -1, 32},
        {"bits 0", 0, 32},
        {"24 bits", 24, 24},
        {"32 bits", 32, 32},
    };
    // At a width of 9 a 24-bit row takes 27 bytes and is padded to 28, so the padding is tested as
    // well.
    PixelCanvas src(9, 5);
    src.Paint(Noise);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HGLOBAL hDib = row.requested < 0 ? BitmapToDIB(src.m_hbm, nullptr)
                                         : BitmapToDIBBits(src.m_hbm, row.requested, nullptr);
        ASSERT_NE(hDib, nullptr);
        EXPECT_EQ(GlobalFlags(hDib) & GMEM_LOCKCOUNT, 0u);  // handed back unlocked
        auto* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDib));
        EXPECT_EQ(h->biBitCount, row.bits);
        EXPECT_EQ(h->biWidth, 9);
        EXPECT_EQ(h->biHeight, 5);
        // For 24 bits that is 40 + 28 * 5 = 180 bytes.
        EXPECT_EQ(GlobalSize(hDib), 40 + h->biSizeImage);
        GlobalUnlock(hDib);
        HBITMAP back = DIBToPicture(hDib);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(BitmapPixels(back), src.Pixels());
        // The bitmap and the block are separate objects, and the caller has to free both.
        DeleteObject(back);
        GlobalFree(hDib);
    }
}

// Checks that an 8-bit conversion puts the given palette's colours into the table in their order,
// and that the pixels become indices into it.
TEST(BitmapUtil, IndexedDibsTakeTheGivenPalette)
{
    PixelCanvas src(4, 2);
    const COLORREF colors[3] = {RGB(200, 10, 10), RGB(10, 200, 10), RGB(10, 10, 200)};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            SetPixel(src.m_hdc, x, y, colors[(x + y) % 3]);
    // LOGPALETTE already contains one entry, so this leaves room for one more than the three used.
    std::vector<BYTE> buf(sizeof(LOGPALETTE) + 3 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
    // CreatePalette expects this version number in the structure.
    lp->palVersion = 0x300;
    lp->palNumEntries = 3;
    for (int i = 0; i < 3; ++i)
        lp->palPalEntry[i] =
            PALETTEENTRY{GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i]), 0};
    HPALETTE pal = CreatePalette(lp);

    HGLOBAL hDib = BitmapToDIBBits(src.m_hbm, 8, pal);
    ASSERT_NE(hDib, nullptr);
    auto* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDib));
    ASSERT_EQ(h->biBitCount, 8);
    const auto* table = reinterpret_cast<const RGBQUAD*>(h + 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue), colors[i]);
    // The table takes 256 entries although the palette has 3. Rows are stored bottom-up and are 4
    // bytes long here, so the top row starts at 40 + 1024 + 4 = 1068.
    const BYTE* top = reinterpret_cast<const BYTE*>(table + 256) + 4;  // scan 1 is the top row
    // In the top row the colour index is x % 3, which gives 0, 1, 2 for the first pixels.
    EXPECT_EQ(top[0], 0);
    EXPECT_EQ(top[1], 1);
    EXPECT_EQ(top[2], 2);
    GlobalUnlock(hDib);
    HBITMAP back = DIBToPicture(hDib);
    EXPECT_EQ(BitmapPixels(back), src.Pixels());
    DeleteObject(back);
    GlobalFree(hDib);
    DeleteObject(pal);
}

// A monochrome source keeps its single bit per pixel, with black as entry 0 and white as entry 1.
// The null bitmap and the depth of 3 at the end must both give a null block.
TEST(BitmapUtil, MonochromeBitmapsBecomeOneBitDibs)
{
    PixelCanvas src(10, 2, true);
    PatBlt(src.m_hdc, 0, 0, 10, 2, WHITENESS);
    // Three black pixels in one corner make the picture lopsided, so a flip in either direction
    // would change it.
    PatBlt(src.m_hdc, 0, 0, 3, 1, BLACKNESS);
    HGLOBAL hDib = BitmapToDIB(src.m_hbm, nullptr);
    ASSERT_NE(hDib, nullptr);
    auto* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDib));
    EXPECT_EQ(h->biBitCount, 1);
    const auto* table = reinterpret_cast<const RGBQUAD*>(h + 1);
    EXPECT_EQ(table[0].rgbRed, 0);
    EXPECT_EQ(table[1].rgbRed, 255);
    GlobalUnlock(hDib);
    HBITMAP back = DIBToPicture(hDib);
    EXPECT_EQ(BitmapPixels(back), src.Pixels());
    DeleteObject(back);
    GlobalFree(hDib);
    EXPECT_EQ(BitmapToDIB(nullptr, nullptr), nullptr);
    EXPECT_EQ(BitmapToDIBBits(src.m_hbm, 3, nullptr), nullptr);
}

// A packed DIB block of w x h at the given depth (pixels zero).
HGLOBAL MakeBlock(int w, int h, int bits, DWORD clrUsed = 0, DWORD compression = BI_RGB)
{
    // Without an explicit count a depth of 8 or less gets its full table, 2 to the power of bits.
    // Deeper blocks get a table only if clrUsed asks for one.
    size_t colors = clrUsed ? clrUsed : (bits <= 8 ? size_t(1) << bits : 0);
    // BI_BITFIELDS puts three 4-byte masks between the header and the pixels.
    size_t masks = compression == BI_BITFIELDS ? 12 : 0;
    // Rows are rounded up to whole 4-byte units: 10 pixels at 24 bits are 240 bits, so 8 units or
    // 32 bytes.
    size_t rowBytes = ((size_t(w) * bits + 31) / 32) * 4;
    // GHND zeroes the memory, so the table, the masks and the pixels stay zero until a test fills
    // them in.
    HGLOBAL hDib = GlobalAlloc(GHND, 40 + masks + 4 * colors + rowBytes * h);
    auto* hdr = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDib));
    *hdr = BITMAPINFOHEADER{40, w, h, 1, WORD(bits), compression, DWORD(rowBytes * h), 0, 0, clrUsed, 0};
    GlobalUnlock(hDib);
    return hDib;
}

// Each block contradicts its header or uses a form that is refused. DIBToPicture must return null
// and leave the block to its caller, who frees it afterwards.
TEST(BitmapUtil, DibToPictureChecksTheBlock)
{
    struct Row {
        const char* id;
        HGLOBAL (*make)();
    };
    // The block with 300 colours does have room for all of them, so it is the count itself that is
    // refused, being above the 256 of 8 bits.
    const Row rows[] = {
        {"truncated",
         [] {
             HGLOBAL h = MakeBlock(8, 8, 24);
             // Now one byte shorter than the header's rows need. Reallocation may return another
             // handle, so the result is what gets passed on.
             return GlobalReAlloc(h, GlobalSize(h) - 1, 0);
         }},
        {"colour count too large", [] { return MakeBlock(8, 8, 8, 300); }},
        {"v4 header",
         [] {
             HGLOBAL h = MakeBlock(8, 8, 24);
             static_cast<BITMAPINFOHEADER*>(h)->biSize = 108;
             return h;
         }},
        {"run-length", [] { return MakeBlock(8, 8, 8, 0, BI_RLE8); }},
        {"huge width",
         [] {
             // At 24 bits this width makes 0x600000000 bits per row. Cut to 32 bits that is 0, and
             // a row size worked out that way would seem to fit any block.
             HGLOBAL h = MakeBlock(8, 8, 24);
             static_cast<BITMAPINFOHEADER*>(h)->biWidth = 0x40000000;
             return h;
         }},
        {"header only", [] { return GlobalAlloc(GHND, 20); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HGLOBAL h = row.make();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(DIBToPicture(h), nullptr);
        GlobalFree(h);
    }
    EXPECT_EQ(DIBToPicture(nullptr), nullptr);
}

// The masks take 12 bytes after the header, so the pixel is at 52. Reading from 40 would take part
// of a mask for the pixel.
TEST(BitmapUtil, DibToPictureReadsBitFieldsAfterTheMasks)
{
    HGLOBAL h = MakeBlock(1, 1, 16, 0, BI_BITFIELDS);
    BYTE* p = static_cast<BYTE*>(GlobalLock(h));
    // Five bits of red, six of green and five of blue. The pixel 0xF800 has all its red bits set
    // and must come back as full red, 255.
    const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(p + 40, masks, sizeof masks);
    const WORD red = 0xF800;
    std::memcpy(p + 52, &red, 2);
    GlobalUnlock(h);
    HBITMAP hbm = DIBToPicture(h);
    ASSERT_NE(hbm, nullptr);
    EXPECT_EQ(BitmapPixels(hbm)[0], RGB(255, 0, 0));
    DeleteObject(hbm);
    GlobalFree(h);
}

// The pixel offset is 14 bytes of file header, 40 of block header and 4 per colour present: 54 +
// 1024 = 1078 for a full 8-bit table, 54 + 64 = 118 for 16 entries. A 24-bit block with 2 colours
// counts them too, giving 62.
TEST(BitmapUtil, WriteDibPixelOffsetCountsTheTableItHas)
{
    struct Row {
        const char* id;
        int bits;
        DWORD clrUsed;
        uint32_t offset;
    };
    const Row rows[] = {
        {"24 bits", 24, 0, 54},
        {"32 bits", 32, 0, 54},
        {"8 bits", 8, 0, 1078},
        {"8 bits, 16 used", 8, 16, 118},
        {"4 bits", 4, 0, 118},
        {"1 bit", 1, 0, 62},
        {"24 bits with a table", 24, 2, 62},
    };
    const std::string dir = testenv::MakeTempDir("writedib");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HGLOBAL h = MakeBlock(10, 10, row.bits, row.clrUsed);
        BYTE* p = static_cast<BYTE*>(GlobalLock(h));
        // Fills the table and the rows with changing bytes, so that a shifted or dropped part
        // shows in the comparison with the file.
        for (size_t i = 40; i < GlobalSize(h); ++i)
            p[i] = BYTE(i * 7);
        GlobalUnlock(h);
        // All rows write to the same path, and some files are shorter than the one before, so the
        // size check also shows that the old contents are replaced.
        const std::string path = dir + "/out.bmp";
        ASSERT_EQ(WriteDIB(path.c_str(), h), 1);
        const std::string file = testenv::ReadFile(path);
        ASSERT_EQ(file.size(), GlobalSize(h) + 14);
        EXPECT_EQ(file.substr(0, 2), "BM");
        // The file header holds the file size at 2, a reserved zero at 6 and the pixel offset at
        // 10.
        EXPECT_EQ(Le32At(file, 2), file.size());
        EXPECT_EQ(Le32At(file, 6), 0u);
        EXPECT_EQ(Le32At(file, 10), row.offset);
        // After the 14-byte file header the file is the block itself, byte for byte.
        EXPECT_EQ(file.substr(14), std::string(static_cast<const char*>(GlobalLock(h)), GlobalSize(h)));
        GlobalUnlock(h);
        GlobalFree(h);
    }
}

// A folder that does not exist, a null block and a header its block cannot satisfy must each
// return 0.
TEST(BitmapUtil, WriteDibFailuresLeaveNoFile)
{
    const std::string dir = testenv::MakeTempDir("writedibfail");
    // This block is 40 + 2 * 8 = 56 bytes long, far below the 4000 bytes that a table of 1000
    // colours takes.
    HGLOBAL h = MakeBlock(2, 2, 24);
    EXPECT_EQ(WriteDIB((dir + "/missing/out.bmp").c_str(), h), 0);
    EXPECT_EQ(WriteDIB((dir + "/out.bmp").c_str(), nullptr), 0);
    EXPECT_EQ(testenv::ReadFile(dir + "/out.bmp"), "");
    // A header that claims more colours than the block holds.
    static_cast<BITMAPINFOHEADER*>(h)->biClrUsed = 1000;
    EXPECT_EQ(WriteDIB((dir + "/out.bmp").c_str(), h), 0);
    GlobalFree(h);
}

// The header's size field decides how it is read. Table entries take 4 bytes after an info header
// and 3 after a core header, so 256 colours are 1024 or 768 bytes.
TEST(BitmapUtil, ColourCountsOfBothHeaderKinds)
{
    struct Row {
        const char* id;
        DWORD size;
        WORD bits;
        DWORD clrUsed;
        DWORD colors;
        DWORD paletteBytes;
    };
    // The used count replaces the depth's own count for the 40-byte header, even at 24 bits, where
    // 3 stays 3. With the 108-byte header a count of 10 is ignored and 256 is returned.
    const Row rows[] = {
        {"info 1", 40, 1, 0, 2, 8},
        {"info 4", 40, 4, 0, 16, 64},
        {"info 8", 40, 8, 0, 256, 1024},
        {"info 8 used 10", 40, 8, 10, 10, 40},
        {"info 24", 40, 24, 0, 0, 0},
        {"info 24 used 3", 40, 24, 3, 3, 12},
        {"v4 ignores used", 108, 8, 10, 256, 1024},
        {"core 8", 12, 8, 0, 256, 768},
        {"core 24", 12, 24, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Zeroed and larger than the longest header in the table. The 108-byte row has its first
        // 40 bytes copied in and the rest left at zero.
        BYTE buf[124] = {};
        if (row.size == 12) {
            // The core header has no used-colour field, so its count comes from the depth alone.
            BITMAPCOREHEADER core{12, 4, 4, 1, row.bits};
            std::memcpy(buf, &core, sizeof core);
        } else {
            BITMAPINFOHEADER info{row.size, 4, 4, 1, row.bits, BI_RGB, 0, 0, 0, row.clrUsed, 0};
            std::memcpy(buf, &info, sizeof info);
        }
        EXPECT_EQ(DIBNumColors(buf), row.colors);
        EXPECT_EQ(DIBPaletteSize(buf), row.paletteBytes);
    }
}

}  // namespace
