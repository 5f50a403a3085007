// The resampling routines of PictureResample.h: one body for the scaled
// copies and one for the turned ones, the mirrors passed as flags, over one
// pixel mover per depth. Both fill only the part of the section asked for,
// computing every pixel from its place in the whole section.
#include "engine/render/PictureResample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/base/NumberText.h"
#include "platform/gdi/GdiDib.h"
#include "platform/mfc/ScopedGdi.h"

namespace {

// The sides of a source (GDI's own limit) and of a whole turned section,
// of which a caller may ask for a small part: the fixed-point products
// below stay within 64 bits up to these.
constexpr int64_t kMaxSide = 32767;
constexpr int64_t kMaxTurnedSide = int64_t(1) << 24;

// The rounding of the routines: a half added, then truncated toward zero.
int RoundHalfUp(double dValue)
{
    return platform::DoubleToInt(dValue + 0.5);
}

size_t RowBytes(int64_t nWidth, int nBits)
{
    return static_cast<size_t>(((nWidth * nBits + 31) & ~int64_t(31)) / 8);
}

// The caller's block, locked while a routine reads it.
class CLockedBlock {
public:
    explicit CLockedBlock(HGLOBAL hBlock)
        : m_hBlock(hBlock)
        , m_pBytes(hBlock != nullptr ? GlobalLock(hBlock) : nullptr)
    {
    }
    ~CLockedBlock()
    {
        if (m_pBytes != nullptr)
            GlobalUnlock(m_hBlock);
    }
    CLockedBlock(const CLockedBlock&) = delete;
    CLockedBlock& operator=(const CLockedBlock&) = delete;

    const void* Bytes() const { return m_pBytes; }
    size_t Size() const { return m_pBytes != nullptr ? GlobalSize(m_hBlock) : 0; }

private:
    HGLOBAL m_hBlock = nullptr;
    void* m_pBytes = nullptr;
};

// The parts of a packed DIB the routines read.
struct CSourceDib {
    const BYTE* pInfo = nullptr;  // header, colour table and masks
    size_t nInfoBytes = 0;
    const BYTE* pBits = nullptr;  // the bottom row first
    int nWidth = 0;
    int nHeight = 0;
    int nBits = 0;
    size_t nRowBytes = 0;

    const BYTE* Row(int nRow) const { return pBits + static_cast<size_t>(nRow) * nRowBytes; }
};

// False for a DIB the routines refuse: a top-down or compressed one; and,
// since the block is read on the header's word, one shorter than its
// header, colour table and rows, or with a header other than the 40-byte one
// the table and pixels are found after.
bool ReadSource(const CLockedBlock& block, CSourceDib& src)
{
    const size_t nSize = block.Size();
    if (block.Bytes() == nullptr || nSize < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER header;
    std::memcpy(&header, block.Bytes(), sizeof(header));
    if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biHeight < 0)
        return false;
    if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)
        return false;
    if (header.biWidth <= 0 || header.biWidth > kMaxSide || header.biHeight == 0
        || header.biHeight > kMaxSide)
        return false;
    if (header.biBitCount == 0 || header.biBitCount > 32)
        return false;
    const int nBits = header.biBitCount;
    size_t nTable = 0;
    if (nBits <= 8)
        nTable = 4 * size_t(header.biClrUsed != 0 ? header.biClrUsed : DWORD(1) << nBits);
    else
        nTable = 4 * size_t(header.biClrUsed) + (header.biCompression == BI_BITFIELDS ? 12 : 0);
    const size_t nInfo = sizeof(BITMAPINFOHEADER) + nTable;
    const size_t nRow = RowBytes(header.biWidth, nBits);
    if (nTable > nSize || nInfo > nSize || (nSize - nInfo) / nRow < size_t(header.biHeight))
        return false;
    src.pInfo = static_cast<const BYTE*>(block.Bytes());
    src.nInfoBytes = nInfo;
    src.pBits = src.pInfo + nInfo;
    src.nWidth = header.biWidth;
    src.nHeight = header.biHeight;
    src.nBits = nBits;
    src.nRowBytes = nRow;
    return true;
}

