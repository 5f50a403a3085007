// DIB sections: bitmaps whose pixels the caller reads and writes in place,
// in the DIB's own layout. A top-down 32-bit BI_RGB section's pixels are the
// Cairo surface's memory. Every other layout keeps the caller's pixels beside
// the surface with a copy of them as last synchronised, so that each GDI call
// converts only what the other side changed: the caller's changed rows into
// the surface before GDI reads it, and the pixels GDI changed back into the
// caller's before the drawing call returns.
#include "platform/gdi/GdiDib.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/gdi/DibInternal.h"
#include "platform/gdi/GdiInternal.h"

namespace platform::gdi {

struct DibSection {
    DibLayout layout;           // its table pointer is not kept: see lut
    BITMAPINFOHEADER header{};  // as created, with the image size filled in
    std::array<uint32_t, 256> lut{};
    std::unique_ptr<ColorMatcher> matcher;  // indexed sections
    BYTE* bits = nullptr;                   // the caller's pixels
    std::unique_ptr<BYTE[]> owned;          // bits, unless they are the surface's memory
    std::vector<BYTE> shadow;               // bits as last synchronised
    RECT pending{};                         // surface box drawn in since the last write-back
    std::vector<uint32_t> scratch;          // one row, decoded

    size_t Size() const { return layout.rowBytes * size_t(layout.height); }
    // The caller's row that holds surface row y.
    size_t Offset(int y) const
    {
        return layout.rowBytes * size_t(layout.topDown ? y : layout.height - 1 - y);
    }
    // 32-bit pixels with the usual masks: the surface's words less the
    // unused byte, converted without decoding.
    bool PlainWords() const
    {
        return layout.bpp == 32 && layout.masks[0] == 0xFF0000 && layout.masks[1] == 0xFF00
            && layout.masks[2] == 0xFF;
    }
};

void DibSectionDeleter::operator()(DibSection* p) const
{
    delete p;
}

namespace {

// The limits of CreateBitmap: Cairo's side limit and 512 MiB of pixels.
constexpr long long kMaxSectionPixels = 128ll * 1024 * 1024;

uint32_t* SurfaceRowOf(const BitmapObject& bm, int y)
{
    unsigned char* data = cairo_image_surface_get_data(bm.m_pSurface);
    return reinterpret_cast<uint32_t*>(data
                                       + size_t(y) * size_t(cairo_image_surface_get_stride(bm.m_pSurface)));
}

RECT ClipToBitmap(const BitmapObject& bm, const RECT& rc)
{
    return RECT{std::max<LONG>(rc.left, 0), std::max<LONG>(rc.top, 0), std::min<LONG>(rc.right, bm.m_nWidth),
                std::min<LONG>(rc.bottom, bm.m_nHeight)};
}

// Pixels [x0, x0 + n) of one of the caller's rows as surface pixels.
void DecodeScan(const DibSection& d, const BYTE* scan, int x0, int n, uint32_t* out)
{
    if (d.PlainWords()) {
        for (int i = 0; i < n; ++i) {
            uint32_t v;
            std::memcpy(&v, scan + size_t(x0 + i) * 4, 4);
            out[i] = 0xFF000000u | v;
        }
    } else if (d.layout.bpp == 24) {
        for (int i = 0; i < n; ++i) {
            const BYTE* q = scan + size_t(x0 + i) * 3;
            out[i] = 0xFF000000u | (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
        }
    } else {
        DecodeRow(d.layout, d.lut, scan, x0, n, out);
    }
}

// Stores surface pixels [x0, x0 + n) into one of the caller's rows where
// their colours differ, for the layouts that hold every colour exactly. A
// 32-bit pixel GDI left alone keeps the caller's unused byte.
void StoreExact(const DibSection& d, BYTE* scan, int x0, int n, const uint32_t* px)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t v = px[x0 + i] & 0x00FFFFFFu;
        if (d.layout.bpp == 24) {
            BYTE* q = scan + size_t(x0 + i) * 3;
            q[0] = BYTE(v);
            q[1] = BYTE(v >> 8);
            q[2] = BYTE(v >> 16);
            continue;
        }
        uint32_t old;
        std::memcpy(&old, scan + size_t(x0 + i) * 4, 4);
        if ((old & 0x00FFFFFFu) != v)
            std::memcpy(scan + size_t(x0 + i) * 4, &v, 4);
    }
}

}  // namespace

