// Drawing objects: pens, brushes, bitmaps and palettes, the stock objects,
// selecting objects into DCs, deleting them, and GetObject. Bitmaps of every
// depth are stored as RGB24 Cairo surfaces; the depth only decides the byte
// layout of GetBitmapBits/SetBitmapBits and how blits convert colours.
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/MetafileInternal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace platform::gdi {

namespace {

// A null pv asks for the size alone, whatever cb says. Otherwise the copy is all or nothing: a
// buffer shorter than size gets no bytes and the result is 0, and a longer one has just its first
// size bytes written.
int CopyOut(const void* src, int size, int cb, void* pv)
{
    if (!pv)
        return size;
    if (cb < size)
        return 0;
    std::memcpy(pv, src, size_t(size));
    return size;
}

// Tells whether the line of a hatch passes through pixel (x, y) of a tile that repeats every 8
// pixels. An unknown hatch has no lines.
bool HatchBit(int hatch, int x, int y)
{
    bool h = (y & 7) == 0;
    bool v = (x & 7) == 0;
    // True where x equals y within the tile, so (0,0), (1,1), (2,2) form a line falling to the
    // right. The next test holds where x + y is 7, so (0,7), (1,6), (7,0) form the line rising to
    // the right.
    bool f = ((x - y) & 7) == 0;
    bool b = ((x + y) & 7) == 7;
    switch (hatch) {
    case HS_HORIZONTAL:
        return h;
    case HS_VERTICAL:
        return v;
    case HS_FDIAGONAL:
        return f;
    case HS_BDIAGONAL:
        return b;
    case HS_CROSS:
        return h || v;
    case HS_DIAGCROSS:
        return f || b;
    default:
        return false;
    }
}

// The system's 20 static colours.
constexpr COLORREF kDefaultPalette[20] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
    RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
    RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
    RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

// Covers indexes 0 to 19. Not every index has an object: 9, 18 and 19 reach the default case of
// MakeStock and leave a null slot in the table.
constexpr int kStockCount = 20;

// Builds one stock object that is neither registered nor marked as stock yet; StockTable does
// both. Null means that the index names no stock object.
std::unique_ptr<GdiObject> MakeStock(int index)
{
    auto brush = [](UINT style, COLORREF c) {
        auto b = std::make_unique<BrushObject>();
        b->m_style = style;
        b->m_color = c;
        return b;
    };
    auto pen = [](int style, COLORREF c) {
        auto p = std::make_unique<PenObject>();
        p->m_style = UINT(style);
        p->m_color = c;
        return p;
    };
    switch (index) {
    case WHITE_BRUSH:
        return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH:
        return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH:
        return brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH:
        return brush(BS_NULL, 0);
    case WHITE_PEN:
        return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN:
        return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN:
        return pen(PS_NULL, 0);
    case DEFAULT_PALETTE: {
        auto pal = std::make_unique<PaletteObject>();
        for (COLORREF c : kDefaultPalette)
            pal->m_entries.push_back(PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0});
        return pal;
    }
    case 10:  // OEM_FIXED_FONT
    case 11:  // ANSI_FIXED_FONT
    case 12:  // ANSI_VAR_FONT
    case SYSTEM_FONT:
    case 14:  // DEVICE_DEFAULT_FONT
    case 16:  // SYSTEM_FIXED_FONT
    case DEFAULT_GUI_FONT:
        return MakeStockFont(index);
    default:
        return nullptr;
    }
}

std::array<GdiObject*, kStockCount>& StockTable()
{
    // The function-local static runs the initialiser once, on first use, so every later call
    // returns the same objects.
    static std::array<GdiObject*, kStockCount> s_table = [] {
        std::array<GdiObject*, kStockCount> t{};
        for (int i = 0; i < kStockCount; ++i) {
            std::unique_ptr<GdiObject> obj = MakeStock(i);
            if (obj) {
                // The mark has to be there before anyone can get the handle: DeleteObject reports
                // success for a marked object without destroying it, and SetPaletteEntries refuses
                // to change one.
                obj->m_bStock = true;
                t[size_t(i)] = RegisterObjectPtr(std::move(obj));
            }
        }
        return t;
    }();
    return s_table;
}

// Copies cb bytes at most of a bitmap's rows in GDI's layout (rows padded to
// 2 bytes) between the surface and bits; returns the bytes moved.
LONG TransferBits(BitmapObject& bm, LONG cb, BYTE* out, const BYTE* in)
{
    // The caller passes one of out and in and leaves the other null; that choice sets the
    // direction. A bitmap without a surface, or a count of zero or less, moves nothing.
    if (!bm.m_pSurface || cb <= 0)
        return 0;
    // Cairo needs a flush before its pixels are touched directly, so that pending drawing has
    // reached the memory. The matching mark_dirty follows below when pixels were written.
    cairo_surface_flush(bm.m_pSurface);
    unsigned char* data = cairo_image_surface_get_data(bm.m_pSurface);
    int stride = cairo_image_surface_get_stride(bm.m_pSurface);
    int wb = bm.WidthBytes();
    long long total = (long long)wb * bm.m_nHeight;
    long long limit = std::min<long long>(cb, total);
    long long done = 0;
    // The shortcut depends on byte order: a pixel 0x00RRGGBB lies in little-endian memory as blue,
    // green, red, 0, which is the 32-bit row layout. On a big-endian machine the per-pixel loop
    // below does the reading.
    if (out && bm.m_nBitsPixel == 32 && std::endian::native == std::endian::little) {
        // A 32-bit row reads as the surface's own pixels with the top byte
        // cleared: no per-pixel repacking, as a picture of many megapixels
        // is read band by band.
        for (int y = 0; y < bm.m_nHeight && done < limit; ++y) {
            const auto* px = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
            // The last row may be cut short. With two pixels per row (8 bytes) and a limit of 10,
            // the first row gives n = 8 and the second n = 2, so two bytes of its first pixel are
            // copied by the n % 4 branch.
            const size_t n = size_t(std::min<long long>(wb, limit - done));
            BYTE* dst = out + done;
            const size_t nWhole = n / 4;
            for (size_t x = 0; x < nWhole; ++x) {
                const uint32_t v = px[x] & 0x00FFFFFFu;
                std::memcpy(dst + x * 4, &v, 4);
            }
            if (n % 4 != 0) {
                const uint32_t v = px[nWhole] & 0x00FFFFFFu;
                std::memcpy(dst + nWhole * 4, &v, n % 4);
            }
            done += static_cast<long long>(n);
        }
        return LONG(done);
    }
    // Holds one row in GDI's layout. It starts zeroed, so padding reads back as 0: three 24-bit
    // pixels fill 9 bytes of a 10-byte row and the tenth stays 0.
    std::vector<BYTE> row(static_cast<size_t>(wb));
    for (int y = 0; y < bm.m_nHeight && done < limit; ++y) {
        auto* px = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        size_t n = size_t(std::min<long long>(wb, limit - done));
        if (in) {
            std::memcpy(row.data(), in + done, n);
            // Clears what the previous row left behind the n supplied bytes. The tests against n
            // below then keep the pixels beyond them at their old colour instead of turning them
            // black.
            std::fill(row.begin() + long(n), row.end(), 0);
        }
        for (int x = 0; x < bm.m_nWidth; ++x) {
            switch (bm.m_nBitsPixel) {
            case 1: {
                // The leftmost pixel is the highest bit of its byte. For x = 10 the byte index is
                // 1 and the mask is 0x80 >> 2 = 0x20.
                BYTE mask = BYTE(0x80 >> (x & 7));
                if (in) {
                    if (size_t(x / 8) < n)
                        px[x] = (row[size_t(x / 8)] & mask) ? 0xFFFFFFFFu : 0xFF000000u;
                } else if (px[x] & 0x00FFFFFF)
                    row[size_t(x / 8)] |= mask;
                break;
            }
            case 24: {
                BYTE* p = &row[size_t(x) * 3];
                if (in) {
                    // A pixel changes only if all three of its bytes were supplied. With n = 4,
                    // pixel 0 needs 3 bytes and is set, while pixel 1 needs 6 and keeps its
                    // colour.
                    if (size_t(x) * 3 + 3 <= n)
                        px[x] = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
                } else {
                    p[0] = BYTE(px[x]);
                    p[1] = BYTE(px[x] >> 8);
                    p[2] = BYTE(px[x] >> 16);
                }
                break;
            }
            // Handles 32-bit rows. The fourth byte of each pixel is ignored on the way in and is 0
            // on the way out, as in the shortcut above.
            default: {
                BYTE* p = &row[size_t(x) * 4];
                if (in) {
                    if (size_t(x) * 4 + 4 <= n)
                        px[x] = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
                } else {
                    p[0] = BYTE(px[x]);
                    p[1] = BYTE(px[x] >> 8);
                    p[2] = BYTE(px[x] >> 16);
                    p[3] = 0;
                }
                break;
            }
            }
        }
        if (out) {
            std::memcpy(out + done, row.data(), n);
            // The 1-bit case only ever sets bits with OR, so without this reset the white pixels
            // of one row would show up in the next.
            std::fill(row.begin(), row.end(), 0);
        }
        done += static_cast<long long>(n);
    }
    if (in)
        cairo_surface_mark_dirty(bm.m_pSurface);
    // The bitmap's own surface now differs from the DIB section memory behind it. The whole
    // rectangle is handed over, even when cb covered only a few rows.
    if (in && bm.m_bDibSync)
        WriteBackDibSection(bm, RECT{0, 0, bm.m_nWidth, bm.m_nHeight});
    return LONG(done);
}

// Largest bitmap accepted: Cairo's limit on a side, and 512 MiB of pixels.
constexpr int kMaxSide = 32767;
// An RGB24 pixel takes four bytes, whatever the bitmap's nominal depth. 32767 x 4096 is
// 134,213,632 pixels and just fits under the 134,217,728 allowed; 32767 x 4097 does not. The cap
// also keeps byte counts of bitmaps within a 32-bit LONG.
constexpr long long kMaxPixels = 128ll * 1024 * 1024;

// Creates and registers a bitmap without checking its arguments; CreateBitmap has already limited
// depth and size by then. Null means Cairo could not make the surface, and nothing is registered
// in that case.
BitmapObject* NewBitmap(int width, int height, int bpp)
{
    auto bm = std::make_unique<BitmapObject>();
    bm->m_nWidth = width;
    bm->m_nHeight = height;
    bm->m_nBitsPixel = bpp;
    bm->m_pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // On failure Cairo returns a surface in an error state, not a null pointer, so the status is
    // what must be tested.
    if (cairo_surface_status(bm->m_pSurface) != CAIRO_STATUS_SUCCESS)
        return nullptr;  // the unique_ptr frees the surface
    if (bpp == 1) {
        // A new monochrome bitmap is black, as a colour one is.
        cairo_surface_flush(bm->m_pSurface);
        unsigned char* data = cairo_image_surface_get_data(bm->m_pSurface);
        int stride = cairo_image_surface_get_stride(bm->m_pSurface);
        // The fill goes row by row because stride may exceed width * 4. It stores 0xFF000000, the
        // same value TransferBits writes for a 0 bit, so untouched and explicitly black pixels are
        // identical.
        for (int y = 0; y < height; ++y) {
            auto* px = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
            FillPixels(px, static_cast<size_t>(width), 0xFF000000u);
        }
        cairo_surface_mark_dirty(bm->m_pSurface);
    }
    return RegisterObjectPtr(std::move(bm));
}

}  // namespace