// The part asked for (the whole section without one) cut to a section of
// w × h, written back; false when nothing is left of it.
bool CutPart(RECT* pPart, int64_t w, int64_t h, RECT& part)
{
    part = RECT{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
    if (pPart != nullptr) {
        part.left = std::max(pPart->left, part.left);
        part.top = std::max(pPart->top, part.top);
        part.right = std::min(pPart->right, part.right);
        part.bottom = std::min(pPart->bottom, part.bottom);
    }
    const bool bEmpty = part.right <= part.left || part.bottom <= part.top;
    if (bEmpty)
        part = RECT{0, 0, 0, 0};
    if (pPart != nullptr)
        *pPart = part;
    return !bEmpty;
}

// A section the size of the part with the source's header, colour table and
// masks, its rows top-down: at 32 bits that layout is the drawing surface's
// own memory, so GDI reads and writes the pixels without converting them.
HBITMAP CreateSection(HDC hdc, const CSourceDib& src, const RECT& part, BYTE*& pBits, size_t& nRowBytes)
{
    const int w = part.right - part.left;
    const int h = part.bottom - part.top;
    // Room past the table, so that a reader of a first colour entry never
    // leaves the buffer.
    std::vector<BYTE> info(src.nInfoBytes + sizeof(RGBQUAD) * 4, 0);
    std::memcpy(info.data(), src.pInfo, src.nInfoBytes);
    auto* pHeader = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    nRowBytes = RowBytes(w, src.nBits);
    pHeader->biWidth = w;
    pHeader->biHeight = -h;
    pHeader->biSizeImage = static_cast<DWORD>(nRowBytes * size_t(h));
    void* pSectionBits = nullptr;
    HBITMAP hSection = CreateDIBSection(hdc, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS,
                                        &pSectionBits, nullptr, 0);
    if (hSection != nullptr && pSectionBits == nullptr) {
        DeleteObject(hSection);
        hSection = nullptr;
    }
    pBits = static_cast<BYTE*>(pSectionBits);
    return hSection;
}

// Pixel u of a source row to pixel x of a section row. At 4 bits the
// nibble moves to the destination's half, the other half kept; at 1 bit the
// destination bit is set or cleared.
template <int Bits>
inline void MovePixel(const BYTE* pSrc, int u, BYTE* pDst, int x)
{
    if constexpr (Bits == 32) {
        std::memcpy(pDst + size_t(x) * 4, pSrc + size_t(u) * 4, 4);
    } else if constexpr (Bits == 24) {
        std::memcpy(pDst + size_t(x) * 3, pSrc + size_t(u) * 3, 3);
    } else if constexpr (Bits == 16) {
        std::memcpy(pDst + size_t(x) * 2, pSrc + size_t(u) * 2, 2);
    } else if constexpr (Bits == 8) {
        pDst[x] = pSrc[u];
    } else if constexpr (Bits == 4) {
        const BYTE nSource = pSrc[u >> 1];
        const BYTE nNibble = (u & 1) != 0 ? BYTE(nSource & 0x0F) : BYTE(nSource >> 4);
        BYTE& nDest = pDst[x >> 1];
        nDest = (x & 1) != 0 ? BYTE((nDest & 0xF0) | nNibble) : BYTE((nDest & 0x0F) | (nNibble << 4));
    } else {
        static_assert(Bits == 1);
        const BYTE nMask = BYTE(0x80 >> (x & 7));
        if ((pSrc[u >> 3] & (0x80 >> (u & 7))) != 0)
            pDst[x >> 3] |= nMask;
        else
            pDst[x >> 3] &= BYTE(~nMask);
    }
}

// Calls fn with the depth as a compile-time constant when it is one of
// Depths; false for a depth whose pixels are not copied.
template <int... Depths, class Fn>
bool WithDepthOf(int nBits, Fn&& fn)
{
    return ((nBits == Depths ? (fn(std::integral_constant<int, Depths>()), true) : false) || ...);
}

template <class Fn>
bool WithDepth(int nBits, Fn&& fn)
{
    return WithDepthOf<1, 4, 8, 16, 24, 32>(nBits, std::forward<Fn>(fn));
}

// The source index of destination index i of n along a side of nSource:
// from the real step nSource × 256 / n for the unmirrored copy, else from
// the integer step (nSource << 8) / n, counted from the far end when this
// side is mirrored.
int ScaledIndex(int i, int n, int nSource, bool bIntegerSteps, bool bMirror)
{
    if (!bIntegerSteps) {
        const double dStep = nSource * 256.0 / n;
        return platform::DoubleToInt(i * dStep + 0.5) >> 8;
    }
    const int64_t nStep = (int64_t(nSource) << 8) / n;
    return static_cast<int>(((bMirror ? n - 1 - i : i) * nStep) >> 8);
}

HBITMAP ScaledCopy(HDC hdc, HGLOBAL hDib, int w, int h, bool bFlipX, bool bFlipY, RECT* pPart)
{
    RECT part;
    if (w <= 0 || h <= 0 || !CutPart(pPart, w, h, part))
        return nullptr;
    CLockedBlock block(hDib);
    CSourceDib src;
    if (!ReadSource(block, src))
        return nullptr;
    BYTE* pBits = nullptr;
    size_t nDstRow = 0;
    HBITMAP hSection = CreateSection(hdc, src, part, pBits, nDstRow);
    if (hSection == nullptr)
        return nullptr;
    const int nPartWidth = part.right - part.left;
    const int nPartHeight = part.bottom - part.top;

    const bool bIntegerSteps = bFlipX || bFlipY;
    std::vector<int> columns(static_cast<size_t>(nPartWidth));
    for (int i = 0; i < nPartWidth; ++i)
        columns[size_t(i)] = ScaledIndex(part.left + i, w, src.nWidth, bIntegerSteps, bFlipX);
    // The formulas count the rows bottom-up, as the source's: row k of the
    // part is row h - 1 - (part.top + k) of the whole section.
    WithDepth(src.nBits, [&](auto depth) {
        int nLastRow = -1;
        for (int k = 0; k < nPartHeight; ++k) {
            const int nRow = ScaledIndex(h - 1 - (part.top + k), h, src.nHeight, bIntegerSteps, bFlipY);
            BYTE* pDst = pBits + size_t(k) * nDstRow;
            if (nRow == nLastRow) {
                // An enlarged picture repeats rows: the one above is the same.
                std::memcpy(pDst, pDst - nDstRow, nDstRow);
                continue;
            }
            nLastRow = nRow;
            const BYTE* pSrc = src.Row(nRow);
            for (int i = 0; i < nPartWidth; ++i)
                MovePixel<decltype(depth)::value>(pSrc, columns[size_t(i)], pDst, i);
        }
    });
    return hSection;
}

// The section's area outside the picture: the device's pixels under the
// part, or white. A device whose pixels cannot be read back (a printer, a
// recording) gives white too: paper shows through rather than the black of a
// new section.
void FillBackground(HDC hdc, HBITMAP hSection, const RECT& part, int x0, int y0, BOOL bBackground)
{
    HDC hMemory = CreateCompatibleDC(bBackground ? hdc : nullptr);
    if (hMemory == nullptr)
        return;
    {
        const CGdiSelectGuard select(hMemory, hSection);
        const int nWidth = part.right - part.left;
        const int nHeight = part.bottom - part.top;
        if (!bBackground
            || !BitBlt(hMemory, 0, 0, nWidth, nHeight, hdc, x0 + part.left, y0 + part.top, SRCCOPY)) {
            const RECT rc{0, 0, nWidth, nHeight};
            HBRUSH hWhite = CreateSolidBrush(RGB(255, 255, 255));
            FillRect(hMemory, &rc, hWhite);
            DeleteObject(hWhite);
        }
    }
    DeleteDC(hMemory);
}

HBITMAP RotatedCopy(HDC hdc, HGLOBAL hDib, float fAngle, CDPoint& size, int x0, int y0, BOOL bBackground,
                    bool bFlipX, bool bFlipY, RECT* pPart)
{
    if (!(size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y))
        || !std::isfinite(fAngle))
        return nullptr;
    CLockedBlock block(hDib);
    CSourceDib src;
    if (!ReadSource(block, src))
        return nullptr;

    const double w = size.x;
    const double h = size.y;
    const POINT corners[4] = {RotateToPixel(CDPoint(0, 0), fAngle), RotateToPixel(CDPoint(0, h), fAngle),
                              RotateToPixel(CDPoint(w, h), fAngle), RotateToPixel(CDPoint(w, 0), fAngle)};
    int64_t nMinX = corners[0].x, nMaxX = corners[0].x, nMinY = corners[0].y, nMaxY = corners[0].y;
    for (const POINT& pt : corners) {
        nMinX = std::min<int64_t>(nMinX, pt.x);
        nMaxX = std::max<int64_t>(nMaxX, pt.x);
        nMinY = std::min<int64_t>(nMinY, pt.y);
        nMaxY = std::max<int64_t>(nMaxY, pt.y);
    }
    const int64_t nWidth = nMaxX - nMinX;
    const int64_t nHeight = nMaxY - nMinY;
    RECT part;
    if (nWidth > kMaxTurnedSide || nHeight > kMaxTurnedSide || !CutPart(pPart, nWidth, nHeight, part))
        return nullptr;

    const float fCos = std::cos(fAngle);
    const float fSin = std::sin(fAngle);
    const int64_t nCos = static_cast<int64_t>(fCos * 256.0f);
    const int64_t nSin = static_cast<int64_t>(fSin * 256.0f);
    // Clamped to what a 32-bit factor holds, so that no product below
    // leaves 64 bits however small the target.
    const int64_t nScaleX = platform::DoubleToInt(src.nWidth * 256 / w + 0.5);
    const int64_t nScaleY = platform::DoubleToInt(src.nHeight * 256 / h + 0.5);

    BYTE* pBits = nullptr;
    size_t nDstRow = 0;
    HBITMAP hSection = CreateSection(hdc, src, part, pBits, nDstRow);
    if (hSection == nullptr)
        return nullptr;
    const int nPartWidth = part.right - part.left;
    const int nPartHeight = part.bottom - part.top;
    FillBackground(hdc, hSection, part, x0, y0, bBackground);

    // The column terms of each x do not depend on the row.
    std::vector<int64_t> xCos(static_cast<size_t>(nPartWidth));
    std::vector<int64_t> xSin(static_cast<size_t>(nPartWidth));
    for (int i = 0; i < nPartWidth; ++i) {
        const int64_t x = nMinX + part.left + i;
        xCos[size_t(i)] = (x * nCos) >> 8;
        xSin[size_t(i)] = (x * nSin) >> 8;
    }
    const int nSrcWidth = src.nWidth;
    const int nSrcHeight = src.nHeight;
    WithDepth(src.nBits, [&](auto depth) {
        for (int k = 0; k < nPartHeight; ++k) {
            // Row k of the part; the formulas' first row, y = minY, is the
            // whole section's bottom row.
            const int64_t y = nMinY + (nHeight - 1 - (part.top + k));
            const int64_t ys = static_cast<int64_t>(static_cast<float>(y) * fSin);
            const int64_t yc = static_cast<int64_t>(static_cast<float>(y) * fCos);
            BYTE* pDst = pBits + size_t(k) * nDstRow;
            for (int i = 0; i < nPartWidth; ++i) {
                const int64_t u = ((xCos[size_t(i)] + ys) * nScaleX) >> 8;
                const int64_t v = ((yc - xSin[size_t(i)]) * nScaleY) >> 8;
                if (u < 0 || u >= nSrcWidth || v < 0 || v >= nSrcHeight)
                    continue;
                const int nColumn = static_cast<int>(bFlipX ? nSrcWidth - 1 - u : u);
                const int nRow = static_cast<int>(bFlipY ? nSrcHeight - 1 - v : v);
                MovePixel<decltype(depth)::value>(src.Row(nRow), nColumn, pDst, i);
            }
        }
    });
    size = CDPoint(double(nWidth), double(nHeight));
    return hSection;
}

