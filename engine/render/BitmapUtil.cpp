// Bitmap to DIB and DIB to bitmap conversions through the platform's DIB
// calls, and the .bmp writer for packed DIBs.
#include "engine/render/BitmapUtil.h"

#include <cstring>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/base/SaveFile.h"
#include "platform/gdi/GdiDib.h"
#include "platform/mfc/ScopedGdi.h"

namespace {

// A screen DC for the length of a call.
class ScreenDC {
public:
    ScreenDC()
        : m_hdc(GetScreenDC())
    {
    }
    ~ScreenDC()
    {
        if (m_hdc)
            DeleteDC(m_hdc);
    }
    // A copy would delete the same DC twice.
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC Get() const { return m_hdc; }

private:
    HDC m_hdc = nullptr;
};

// Keeps a block locked for the length of a call.
class BlockLock {
public:
    // A null handle gives a null pointer, and the destructor then skips the unlock.
    explicit BlockLock(HGLOBAL h)
        : m_h(h)
        , m_p(h ? static_cast<BYTE*>(GlobalLock(h)) : nullptr)
    {
    }
    ~BlockLock()
    {
        if (m_p)
            GlobalUnlock(m_h);
    }
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;
    BYTE* Get() const { return m_p; }

private:
    HGLOBAL m_h = nullptr;
    BYTE* m_p = nullptr;
};

// Where the pixels of a packed DIB begin: after a 40-byte header, its masks
// (bit fields) and a colour table of biClrUsed entries, or of a full table
// for 8 bits or fewer when biClrUsed is 0.
size_t PixelOffset(const BITMAPINFOHEADER& h)
{
    // An 8-bit DIB with biClrUsed 0 has 256 entries, so its pixels start at 40 + 4 * 256 = 1064.
    size_t colors = h.biClrUsed;
    if (colors == 0 && h.biBitCount <= 8)
        colors = size_t(1) << h.biBitCount;
    size_t offset = h.biSize + 4 * colors;
    // Three 4-byte masks follow a 40-byte header; longer headers carry the masks inside biSize, so
    // adding 12 would count them twice.
    if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER))
        offset += 12;
    return offset;
}

// Works in two passes over GetDIBits: the first, without a pixel buffer, fills in the header and
// colour table, the second fetches the rows once the block has grown to hold them. The caller owns
// the returned block.
HGLOBAL MakeDIB(HBITMAP hBitmap, int nBitCount, HPALETTE hPal)
{
    BITMAP bm{};
    if (!hBitmap || GetObject(hBitmap, sizeof bm, &bm) != int(sizeof bm))
        return nullptr;
    if (!hPal)
        hPal = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    ScreenDC screen;
    if (!screen.Get())
        return nullptr;
    // GetDIBits takes the colours of a palette bitmap from the palette selected in the DC, so this
    // has to come before both passes.
    SelectPalette(screen.Get(), hPal, FALSE);
    RealizePalette(screen.Get());

    BITMAPINFOHEADER bi{};
    bi.biSize = sizeof bi;
    bi.biWidth = bm.bmWidth;
    bi.biHeight = bm.bmHeight;
    bi.biPlanes = 1;
    bi.biBitCount = WORD(nBitCount);
    bi.biCompression = BI_RGB;
    // biClrUsed is still 0 here, so room is made for the full table of the depth: 40 + 1024 bytes
    // at 8 bits, 40 alone at 32.
    const size_t header = sizeof bi + DIBPaletteSize(&bi);

    HGLOBAL hDib = GlobalAlloc(GHND, header);
    if (!hDib)
        return nullptr;
    bool filled;
    {
        // The inner scope ends the lock before the block is freed or reallocated below.
        BlockLock lock(hDib);
        auto* info = reinterpret_cast<BITMAPINFO*>(lock.Get());
        std::memcpy(info, &bi, sizeof bi);
        filled = GetDIBits(screen.Get(), hBitmap, 0, UINT(bm.bmHeight), nullptr, info, DIB_RGB_COLORS) != 0;
        // Copied back because the call may have filled in biSizeImage, which sets the final block
        // size.
        bi = info->bmiHeader;
    }
    if (!filled) {
        GlobalFree(hDib);
        return nullptr;
    }
    // Rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8 units, so
    // 32 bytes a row.
    if (bi.biSizeImage == 0)
        bi.biSizeImage =
            DWORD(((size_t(bi.biBitCount) * size_t(bi.biWidth) + 31) / 32) * 4 * size_t(bi.biHeight));

    // On failure the old block is still allocated and must be freed; on success the handle may be
    // a different one.
    HGLOBAL hBigger = GlobalReAlloc(hDib, header + bi.biSizeImage, GMEM_MOVEABLE);
    if (!hBigger) {
        GlobalFree(hDib);
        return nullptr;
    }
    hDib = hBigger;
    int lines;
    {
        BlockLock lock(hDib);
        auto* info = reinterpret_cast<BITMAPINFO*>(lock.Get());
        lines =
            GetDIBits(screen.Get(), hBitmap, 0, UINT(bm.bmHeight), lock.Get() + header, info, DIB_RGB_COLORS);
    }
    if (lines == 0) {
        GlobalFree(hDib);
        return nullptr;
    }
    return hDib;
}