void SyncDibSectionIn(BitmapObject& bm)
{
    DibSection& d = *bm.m_pDib;
    WriteBackDibSection(bm);
    if (std::memcmp(d.bits, d.shadow.data(), d.Size()) == 0)
        return;
    cairo_surface_flush(bm.m_pSurface);
    const size_t rowBytes = d.layout.rowBytes;
    for (int y = 0; y < bm.m_nHeight; ++y) {
        const size_t at = d.Offset(y);
        if (std::memcmp(d.bits + at, d.shadow.data() + at, rowBytes) == 0)
            continue;
        DecodeScan(d, d.bits + at, 0, bm.m_nWidth, SurfaceRowOf(bm, y));
        std::memcpy(d.shadow.data() + at, d.bits + at, rowBytes);
    }
    cairo_surface_mark_dirty(bm.m_pSurface);
}

void DibSectionTouched(BitmapObject& bm, const RECT& box)
{
    const RECT r = ClipToBitmap(bm, box);
    if (IsEmptyRect(r))
        return;
    RECT& p = bm.m_pDib->pending;
    p = IsEmptyRect(p) ? r
                       : RECT{std::min(p.left, r.left), std::min(p.top, r.top), std::max(p.right, r.right),
                              std::max(p.bottom, r.bottom)};
}

void WriteBackDibSection(BitmapObject& bm)
{
    DibSection& d = *bm.m_pDib;
    if (IsEmptyRect(d.pending))
        return;
    const RECT box = d.pending;
    d.pending = RECT{};
    WriteBackDibSection(bm, box);
}

// Only pixels whose colour GDI changed are stored: an indexed pixel that GDI
// left alone keeps its index even where the table repeats its colour. A
// stored pixel goes back to the surface as the section holds it (a 16-bit
// section's colours lose their low bits, an indexed one's become the
// table's), so both sides keep the same pixels.
void WriteBackDibSection(BitmapObject& bm, const RECT& rc)
{
    DibSection& d = *bm.m_pDib;
    const RECT box = ClipToBitmap(bm, rc);
    if (IsEmptyRect(box))
        return;
    cairo_surface_flush(bm.m_pSurface);
    const int n = box.right - box.left;
    d.scratch.resize(size_t(n));
    const size_t first = size_t(box.left) * size_t(d.layout.bpp) / 8;
    const size_t end = (size_t(box.right) * size_t(d.layout.bpp) + 7) / 8;
    const bool exact = d.PlainWords() || d.layout.bpp == 24;
    bool surfaceChanged = false;
    for (int y = box.top; y < box.bottom; ++y) {
        const size_t at = d.Offset(y);
        BYTE* scan = d.bits + at;
        uint32_t* px = SurfaceRowOf(bm, y);
        if (exact) {
            StoreExact(d, scan, box.left, n, px);
            std::memcpy(d.shadow.data() + at + first, scan + first, end - first);
            continue;
        }
        DecodeScan(d, scan, box.left, n, d.scratch.data());
        for (int i = 0; i < n; ++i) {
            const int x = box.left + i;
            if (((d.scratch[size_t(i)] ^ px[x]) & 0x00FFFFFFu) == 0)
                continue;
            StorePixel(d.layout, scan, x, px[x], d.matcher.get());
            uint32_t held;
            DecodeScan(d, scan, x, 1, &held);
            if (((held ^ px[x]) & 0x00FFFFFFu) != 0) {
                px[x] = held;
                surfaceChanged = true;
            }
        }
        std::memcpy(d.shadow.data() + at + first, scan + first, end - first);
    }
    if (surfaceChanged)
        cairo_surface_mark_dirty(bm.m_pSurface);
}

int DibSectionObjectData(const BitmapObject& bm, int cb, void* pv)
{
    const DibSection& d = *bm.m_pDib;
    // Rows are DWORD-aligned, as in any DIB, and the pixels are where the
    // creator writes them.
    const BITMAP bmp{0, bm.m_nWidth, bm.m_nHeight, LONG(d.layout.rowBytes), 1, WORD(d.layout.bpp), d.bits};
    if (pv == nullptr)
        return int(sizeof(DIBSECTION));
    if (cb >= int(sizeof(DIBSECTION))) {
        DIBSECTION ds{};
        ds.dsBm = bmp;
        ds.dsBmih = d.header;
        if (d.layout.bpp > 8)
            std::copy(std::begin(d.layout.masks), std::end(d.layout.masks), ds.dsBitfields);
        std::memcpy(pv, &ds, sizeof ds);
        return int(sizeof ds);
    }
    if (cb < int(sizeof bmp))
        return 0;
    std::memcpy(pv, &bmp, sizeof bmp);
    return int(sizeof bmp);
}

