// Packed DIBs: the layout of new blocks, measures and parts, colour kinds,
// and the check that blocks from outside must pass.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/PackedDib.h"
#include "platform/base/GlobalMemory.h"

namespace {

// New blocks of both forms, a row each.
struct Layout {
    // Names the row in SCOPED_TRACE, so a failed check inside the loop tells which shape it came
    // from.
    const char* id;
    int width, height, bits;
    int colors;
    // Bytes from one row to the next, padding to a multiple of 4 included.
    size_t rowBytes;
    // The sign of the height is dropped: a block asked for with height -2 is expected to store
    // biHeight 2 and hold two rows.
    int Rows() const { return height < 0 ? -height : height; }
};
// All widths but the 32-bit one leave a row that needs padding. Nine pixels at 4 bits are 36 bits,
// so 5 bytes, stored as 8; five pixels at 24 bits are 15 bytes, stored as 16.
const Layout kLayouts[] = {
    {"1 bit", 9, 3, 1, 2, 4},
    {"4 bits", 9, 3, 4, 16, 8},
    {"8 bits", 10, 10, 8, 256, 12},
    {"16 bits", 3, 2, 16, 0, 8},
    {"24 bits", 5, 2, 24, 0, 16},
    {"32 bits", 3, 1, 32, 0, 12},
    {"negative height", 5, -2, 24, 0, 16},
};

TEST(PackedDib, NewBlocksHaveTheirLayout)
{
    for (const Layout& row : kLayouts) {
        SCOPED_TRACE(row.id);
        BITMAPINFOHEADER* dib = CreatePackedDib(row.width, row.height, row.bits);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(dib->biSize, 40u);
        EXPECT_EQ(DibWidth(dib), row.width);
        EXPECT_EQ(dib->biHeight, row.Rows());
        EXPECT_EQ(dib->biPlanes, 1);
        EXPECT_EQ(dib->biCompression, DWORD(BI_RGB));
        EXPECT_EQ(dib->biSizeImage, 0u);
        EXPECT_EQ(dib->biClrUsed, DWORD(row.colors));
        EXPECT_EQ(dib->biClrImportant, DWORD(row.colors));
        EXPECT_EQ(DibColorCount(dib), row.colors);
        EXPECT_EQ(DibRowBytes(dib), row.rowBytes);
        // The packed form has no spare bytes: the 10 by 10 picture at 8 bits takes 40 + 4 * 256 +
        // 12 * 10 = 1184.
        EXPECT_EQ(GlobalSize(dib), 40 + 4 * size_t(row.colors) + row.rowBytes * row.Rows());
        EXPECT_EQ(DibTotalSize(dib), GlobalSize(dib));
        EXPECT_EQ(DibBits(dib), reinterpret_cast<BYTE*>(dib) + 40 + 4 * row.colors);
        EXPECT_EQ(DibRow(dib, 1), DibBits(dib) + row.rowBytes);
        // From 16 bits up there is no table, and callers get null instead of a pointer to the
        // pixels.
        EXPECT_EQ(DibColorTable(dib) != nullptr, row.bits < 16);
        EXPECT_TRUE(DibIsValid(dib, GlobalSize(dib)));
        // A packed block's pointer serves as its own handle, so GlobalSize and GlobalFree take it
        // directly.
        GlobalFree(dib);
    }
}

// The image form: a locked moveable block with room for 256 colours at any
// depth, the pixel bytes in biSizeImage, and the standard colours.
TEST(PackedDib, ImageBlocksHaveTheirLayout)
{
    for (const Layout& row : kLayouts) {
        SCOPED_TRACE(row.id);
        BITMAPINFOHEADER* dib = CreatePackedDib(row.width, row.height, row.bits, DibForm::kImage);
        ASSERT_NE(dib, nullptr);
        // This form's pointer comes from a lock and is not the handle, so the handle has to be
        // looked up before asking for flags or size.
        HGLOBAL block = GlobalHandle(dib);
        EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 1u);
        // Room for 256 entries is reserved, yet the pixels follow the entries in use. At 1 bit
        // they start at byte 48 and end at 60 of 1076, and the spare bytes lie behind them.
        EXPECT_EQ(GlobalSize(block), 40 + 1024 + row.rowBytes * row.Rows());
        EXPECT_EQ(dib->biHeight, row.Rows());
        EXPECT_EQ(dib->biSizeImage, row.rowBytes * row.Rows());
        EXPECT_EQ(dib->biClrUsed, DWORD(row.colors));
        EXPECT_EQ(dib->biClrImportant, 0u);
        EXPECT_EQ(DibBits(dib), reinterpret_cast<BYTE*>(dib) + 40 + 4 * row.colors);
        // A block larger than its header calls for still passes; only a shorter one fails.
        EXPECT_TRUE(DibIsValid(dib, GlobalSize(block)));
        if (row.bits == 1) {
            EXPECT_EQ(DibColorTable(dib)[0].rgbBlue, 0);
            EXPECT_EQ(DibColorTable(dib)[1].rgbBlue, 255);
        }
        if (row.bits == 4 || row.bits == 8) {
            const RGBQUAD* table = DibColorTable(dib);
            EXPECT_EQ(table[1].rgbRed, 128);  // the standard colours: dark red second
            EXPECT_EQ(table[9].rgbRed, 255);
            EXPECT_EQ(table[9].rgbBlue, 0);
            // At 8 bits this compares entries 240 to 255 with entries 0 to 15; at 4 bits both
            // ranges start at entry 0.
            EXPECT_EQ(std::memcmp(&table[row.colors - 16], &table[0], 16 * sizeof(RGBQUAD)), 0);
        }
        FreeDib(dib);
    }
    FreeDib(nullptr);
}

