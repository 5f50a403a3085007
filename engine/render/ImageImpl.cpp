// CImageImpl: the picture, its pixels and its palette (drawing is in
// ImageImplDraw.cpp), and CImageFormat's file name.
#include "engine/render/ImageImpl.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/render/ImagePalette.h"
#include "engine/render/PackedDib.h"
#include "platform/gdi/GdiDib.h"
#include "platform/user/MessageBox.h"

// Keeps one picture as an owned packed DIB, with its sizes, row stride and pixel pointer cached
// beside it so that pixel access need not go back to the header. Creating, attaching and taking
// over a picture each free the old one first and then set the block and the cached values
// together. Pixel calls check the coordinates, find the row by its stride and then branch on the
// bit depth. The palette setters convert their input step by step and end in one installer, which
// also rewrites the DIB's colour table.
CImageImpl::CImageImpl() = default;

CImageImpl::~CImageImpl()
{
    FreeImage();
}

// Zero sizes make IsInside refuse every coordinate, so pixel access on an empty image never
// reaches the null m_pBits.
void CImageImpl::FreeImage()
{
    FreeDib(m_pDib);
    m_pDib = nullptr;
    m_pBits = nullptr;
    m_nWidth = m_nHeight = m_nBitsPerPixel = m_nRowBytes = 0;
    m_pPalette.reset();
}

HPALETTE CImageImpl::PaletteHandle() const
{
    return m_pPalette ? static_cast<HPALETTE>(m_pPalette->GetSafeHandle()) : nullptr;
}

// Must agree with SetPalette, which turns the colour table into palette indices; GDI would
// otherwise read those indices as colours.
UINT CImageImpl::ColorUse() const
{
    return PaletteHandle() ? DIB_PAL_COLORS : DIB_RGB_COLORS;
}

BOOL CImageImpl::IsInside(int x, int y) const
{
    return x >= 0 && x < m_nWidth && y >= 0 && y < m_nHeight;
}

int CImageImpl::Create(int width, int height, int bitsPerPixel, int colorType)
{
    FreeImage();
    m_nColorType = colorType >= 0 ? colorType
        : bitsPerPixel <= 8       ? IMAGECOLOR_NOPALETTE
                                  : IMAGECOLOR_TRUECOLOR;
    // Unlike a packed DIB to hand on, an image is never made from a
    // negative height.
    m_pDib = height > 0 ? CreatePackedDib(width, height, bitsPerPixel, DibForm::kImage) : nullptr;
    // FreeImage has already zeroed the sizes, so a failure here leaves a consistent empty image.
    if (!m_pDib)
        return 0;
    m_nWidth = width;
    m_nHeight = height;
    m_nBitsPerPixel = bitsPerPixel;
    m_nRowBytes = static_cast<int>(DibRowBytes(m_pDib));
    m_pBits = DibBits(m_pDib);
    return m_nRowBytes;
}

// dib must not be the block already held, since that one is freed before the new pointer is
// stored.
void CImageImpl::AttachDib(BITMAPINFOHEADER* dib)
{
    FreeImage();
    m_pDib = dib;
    if (!dib)
        return;
    m_nWidth = dib->biWidth;
    m_nHeight = dib->biHeight;
    m_nBitsPerPixel = dib->biBitCount;
    m_nRowBytes = static_cast<int>(DibRowBytes(dib));
    m_pBits = DibBits(dib);
}

void CImageImpl::TakeImageFrom(CImageImpl& other)
{
    // Without this test FreeImage would destroy the very picture that is to be kept.
    if (&other == this)
        return;
    FreeImage();
    // Emptying other's pointer leaves a single owner, so its destructor cannot free the block
    // again. The block itself does not move, so m_pBits stays valid.
    m_pDib = std::exchange(other.m_pDib, nullptr);
    m_pBits = std::exchange(other.m_pBits, nullptr);
    m_nWidth = std::exchange(other.m_nWidth, 0);
    m_nHeight = std::exchange(other.m_nHeight, 0);
    m_nBitsPerPixel = std::exchange(other.m_nBitsPerPixel, 0);
    m_nColorType = std::exchange(other.m_nColorType, 0);
    m_nRowBytes = std::exchange(other.m_nRowBytes, 0);
    m_nTransparent = std::exchange(other.m_nTransparent, -1);
    m_pPalette = std::move(other.m_pPalette);
}

int CImageImpl::GetPixelIndex(int x, int y) const
{
    if (!IsInside(x, y) || m_nBitsPerPixel > 8)
        return -1;
    // Widening y first keeps the product from overflowing int in a large image.
    const BYTE* row = m_pBits + size_t(y) * m_nRowBytes;
    switch (m_nBitsPerPixel) {
    case 8:
        return row[x];
    case 4:
        // The left pixel of a pair is in the high four bits: x = 4 reads the high half of row[2],
        // x = 5 the low half.
        return x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4;
    case 1:
        // The leftmost pixel is the top bit: x = 10 reads row[1] shifted right by 5.
        return (row[x / 8] >> (7 - x % 8)) & 1;
    default:
        return -1;
    }
}

