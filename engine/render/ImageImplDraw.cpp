// CImageImpl drawing: unscaled and stretched, the latter with a transparent
// palette index drawn through a mask made from the picture itself.
#include "engine/render/ImageImpl.h"

#include <cstring>
#include <vector>

#include "engine/render/ImagePalette.h"
#include "engine/render/PackedDib.h"
#include "platform/gdi/GdiDib.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/ScopedGdi.h"

namespace {

// Selects the image's palette (when it has one) into a DC for the duration
// of a draw, so that the palette indices of its colour table mean the
// image's colours whatever the caller had selected.
class ScopedImagePalette {
public:
    ScopedImagePalette(HDC hdc, HPALETTE palette)
        : m_Select(hdc, palette, TRUE)
    {
        ::RealizePalette(hdc);
    }

private:
    CPaletteSelectGuard m_Select;
};

}  // namespace

int CImageImpl::Draw(CDC* dc, int xDest, int yDest, int width, int height, int xSrc, int ySrc)
{
    if (!m_pDib)
        return 0;
    if (!dc || !dc->GetSafeHdc())
        return 1;
    if (width == -1)
        width = m_nWidth;
    if (height == -1)
        height = m_nHeight;
    if (width < 0 || height < 0)
        return 1;
    HDC hdc = dc->GetSafeHdc();
    ScopedImagePalette pal(hdc, PaletteHandle());
    ::SetDIBitsToDevice(hdc, xDest, yDest, DWORD(width), DWORD(height), xSrc, ySrc, 0, UINT(m_nHeight),
                        m_pBits, reinterpret_cast<const BITMAPINFO*>(m_pDib), ColorUse());
    return 1;
}

int CImageImpl::StretchDraw(CDC* dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                            int srcWidth, int srcHeight)
{
    if (!m_pDib)
        return 0;
    if (!dc || !dc->GetSafeHdc())
        return 1;
    if (destWidth == -1)
        destWidth = m_nWidth;
    if (destHeight == -1)
        destHeight = m_nHeight;
    if (srcWidth == -1)
        srcWidth = m_nWidth - xSrc;
    if (srcHeight == -1)
        srcHeight = m_nHeight - ySrc;
    HDC hdc = dc->GetSafeHdc();
    ScopedImagePalette pal(hdc, PaletteHandle());
    int oldMode = ::SetStretchBltMode(hdc, COLORONCOLOR);
    const auto* bmi = reinterpret_cast<const BITMAPINFO*>(m_pDib);
    auto blit = [&](DWORD rop) {
        ::StretchDIBits(hdc, xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight, m_pBits,
                        bmi, ColorUse(), rop);
    };

    int t = m_nTransparent;
    if (t < 0 || !m_pPalette || m_nBitsPerPixel > 8) {
        blit(SRCCOPY);
    } else {
        // Pass 1 clears the opaque pixels (white where transparent, black
        // elsewhere, ANDed); pass 2 ORs in the picture with black where
        // transparent. The pixels are put back afterwards.
        HPALETTE hpal = PaletteHandle();
        int black = GetNearestIndex(hpal, 0, 0, 0);
        int white = GetNearestIndex(hpal, 255, 255, 255);
        size_t bytes = size_t(m_nRowBytes) * size_t(m_nHeight);
        std::vector<BYTE> saved(m_pBits, m_pBits + bytes);
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                SetPixelIndex(x, y, GetPixelIndex(x, y) == t ? white : black);
        blit(SRCAND);
        std::memcpy(m_pBits, saved.data(), bytes);
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                if (GetPixelIndex(x, y) == t)
                    SetPixelIndex(x, y, black);
        blit(SRCPAINT);
        std::memcpy(m_pBits, saved.data(), bytes);
    }
    ::SetStretchBltMode(hdc, oldMode);
    return 1;
}
