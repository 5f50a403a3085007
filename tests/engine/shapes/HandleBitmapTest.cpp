// The handle bitmap as the program loads it: 96 x 256 pixels of 16 x 16
// cells; in each glyph row the mask of column 0 is the glyph grown by one
// pixel on every side (the shape-glue square brings its own darker rim
// instead), the glyph has the same shape in the five colour columns, in the
// colours each column stands for, centred on the cell's pixel (8, 8).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/shapes/HandleGlyphs.h"
#include "tests/engine/shapes/HandleFixture.h"

namespace {

// Black has two meanings here: in column 0 it marks the pixels the mask covers, while in the
// colour columns it is the background, so a glyph pixel there is one that is not black.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

using Cell = std::vector<bool>;  // 16 x 16, row by row

// Edges are inclusive, so a width is right - left + 1. The starting values are inside out, so an
// empty cell gives 16 and -1 and a width of -16, which matches no expected glyph size.
struct Box {
    int left = 16;
    int top = 16;
    int right = -1;
    int bottom = -1;
};

Box Extent(const Cell& cell)
{
    Box box;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            if (cell[size_t(y * 16 + x)]) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// The cell with every pixel next to one of its pixels (eight ways) added.
Cell Grown(const Cell& cell)
{
    Cell grown(256, false);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    // Neighbours beyond the cell count as unset. Without the range test, nx = -1
                    // would read the last pixel of the row above, or index before the start of the
                    // vector.
                    if (nx >= 0 && ny >= 0 && nx < 16 && ny < 16 && cell[size_t(ny * 16 + nx)])
                        grown[size_t(y * 16 + x)] = true;
                }
    return grown;
}

// Row and column use different units: nRow is a pixel offset from the top of the bitmap, added to
// y as it is, while nColumn is a cell index multiplied by 16. Column 4 therefore starts at x = 64,
// and row 240 is the last row of cells.
class HandleBitmap : public ::testing::Test {
protected:
    // The pixels of cell (row, column) that pass the test.
    template <typename F>
    Cell Pixels(int nRow, int nColumn, F test) const
    {
        Cell cell(256, false);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                cell[size_t(y * 16 + x)] = test(m_Bitmap.Pixel(nColumn * 16 + x, nRow + y));
        return cell;
    }