// Null covers both an index out of range and one inside the range that has no object. The range
// test must come first, as the cast to size_t would turn a negative index into a huge one.
GdiObject* StockObject(int index)
{
    if (index < 0 || index >= kStockCount)
        return nullptr;
    return StockTable()[size_t(index)];
}

// One shared 1x1 monochrome bitmap, made on first use. CreateBitmap returns it for empty sizes,
// and its stock mark lets SelectObject put it into many DCs at once, which an ordinary bitmap may
// not be.
BitmapObject* StockBitmap()
{
    static BitmapObject* s_bitmap = [] {
        BitmapObject* bm = NewBitmap(1, 1, 1);
        bm->m_bStock = true;
        return bm;
    }();
    return s_bitmap;
}

// ---------------------------------------------------------------------------
// Object descriptions
// ---------------------------------------------------------------------------

int PenObject::GetObjectData(int cb, void* pv) const
{
    // LOGPEN carries the width in the x member of a point; y has no use and is 0.
    LOGPEN lp{m_style, POINT{m_nWidth, 0}, m_color};
    return CopyOut(&lp, sizeof lp, cb, pv);
}

int BrushObject::GetObjectData(int cb, void* pv) const
{
    // The meaning of lbHatch depends on the style: a hatch number, the handle of the pattern
    // bitmap, or 0 for the other styles. The handle is the one given to CreatePatternBrush and is
    // not looked up again here.
    LOGBRUSH lb{m_style, m_color, 0};
    if (m_style == BS_HATCHED)
        lb.lbHatch = uintptr_t(m_nHatch);
    else if (m_style == BS_PATTERN)
        lb.lbHatch = reinterpret_cast<uintptr_t>(m_hPatternBitmap);
    return CopyOut(&lb, sizeof lb, cb, pv);
}

