// Pixel maps of the picture converters into raster pictures: the colours of
// every depth with and without a Macintosh colour table, rows at their own
// row length (odd-width 16-bit maps too), placement on the map's rectangle,
// and maps whose measures do not fit their data (the old picture stays).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/shapes/RasterPage.h"
#include "tests/engine/shapes/TestColors.h"
#include "tests/support/PixelCanvas.h"

using namespace rastertest;

namespace {

using colortest::kBlack;
using colortest::kBlue;
using colortest::kGreen;
using colortest::kRed;
using colortest::kWhite;

// Each row is a small map with known bytes, converted through SetPixMap and read back as colours
// from the top row down.
TEST(RasterPixMap, ColoursOfEveryDepth)
{
    struct Row {
        const char* id;
        // The row length is given apart from the width because the two need not agree: one row has
        // a single 8-bit pixel in 6 bytes.
        int nBits, nWidth, nRowBytes;
        std::vector<std::vector<BYTE>> rows;  // top-down
        std::vector<COLORREF> table;
        std::vector<COLORREF> pixels;  // top-down
    };
    // 0xA0 starts with the bits 1, 0, 1; without a table a set bit is white. 4-bit greys are the
    // value times 17, so 1 gives 17 and 15 gives 255. In 0x1F the index 15 lies beyond a two-entry
    // table and turns black. 16-bit pixels are little-endian with five bits a colour: 00 7C is
    // 0x7C00, red. Three of them fill 6 bytes, which is no multiple of four, so the source rows
    // cannot be taken for DIB rows. 24 and 32 bits store blue first, so 10 20 30 becomes RGB(0x30,
    // 0x20, 0x10).
    const Row rows[] = {
        {"1 bit without a table",
         1,
         3,
         2,
         {{0xA0}, {0x40}},
         {},
         {kWhite, kBlack, kWhite, kBlack, kWhite, kBlack}},
        {"1 bit with a table", 1, 3, 2, {{0xA0}}, {kRed, kBlue}, {kBlue, kRed, kBlue}},
        {"4 bits with a table", 4, 3, 2, {{0x01, 0x20}}, {kRed, kGreen, kBlue}, {kRed, kGreen, kBlue}},
        {"4 bits: indices beyond the table", 4, 2, 2, {{0x1F}}, {kRed, kGreen}, {kGreen, kBlack}},
        {"4 bits without a table: greys", 4, 3, 2, {{0x0F, 0x10}}, {}, {kBlack, kWhite, RGB(17, 17, 17)}},
        {"8 bits with a table",
         8,
         3,
         4,
         {{2, 1, 0}, {0, 0, 2}},
         {kRed, kGreen, kBlue},
         {kBlue, kGreen, kRed, kRed, kRed, kBlue}},
        {"8 bits, rows longer than the data", 8, 1, 6, {{1}, {0}}, {kRed, kGreen}, {kGreen, kRed}},
        {"8 bits without a table: greys", 8, 3, 4, {{0, 51, 255}}, {}, {kBlack, RGB(51, 51, 51), kWhite}},
        {"16 bits, odd width at 2 bytes a pixel",
         16,
         3,
         6,
         {{0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00}, {0xFF, 0x7F, 0x00, 0x00, 0x00, 0x7C}},
         {},
         {kRed, kGreen, kBlue, kWhite, kBlack, kRed}},
        {"16 bits: a table changes nothing", 16, 1, 2, {{0x1F, 0x00}}, {kRed}, {kBlue}},
        {"24 bits", 24, 1, 4, {{0x10, 0x20, 0x30}}, {}, {RGB(0x30, 0x20, 0x10)}},
        {"32 bits", 32, 2, 8, {{0x10, 0x20, 0x30, 0, 0xFF, 0, 0, 0}}, {}, {RGB(0x30, 0x20, 0x10), kBlue}},
        {"32 bits: a table changes nothing", 32, 1, 4, {{0, 0xFF, 0, 0}}, {kRed, kBlue, kWhite}, {kGreen}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CRasterPage page;
        CRasterPicture* pPicture = page.AddPicture();
        // The map is not const because SetPixMap empties it; a second call needs a map built anew.
        CPixMapPrimitive map = MakePixMap(row.nBits, row.nWidth, row.nRowBytes, row.rows, row.table);
        pPicture->SetPixMap(map);
        ASSERT_NE(pPicture->GetBitmap(), nullptr);
        EXPECT_EQ(pixeltest::BitmapPixels(pPicture->GetBitmap()), row.pixels);
        // The shape took the buffers over.
        EXPECT_TRUE(map.m_PixelData.empty());
        EXPECT_TRUE(map.m_ColorTable.empty());
    }
}

TEST(RasterPixMap, TableShorterThanItsLastIndex)
{
    CPixMapPrimitive map = MakePixMap(8, 3, 4, {{0, 1, 2}}, {kRed, kGreen});
    // The header claims 201 entries; two are there.
    const uint16_t nLast = 200;
    // In a Macintosh colour table the last index follows a 4-byte seed and 2 bytes of flags, hence
    // byte 6. It is the entry count less one, so 200 claims 201 entries.
    std::memcpy(map.m_ColorTable.data() + 6, &nLast, sizeof nLast);
    CRasterPicture picture;
    picture.SetPixMap(map);
    ASSERT_NE(picture.GetBitmap(), nullptr);
    // Index 2 is within the claimed count but past the data, so it must come out black instead of
    // being read from beyond the buffer.
    EXPECT_EQ(pixeltest::BitmapPixels(picture.GetBitmap()), (std::vector<COLORREF>{kRed, kGreen, kBlack}));
}

TEST(RasterPixMap, PlacedOnItsRectangle)
{
    struct Row {
        const char* id;
        double dScale;
        CDRect rect;
        double pinX, pinY, w, h;
    };
    // The pin is the middle of the rectangle: (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45. At scale
    // 10 a width of 5 is raised to 10 while the pin stays at 12.5. Swapped corners give negative
    // sides, which are raised to the minimum of 1 and not turned round; the middle is the same.
    const Row rows[] = {
        {"scale 1", 1.0, CDRect(10, 20, 110, 70), 60, 45, 100, 50},
        {"scale 10: at least 10 units", 10.0, CDRect(10, 20, 15, 120), 12.5, 70, 10, 100},
        {"corners the other way", 1.0, CDRect(110, 70, 10, 20), 60, 45, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CRasterPage page(row.dScale);
        CRasterPicture* pPicture = page.AddPicture();
        // The map is a single pixel in every row, so the sizes expected below can come from the
        // rectangle alone and not from a pixel count.
        CPixMapPrimitive map = MakePixMap(8, 1, 4, {{0}}, {kRed}, row.rect);
        pPicture->SetPixMap(map);
        const CTransformCells& cells = *pPicture->GetTransformCells();
        EXPECT_DOUBLE_EQ(cells.PinX.GetValue(), row.pinX);
        EXPECT_DOUBLE_EQ(cells.PinY.GetValue(), row.pinY);
        EXPECT_DOUBLE_EQ(cells.Width.GetValue(), row.w);
        EXPECT_DOUBLE_EQ(cells.Height.GetValue(), row.h);
        EXPECT_DOUBLE_EQ(pPicture->GetLocPinX(), row.w / 2);
        EXPECT_DOUBLE_EQ(pPicture->GetHandles()[4].m_Pos.y, row.h);
    }
}

TEST(RasterPixMap, MapsThatDoNotFitKeepTheOldPicture)
{
    auto shortData = MakePixMap(8, 3, 4, {{1, 2, 3}, {4, 5, 6}});
    // Two rows of 4 bytes need 8; 6 are left, so the second row breaks off after two of its three
    // pixels.
    shortData.m_PixelData.resize(4 + 2);
    auto shortRows = MakePixMap(8, 3, 4, {{1, 2, 3}});
    // Three 8-bit pixels need 3 bytes, so a row length of 2 would make the rows overlap.
    shortRows.m_nRowBytes = 2;
    auto negativeRows = MakePixMap(8, 3, 4, {{1, 2, 3}});
    negativeRows.m_nRowBytes = -4;
    auto depth2 = MakePixMap(2, 3, 4, {{1, 2, 3}});
    auto depth0 = MakePixMap(0, 3, 4, {{1, 2, 3}});
    auto width0 = MakePixMap(8, 0, 4, {{1, 2, 3}});
    auto hugeWidth = MakePixMap(8, 3, 4, {{1, 2, 3}});
    hugeWidth.m_nWidth = 0x7FFFFFFF;
    auto hugeHeight = MakePixMap(8, 3, 4, {{1, 2, 3}});
    // 1000 rows of 4 bytes would need 4000 bytes, and the map holds one row.
    hugeHeight.m_nHeight = 1000;
    auto hugeRows = MakePixMap(8, 3, 4, {{1, 2, 3}});
    hugeRows.m_nRowBytes = 0x7FFFFFFF;
    // Two rows of 0x7FFFFFFF bytes come to 0xFFFFFFFE, which is -2 in signed 32 bits. A size check
    // done in that width would let the map through.
    hugeRows.m_nHeight = 2;
    struct Row {
        const char* id;
        // Pointers, because SetPixMap works on the map itself and the test looks at its emptied
        // buffer afterwards.
        CPixMapPrimitive* pMap;
    };
    const Row rows[] = {
        {"data one row short", &shortData},
        {"row length below the width", &shortRows},
        {"negative row length", &negativeRows},
        {"depth 2", &depth2},
        {"depth 0", &depth0},
        {"width 0", &width0},
        {"width beyond the limits", &hugeWidth},
        {"height beyond the data", &hugeHeight},
        {"rows beyond the data", &hugeRows},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CRasterPage page;
        CRasterPicture* pPicture = page.AddPicture();
        // A good picture goes in first, with a 40 x 30 box, so that there is a bitmap and a width
        // to lose.
        CPixMapPrimitive good = MakePixMap(8, 1, 4, {{0}}, {kRed}, CDRect(0, 0, 40, 30));
        pPicture->SetPixMap(good);
        HBITMAP hOld = pPicture->GetBitmap();
        bool bThrown = false;
        try {
            pPicture->SetPixMap(*row.pMap);
        } catch (int n) {
            // As with files, a refused map is reported by throwing the int 0.
            bThrown = n == 0;
        }
        EXPECT_TRUE(bThrown);
        EXPECT_EQ(pPicture->GetBitmap(), hOld);
        EXPECT_EQ(pixeltest::BitmapPixels(hOld), std::vector<COLORREF>{kRed});
        EXPECT_DOUBLE_EQ(pPicture->GetTransformCells()->Width.GetValue(), 40.0);
        // The pixel buffer is taken even when the map is refused, so a caller cannot correct the
        // map and pass it again.
        EXPECT_TRUE(row.pMap->m_PixelData.empty());
    }

    // A map without pixels leaves the picture as it was, without a throw.
    CRasterPicture picture;
    CPixMapPrimitive good = MakePixMap(8, 1, 4, {{0}}, {kRed});
    picture.SetPixMap(good);
    HBITMAP hKept = picture.GetBitmap();
    // An empty list of rows gives a map with a colour table and no pixel data, which counts as
    // nothing to do and not as an error.
    CPixMapPrimitive empty = MakePixMap(8, 1, 4, {}, {kGreen});
    picture.SetPixMap(empty);
    EXPECT_EQ(picture.GetBitmap(), hKept);
    // The table is taken from the map even though the picture does not use it.
    EXPECT_TRUE(empty.m_ColorTable.empty());
}

}  // namespace
