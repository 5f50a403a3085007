// The PICT reader's pixel unpacking and region tracing on their own: each
// pack type (PackBits with one- and two-byte row counts, unpacked, pad
// removed, 16-bit units, colour planes), runs cut at the row's end, rows and
// sizes that do not fit, and regions rectangular and traced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shapes/PictConverter.h"
#include "engine/shapes/PictDataCursor.h"

namespace {

using Bytes = std::vector<BYTE>;
using Layout = CPictConverter::CPixelLayout;

// Fields without a parameter, such as nComponents, keep the defaults of the layout type, so a test
// that needs another value sets it afterwards. Only the BitsRect case passes false for bPacked.
Layout MakeLayout(int nBits, int nWidth, int nHeight, int nRowBytes, int nPackType, bool bPacked = true)
{
    Layout layout;
    layout.nBitsPerPixel = nBits;
    layout.nWidth = nWidth;
    layout.nHeight = nHeight;
    layout.nRowBytes = nRowBytes;
    layout.nPackType = nPackType;
    layout.bPacked = bPacked;
    return layout;
}

Bytes Repeat(size_t nCount, BYTE value)
{
    return Bytes(nCount, value);
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(PictUnpack, EachPackType)
{
    struct Row {
        const char* id;
        Layout layout;
        Bytes data;
        Bytes expected;
    };
    // A 300-byte row needs a two-byte count: 3 runs of 100 bytes.
    const Bytes wideRow = Concat({Repeat(100, 1), Repeat(100, 2), Repeat(100, 3)});
    // Each packed row starts with its packed length. In a run, a control byte n below 0x80 is
    // followed by n + 1 literal units, and one above 0x80 repeats the next unit 257 - n times:
    // 0x9D is 157, which gives 100 copies. In the first packed case 0x02 copies 9, 8, 7 and 0xFB
    // asks for six 4s, but only five fit in the 8-byte row.
    const Row rows[] = {
        {"rows under 8 bytes are stored as they are", MakeLayout(8, 2, 2, 2, 0), {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"packType 0: literal and repeat runs, one-byte count",
         MakeLayout(8, 8, 1, 8, 0),
         {6, 0x02, 9, 8, 7, 0xFB, 4},
         {9, 8, 7, 4, 4, 4, 4, 4}},
        {"packType 0: two-byte count above 250 bytes",
         MakeLayout(8, 300, 1, 300, 0),
         {0, 6, 0x9D, 1, 0x9D, 2, 0x9D, 3},
         wideRow},
        {"packType 0: 0x80 is no run", MakeLayout(8, 8, 1, 8, 0), {4, 0x80, 0xF9, 6, 0}, Repeat(8, 6)},
        {"packType 1: unpacked", MakeLayout(8, 8, 1, 8, 1), Repeat(8, 7), Repeat(8, 7)},
        {"BitsRect rows are unpacked", MakeLayout(1, 64, 1, 8, 0, false), Repeat(8, 0x55), Repeat(8, 0x55)},
        {"packType 2: 3 bytes a pixel widened to blue, green, red, 0",
         MakeLayout(32, 2, 1, 8, 2),
         {0x10, 0x20, 0x30, 0x40, 0x50, 0x60},
         {0x30, 0x20, 0x10, 0, 0x60, 0x50, 0x40, 0}},
        {"packType 3: 16-bit units, byte-swapped",
         MakeLayout(16, 4, 1, 8, 3),
         {6, 0xFE, 0x7C, 0x00, 0x00, 0x03, 0xE0},
         {0x00, 0x7C, 0x00, 0x7C, 0x00, 0x7C, 0xE0, 0x03}},
        {"packType 0 at 16 bits packs in 16-bit units",
         MakeLayout(16, 4, 1, 8, 0),
         {3, 0xFD, 0x00, 0x1F},
         {0x1F, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x1F, 0x00}},
        {"packType 4: red, green and blue planes interleaved",
         MakeLayout(32, 2, 1, 8, 4),
         {7, 0x05, 0xFF, 0x00, 0x11, 0x22, 0x33, 0x44},
         {0x33, 0x11, 0xFF, 0, 0x44, 0x22, 0x00, 0}},
        {"packType 1 at 32 bits: X R G B swapped",
         MakeLayout(32, 2, 1, 8, 1),
         {0, 1, 2, 3, 0, 4, 5, 6},
         {3, 2, 1, 0, 6, 5, 4, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CPictDataCursor in(row.data.data(), row.data.data() + row.data.size());
        Bytes out;
        ASSERT_TRUE(CPictConverter::UnpackPixels(in, row.layout, out));
        EXPECT_EQ(out, row.expected);
        // All input must be used up: a length read at the wrong width, or a run that stops early,
        // would leave the cursor off the start of the next row.
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(PictUnpack, FourPlanesDropAlpha)
{
    // One pixel needs only 4 bytes, but rowBytes is 8 because shorter rows are stored unpacked.
    // The packed length 5 covers control byte 3 and four literals, one per plane: 0xAA is dropped,
    // and 0x11, 0x22, 0x33 come out as blue, green, red, 0.
    Layout layout = MakeLayout(32, 1, 1, 8, 4);
    layout.nComponents = 4;
    const Bytes data = {5, 3, 0xAA, 0x11, 0x22, 0x33};
    CPictDataCursor in(data.data(), data.data() + data.size());
    Bytes out;
    ASSERT_TRUE(CPictConverter::UnpackPixels(in, layout, out));
    EXPECT_EQ(out, (Bytes{0x33, 0x22, 0x11, 0}));
}

TEST(PictUnpack, RunsAreCutAtTheRow)
{
    struct Row {
        const char* id;
        Bytes packed;
        Bytes expected;
    };
    // Output is 4 bytes long. 0x81 asks for 128 copies and 0x07 for 8 literals, and both stop at
    // the fourth byte. When the packed data ends first, the rest of the row stays zero, as the
    // buffer was before the call.
    const Row rows[] = {
        {"repeat past the end", {0x81, 9}, Repeat(4, 9)},
        {"literal past the end", {0x07, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4}},
        {"literal longer than the packed data", {0x07, 1, 2}, {1, 2, 0, 0}},
        {"repeat without its unit", {0x01, 1, 2, 0xFE}, {1, 2, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Bytes out(4, 0);
        CPictDataCursor in(row.packed.data(), row.packed.data() + row.packed.size());
        CPictConverter::UnpackBitsRow(in, row.packed.size(), out.data(), out.size(), 1);
        EXPECT_EQ(out, row.expected);
        // Even the literals that had no room are consumed, so the next row would be read from its
        // own first byte.
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(PictUnpack, LayoutsThatDoNotFitFail)
{
    struct Row {
        const char* id;
        Layout layout;
        bool bThrows;  // the data ends first, rather than a refused layout
    };
    // Each refused layout breaks one rule. A width of 40000 at 1 bit needs exactly 5000 row bytes,
    // so that row is long enough and only the size is out of range. The last two layouts are valid
    // but need more input than there is.
    const Row rows[] = {
        {"rowBytes below width x depth", MakeLayout(8, 10, 1, 8, 0), false},
        {"no width", MakeLayout(8, 0, 1, 8, 0), false},
        {"negative height", MakeLayout(8, 8, -2, 8, 0), false},
        {"beyond the picture limits", MakeLayout(1, 40000, 1, 5000, 0), false},
        {"unsupported pack type", MakeLayout(8, 8, 1, 8, 5), false},
        {"pack type 4 at 8 bits", MakeLayout(8, 8, 1, 8, 4), false},
        {"pack type 3 at 32 bits", MakeLayout(32, 2, 1, 8, 3), false},
        {"depth of 3 bits", MakeLayout(3, 8, 1, 8, 1), false},
        {"more rows than the data holds", MakeLayout(8, 8, 1000, 8, 0), true},
        {"unpacked rows beyond the data", MakeLayout(8, 8, 4, 8, 1), true},
    };
    // Sixteen zero bytes cannot supply 1000 rows at one length byte each, nor four unpacked rows
    // of 8 bytes, which take 32.
    const Bytes data(16, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CPictDataCursor in(data.data(), data.data() + data.size());
        Bytes out;
        if (row.bThrows)
            EXPECT_THROW(CPictConverter::UnpackPixels(in, row.layout, out), CPictDataEnded);
        else
            EXPECT_FALSE(CPictConverter::UnpackPixels(in, row.layout, out));
    }
}

TEST(PictUnpack, PackedRowPastTheDataThrows)
{
    // The row claims 40 packed bytes and two follow. Unlike a run that is cut short inside its
    // row, which is tolerated, a packed length beyond the input throws.
    const Bytes data = {40, 0x01, 2};
    CPictDataCursor in(data.data(), data.data() + data.size());
    Bytes out;
    EXPECT_THROW(CPictConverter::UnpackPixels(in, MakeLayout(8, 8, 1, 8, 0), out), CPictDataEnded);
}

// Region bytes after the size word: the box, then scan lines.
Bytes RegionBytes(std::initializer_list<int> words)
{
    Bytes bytes;
    for (int w : words) {
        // Words are stored high byte first, so 0x7FFF, which ends a scan line and also the whole
        // list, becomes 0x7F, 0xFF.
        bytes.push_back(BYTE((w >> 8) & 0xFF));
        bytes.push_back(BYTE(w & 0xFF));
    }
    return bytes;
}

// Pairs are used because they compare with == and can be printed by the test library when an
// outline differs.
std::vector<std::pair<int, int>> Points(const std::vector<POINT>& outline)
{
    std::vector<std::pair<int, int>> points;
    for (const POINT& p : outline)
        points.emplace_back(int(p.x), int(p.y));
    return points;
}

TEST(PictRegion, TracedOutlines)
{
    using P = std::vector<std::pair<int, int>>;
    struct Row {
        const char* id;
        Bytes region;
        P expected;
    };
    // The box is given as top, left, bottom, right, while the expected points are x, y. A
    // rectangle runs from its top left corner to the top right first; a traced outline goes down
    // the left edges and returns up the right ones. Bands with a gap between them still give a
    // single outline: (0, 10) leads straight to (2, 20), and (8, 20) back to (10, 10).
    const Row rows[] = {
        {"a rectangular region is its box", RegionBytes({10, 20, 30, 40}),
         P{{20, 10}, {40, 10}, {40, 30}, {20, 30}}},
        {"an L shape: a wide band over a narrow one",
         // y 0: inside 0..10; y 5: 5..10 leaves (flips at 5 and 10 -> 0..5);
         // y 10: the rest ends.
         RegionBytes({0, 0, 10, 10, 0, 0, 10, 0x7FFF, 5, 5, 10, 0x7FFF, 10, 0, 5, 0x7FFF, 0x7FFF}),
         P{{0, 0}, {0, 10}, {5, 10}, {5, 5}, {10, 5}, {10, 0}}},
        {"a band, a gap, a band: each closed on its own scan line",
         RegionBytes(
             {0, 0, 30, 10, 0, 0, 10, 0x7FFF, 10, 0, 10, 0x7FFF, 20, 2, 8, 0x7FFF, 30, 2, 8, 0x7FFF, 0x7FFF}),
         P{{0, 0}, {0, 10}, {2, 20}, {2, 30}, {8, 30}, {8, 20}, {10, 10}, {10, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::vector<POINT> outline;
        ASSERT_TRUE(CPictConverter::TraceRegion(row.region.data(), row.region.size(), outline));
        EXPECT_EQ(Points(outline), row.expected);
    }
}

TEST(PictRegion, DamagedScanLinesFail)
{
    struct Row {
        const char* id;
        Bytes region;
    };
    // The first region has two of the four box words. The second stops after its x positions, with
    // no 0x7FFF to end the line. The third goes from y 5 back to y 2.
    const Row rows[] = {
        {"no box", RegionBytes({0, 0})},
        {"scan lines without an end", RegionBytes({0, 0, 10, 10, 0, 0, 10})},
        {"scan lines going up", RegionBytes({0, 0, 10, 10, 5, 0, 10, 0x7FFF, 2, 0, 10, 0x7FFF, 0x7FFF})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::vector<POINT> outline;
        EXPECT_FALSE(CPictConverter::TraceRegion(row.region.data(), row.region.size(), outline));
    }
}

}  // namespace
