// The stock fill patterns and the brushes and bitmaps made from them (see
// FillPatterns.h).
#include "engine/render/FillPatterns.h"

#include <array>
#include <bit>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiDib.h"
#include "platform/mfc/GdiObject.h"

namespace {

// By fill pattern code, from 2.
constexpr BYTE kStockPatterns[kStockPatternCount][8] = {
    {0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF},  // 2
    {0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF},  // 3
    {0x7F, 0xBF, 0xDF, 0xEF, 0xF7, 0xFB, 0xFD, 0xFE},  // 4
    {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F},  // 5
    {0xEF, 0xEF, 0xEF, 0x00, 0xEF, 0xEF, 0xEF, 0xEF},  // 6
    {0x7E, 0xBD, 0xDB, 0xE7, 0xE7, 0xDB, 0xBD, 0x7E},  // 7
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // 8
    {0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB},  // 9
    {0xEF, 0xFE, 0xEF, 0xFE, 0xEF, 0xFE, 0xEF, 0xFE},  // 10
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // 11
    {0xFF, 0xFF, 0xFF, 0xE7, 0xE7, 0xFF, 0xFF, 0xFF},  // 12
    {0x00, 0xFE, 0xFE, 0xFE, 0x00, 0xEF, 0xEF, 0xEF},  // 13
    {0x72, 0xF3, 0x3F, 0x27, 0xE4, 0xFC, 0xCF, 0x4E},  // 14
    {0xFE, 0xFD, 0xFB, 0xF7, 0x7F, 0xBF, 0xDF, 0xEF},  // 15
    {0xDF, 0xDF, 0xEC, 0xFB, 0xDF, 0x37, 0xFB, 0xFB},  // 16
    {0xEB, 0xF7, 0xFF, 0x7E, 0xBD, 0x7E, 0xF7, 0xEB},  // 17
    {0x7F, 0x7F, 0xBE, 0xC3, 0xF7, 0xF7, 0xEB, 0x3C},  // 18
    {0xE6, 0xE0, 0xE0, 0x11, 0x66, 0x0E, 0x0E, 0x11},  // 19
    {0x7E, 0xBD, 0xC3, 0xDB, 0xDB, 0xC3, 0xBD, 0x7E},  // 20
    {0xF0, 0xEC, 0xE6, 0xF1, 0x8F, 0x37, 0x67, 0x8F},  // 21
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // 22
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC},  // 23
    {0x33, 0x99, 0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66},  // 24
    {0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99, 0x33, 0x66},  // 25
    {0xFF, 0xFF, 0xC3, 0xC3, 0xC3, 0xC3, 0xFF, 0xFF},  // 26
    {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33},  // 27
    {0xE7, 0xE7, 0xE7, 0x00, 0x00, 0xE7, 0xE7, 0xE7},  // 28
    {0x22, 0x55, 0x88, 0x55, 0x22, 0x55, 0x88, 0x55},  // 29
    {0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF},  // 30
    {0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77},  // 31
    {0xDD, 0xEE, 0x77, 0xBB, 0xDD, 0xEE, 0x77, 0xBB},  // 32
    {0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD},  // 33
    {0xDD, 0xEE, 0x77, 0xEE, 0xDD, 0xEE, 0x77, 0xEE},  // 34
    {0xDD, 0xAA, 0x77, 0xFF, 0xDD, 0xAA, 0x77, 0xFF},  // 35
    {0xF8, 0x74, 0x22, 0x47, 0x8F, 0x17, 0x22, 0x71},  // 36
    {0xFE, 0x02, 0xFA, 0x8A, 0xBA, 0xA2, 0xBE, 0x80},  // 37
    {0xDF, 0xFF, 0xFD, 0xFF, 0xDF, 0xFF, 0xFD, 0xFF},  // 38
};

// The table in word rows, made from the one above.
constexpr auto kStockPatternWords = [] {
    // Value initialisation zeroes the whole array and the loops write only the even bytes, so the
    // second byte of each 16-bit row stays 0. Pattern n, row i lands at n * 16 + 2 * i: row 3 of
    // pattern 2 is byte 38.
    std::array<BYTE, kStockPatternCount * kStockPatternWordBytes> words{};
    for (int n = 0; n < kStockPatternCount; ++n)
        for (int i = 0; i < 8; ++i)
            words[static_cast<size_t>(n * kStockPatternWordBytes + 2 * i)] = kStockPatterns[n][i];
    return words;
}();

// The largest block one pattern bit may take: 8 blocks stay within GDI's
// side limit of 32767 pixels.
constexpr int kMaxPatternCell = 4096;

// COLORREF keeps red in its low byte, a 32-bit DIB pixel keeps blue there, so red and blue change
// places: RGB(255, 0, 0), stored as 0x000000FF, becomes 0x00FF0000. The top byte stays 0.
DWORD ToPixel(COLORREF color)
{
    return (DWORD(GetRValue(color)) << 16) | (DWORD(GetGValue(color)) << 8) | GetBValue(color);
}

}  // namespace