// Gives up the bitmap's own reference to the surface. NewBitmap counts on this when it returns
// early with a surface in an error state.
BitmapObject::~BitmapObject()
{
    if (m_pSurface)
        cairo_surface_destroy(m_pSurface);
}

int BitmapObject::GetObjectData(int cb, void* pv) const
{
    // A DIB section has a description of its own, so the plain BITMAP below is for bitmaps without
    // one. Its bits pointer is null because callers reach those pixels through GetBitmapBits.
    if (m_pDib)
        return DibSectionObjectData(*this, cb, pv);
    BITMAP bm{0, m_nWidth, m_nHeight, WidthBytes(), 1, WORD(m_nBitsPixel), nullptr};
    return CopyOut(&bm, sizeof bm, cb, pv);
}

// The data of a palette is just its number of entries as a 16-bit value; the colours come from
// GetPaletteEntries. CreatePalette's limit of 1024 entries keeps the count well within a WORD.
int PaletteObject::GetObjectData(int cb, void* pv) const
{
    WORD n = WORD(m_entries.size());
    return CopyOut(&n, sizeof n, cb, pv);
}

// Returns the brush as a tile of PatternWidth by PatternHeight pixels, row after row, in the
// colours of the target. The result is the brush's single cache, so the reference keeps its
// contents only until a call with other arguments rebuilds it.
const std::vector<uint32_t>& BrushObject::Pattern(COLORREF text, COLORREF bk, int bkMode, bool mono) const
{
    // Packs every argument into one number: text colour in bits 0-23, background in 24-47,
    // background mode in 48-49 and mono in bit 50. The brush's own colour, hatch and pixels are
    // not part of it, so changing them after the first call would leave a stale tile in use.
    uint64_t key = uint64_t(text & 0xFFFFFF) | (uint64_t(bk & 0xFFFFFF) << 24) | (uint64_t(bkMode & 3) << 48)
        | (uint64_t(mono) << 50);
    // The test for an empty cache covers the first call, when nothing has been built and the key
    // alone could match by chance.
    if (key == m_cacheKey && !m_cache.empty())
        return m_cache;
    auto dev = [mono](COLORREF c) {
        uint32_t p = ColorToPixel(c & 0xFFFFFF);
        return mono ? MonoPixel(p) : p;
    };
    int w = PatternWidth(), h = PatternHeight();
    // This fill is already the finished tile for a solid brush; the hatched and pattern branches
    // overwrite it.
    m_cache.assign(size_t(w) * h, dev(m_color));
    if (m_style == BS_HATCHED) {
        // The gaps between hatch lines get the background colour only in OPAQUE mode; otherwise
        // they hold 0.
        uint32_t fg = dev(m_color), bg = bkMode == OPAQUE ? dev(bk) : 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                m_cache[size_t(y * 8 + x)] = HatchBit(m_nHatch, x, y) ? fg : bg;
    } else if (m_style == BS_PATTERN) {
        // Monochrome patterns: 1 bits (white) take the background colour,
        // 0 bits the text colour.
        uint32_t one = dev(bk), zero = dev(text);
        for (size_t i = 0; i < m_cache.size() && i < m_patPixels.size(); ++i) {
            uint32_t p = m_patPixels[i];
            // A monochrome pattern takes its two colours from the DC, so the same brush looks
            // different under other text and background colours. A colour pattern keeps its own
            // pixels, reduced by MonoPixel for a mono target, or given back the top byte that
            // CreatePatternBrush cleared.
            m_cache[i] = m_bPatMono ? ((p & 0xFFFFFF) ? one : zero)
                                    : (mono ? MonoPixel(p) : (p | 0xFF000000u));
        }
    }
    m_cacheKey = key;
    return m_cache;
}

}  // namespace platform::gdi

