// The 37 stock fill patterns of 8 x 8 bits that fill and shadow pattern codes
// 2 to 38 use (code c uses pattern c - 2), and what is made of them: the
// pattern brushes of fills, the enlarged pattern bitmaps of the pattern
// lists, and the search for the stock pattern nearest to a picture's brush.
// The PostScript writer's hatch tiles are these patterns too.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

class CBrush;

inline constexpr int kStockPatternCount = 37;
// The fill pattern codes: 0 none, 1 solid, then the stock patterns.
inline constexpr int kFillNone = 0;
inline constexpr int kFillSolid = 1;
inline constexpr int kFirstPatternFill = 2;
inline constexpr int kLastPatternFill = kFirstPatternFill + kStockPatternCount - 1;
// The graded fills: 50 left to right, 51 right to left, 52 top to bottom, 53
// bottom to top, between the fill colour and the fill pattern colour.
inline constexpr int kFirstGradedFill = 50;
inline constexpr int kLastGradedFill = 53;
// A code below the graded fills that draws a pattern of lines or dots
// rather than nothing or a solid colour (the codes between the last stock
// pattern and the graded fills count as patterns too).
inline constexpr bool IsHatchPattern(int nCode)
{
    return nCode >= kFirstPatternFill && nCode < kFirstGradedFill;
}

// Stock pattern nIndex (0 to 36): eight rows, top row first, most significant
// bit leftmost, stored inverted: a clear bit is an inked pixel of the
// pattern. Null for another index.
const BYTE* StockFillPattern(int nIndex);

// The same table as monochrome bitmaps hold it, the form the pattern lists
// of the fill and shadow dialog take: 16 bytes a pattern, eight rows of one
// 16-bit word each (the pattern's byte, then 0).
inline constexpr int kStockPatternWordBytes = 16;
const BYTE* StockFillPatternWords();

// Makes the brush of a fill or shadow pattern code: 0 the stock null brush,
// 1 a solid brush of the colour, 2 to 38 a pattern brush of the stock pattern
// (its clear bits are drawn in the device's text colour, its set bits in the
// background colour; the colour is not used). Any other code makes no brush
// and answers FALSE, as does a brush that cannot be created. The brush must
// not hold an object yet.
BOOL CreateFillBrush(CBrush& brush, int nCode, COLORREF color);

// A top-down 32-bit DIB section of 8 * nCell pixels square showing stock
// pattern nIndex with each bit as an nCell x nCell block: pattern row i gives
// pixel rows i * nCell to i * nCell + nCell - 1, the least significant bit of
// a row the rightmost block; set bits in setColor, clear bits in clearColor.
// *pInfo receives the section's header and *ppBits its pixels (both
// optional). Null for an index outside 0 to 36, a cell size below 1 or above
// 4096 (the section would pass GDI's side limit), or when the section cannot
// be made. The caller deletes the bitmap.
HBITMAP CreatePatternBitmap(HDC hdc, int nCell, int nIndex, COLORREF clearColor, COLORREF setColor,
                            BITMAPINFO* pInfo, void** ppBits);

// The fill pattern code nearest to an 8 x 8 pattern given with set bits
// inked (top row first, most significant bit leftmost): 1 (solid) when every
// bit is set, -1 when none is; otherwise the code of the first stock pattern
// with the fewest differing bits (an exact match at once).
int FindNearestStockPattern(const BYTE pattern[8]);