// Stores the low byte first whatever the machine's byte order: 0x1234 becomes 34 12.
void PutLe16(BYTE* p, uint32_t v)
{
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
}

void PutLe32(BYTE* p, uint32_t v)
{
    PutLe16(p, v);
    PutLe16(p + 2, v >> 16);
}

}  // namespace

HBITMAP DIBToPicture(HGLOBAL hDib)
{
    if (!hDib)
        return nullptr;
    const size_t size = GlobalSize(hDib);
    BlockLock lock(hDib);
    BYTE* p = lock.Get();
    if (!p || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    BITMAPINFOHEADER h;
    std::memcpy(&h, p, sizeof h);
    // The block must hold its colour table and every row before we read.
    if (h.biSize != sizeof h || h.biClrUsed > 256 || h.biWidth <= 0 || h.biWidth > 32767 || h.biHeight == 0
        || h.biHeight < -32767 || h.biHeight > 32767)
        return nullptr;
    const size_t offset = PixelOffset(h);
    // A negative height marks a top-down DIB; its size is still the row count.
    const size_t rows = size_t(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    const size_t rowBytes = ((size_t(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    // The offset is tested first, so size - offset cannot wrap below zero.
    if (offset > size || rowBytes * rows > size - offset)
        return nullptr;

    ScreenDC screen;
    if (!screen.Get())
        return nullptr;
    // A palette-based screen shows the DIB's own colours only with them
    // realised in the DC.
    HPALETTE hPal = nullptr;
    // 257 stands for a DIB of more than 8 bits without a table; it fails the test for 256 below,
    // so no palette is made.
    const size_t colors = h.biClrUsed ? h.biClrUsed : (h.biBitCount <= 8 ? size_t(1) << h.biBitCount : 257);
    if (colors <= 256 && (GetDeviceCaps(screen.Get(), RASTERCAPS) & RC_PALETTE)) {
        // LOGPALETTE already contains one entry, so the buffer has one to spare.
        std::vector<BYTE> buf(sizeof(LOGPALETTE) + colors * sizeof(PALETTEENTRY));
        auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = WORD(colors);
        const auto* table = reinterpret_cast<const RGBQUAD*>(p + h.biSize);
        for (size_t i = 0; i < colors; ++i)
            lp->palPalEntry[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
        hPal = CreatePalette(lp);
    }
    // Declared outside the scope so that the guard deselects the palette before it is deleted,
    // while the bitmap lives on.
    HBITMAP hbm = nullptr;
    {
        // No palette selects nothing.
        const CPaletteSelectGuard select(screen.Get(), hPal, FALSE);
        if (hPal)
            RealizePalette(screen.Get());
        hbm = CreateDIBitmap(screen.Get(), &h, CBM_INIT, p + offset, reinterpret_cast<const BITMAPINFO*>(p),
                             DIB_RGB_COLORS);
    }
    if (hPal)
        DeleteObject(hPal);
    return hbm;
}

HGLOBAL BitmapToDIB(HBITMAP hBitmap, HPALETTE hPal)
{
    BITMAP bm{};
    if (!hBitmap || GetObject(hBitmap, sizeof bm, &bm) != int(sizeof bm))
        return nullptr;
    // Planes multiply the depth: four planes of 1 bit make a 4-bit bitmap. 16 and 24 bits both end
    // up as 32.
    int bits = bm.bmPlanes * bm.bmBitsPixel;
    if (bits <= 1)
        bits = 1;
    else if (bits <= 4)
        bits = 4;
    else if (bits <= 8)
        bits = 8;
    else
        bits = 32;
    return MakeDIB(hBitmap, bits, hPal);
}

HGLOBAL BitmapToDIBBits(HBITMAP hBitmap, int nBitCount, HPALETTE hPal)
{
    BITMAP bm{};
    if (!hBitmap || GetObject(hBitmap, sizeof bm, &bm) != int(sizeof bm))
        return nullptr;
    // The depth is passed on unrounded, unlike in BitmapToDIB.
    if (nBitCount == 0)
        nBitCount = bm.bmPlanes * bm.bmBitsPixel;
    return MakeDIB(hBitmap, nBitCount, hPal);
}

int WriteDIB(LPCTSTR path, HGLOBAL hDib)
{
    if (!hDib || !path)
        return 0;
    const size_t size = GlobalSize(hDib);
    BlockLock lock(hDib);
    const BYTE* p = lock.Get();
    if (!p || size < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER h;
    std::memcpy(&h, p, sizeof h);
    const size_t offset = PixelOffset(h);
    if (h.biSize < sizeof h || offset > size)
        return 0;
    BYTE fileHeader[14];
    fileHeader[0] = 'B';
    fileHeader[1] = 'M';
    // Counts the whole block, the same number of bytes that is written after the file header.
    PutLe32(fileHeader + 2, uint32_t(size + sizeof fileHeader));
    // Clears the two reserved 16-bit fields together.
    PutLe32(fileHeader + 6, 0);
    // For a 1-bit DIB with a full table this is 40 + 8 + 14 = 62.
    PutLe32(fileHeader + 10, uint32_t(offset + sizeof fileHeader));
    CSaveFile out;
    if (!out.Open(path))
        return 0;
    FILE* stream = out.GetStream();
    if (std::fwrite(fileHeader, sizeof fileHeader, 1, stream) != 1 || std::fwrite(p, size, 1, stream) != 1) {
        out.Abort();
        return 0;
    }
    // The commit can fail too, so its result decides the return value.
    return out.Commit() ? 1 : 0;
}

DWORD DIBNumColors(const void* dib)
{
    if (!dib)
        return 0;
    DWORD headerSize;
    // The first four bytes give the header's size and so its kind; copying them out makes no
    // demand on the pointer's alignment.
    std::memcpy(&headerSize, dib, sizeof headerSize);
    WORD bits;
    if (headerSize == sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER core;
        std::memcpy(&core, dib, sizeof core);
        bits = core.bcBitCount;
    } else {
        BITMAPINFOHEADER h;
        std::memcpy(&h, dib, sizeof h);
        // Only a 40-byte header has its biClrUsed honoured, at any depth: a 4-bit DIB with 5 used
        // colours gives 5, not 16. For other sizes the depth alone decides.
        if (headerSize == sizeof h && h.biClrUsed != 0)
            return h.biClrUsed;
        bits = h.biBitCount;
    }
    switch (bits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

DWORD DIBPaletteSize(const void* dib)
{
    if (!dib)
        return 0;
    DWORD headerSize;
    std::memcpy(&headerSize, dib, sizeof headerSize);
    // Core headers use 3-byte entries, so 256 colours take 768 bytes instead of 1024.
    return DIBNumColors(dib) * (headerSize == sizeof(BITMAPCOREHEADER) ? 3 : 4);
}