using namespace platform::gdi;

// ---------------------------------------------------------------------------
// Pens and brushes
// ---------------------------------------------------------------------------

HPEN CreatePen(int style, int width, COLORREF color)
{
    int kind = style & PS_STYLE_MASK;
    // Style numbers run from PS_SOLID to PS_INSIDEFRAME; anything above has no meaning for this
    // call.
    if (kind > PS_INSIDEFRAME)
        return nullptr;
    auto pen = std::make_unique<PenObject>();
    // PS_DASH with width 3 becomes PS_SOLID, while width 0 or 1 keeps the dashes. Only the style
    // bits are replaced and any other flags stay.
    if (width > 1 && kind >= PS_DASH && kind <= PS_DASHDOTDOT)
        style = (style & ~PS_STYLE_MASK) | PS_SOLID;  // styles exist for thin pens only
    pen->m_style = UINT(style);
    // A negative width is stored as 0 instead of being refused.
    pen->m_nWidth = std::max(width, 0);
    pen->m_color = color;
    return static_cast<HPEN>(RegisterObject(std::move(pen)));
}

HPEN CreatePenIndirect(const LOGPEN* lp)
{
    return lp ? CreatePen(int(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : nullptr;
}

// The last two parameters, the length and contents of a custom dash array, are ignored, which is
// why a user-defined style has to fall back to solid. Unlike CreatePen, a wide pen keeps its dash
// style here.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* lb, DWORD, const DWORD*)
{
    if (!lb)
        return nullptr;
    int kind = int(style & PS_STYLE_MASK);
    // User-defined and alternate styles are drawn solid and dotted.
    if (kind == 7)
        style = (style & ~DWORD(PS_STYLE_MASK)) | PS_SOLID;
    else if (kind == 8)
        style = (style & ~DWORD(PS_STYLE_MASK)) | PS_DOT;
    else if (kind > PS_INSIDEFRAME)
        return nullptr;
    // Without PS_GEOMETRIC the pen is cosmetic, and a cosmetic pen must be exactly 1 wide.
    if ((style & PS_GEOMETRIC) == 0 && width != 1)
        return nullptr;
    auto pen = std::make_unique<PenObject>();
    pen->m_style = style;
    // The cap of 1,048,576 is applied while the value is still unsigned, so a huge DWORD cannot
    // turn negative in the int.
    pen->m_nWidth = int(std::min<DWORD>(width, 1u << 20));
    // A null brush makes a pen that draws nothing, so its style becomes PS_NULL. For every other
    // brush style just the colour is used; hatches and patterns are not carried into the pen.
    pen->m_color = lb->lbStyle == BS_NULL ? 0 : lb->lbColor;
    if (lb->lbStyle == BS_NULL)
        pen->m_style = (style & ~DWORD(PS_STYLE_MASK)) | PS_NULL;
    return static_cast<HPEN>(RegisterObject(std::move(pen)));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto b = std::make_unique<BrushObject>();
    b->m_color = color;
    return static_cast<HBRUSH>(RegisterObject(std::move(b)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    auto b = std::make_unique<BrushObject>();
    b->m_style = BS_HATCHED;
    b->m_color = color;
    b->m_nHatch = hatch;
    return static_cast<HBRUSH>(RegisterObject(std::move(b)));
}

// Takes a copy of the bitmap's pixels, so drawing into the bitmap later does not alter the brush.
// No reference to the bitmap is held either, and the brush does not keep it from being deleted.
HBRUSH CreatePatternBrush(HBITMAP hbm)
{
    auto* bm = static_cast<BitmapObject*>(LookupObject(hbm, OBJ_BITMAP));
    if (!bm || !bm->m_pSurface)
        return nullptr;
    auto b = std::make_unique<BrushObject>();
    b->m_style = BS_PATTERN;
    b->m_hPatternBitmap = hbm;
    b->m_nPatWidth = bm->m_nWidth;
    b->m_nPatHeight = bm->m_nHeight;
    b->m_bPatMono = bm->IsMono();
    cairo_surface_flush(bm->m_pSurface);
    const unsigned char* data = cairo_image_surface_get_data(bm->m_pSurface);
    int stride = cairo_image_surface_get_stride(bm->m_pSurface);
    b->m_patPixels.resize(size_t(bm->m_nWidth) * bm->m_nHeight);
    for (int y = 0; y < bm->m_nHeight; ++y) {
        const auto* px = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        // Rows are packed without the surface's stride, and the top byte is cleared so that a
        // pixel is nonzero exactly when it is not black. Pattern uses that to tell 1 bits from 0
        // bits.
        for (int x = 0; x < bm->m_nWidth; ++x)
            b->m_patPixels[size_t(y) * bm->m_nWidth + x] = px[x] & 0x00FFFFFF;
    }
    return static_cast<HBRUSH>(RegisterObject(std::move(b)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb)
        return nullptr;
    switch (lb->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(lb->lbColor);
    case BS_NULL:
        // This hands out the shared stock brush, not a new one. Callers may still pass it to
        // DeleteObject, which returns TRUE and leaves it in place.
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED:
        return CreateHatchBrush(int(lb->lbHatch), lb->lbColor);
    case BS_PATTERN:
        // For this style lbHatch carries a bitmap handle, the reverse of what
        // BrushObject::GetObjectData stores there.
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    default:
        return nullptr;
    }
}

HGDIOBJ GetStockObject(int index)
{
    return HandleOf(StockObject(index));
}

// ---------------------------------------------------------------------------
// Selecting and deleting
// ---------------------------------------------------------------------------

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    DeviceContext* dc = DCFromHandle(hdc);
    GdiObject* obj = LookupObject(h);
    if (!dc || !obj)
        return nullptr;
    DCState& st = dc->m_state;
    // Pens, brushes and fonts are offered to the recorder before the DC changes. If recording
    // fails, the call fails with the old object still selected, so the metafile and the DC do not
    // drift apart.
    if (dc->m_pRecorder && (obj->m_nType == OBJ_PEN || obj->m_nType == OBJ_BRUSH || obj->m_nType == OBJ_FONT)
        && !dc->m_pRecorder->Select(obj))
        return nullptr;
    switch (obj->m_nType) {
    case OBJ_PEN: {
        // The old handle has to be read before the assignment, which replaces the reference it
        // comes from.
        HGDIOBJ old = HandleOf(st.pen.Get());
        st.pen = ObjRef<PenObject>(static_cast<PenObject*>(obj));
        return old;
    }
    case OBJ_BRUSH: {
        HGDIOBJ old = HandleOf(st.brush.Get());
        st.brush = ObjRef<BrushObject>(static_cast<BrushObject*>(obj));
        return old;
    }
    case OBJ_FONT: {
        HGDIOBJ old = HandleOf(st.font.Get());
        st.font = ObjRef<GdiObject>(obj);
        return old;
    }
    case OBJ_BITMAP: {
        // Only memory DCs hold bitmaps, and a bitmap lives in one DC at a time.
        auto* bm = static_cast<BitmapObject*>(obj);
        if (dc->m_kind != DeviceContext::kMemory)
            return nullptr;
        // Selecting a bitmap that another DC holds is refused. The shared stock bitmap is exempt,
        // and for the same reason its m_pSelectedIn is never set below.
        if (!bm->m_bStock && bm->m_pSelectedIn && bm->m_pSelectedIn != dc)
            return nullptr;
        BitmapObject* old = st.bitmap.Get();
        // Selecting the current bitmap again changes nothing, so the surface is not attached a
        // second time.
        if (old == bm)
            return HandleOf(old);
        st.bitmap = ObjRef<BitmapObject>(bm);
        if (!bm->m_bStock)
            bm->m_pSelectedIn = dc;
        // Runs after st.bitmap was replaced, so the count no longer includes this selection. If it
        // is still above 0, for instance through a saved state of the DC, the old bitmap stays
        // tied to this DC and cannot be selected elsewhere.
        if (old && !old->m_bStock && old->m_nRefs == 0)
            old->m_pSelectedIn = nullptr;
        dc->AttachSurface(bm->m_pSurface);
        return HandleOf(old);
    }
    case OBJ_REGION: {
        // A region is the exception to returning the previous object: the result is the region
        // type from SelectClipRgn, cast to a handle.
        int type = SelectClipRgn(hdc, static_cast<HRGN>(h));
        return reinterpret_cast<HGDIOBJ>(uintptr_t(type));
    }
    default:
        return nullptr;  // palettes go through SelectPalette
    }
}

// Reports the selected object without changing anything. Types that have no slot here, regions
// among them, give null.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return HandleOf(dc->m_state.pen.Get());
    case OBJ_BRUSH:
        return HandleOf(dc->m_state.brush.Get());
    case OBJ_FONT:
        return HandleOf(dc->m_state.font.Get());
    case OBJ_BITMAP:
        return HandleOf(dc->m_state.bitmap.Get());
    case OBJ_PAL:
        return HandleOf(dc->m_state.palette.Get());
    default:
        return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ h)
{
    GdiObject* obj = LookupObject(h);
    if (!obj || obj->m_nType == OBJ_DC || obj->m_nType == OBJ_MEMDC || obj->m_nType == OBJ_ENHMETADC
        || obj->m_nType == OBJ_ENHMETAFILE || obj->m_nType == OBJ_METAFILE)
        return FALSE;  // DCs and metafiles have their own delete calls
    if (obj->m_bStock)
        return TRUE;  // stock objects stay
    if (obj->m_nRefs > 0)
        return FALSE;  // still selected in a DC (or a saved state of one)
    // A second guard for bitmaps beside the reference count: as long as m_pSelectedIn names a DC,
    // the bitmap must not go away.
    if (obj->m_nType == OBJ_BITMAP && static_cast<BitmapObject*>(obj)->m_pSelectedIn)
        return FALSE;
    // Recorders are told first, while obj is still valid; after DestroyObject the pointer must not
    // be used.
    NotifyRecordersOfDelete(obj);
    DestroyObject(obj);
    return TRUE;
}

// Each object type supplies its own description through GetObjectData. For the types described
// here, a null pv returns the size needed and a buffer that is too small returns 0.
int GetObject(HGDIOBJ h, int cb, LPVOID pv)
{
    GdiObject* obj = LookupObject(h);
    if (!obj || cb < 0)
        return 0;
    return obj->GetObjectData(cb, pv);
}

// ---------------------------------------------------------------------------
// Bitmaps
// ---------------------------------------------------------------------------

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width < 0 || height < 0 || planes != 1)
        return nullptr;
    if (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return nullptr;
    // An empty size yields the shared stock bitmap, not an error. Depth and planes are checked
    // before this, so a bad format fails even at size 0.
    if (width == 0 || height == 0)
        return static_cast<HBITMAP>(HandleOf(StockBitmap()));
    // The product is formed in 64 bits.
    if (width > kMaxSide || height > kMaxSide || (long long)width * height > kMaxPixels)
        return nullptr;
    BitmapObject* bm = NewBitmap(width, height, int(bitsPerPixel));
    if (!bm)
        return nullptr;
    // The caller's buffer must hold every row in full, padded to 2 bytes. The largest case, 32
    // bits at the pixel cap, is 536,870,912 bytes, so the product fits an int.
    if (bits)
        TransferBits(*bm, LONG(bm->WidthBytes() * height), nullptr, static_cast<const BYTE*>(bits));
    return static_cast<HBITMAP>(HandleOf(bm));
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm)
{
    if (!bm)
        return nullptr;
    // bmWidthBytes is not passed on: rows are always read with the 2-byte padding, whatever the
    // structure says.
    return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return nullptr;
    // A memory DC still holding its default bitmap is monochrome.
    return CreateBitmap(width, height, 1, dc->m_bMono ? 1 : 32, nullptr);
}

LONG GetBitmapBits(HBITMAP hbm, LONG cb, LPVOID bits)
{
    auto* bm = static_cast<BitmapObject*>(LookupObject(hbm, OBJ_BITMAP));
    if (!bm)
        return 0;
    // Without a buffer the answer is the size of the whole bitmap, and cb plays no part.
    if (!bits)
        return LONG(bm->WidthBytes() * bm->m_nHeight);
    return TransferBits(*bm, cb, static_cast<BYTE*>(bits), nullptr);
}

LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* bits)
{
    auto* bm = static_cast<BitmapObject*>(LookupObject(hbm, OBJ_BITMAP));
    if (!bm || !bits || bm->m_bStock)
        return 0;
    // The clamp keeps a count above 0x7FFFFFFF from turning into a negative LONG, which
    // TransferBits would treat as nothing to do.
    return TransferBits(*bm, LONG(std::min<DWORD>(cb, 0x7FFFFFFF)), nullptr, static_cast<const BYTE*>(bits));
}

// ---------------------------------------------------------------------------
// Palettes
// ---------------------------------------------------------------------------

HPALETTE CreatePalette(const LOGPALETTE* lp)
{
    // An empty palette is refused, so palettes made here have between 1 and 1024 entries.
    if (!lp || lp->palNumEntries == 0 || lp->palNumEntries > 1024)
        return nullptr;
    auto pal = std::make_unique<PaletteObject>();
    const PALETTEENTRY* src = lp->palPalEntry;
    // The entries follow the header directly in memory, so the caller's block must really contain
    // palNumEntries of them. They are copied, and the block is not needed afterwards.
    pal->m_entries.assign(src, src + lp->palNumEntries);
    return static_cast<HPALETTE>(RegisterObject(std::move(pal)));
}

// The third parameter, which asks for a background palette, is ignored. As in SelectObject, the
// recorder goes first and a failure there leaves the old palette selected.
HPALETTE SelectPalette(HDC hdc, HPALETTE hpal, BOOL)
{
    DeviceContext* dc = DCFromHandle(hdc);
    auto* pal = static_cast<PaletteObject*>(LookupObject(hpal, OBJ_PAL));
    if (!dc || !pal)
        return nullptr;
    if (dc->m_pRecorder && !dc->m_pRecorder->SelectPalette(pal))
        return nullptr;
    HPALETTE old = static_cast<HPALETTE>(HandleOf(dc->m_state.palette.Get()));
    dc->m_state.palette = ObjRef<PaletteObject>(pal);
    return old;
}

UINT RealizePalette(HDC hdc)
{
    // True-colour surfaces map nothing.
    if (EmfRecorder* rec = RecorderOf(hdc))
        rec->Simple(emr::REALIZEPALETTE);
    // 0 is the number of entries mapped and counts as success; an invalid DC gives the error value
    // instead.
    return DCFromHandle(hdc) ? 0 : UINT(-1);
}

UINT GetPaletteEntries(HPALETTE hpal, UINT start, UINT count, PALETTEENTRY* entries)
{
    auto* pal = static_cast<PaletteObject*>(LookupObject(hpal, OBJ_PAL));
    if (!pal)
        return 0;
    UINT size = UINT(pal->m_entries.size());
    // A null buffer asks for the number of entries, and start and count are ignored.
    if (!entries)
        return size;
    if (start >= size)
        return 0;
    // With start already below size the subtraction cannot wrap. For 256 entries, start 250 and
    // count 10, n is 6.
    UINT n = std::min(count, size - start);
    std::copy_n(pal->m_entries.begin() + start, n, entries);
    return n;
}

UINT SetPaletteEntries(HPALETTE hpal, UINT start, UINT count, const PALETTEENTRY* entries)
{
    auto* pal = static_cast<PaletteObject*>(LookupObject(hpal, OBJ_PAL));
    // Stock palettes are shared by all users, so they cannot be changed here.
    if (!pal || !entries || pal->m_bStock)
        return 0;
    // Only existing entries are overwritten; the palette never grows, and a range running past the
    // end is cut as in GetPaletteEntries.
    UINT size = UINT(pal->m_entries.size());
    if (start >= size)
        return 0;
    UINT n = std::min(count, size - start);
    std::copy_n(entries, n, pal->m_entries.begin() + start);
    return n;
}

// Finds the entry with the smallest squared distance in red, green and blue. In the default
// palette RGB(130, 0, 0) is 4 away from entry 1, RGB(128, 0, 0), and yields 1.
UINT GetNearestPaletteIndex(HPALETTE hpal, COLORREF color)
{
    auto* pal = static_cast<PaletteObject*>(LookupObject(hpal, OBJ_PAL));
    if (!pal || pal->m_entries.empty())
        return CLR_INVALID;
    UINT best = 0;
    // -1 means no entry has been measured yet, so the first one is always taken.
    long long bestDist = -1;
    for (UINT i = 0; i < pal->m_entries.size(); ++i) {
        const PALETTEENTRY& e = pal->m_entries[i];
        long long dr = e.peRed - GetRValue(color), dg = e.peGreen - GetGValue(color),
                  db = e.peBlue - GetBValue(color);
        long long d = dr * dr + dg * dg + db * db;
        // The strict comparison lets the lowest index win a tie: in the default palette RGB(64, 0,
        // 0) is 4096 away from both entry 0 and entry 1, and the result is 0.
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

COLORREF GetNearestColor(HDC hdc, COLORREF color)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return CLR_INVALID;
    // Converts the colour to the DC's pixel and back, so the result is what the DC would really
    // store for it.
    return PixelToColor(dc->DevicePixel(color));
}
