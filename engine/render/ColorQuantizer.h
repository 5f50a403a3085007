// CColorQuantizer: reduces a true-colour picture to at most 256 colours for
// GIF output. Pictures of 256 colours or fewer keep their colours exactly;
// richer ones are cut into at most 256 boxes of the colour cube that hold
// colours, each box becoming one palette entry. About 2 MB: make it on the
// heap, once per picture. Also WriteBitmapAsGif, which uses it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

class CProgressSink;

class CColorQuantizer {
public:
    CColorQuantizer();
    ~CColorQuantizer();
    CColorQuantizer(const CColorQuantizer&) = delete;
    CColorQuantizer& operator=(const CColorQuantizer&) = delete;

    // Reduce a bitmap's colours, or those of width × height pixels
    // 0x00RRGGBB (blue in the low byte, as 32-bit DIBs hold them). A pixel
    // buffer's first row is the bottom row when it came from a DIB; the
    // result keeps the input's order. A reserved colour that falls inside a
    // box becomes that box's entry exactly. The progress, when given, is
    // stepped five times; a cancel thrown from it leaves the quantiser half
    // built (delete it and pass the exception on). FALSE when the bitmap
    // cannot be read, the sizes are out of range or memory is short.
    BOOL CreateFromBitmap(HBITMAP hBitmap, CProgressSink* pProgress);
    BOOL CreateFromPixels(const DWORD* pPixels, int nWidth, int nHeight, CProgressSink* pProgress,
                          const COLORREF* pReserved);

    // A new moveable block holding the result: a 40-byte header (8 bits,
    // biClrUsed = the palette size), the palette (blue, green, red, 0) and
    // width × height index bytes in the input's order with no row padding.
    // Null before a picture was reduced or when memory is short.
    HGLOBAL GetIndexedDib() const;

    int GetBoxCount() const { return m_nBoxes; }
    int GetDistinctCount() const { return m_nDistinct; }

    // The median cut of an ascending list of n occupied values: the index of
    // the last value of the lower part.
    static int ChooseSplit(const int* pList, int n);
    // The axis a box is cut along, from the counts of occupied values: 0
    // blue when it has more than both others, else 2 red when it has more
    // than green, else 1 green.
    static int ChooseAxis(int nBlue, int nGreen, int nRed);

private:
    struct Box {
        DWORD low = 0;  // 0x00RRGGBB
        DWORD high = 0;
    };

    void Reset(CProgressSink* pProgress, const COLORREF* pReserved);
    void Step();
    void AddColor(DWORD color);
    void Reduce();
    // Cuts the box around the distinct colours [first, last) (which it
    // reorders) until depth 8, a single colour value or a count of 1.
    void SplitBox(size_t first, size_t last, int depth, int count);
    BOOL BuildIndexedDib(int nWidth, int nHeight, const DWORD* pPixels);
    // Marks a colour as present; TRUE when it was new.
    BOOL TestAndSetColor(int blue, int green, int red);

    std::unique_ptr<uint8_t[]> m_pColorSet;  // 2^24 bits, one per colour
    Box m_boxes[256];
    int m_nBoxes = 0;
    std::vector<BYTE> m_result;  // the indexed DIB; empty until built
    int m_nDistinct = 0;
    CProgressSink* m_pProgress = nullptr;   // not owned
    const COLORREF* m_pReserved = nullptr;  // not owned
    // Every distinct colour, in the order met: the box cuts work on this
    // list, so that their cost follows the colours present rather than the
    // volume of the colour cube.
    std::vector<DWORD> m_colors;
};

// Reduces the bitmap's colours and saves it as a GIF file at path. TRUE
// when written. A cancel from the progress is passed on as a new
// CCancelException after the quantiser is freed.
BOOL WriteBitmapAsGif(LPCTSTR path, HBITMAP hBitmap, CProgressSink* pProgress);