TEST(PackedDib, ImpossibleSizesMakeNothing)
{
    EXPECT_EQ(CreatePackedDib(0, 5, 8), nullptr);
    EXPECT_EQ(CreatePackedDib(5, 0, 8), nullptr);
    EXPECT_EQ(CreatePackedDib(5, 5, 3), nullptr);
    // One row of 40000 bytes is little memory, so it is the width itself that is refused.
    EXPECT_EQ(CreatePackedDib(40000, 1, 8), nullptr);
    // At 1 bit this would be 3752 * 30000 = 112560000 bytes, for 900 million pixels.
    EXPECT_EQ(CreatePackedDib(30000, 30000, 1), nullptr);
    EXPECT_EQ(CreatePackedDib(5, 5, 3, DibForm::kImage), nullptr);
    EXPECT_EQ(CreatePackedDib(40000, 1, 8, DibForm::kImage), nullptr);
}

// Masks take the table's place in a bit-field DIB: the pixels follow them.
TEST(PackedDib, BitFieldMasksComeBeforeThePixels)
{
    BITMAPINFOHEADER* dib = CreatePackedDib(4, 2, 16);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(DibTableBytes(dib), 0u);
    // The measures are worked out from the header on each call, so changing this field alone moves
    // the pixels from byte 40 to 52. The block was allocated without the 12 mask bytes (56 in all,
    // against a total of 68 now), so the test may compare addresses but must not read or write
    // pixels through them.
    dib->biCompression = BI_BITFIELDS;
    EXPECT_EQ(DibTableBytes(dib), 12u);
    EXPECT_EQ(DibBits(dib), reinterpret_cast<BYTE*>(dib) + 52);
    EXPECT_EQ(DibTotalSize(dib), 52 + 2 * DibRowBytes(dib));
    EXPECT_EQ(DibColorTable(dib), nullptr);
    GlobalFree(dib);
}

TEST(PackedDib, SmallHelpers)
{
    EXPECT_EQ(ColorCountForBits(1), 2);
    EXPECT_EQ(ColorCountForBits(8), 256);
    EXPECT_EQ(ColorCountForBits(16), 0);
    EXPECT_EQ(ColorCountForBits(0), 0);
    // Nine pixels at 1 bit fill one byte and one bit of the next; this measure leaves the padding
    // out.
    EXPECT_EQ(DibRowDataBytes(9, 1), 2u);
    EXPECT_EQ(DibRowDataBytes(3, 24), 9u);
    EXPECT_EQ(DibRowBytes(3, 24), 12u);  // 9 rounded up
    EXPECT_EQ(DibRowBytes(4, 24), 12u);  // 12 already a multiple of 4
    EXPECT_EQ(DibRowBytes(0, 8), 0u);
    EXPECT_EQ(DibWidth(nullptr), 0);
    EXPECT_EQ(DibBits(static_cast<BITMAPINFOHEADER*>(nullptr)), nullptr);
    EXPECT_EQ(DibTotalSize(nullptr), 0u);
}