int CImageImpl::SetPixelIndex(int x, int y, int index)
{
    if (!IsInside(x, y) || m_nBitsPerPixel > 8)
        return 0;
    BYTE* row = m_pBits + size_t(y) * m_nRowBytes;
    switch (m_nBitsPerPixel) {
    case 8:
        row[x] = static_cast<BYTE>(index);
        break;
    case 4: {
        BYTE& b = row[x / 2];
        // Only the pixel's own half changes, and index is cut to four bits: 18 is stored as 2.
        b = x % 2 ? BYTE((b & 0xF0) | (index & 0x0F)) : BYTE((b & 0x0F) | ((index & 0x0F) << 4));
        break;
    }
    case 1: {
        BYTE bit = BYTE(0x80 >> (x % 8));
        row[x / 8] = (index & 1) ? BYTE(row[x / 8] | bit) : BYTE(row[x / 8] & ~bit);
        break;
    }
    default:
        return 0;
    }
    return 1;
}

int CImageImpl::GetPixelRGB(int x, int y, BYTE& r, BYTE& g, BYTE& b) const
{
    if (!IsInside(x, y))
        return 0;
    // The palette comes first because the colour table then holds indices, not colours.
    if (m_pPalette) {
        int index = GetPixelIndex(x, y);
        if (index < 0 || index > 255)
            return 0;
        return GetEntryRgb(PaletteHandle(), index, r, g, b);
    }
    const BYTE* row = m_pBits + size_t(y) * m_nRowBytes;
    if (m_nBitsPerPixel <= 8) {
        // Without a palette the colour table holds the colours.
        int index = GetPixelIndex(x, y);
        if (index < 0 || index >= DibColorCount(m_pDib))
            return 0;
        const RGBQUAD* table = DibColorTable(m_pDib);
        b = table[index].rgbBlue, g = table[index].rgbGreen, r = table[index].rgbRed;
        return 1;
    }
    if (m_nBitsPerPixel == 16) {
        WORD w = WORD(row[2 * x] | row[2 * x + 1] << 8);  // 5-5-5
        // Scales 0..31 to 0..255, rounding down: 31 gives 255, 16 gives 131.
        r = BYTE((w >> 10 & 31) * 255 / 31), g = BYTE((w >> 5 & 31) * 255 / 31),
        b = BYTE((w & 31) * 255 / 31);
        return 1;
    }
    // Bytes lie blue, green, red; a fourth byte at 32 bits is skipped.
    const BYTE* p = row + size_t(x) * (m_nBitsPerPixel / 8);
    b = p[0], g = p[1], r = p[2];
    return 1;
}

int CImageImpl::SetPixelRGB(int x, int y, BYTE r, BYTE g, BYTE b)
{
    if (!IsInside(x, y))
        return 0;
    if (m_nColorType & 1) {
        if (!m_pPalette)
            return 0;
        SetPixelIndex(x, y, GetNearestIndex(PaletteHandle(), r, g, b));
        return 1;
    }
    // A pixel of 8 bits or fewer cannot hold three bytes.
    if (m_nBitsPerPixel < 24)
        return 0;
    BYTE* p = m_pBits + size_t(y) * m_nRowBytes + size_t(x) * (m_nBitsPerPixel / 8);
    p[0] = b, p[1] = g, p[2] = r;
    return 1;
}

int CImageImpl::Load(LPCTSTR)
{
    return 0;
}

int CImageImpl::Save(LPCTSTR)
{
    return 0;
}

int CImageImpl::SetPalette(CImagePalette* palette)
{
    if (!palette)
        return 0;
    // Deletes the former palette, so the caller must not pass the one GetPalette returned.
    m_pPalette.reset(palette);
    m_nColorType |= IMAGECOLOR_INDEXED;
    FillDibColorTable(m_pDib, PaletteHandle(), TRUE);
    return 1;
}

int CImageImpl::SetPaletteRGB(int count, const BYTE* red, const BYTE* green, const BYTE* blue)
{
    if (!green)
        green = red;
    // Runs after the green default, so red alone serves all three channels and gives greys.
    if (!blue)
        blue = green;
    auto palette = std::unique_ptr<CImagePalette>(new (std::nothrow) CImagePalette);
    if (!palette || !palette->CreateFromRgbArrays(count, red, green, blue))
        return 0;
    return SetPalette(palette.release());
}

int CImageImpl::imagePalette(int count, const BYTE* rgbTriples)
{
    if (m_pPalette)
        AfxMessageBox("CImageImpl::imagePalette already exists!", MB_OK);
    if (!rgbTriples)
        return 0;
    // The clamp keeps the loop inside the 256-byte arrays; a count of 0 is refused later by
    // CreateFromRgbArrays.
    count = std::clamp(count, 0, 256);
    BYTE red[256], green[256], blue[256];
    for (int i = 0; i < count; ++i) {
        red[i] = rgbTriples[3 * i];
        green[i] = rgbTriples[3 * i + 1];
        blue[i] = rgbTriples[3 * i + 2];
    }
    return SetPaletteRGB(count, red, green, blue);
}

const CString& CImageFormat::UseName(LPCTSTR name)
{
    // An empty name keeps the stored one. The result refers to the member, so a later call with
    // another name changes it too.
    if (name && *name)
        m_strFileName = name;
    return m_strFileName;
}
