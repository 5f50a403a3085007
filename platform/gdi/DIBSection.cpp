// DIB sections: bitmaps whose Cairo surface memory is handed to the caller as
// the DIB's pixels. Only the top-down 32-bit layout matches a Cairo RGB24
// surface byte for byte, so that is the one made; any other would need a copy
// that the caller's writes would not reach.
#include "platform/gdi/GdiDib.h"

#include <memory>

#include "platform/gdi/GdiInternal.h"

using namespace platform::gdi;

namespace {

// The limits of CreateBitmap: Cairo's side limit and 512 MiB of pixels.
constexpr LONG kMaxSectionSide = 32767;
constexpr long long kMaxSectionPixels = 128ll * 1024 * 1024;

bool IsTopDown32(const BITMAPINFO* bmi)
{
    if (!bmi)
        return false;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biBitCount != 32
        || h.biCompression != BI_RGB)
        return false;
    if (h.biWidth <= 0 || h.biWidth > kMaxSectionSide || h.biHeight >= 0 || h.biHeight < -kMaxSectionSide)
        return false;
    return static_cast<long long>(h.biWidth) * -static_cast<long long>(h.biHeight) <= kMaxSectionPixels;
}

}  // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE hSection, DWORD offset)
{
    if (bits)
        *bits = nullptr;
    if (!IsTopDown32(bmi) || hSection || offset != 0 || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS))
        return nullptr;
    const int width = bmi->bmiHeader.biWidth;
    const int height = -bmi->bmiHeader.biHeight;
    auto bm = std::make_unique<BitmapObject>();
    bm->m_nWidth = width;
    bm->m_nHeight = height;
    bm->m_nBitsPixel = 32;
    bm->m_bDibSection = true;
    bm->m_pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(bm->m_pSurface) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // The DIB rows must be the surface's rows: a stride with padding would
    // put the caller's row n elsewhere.
    if (cairo_image_surface_get_stride(bm->m_pSurface) != width * 4)
        return nullptr;
    // Cairo hands out zeroed memory; the first flush makes it ours to write.
    cairo_surface_flush(bm->m_pSurface);
    void* pixels = cairo_image_surface_get_data(bm->m_pSurface);
    HBITMAP h = static_cast<HBITMAP>(HandleOf(RegisterObjectPtr(std::move(bm))));
    if (bits)
        *bits = pixels;
    return h;
}