TEST(PackedDib, ColourKinds)
{
    struct Row {
        const char* id;
        int bits;
        std::vector<COLORREF> table;  // first entries; the rest stay black
        int kind;
    };
    // In a 4-bit or 8-bit table one entry with unequal channels is enough to make the kind colour,
    // as 99, 98, 99 does. At 1 bit a red second entry still counts as grey, and of the deeper
    // pictures only 24 bits is true colour.
    const Row rows[] = {
        {"1 bit black first", 1, {RGB(0, 0, 0), RGB(255, 255, 255)}, kDibGrey},
        {"1 bit white first", 1, {RGB(255, 255, 255), RGB(0, 0, 0)}, kDibInvertedMono},
        {"1 bit red second", 1, {RGB(0, 0, 0), RGB(255, 0, 0)}, kDibGrey},
        {"4 bits greys", 4, {RGB(1, 1, 1), RGB(99, 99, 99)}, kDibGrey},
        {"4 bits one colour", 4, {RGB(1, 1, 1), RGB(99, 98, 99)}, kDibPaletteColor},
        {"8 bits greys", 8, {RGB(5, 5, 5)}, kDibGrey},
        {"8 bits one colour", 8, {RGB(5, 5, 6)}, kDibPaletteColor},
        {"24 bits", 24, {}, kDibTrueColor},
        {"32 bits", 32, {}, kDibGrey},
        {"16 bits", 16, {}, kDibGrey},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        BITMAPINFOHEADER* dib = CreatePackedDib(2, 2, row.bits);
        // The deep rows have empty tables, so the loop never indexes the null that DibColorTable
        // returns for them.
        for (size_t i = 0; i < row.table.size(); ++i)
            DibColorTable(dib)[i] =
                RGBQUAD{GetBValue(row.table[i]), GetGValue(row.table[i]), GetRValue(row.table[i]), 0};
        EXPECT_EQ(DibColorKind(dib), row.kind);
        GlobalFree(dib);
    }
}

TEST(PackedDib, BlocksFromOutsideAreChecked)
{
    struct Row {
        const char* id;
        // The lambdas capture nothing, which lets them convert to this plain function pointer.
        void (*spoil)(BITMAPINFOHEADER&);
        size_t cut;  // bytes taken off the block's size
        bool valid;
    };
    const Row rows[] = {
        {"whole", [](BITMAPINFOHEADER&) {}, 0, true},
        {"one byte short", [](BITMAPINFOHEADER&) {}, 1, false},
        {"header only", [](BITMAPINFOHEADER&) {}, 4 * 256 + 12 * 4, false},
        {"core header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }, 0, false},
        {"v4 header", [](BITMAPINFOHEADER& h) { h.biSize = 108; }, 0, false},
        {"top-down", [](BITMAPINFOHEADER& h) { h.biHeight = -4; }, 0, false},
        {"zero width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }, 0, false},
        {"huge height", [](BITMAPINFOHEADER& h) { h.biHeight = 0x7FFFFFFF; }, 0, false},
        {"more colours than bits", [](BITMAPINFOHEADER& h) { h.biClrUsed = 257; }, 0, false},
        {"fewer colours", [](BITMAPINFOHEADER& h) { h.biClrUsed = 16; }, 0, true},
        {"rle", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }, 0, false},
        {"bit count 7", [](BITMAPINFOHEADER& h) { h.biBitCount = 7; }, 0, false},
        {"no planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 0; }, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The sound block is 40 + 1024 + 4 * 12 = 1112 bytes. Cutting 1072 leaves just the 40-byte
        // header, while 16 colours need only 152 bytes and so still fit.
        BITMAPINFOHEADER* dib = CreatePackedDib(10, 4, 8);
        row.spoil(*dib);
        // Spoiling the header does not change the allocated size, so each row sets the altered
        // fields against the real length.
        EXPECT_EQ(DibIsValid(dib, GlobalSize(dib) - row.cut), row.valid);
        GlobalFree(dib);
    }
    EXPECT_FALSE(DibIsValid(nullptr, 100));
    BITMAPINFOHEADER h{};
    // One byte less than the header itself, so the size alone must settle the answer.
    EXPECT_FALSE(DibIsValid(&h, 39));
}

}  // namespace
