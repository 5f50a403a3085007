// The stock fill patterns on pixels: the brush of every fill code drawn on a
// canvas, the enlarged pattern bitmaps of every stock pattern, the refusals,
// the nearest stock pattern of a picture's brush, and the PostScript hatch
// tiles as the same table.
#include "engine/render/FillPatterns.h"

#include <gtest/gtest.h>

#include "engine/render/PostScriptFill.h"
#include "platform/gdi/GdiDib.h"
#include "platform/mfc/GdiObject.h"
#include "tests/support/PixelCanvas.h"

using pixeltest::PixelCanvas;

namespace {

constexpr COLORREF kText = RGB(200, 0, 0);
constexpr COLORREF kBack = RGB(0, 0, 180);
constexpr COLORREF kFill = RGB(0, 150, 0);

bool TableBit(int nIndex, int x, int y)
{
    return (StockFillPattern(nIndex)[y % 8] & (0x80 >> (x % 8))) != 0;
}

// Fills a 16 x 16 canvas with the brush of the code; null when no brush.
bool FillWithCode(PixelCanvas& canvas, int nCode)
{
    CBrush brush;
    if (!CreateFillBrush(brush, nCode, kFill))
        return false;
    SetTextColor(canvas.m_hdc, kText);
    SetBkColor(canvas.m_hdc, kBack);
    RECT all{0, 0, canvas.m_nWidth, canvas.m_nHeight};
    FillRect(canvas.m_hdc, &all, static_cast<HBRUSH>(brush));
    return true;
}

TEST(CreateFillBrush, EveryPatternCodeOnPixels)
{
    for (int code = kFirstPatternFill; code <= kLastPatternFill; ++code) {
        SCOPED_TRACE(code);
        PixelCanvas canvas(16, 16);
        ASSERT_TRUE(FillWithCode(canvas, code));
        // Clear table bits are inked in the text colour, set bits take the
        // background; the pattern repeats every eight pixels.
        int wrong = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                wrong += canvas.Pixel(x, y) != (TableBit(code - 2, x, y) ? kBack : kText);
        EXPECT_EQ(wrong, 0) << canvas.Picture();
    }
}

TEST(CreateFillBrush, NoneSolidAndRefusedCodes)
{
    struct Row {
        const char* id;
        int code;
        bool made;
        COLORREF everywhere;
    };
    const Row rows[] = {
        {"none paints nothing", 0, true, pixeltest::kWhite},
        {"solid takes the colour", 1, true, kFill},
        {"first code past the table", 39, false, pixeltest::kWhite},
        {"far past the table", 100, false, pixeltest::kWhite},
        {"below 0", -1, false, pixeltest::kWhite},
        {"far below 0", -1000, false, pixeltest::kWhite},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        PixelCanvas canvas(16, 16);
        EXPECT_EQ(FillWithCode(canvas, row.code), row.made);
        EXPECT_TRUE(canvas.PixelsNot(row.everywhere).empty()) << canvas.Picture();
    }
    // The last code is the last pattern, not the null brush.
    PixelCanvas last(8, 8);
    ASSERT_TRUE(FillWithCode(last, kLastPatternFill));
    EXPECT_EQ(last.Pixel(2, 0), kText);  // 0xDF: the third bit is clear
    EXPECT_EQ(last.Pixel(0, 0), kBack);
}

TEST(CreatePatternBitmap, EveryPatternAtTwoCellSizes)
{
    constexpr COLORREF kClear = RGB(10, 200, 30);
    constexpr COLORREF kSet = RGB(250, 240, 5);
    for (int cell : {1, 3}) {
        for (int index = 0; index < kStockPatternCount; ++index) {
            SCOPED_TRACE(testing::Message() << "cell " << cell << ", pattern " << index);
            BITMAPINFO info{};
            void* bits = nullptr;
            HBITMAP hbm = CreatePatternBitmap(nullptr, cell, index, kClear, kSet, &info, &bits);
            ASSERT_NE(hbm, nullptr);
            ASSERT_NE(bits, nullptr);
            const int side = 8 * cell;
            EXPECT_EQ(info.bmiHeader.biWidth, side);
            EXPECT_EQ(info.bmiHeader.biHeight, -side);
            EXPECT_EQ(info.bmiHeader.biBitCount, 32);
            // Through GDI: blit the bitmap and read the canvas.
            PixelCanvas canvas(side, side);
            HDC mem = CreateCompatibleDC(canvas.m_hdc);
            HGDIOBJ old = SelectObject(mem, hbm);
            BitBlt(canvas.m_hdc, 0, 0, side, side, mem, 0, 0, SRCCOPY);
            SelectObject(mem, old);
            DeleteDC(mem);
            int wrong = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    wrong += canvas.Pixel(x, y) != (TableBit(index, x / cell, y / cell) ? kSet : kClear);
            EXPECT_EQ(wrong, 0);
            DeleteObject(hbm);
        }
    }
}

TEST(CreatePatternBitmap, RefusesIndexesAndCellSizes)
{
    struct Row {
        const char* id;
        int cell;
        int index;
    };
    const Row rows[] = {
        {"index below 0", 2, -1}, {"index past the table", 2, 37},         {"zero cell", 0, 4},
        {"negative cell", -3, 4}, {"cell past GDI's side limit", 5000, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        void* bits = &bits;
        EXPECT_EQ(CreatePatternBitmap(nullptr, row.cell, row.index, 0, 0, nullptr, &bits), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
}

TEST(FindNearestStockPattern, InkedPatternsFindTheirCodes)
{
    // Every stock pattern given with its inked bits set answers its code.
    for (int index = 0; index < kStockPatternCount; ++index) {
        SCOPED_TRACE(index);
        BYTE inked[8];
        for (int i = 0; i < 8; ++i)
            inked[i] = static_cast<BYTE>(~StockFillPattern(index)[i]);
        EXPECT_EQ(FindNearestStockPattern(inked), index + kFirstPatternFill);
    }
    const BYTE full[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const BYTE empty[8] = {};
    EXPECT_EQ(FindNearestStockPattern(full), kFillSolid);
    EXPECT_EQ(FindNearestStockPattern(empty), -1);
    // Vertical lines every four pixels (code 31 is every fourth column from
    // the left) with one bit lost still find them.
    const BYTE damaged[8] = {0x88, 0x88, 0x88, 0x80, 0x88, 0x88, 0x88, 0x88};
    EXPECT_EQ(FindNearestStockPattern(damaged), 31);
}

TEST(StockFillPatterns, PostScriptHatchTilesAreTheSameTable)
{
    for (int code = kFirstPatternFill; code <= kLastPatternFill; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(PsHatchTile(code), StockFillPattern(code - kFirstPatternFill));
    }
    // The word rows the dialog's pattern lists take are the same rows.
    const BYTE* words = StockFillPatternWords();
    for (int n = 0; n < kStockPatternCount; ++n) {
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(testing::Message() << "pattern " << n << ", row " << i);
            EXPECT_EQ(words[n * kStockPatternWordBytes + 2 * i], StockFillPattern(n)[i]);
            EXPECT_EQ(words[n * kStockPatternWordBytes + 2 * i + 1], 0);
        }
    }
    EXPECT_EQ(StockFillPattern(-1), nullptr);
    EXPECT_EQ(StockFillPattern(kStockPatternCount), nullptr);
}

}  // namespace