const BYTE* StockFillPattern(int nIndex)
{
    if (nIndex < 0 || nIndex >= kStockPatternCount)
        return nullptr;
    return kStockPatterns[nIndex];
}

const BYTE* StockFillPatternWords()
{
    return kStockPatternWords.data();
}

BOOL CreateFillBrush(CBrush& brush, int nCode, COLORREF color)
{
    if (nCode == kFillNone)
        return brush.CreateStockObject(NULL_BRUSH);
    if (nCode == kFillSolid)
        return brush.CreateSolidBrush(color);
    // This lookup serves as the range check for the word table below, which has none of its own.
    // Code 2 gives index 0; code 39 gives 37 and a negative code a negative index, and both come
    // back null.
    const BYTE* pattern = StockFillPattern(nCode - kFirstPatternFill);
    if (!pattern)
        return FALSE;
    CBitmap bitmap;
    // CreateBitmap expects each monochrome row padded to 16 bits, so the 8-byte form of the
    // pattern would not do here. Code 5 starts at byte 3 * 16 = 48.
    if (!bitmap.CreateBitmap(8, 8, 1, 1,
                             StockFillPatternWords() + (nCode - kFirstPatternFill) * kStockPatternWordBytes))
        return FALSE;
    // The brush keeps its own copy of the pattern; the bitmap goes with the
    // wrapper.
    return brush.CreatePatternBrush(&bitmap);
}

HBITMAP CreatePatternBitmap(HDC hdc, int nCell, int nIndex, COLORREF clearColor, COLORREF setColor,
                            BITMAPINFO* pInfo, void** ppBits)
{
    // Cleared before any check, so that a caller finds null here after every failure; *pInfo is
    // left untouched in that case.
    if (ppBits)
        *ppBits = nullptr;
    const BYTE* pattern = StockFillPattern(nIndex);
    if (!pattern || nCell < 1 || nCell > kMaxPatternCell)
        return nullptr;
    const int side = 8 * nCell;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = side;
    // A negative height puts the top row first in memory, which lets pixel row 0 take pattern row
    // 0 without flipping.
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = DWORD(side) * DWORD(side) * 4;
    void* bits = nullptr;
    // The pixel memory belongs to the section: the pointer handed out through ppBits is good only
    // until the bitmap is deleted.
    HBITMAP hBitmap = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!hBitmap)
        return nullptr;
    const DWORD clearPixel = ToPixel(clearColor);
    const DWORD setPixel = ToPixel(setColor);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < side; ++y) {
        // Integer division repeats each pattern row nCell times: with nCell 3, pixel rows 0 to 2
        // read pattern[0] and rows 3 to 5 read pattern[1].
        const BYTE row = pattern[y / nCell];
        // Rows of 32-bit pixels need no padding, so the stride is exactly side pixels.
        DWORD* line = pixels + static_cast<size_t>(y) * side;
        // The mask moves one bit to the right every nCell pixels. With nCell 3, x = 0 to 2 tests
        // 0x80 and x = 21 to 23 tests 0x01.
        for (int x = 0; x < side; ++x)
            line[x] = (row & (0x80 >> (x / nCell))) ? setPixel : clearPixel;
    }
    if (pInfo)
        *pInfo = info;
    if (ppBits)
        *ppBits = bits;
    return hBitmap;
}

int FindNearestStockPattern(const BYTE pattern[8])
{
    int setBits = 0;
    for (int i = 0; i < 8; ++i)
        setBits += std::popcount(unsigned(pattern[i]));
    // Solid and empty patterns are settled before the search, since the table would otherwise
    // offer some hatch as the nearest match for them.
    if (setBits == 64)
        return kFillSolid;
    if (setBits == 0)
        return -1;
    int bestCode = -1;
    // One more than the 64 bits that can differ, so the first stock pattern always replaces it and
    // the search cannot end with -1.
    int bestDistance = 65;
    for (int n = 0; n < kStockPatternCount; ++n) {
        int distance = 0;
        // Stock rows have clear bits for ink and the argument has set bits, hence the complement.
        // The BYTE casts drop the high bits that integer promotion sets: ~0xEF becomes 0x10, which
        // differs from an argument row of 0x18 in one bit.
        for (int i = 0; i < 8; ++i)
            distance += std::popcount(unsigned(BYTE(pattern[i] ^ BYTE(~kStockPatterns[n][i]))));
        if (distance == 0)
            return n + kFirstPatternFill;
        // The strict comparison keeps the lower code when two patterns are equally near.
        if (distance < bestDistance) {
            bestDistance = distance;
            bestCode = n + kFirstPatternFill;
        }
    }
    return bestCode;
}