int BitmapDibDepth(const BitmapObject& bm)
{
    return bm.m_pDib ? bm.m_pDib->layout.bpp : bm.m_nBitsPixel;
}

int IndexedSectionDIBits(const BitmapObject& bm, UINT start, UINT lines, void* bits, BITMAPINFO* bmi,
                         UINT usage)
{
    if (!bm.m_pDib || usage != DIB_RGB_COLORS)
        return -1;
    const DibSection& d = *bm.m_pDib;
    DibLayout l;
    if (d.layout.bpp > 8 || !ParseLayout(bmi, l) || l.bpp != d.layout.bpp || l.width != bm.m_nWidth
        || l.height != bm.m_nHeight)
        return -1;
    BYTE* table = reinterpret_cast<BYTE*>(bmi) + bmi->bmiHeader.biSize;
    for (int i = 0; i < l.nColors; ++i) {
        const uint32_t c = i < d.layout.nColors ? d.lut[size_t(i)] : 0;
        BYTE* q = table + 4 * size_t(i);
        q[0] = BYTE(c);
        q[1] = BYTE(c >> 8);
        q[2] = BYTE(c >> 16);
        q[3] = 0;
    }
    bmi->bmiHeader.biSizeImage = DWORD(d.Size());
    if (!bits)
        return TRUE;
    if (start >= UINT(l.height))
        return 0;
    const UINT n = std::min(lines, UINT(l.height) - start);
    auto* out = static_cast<BYTE*>(bits);
    for (UINT i = 0; i < n; ++i) {
        const UINT s = start + i;
        const int y = l.topDown ? int(s) : l.height - 1 - int(s);
        std::memcpy(out + size_t(i) * l.rowBytes, d.bits + d.Offset(y), l.rowBytes);
    }
    return int(n);
}

}  // namespace platform::gdi

using namespace platform::gdi;

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE hSection,
                         DWORD offset)
{
    if (bits)
        *bits = nullptr;
    DibLayout l;
    if (!ParseLayout(bmi, l) || !MasksValid(l) || hSection || offset != 0
        || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS))
        return nullptr;
    if (static_cast<long long>(l.width) * l.height > kMaxSectionPixels)
        return nullptr;
    DeviceContext* dc = nullptr;
    if (usage == DIB_PAL_COLORS && (dc = DCFromHandle(hdc)) == nullptr)
        return nullptr;
    auto d = std::make_unique<DibSection>();
    d->layout = l;
    d->lut = ColorLut(l, usage, dc);
    d->layout.table = nullptr;
    d->header = bmi->bmiHeader;
    d->header.biSize = sizeof(BITMAPINFOHEADER);
    d->header.biSizeImage = DWORD(d->Size());
    if (l.bpp <= 8) {
        d->header.biClrUsed = DWORD(l.nColors);
        d->matcher =
            std::make_unique<ColorMatcher>(std::vector<uint32_t>(d->lut.begin(), d->lut.begin() + l.nColors));
    }

    auto bm = std::make_unique<BitmapObject>();
    bm->m_nWidth = l.width;
    bm->m_nHeight = l.height;
    bm->m_nBitsPixel = 32;
    bm->m_pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, l.width, l.height);
    if (cairo_surface_status(bm->m_pSurface) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // Cairo hands out zeroed memory; the first flush makes it ours to write.
    cairo_surface_flush(bm->m_pSurface);
    // The DIB rows can be the surface's rows only without padding.
    if (l.bpp == 32 && l.compression == BI_RGB && l.topDown
        && cairo_image_surface_get_stride(bm->m_pSurface) == l.width * 4) {
        d->bits = cairo_image_surface_get_data(bm->m_pSurface);
    } else {
        // The pixels start as zero bytes, on both sides.
        d->owned.reset(new (std::nothrow) BYTE[d->Size()]());
        if (!d->owned)
            return nullptr;
        d->bits = d->owned.get();
        try {
            d->shadow.assign(d->Size(), 0);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        if (l.bpp <= 8) {
            for (int y = 0; y < l.height; ++y)
                DecodeRow(d->layout, d->lut, d->bits + d->Offset(y), 0, l.width, SurfaceRowOf(*bm, y));
            cairo_surface_mark_dirty(bm->m_pSurface);
        }
        bm->m_bDibSync = true;
    }
    void* pixels = d->bits;
    bm->m_pDib.reset(d.release());
    HBITMAP h = static_cast<HBITMAP>(HandleOf(RegisterObjectPtr(std::move(bm))));
    if (h && bits)
        *bits = pixels;
    return h;
}