// A routine's answer; a caller's part is empty when there is no section.
HBITMAP Answer(HBITMAP hSection, RECT* pPart)
{
    if (hSection == nullptr && pPart != nullptr)
        *pPart = RECT{0, 0, 0, 0};
    return hSection;
}

}  // namespace

POINT RotateToPixel(const CDPoint& p, float fAngle)
{
    const float fCos = std::cos(fAngle);
    const float fSin = std::sin(fAngle);
    return POINT{RoundHalfUp(fCos * p.x - fSin * p.y), RoundHalfUp(fSin * p.x + fCos * p.y)};
}

HBITMAP CopyScaled(HDC hdc, HGLOBAL hDib, int w, int h, RECT* pPart)
{
    return Answer(ScaledCopy(hdc, hDib, w, h, false, false, pPart), pPart);
}

HBITMAP CopyScaledFlipX(HDC hdc, HGLOBAL hDib, int w, int h, RECT* pPart)
{
    return Answer(ScaledCopy(hdc, hDib, w, h, true, false, pPart), pPart);
}

HBITMAP CopyScaledFlipY(HDC hdc, HGLOBAL hDib, int w, int h, RECT* pPart)
{
    return Answer(ScaledCopy(hdc, hDib, w, h, false, true, pPart), pPart);
}