    CHandleBitmapDC m_Bitmap;
};

TEST_F(HandleBitmap, LoadsAt96By256)
{
    // Both asserts stop the test early, because without a bitmap handle or a successful GetObject
    // the sizes in info would mean nothing.
    ASSERT_NE(m_Bitmap.m_hbm, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObject(m_Bitmap.m_hbm, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 96);
    EXPECT_EQ(info.bmHeight, 256);
}

TEST_F(HandleBitmap, EachGlyphRowHasItsMaskShapeSizeAndColours)
{
    ASSERT_EQ(m_Bitmap.m_Pixels.size(), size_t(96 * 256));
    const COLORREF kGreen = RGB(0, 255, 0);
    const COLORREF kCyan = RGB(0, 255, 255);
    const COLORREF kLight = RGB(192, 192, 192);
    const COLORREF kRed = RGB(255, 0, 0);
    const COLORREF kMagenta = RGB(255, 0, 255);
    const COLORREF kBlue = RGB(0, 0, 255);
    const COLORREF kDark = RGB(128, 128, 128);
    struct Case {
        int nRow;
        int nWidth;  // of the coloured pixels
        int nHeight;
        // Colour columns that hold the glyph. Columns after this count must be entirely black.
        int nColumns;
        // True when the mask must be the glyph grown by one pixel; false when it must equal the
        // glyph exactly, because the rim is already among the glyph's own pixels.
        bool bBlackRim;
        std::vector<COLORREF> colours;  // column 1 to nColumns
        std::vector<COLORREF> darker;   // a second colour per column, or none
        // The white edge counts as part of the drawn shape, so it is included in the mask
        // comparison, but it is left out when the size is measured.
        bool bWhiteEdge;
    };
    // The order matters: entry 0 belongs to column 1 and entry 4 to column 5, which is why lookups
    // use nColumn - 1.
    const std::vector<COLORREF> selection = {kGreen, kCyan, kLight, kRed, kMagenta};
    const Case cases[] = {
        {GLYPH_ROW_SQUARE, 5, 5, 5, true, selection, {}, false},
        {GLYPH_ROW_BEGIN, 5, 5, 5, true, selection, {}, false},
        {GLYPH_ROW_END, 5, 5, 5, true, selection, {}, false},
        {GLYPH_ROW_VERTEX, 7, 7, 5, true, selection, {}, false},
        {GLYPH_ROW_ROTATE, 7, 7, 5, true, selection, {}, false},
        {GLYPH_ROW_ARC, 5, 5, 5, true, selection, {}, false},
        {GLYPH_ROW_HANDLE, 3, 3, 5, true, selection, {}, false},
        {GLYPH_ROW_PIN, 5, 5, 5, true, selection, {}, false},
        {GLYPH_ROW_LOCK, 7, 9, 1, true, {kLight}, {}, false},
        {GLYPH_ROW_CONTROL, 7, 7, 5, true, selection, {}, false},
        {GLYPH_ROW_SHAPE_GLUE,
         9,
         9,
         5,
         false,
         selection,
         {RGB(0, 128, 0), RGB(0, 128, 128), kDark, RGB(128, 0, 0), RGB(128, 0, 128)},
         false},
        {GLYPH_ROW_CONNECTION, 7, 7, 5, true, {kBlue, kGreen, kDark, kRed, kMagenta}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.nRow);
        const Cell mask = Pixels(c.nRow, 0, [](COLORREF p) { return p == kBlack; });
        EXPECT_EQ(Pixels(c.nRow, 0, [](COLORREF p) { return p != kBlack && p != kWhite; }), Cell(256, false))
            << "the mask is black and white only";
        // Column 1 serves as the reference shape. The mask is derived from it, and the other
        // filled columns must match it pixel for pixel, whatever their colours.
        const Cell shape = Pixels(c.nRow, 1, [](COLORREF p) { return p != kBlack; });
        EXPECT_EQ(mask, c.bBlackRim ? Grown(shape) : shape);
        for (int nColumn = 1; nColumn <= 5; nColumn++) {
            SCOPED_TRACE(testing::Message() << "column " << nColumn);
            const Cell drawn = Pixels(c.nRow, nColumn, [](COLORREF p) { return p != kBlack; });
            // The lock row fills one column and lists one colour, so columns 2 to 5 must be blank.
            // The continue also keeps colours[nColumn - 1] from being read past its end.
            if (nColumn > c.nColumns) {
                EXPECT_EQ(drawn, Cell(256, false));
                continue;
            }
            EXPECT_EQ(drawn, shape);
            std::set<COLORREF> expected = {c.colours[size_t(nColumn - 1)]};
            if (!c.darker.empty())
                expected.insert(c.darker[size_t(nColumn - 1)]);
            if (c.bWhiteEdge)
                expected.insert(kWhite);
            // Comparing whole sets catches both a stray colour and an expected one that is absent.
            // For a two-tone row, both the main and the darker colour must appear in the column.
            std::set<COLORREF> found;
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 16; x++)
                    if (drawn[size_t(y * 16 + x)])
                        found.insert(m_Bitmap.Pixel(nColumn * 16 + x, c.nRow + y));
            EXPECT_EQ(found, expected);
            // The coloured pixels (not the white edge) span the glyph's size
            // around the centre.
            const COLORREF colour = c.colours[size_t(nColumn - 1)];
            const Box box = Extent(Pixels(c.nRow, nColumn, [colour, &c, nColumn](COLORREF p) {
                return p == colour || (!c.darker.empty() && p == c.darker[size_t(nColumn - 1)]);
            }));
            EXPECT_EQ(box.right - box.left + 1, c.nWidth);
            EXPECT_EQ(box.bottom - box.top + 1, c.nHeight);
            // Inclusive edges centred on pixel 8 add up to 16. A glyph 5 wide spans 6 to 10, and
            // the lock, 7 wide and 9 high, spans 5 to 11 across and 4 to 12 down.
            EXPECT_EQ(box.left + box.right, 16);
            EXPECT_EQ(box.top + box.bottom, 16);
        }
    }
}

TEST_F(HandleBitmap, TheShapeGlueSquareHasADarkerRimOfItsHue)
{
    // Column 4 is the red one, so its rim is the half-strength red listed fourth among the darker
    // colours.
    const Cell rim = Pixels(GLYPH_ROW_SHAPE_GLUE, 4, [](COLORREF p) { return p == RGB(128, 0, 0); });
    Cell expected(256, false);
    // Nine pixels from 4 to 12 match the 9 x 9 size of this glyph. Only the outermost ring is
    // expected, so a darker pixel inside it fails as surely as a gap in the ring.
    for (int y = 4; y <= 12; y++)
        for (int x = 4; x <= 12; x++)
            expected[size_t(y * 16 + x)] = x == 4 || x == 12 || y == 4 || y == 12;
    EXPECT_EQ(rim, expected);
}

TEST_F(HandleBitmap, TheLastRowIsEmptyAndMasksNothing)
{
    // Since black marks masked pixels, an all-white mask cell covers nothing, and the colour cells
    // beside it hold only background.
    EXPECT_EQ(Pixels(240, 0, [](COLORREF p) { return p != kWhite; }), Cell(256, false));
    for (int nColumn = 1; nColumn <= 5; nColumn++)
        EXPECT_EQ(Pixels(240, nColumn, [](COLORREF p) { return p != kBlack; }), Cell(256, false));
}

}  // namespace