HBITMAP CopyScaledFlipXY(HDC hdc, HGLOBAL hDib, int w, int h, RECT* pPart)
{
    return Answer(ScaledCopy(hdc, hDib, w, h, true, true, pPart), pPart);
}

HBITMAP RenderRotated(HDC hdc, HGLOBAL hDib, float fAngle, CDPoint& size, int x0, int y0, BOOL bBackground,
                      RECT* pPart)
{
    return Answer(RotatedCopy(hdc, hDib, fAngle, size, x0, y0, bBackground, false, false, pPart), pPart);
}

HBITMAP RenderRotatedFlipX(HDC hdc, HGLOBAL hDib, float fAngle, CDPoint& size, int x0, int y0,
                           BOOL bBackground, RECT* pPart)
{
    return Answer(RotatedCopy(hdc, hDib, fAngle, size, x0, y0, bBackground, true, false, pPart), pPart);
}

HBITMAP RenderRotatedFlipY(HDC hdc, HGLOBAL hDib, float fAngle, CDPoint& size, int x0, int y0,
                           BOOL bBackground, RECT* pPart)
{
    return Answer(RotatedCopy(hdc, hDib, fAngle, size, x0, y0, bBackground, false, true, pPart), pPart);
}

HBITMAP RenderRotatedFlipXY(HDC hdc, HGLOBAL hDib, float fAngle, CDPoint& size, int x0, int y0,
                            BOOL bBackground, RECT* pPart)
{
    return Answer(RotatedCopy(hdc, hDib, fAngle, size, x0, y0, bBackground, true, true, pPart), pPart);
}
