// The DIB calls: reading a DIB's header and colour table, converting its rows
// to and from the bitmaps' Cairo pixels, and drawing a DIB onto a DC. Drawing
// decodes the DIB's source rectangle into a scratch bitmap and hands it to
// the blits, so clipping, stretching and raster operations stay in one place.
#include "platform/gdi/GdiDib.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/gdi/DibInternal.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/MetafileInternal.h"

namespace platform::gdi {

namespace {

// The same limit on a side as the bitmaps have.
constexpr int kMaxDibSide = 32767;

// Moves the mask down to bit 0 and tests for the form 2^n - 1, which shares no bit with its
// successor. 0x07E0 becomes 0x3F, and 0x3F & 0x40 is 0, so it passes; 0x0500 becomes 5, and 5 & 6
// is 4, so it fails.
bool MaskIsContiguous(DWORD m)
{
    // An empty mask counts as valid and stands for a channel that is not there. It has to be
    // caught first, since countr_zero gives 32 for it and a shift by 32 is undefined.
    if (m == 0)
        return true;
    DWORD v = m >> std::countr_zero(m);
    return (v & (v + 1)) == 0;
}

}  // namespace

// Checks the header and works out where the table and the channels are. out is written only on
// success. Its table pointer points into bmi, so the layout must not outlive that memory.
bool ParseLayout(const BITMAPINFO* bmi, DibLayout& out)
{
    if (!bmi)
        return false;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 4096 || h.biPlanes != 1)
        return false;
    // Width must be positive, while a negative height is allowed and marks a top-down DIB. The
    // lower bound also keeps the negation of the height below from overflowing.
    if (h.biWidth <= 0 || h.biWidth > kMaxDibSide || h.biHeight == 0 || h.biHeight < -kMaxDibSide
        || h.biHeight > kMaxDibSide)
        return false;
    int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
        return false;
    DibLayout l;
    l.width = h.biWidth;
    l.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    l.topDown = h.biHeight < 0;
    l.bpp = bpp;
    l.compression = h.biCompression;
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 is
    // 4 units, so 16 bytes.
    l.rowBytes = ((size_t(l.width) * size_t(bpp) + 31) / 32) * 4;
    const BYTE* base = reinterpret_cast<const BYTE*>(bmi);
    l.table = base + h.biSize;
    if (bpp <= 8) {
        // A count of 0 or one above the maximum means a full table: 4 bits with biClrUsed 20 gives
        // 16 entries. So nColors never exceeds what a pixel can index.
        DWORD full = 1u << bpp;
        l.nColors = int(h.biClrUsed == 0 || h.biClrUsed > full ? full : h.biClrUsed);
    } else if (h.biCompression == BI_BITFIELDS) {
        // A 40-byte header is followed by the three masks; larger headers
        // carry them in their own fields at the same place.
        std::memcpy(l.masks, base + sizeof(BITMAPINFOHEADER), sizeof l.masks);
        l.masksInTable = h.biSize == sizeof(BITMAPINFOHEADER);
        if (l.masksInTable)
            l.table += sizeof l.masks;
    } else if (bpp == 16) {
        l.masks[0] = 0x7C00;
        l.masks[1] = 0x03E0;
        l.masks[2] = 0x001F;
    } else {
        l.masks[0] = 0xFF0000;
        l.masks[1] = 0x00FF00;
        l.masks[2] = 0x0000FF;
    }
    out = l;
    return true;
}

// Kept apart from ParseLayout because GetDIBits may still replace empty masks after parsing.
// ExpandField and PackField count on contiguous masks, so this test has to come before any
// conversion.
bool MasksValid(const DibLayout& l)
{
    return MaskIsContiguous(l.masks[0]) && MaskIsContiguous(l.masks[1]) && MaskIsContiguous(l.masks[2]);
}

// A null DC, or one with no palette selected, falls back to the stock palette.
const PaletteObject* DcPalette(DeviceContext* dc)
{
    if (dc && dc->m_state.palette)
        return dc->m_state.palette.Get();
    return static_cast<const PaletteObject*>(StockObject(DEFAULT_PALETTE));
}

uint32_t EntryPixel(const PALETTEENTRY& e)
{
    return ColorToPixel(RGB(e.peRed, e.peGreen, e.peBlue));
}

// The pixels of a DIB's colour table (1, 4 and 8 bits); entries beyond the
// table are black.
std::array<uint32_t, 256> ColorLut(const DibLayout& l, UINT usage, DeviceContext* dc)
{
    // The array has 256 entries whatever the table's size, so even an 8-bit pixel can index it
    // without a range check.
    std::array<uint32_t, 256> lut;
    lut.fill(0xFF000000u);
    if (l.bpp > 8)
        return lut;
    // Here the table holds 16-bit indexes into the DC's palette, not colours. An index past the
    // palette's end leaves the entry black. The index is read with memcpy because the table need
    // not be aligned.
    if (usage == DIB_PAL_COLORS) {
        const PaletteObject* pal = DcPalette(dc);
        for (int i = 0; i < l.nColors; ++i) {
            WORD index;
            std::memcpy(&index, l.table + 2 * size_t(i), 2);
            if (pal && index < pal->m_entries.size())
                lut[size_t(i)] = EntryPixel(pal->m_entries[index]);
        }
    } else {
        for (int i = 0; i < l.nColors; ++i) {
            const BYTE* q = l.table + 4 * size_t(i);  // blue, green, red, reserved
            lut[size_t(i)] = 0xFF000000u | (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
        }
    }
    return lut;
}

// A mask's field widened to 8 bits by repeating its bits (31 of 5 bits is
// 255, 16 is 132).
BYTE ExpandField(DWORD px, DWORD mask)
{
    if (mask == 0)
        return 0;
    int shift = std::countr_zero(mask);
    int n = std::popcount(mask);
    DWORD v = (px & mask) >> shift;
    // Fields of 8 bits or more keep only their top 8 bits.
    if (n >= 8)
        return BYTE(v >> (n - 8));
    // Copies of the field are appended until at least 8 bits are there, then the surplus low bits
    // are dropped. For 16 in 5 bits, 10000 becomes 1000010000 after two rounds, and shifting out 2
    // bits leaves 10000100, which is 132.
    uint32_t r = 0;
    int filled = 0;
    while (filled < 8) {
        r = (r << n) | v;
        filled += n;
    }
    return BYTE(r >> (filled - 8));
}

// The way back from ExpandField: a narrow field keeps the top bits of c, so 132 in 5 bits is 132
// >> 3 = 16 again. A field wider than 8 bits gets zeros below c, not repeated bits.
DWORD PackField(BYTE c, DWORD mask)
{
    if (mask == 0)
        return 0;
    int shift = std::countr_zero(mask);
    int n = std::popcount(mask);
    DWORD v = n >= 8 ? DWORD(c) << (n - 8) : DWORD(c) >> (8 - n);
    return (v << shift) & mask;
}

// Decodes pixels [x0, x0 + n) of a DIB row into Cairo pixels.
void DecodeRow(const DibLayout& l, const std::array<uint32_t, 256>& lut, const BYTE* row, int x0, int n,
               uint32_t* out)
{
    // A true result means the whole row has been written; the loop below is for the layouts the
    // fast path declines.
    if (DecodeRowFast(l, row, x0, n, out))
        return;
    for (int i = 0; i < n; ++i) {
        int x = x0 + i;
        uint32_t p;
        switch (l.bpp) {
        case 1:
            // The leftmost pixel is in the highest bit: x = 10 reads byte 1 and shifts it by 5.
            p = lut[(row[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            // Even pixels are in the high half of the byte, odd ones in the low half.
            p = lut[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
            break;
        case 8:
            p = lut[row[x]];
            break;
        case 24: {
            const BYTE* q = row + size_t(x) * 3;
            p = 0xFF000000u | (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
            break;
        }
        default: {
            DWORD v;
            if (l.bpp == 16) {
                WORD w;
                std::memcpy(&w, row + size_t(x) * 2, 2);
                v = w;
            } else {
                std::memcpy(&v, row + size_t(x) * 4, 4);
            }
            // Alpha is set to opaque, and pixel bits outside the three masks have no effect.
            p = 0xFF000000u | (uint32_t(ExpandField(v, l.masks[0])) << 16)
                | (uint32_t(ExpandField(v, l.masks[1])) << 8) | ExpandField(v, l.masks[2]);
            break;
        }
        }
        out[i] = p;
    }
}

// Writes one pixel and keeps the others that share its byte, so at 1 and 4 bits it can be used on
// a row already filled. The matcher is used only up to 8 bits, where it must not be null; it turns
// a colour into a table index.
void StorePixel(const DibLayout& l, BYTE* row, int x, uint32_t p, ColorMatcher* matcher)
{
    switch (l.bpp) {
    case 1: {
        const BYTE bit = BYTE(0x80 >> (x & 7));
        row[x >> 3] = BYTE((row[x >> 3] & ~bit) | ((matcher->Match(p) & 1) ? bit : 0));
        break;
    }
    case 4: {
        const int shift = (x & 1) ? 0 : 4;
        row[x >> 1] = BYTE((row[x >> 1] & ~(0xF << shift)) | ((matcher->Match(p) & 0xF) << shift));
        break;
    }
    case 8:
        row[x] = BYTE(matcher->Match(p));
        break;
    case 24: {
        BYTE* q = row + size_t(x) * 3;
        q[0] = BYTE(p);
        q[1] = BYTE(p >> 8);
        q[2] = BYTE(p >> 16);
        break;
    }
    default: {
        DWORD v = PackField(BYTE(p >> 16), l.masks[0]) | PackField(BYTE(p >> 8), l.masks[1])
            | PackField(BYTE(p), l.masks[2]);
        if (l.bpp == 16) {
            WORD w = WORD(v);
            std::memcpy(row + size_t(x) * 2, &w, 2);
        } else {
            std::memcpy(row + size_t(x) * 4, &v, 4);
        }
        break;
    }
    }
}

void EncodeRow(const DibLayout& l, const uint32_t* px, int n, BYTE* row, ColorMatcher* matcher)
{
    if (EncodeRowFast(l, px, n, row))
        return;
    // Clearing first gives the padding, and the pixels past n when the bitmap is narrower than the
    // DIB, a defined value of zero.
    std::memset(row, 0, l.rowBytes);
    for (int x = 0; x < n; ++x)
        StorePixel(l, row, x, px[x], matcher);
}

namespace {

// The fixed 256-colour table of 8-bit DIBs made from true-colour bitmaps:
// the first ten system colours, a 6x6x6 cube (blue varying fastest), 20
// greys and the last ten system colours.
std::vector<uint32_t> DefaultTable8()
{
    std::vector<uint32_t> t;
    // Entries 0 to 19 are read without a check, so the stock palette must exist and have at least
    // 20 entries.
    const auto* sys = static_cast<const PaletteObject*>(StockObject(DEFAULT_PALETTE));
    for (int i = 0; i < 10; ++i)
        t.push_back(EntryPixel(sys->m_entries[size_t(i)]));
    // Six steps of 51 span 0 to 255. The parts add up to 10 + 216 + 20 + 10 = 256 entries; the
    // cube colour r = 1, g = 0, b = 2 is at 10 + 36 + 2 = 48.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                t.push_back(ColorToPixel(RGB(r * 51, g * 51, b * 51)));
    for (int i = 0; i < 20; ++i) {
        int v = 8 + i * 12;  // 8 .. 236, between the cube's levels
        t.push_back(ColorToPixel(RGB(v, v, v)));
    }
    for (int i = 10; i < 20; ++i)
        t.push_back(EntryPixel(sys->m_entries[size_t(i)]));
    return t;
}

// The 16 standard colours of 4-bit DIBs.
std::vector<uint32_t> DefaultTable4()
{
    static constexpr COLORREF kColors[16] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
    };
    std::vector<uint32_t> t;
    for (COLORREF c : kColors)
        t.push_back(ColorToPixel(c));
    return t;
}

// The colours GetDIBits gives an indexed DIB (n entries).
std::vector<uint32_t> TableFor(const DibLayout& l, DeviceContext* dc)
{
    std::vector<uint32_t> t;
    const PaletteObject* pal = DcPalette(dc);
    // A palette the program has selected takes precedence over the fixed tables; the stock palette
    // does not count as one.
    if (pal && !pal->m_bStock) {
        for (const PALETTEENTRY& e : pal->m_entries)
            t.push_back(EntryPixel(e));
    } else if (l.bpp == 1) {
        t = {0xFF000000u, 0xFFFFFFFFu};
    } else if (l.bpp == 4) {
        t = DefaultTable4();
    } else {
        t = DefaultTable8();
    }
    // Cuts or pads with black to exactly nColors, since GetDIBits reads that many entries from the
    // result. A 4-bit DIB with biClrUsed 4 gets only the first four standard colours.
    t.resize(size_t(l.nColors), 0xFF000000u);
    return t;
}

// Also null for a bitmap that has no surface, so callers can use m_pSurface without testing it.
BitmapObject* BitmapFromHandle(HBITMAP hbm)
{
    auto* bm = static_cast<BitmapObject*>(LookupObject(hbm, OBJ_BITMAP));
    return bm && bm->m_pSurface ? bm : nullptr;
}

// Row 0 is the top of the picture and the stride is in bytes. Code that touches the pixels this
// way has to flush the surface first and mark it dirty after writing, or Cairo may work from
// outdated contents.
uint32_t* SurfaceRow(cairo_surface_t* s, int y)
{
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    return reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
}

// Decodes the image rows [top, top + h) and columns [left, left + w) of a
// DIB (rows counted from the top of the picture) into a new scratch bitmap
// (monochrome when mono). rowOf gives the address of an image row.
template <class RowOf>
HBITMAP DecodeToBitmap(const DibLayout& l, const std::array<uint32_t, 256>& lut, int left, int top, int w,
                       int h, bool mono, RowOf rowOf)
{
    // The new bitmap is handed to the caller, who must delete it. The rectangle must already lie
    // within the DIB, as neither this function nor DecodeRow checks it.
    HBITMAP hbm = CreateBitmap(w, h, 1, mono ? 1 : 32, nullptr);
    BitmapObject* bm = BitmapFromHandle(hbm);
    if (!bm || bm->m_bStock)
        return nullptr;
    cairo_surface_flush(bm->m_pSurface);
    for (int y = 0; y < h; ++y) {
        uint32_t* out = SurfaceRow(bm->m_pSurface, y);
        DecodeRow(l, lut, rowOf(top + y), left, w, out);
        // The row is decoded in full colour first and then reduced in place to the two monochrome
        // values.
        if (mono)
            for (int x = 0; x < w; ++x)
                out[x] = MonoPixel(out[x]);
    }
    cairo_surface_mark_dirty(bm->m_pSurface);
    return hbm;
}

// A memory DC holding a scratch bitmap, freed together.
class ScratchDC {
public:
    // Takes over the bitmap, even when creating the DC or selecting the bitmap fails. A null
    // handle is accepted and leaves the object empty, so the result of DecodeToBitmap can be
    // passed in unchecked.
    explicit ScratchDC(HBITMAP hbm)
        : m_hbm(hbm)
    {
        if (!m_hbm)
            return;
        m_hdc = CreateCompatibleDC(nullptr);
        if (m_hdc)
            m_hOld = SelectObject(m_hdc, m_hbm);
    }
    ~ScratchDC()
    {
        if (m_hdc) {
            // The old bitmap is selected back first, so that the scratch bitmap is no longer in
            // use by a DC when it is deleted.
            SelectObject(m_hdc, m_hOld);
            DeleteDC(m_hdc);
        }
        if (m_hbm)
            DeleteObject(m_hbm);
    }
    ScratchDC(const ScratchDC&) = delete;
    ScratchDC& operator=(const ScratchDC&) = delete;
    // m_hOld is set only when every step has worked, so a null result here covers a missing
    // bitmap, a missing DC and a failed selection.
    HDC Get() const { return m_hOld ? m_hdc : nullptr; }

private:
    HBITMAP m_hbm = nullptr;
    HDC m_hdc = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

bool UsageValid(UINT usage)
{
    return usage == DIB_RGB_COLORS || usage == DIB_PAL_COLORS;
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

// Works in three ways: a bit count of 0 asks for the bitmap's own format, null bits asks for the
// colour table and image size, and otherwise rows are converted as well. Only the last returns a
// number of rows; the first two return TRUE.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO bmi, UINT usage)
{
    DeviceContext* dc = DCFromHandle(hdc);
    BitmapObject* bm = BitmapFromHandle(hbm);
    if (!dc || !bm || !bmi || !UsageValid(usage))
        return 0;
    BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    // Only header fields are filled in here, no colour table. The caller can then call again with
    // the completed header.
    if (h.biBitCount == 0) {
        if (bits)
            return 0;
        h.biWidth = bm->m_nWidth;
        h.biHeight = bm->m_nHeight;
        h.biPlanes = 1;
        h.biBitCount = WORD(BitmapDibDepth(*bm));
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(((size_t(bm->m_nWidth) * h.biBitCount + 31) / 32) * 4 * bm->m_nHeight);
        return TRUE;
    }
    DibLayout l;
    if (!ParseLayout(bmi, l))
        return 0;
    // The layout's table pointer is const, so its offset is applied to the caller's writable bmi
    // to get the same place for writing.
    BYTE* table = reinterpret_cast<BYTE*>(bmi) + (l.table - reinterpret_cast<const BYTE*>(bmi));
    // All three masks empty means the caller leaves the choice open: 16 bits become 5-6-5 and 32
    // bits 8-8-8. The masks are written back so that the caller can read the pixels it receives.
    if (l.compression == BI_BITFIELDS && l.masksInTable && !l.masks[0] && !l.masks[1] && !l.masks[2]) {
        const DWORD m16[3] = {0xF800, 0x07E0, 0x001F}, m32[3] = {0xFF0000, 0x00FF00, 0x0000FF};
        std::memcpy(l.masks, l.bpp == 16 ? m16 : m32, sizeof l.masks);
        std::memcpy(reinterpret_cast<BYTE*>(bmi) + sizeof(BITMAPINFOHEADER), l.masks, sizeof l.masks);
    }
    if (!MasksValid(l))
        return 0;
    // A negative result means the call did not handle the request and the general conversion goes
    // on; 0 or more is the final answer.
    if (int n = IndexedSectionDIBits(*bm, start, lines, bits, bmi, usage); n >= 0)
        return n;

    // The colour table, and the colours the pixels are matched against.
    std::vector<uint32_t> colors;
    if (l.bpp <= 8) {
        if (usage == DIB_PAL_COLORS) {
            const PaletteObject* pal = DcPalette(dc);
            size_t n = std::min(size_t(l.nColors), pal ? pal->m_entries.size() : 0);
            for (size_t i = 0; i < n; ++i)
                colors.push_back(EntryPixel(pal->m_entries[i]));
            // Table entry i names palette entry i, the same order as in colors, so an index found
            // by the matcher is right for the table too.
            for (int i = 0; i < l.nColors; ++i) {
                WORD w = WORD(i);
                std::memcpy(table + 2 * size_t(i), &w, 2);
            }
            // Without any palette entry the matcher still gets one colour to choose from.
            if (colors.empty())
                colors.push_back(0xFF000000u);
        } else {
            colors = TableFor(l, dc);
            for (int i = 0; i < l.nColors; ++i) {
                BYTE* q = table + 4 * size_t(i);
                uint32_t c = colors[size_t(i)];
                q[0] = BYTE(c);
                q[1] = BYTE(c >> 8);
                q[2] = BYTE(c >> 16);
                q[3] = 0;
            }
        }
    }
    // The size is for the full picture, however few lines were asked for.
    h.biSizeImage = DWORD(l.rowBytes * size_t(l.height));
    if (!bits)
        return TRUE;

    ColorMatcher matcher(colors);
    // Scans are limited by both heights: a DIB of 100 rows read from a bitmap of 60 offers 60.
    // This also keeps y below from going negative.
    UINT avail = UINT(std::min(l.height, bm->m_nHeight));
    if (start >= avail)
        return 0;
    UINT n = std::min(lines, avail - start);
    cairo_surface_flush(bm->m_pSurface);
    int w = std::min(l.width, bm->m_nWidth);
    BYTE* out = static_cast<BYTE*>(bits);
    for (UINT i = 0; i < n; ++i) {
        UINT s = start + i;
        // In a bottom-up DIB scan 0 is the bitmap's bottom row: with 60 rows, scan 0 is row 59.
        // The first requested scan goes to the start of bits, whatever start is.
        int y = l.topDown ? int(s) : bm->m_nHeight - 1 - int(s);
        EncodeRow(l, SurfaceRow(bm->m_pSurface, y), w, out + size_t(i) * l.rowBytes, &matcher);
    }
    return int(n);
}

int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi,
              UINT usage)
{
    BitmapObject* bm = BitmapFromHandle(hbm);
    DibLayout l;
    if (!bm || bm->m_bStock || !bits || !UsageValid(usage) || !ParseLayout(bmi, l) || !MasksValid(l))
        return 0;
    DeviceContext* dc = nullptr;
    // The DC matters only for its palette; with DIB_RGB_COLORS the handle is not looked at and may
    // be null.
    if (usage == DIB_PAL_COLORS) {
        dc = DCFromHandle(hdc);
        if (!dc)
            return 0;
    }
    std::array<uint32_t, 256> lut = ColorLut(l, usage, dc);
    UINT avail = UINT(l.height);
    if (start >= avail)
        return 0;
    UINT n = std::min(lines, avail - start);
    int w = std::min(l.width, bm->m_nWidth);
    const BYTE* in = static_cast<const BYTE*>(bits);
    cairo_surface_flush(bm->m_pSurface);
    for (UINT i = 0; i < n; ++i) {
        UINT s = start + i;
        int y = l.topDown ? int(s) : bm->m_nHeight - 1 - int(s);
        // Scans outside the bitmap are skipped but still count in the result. With 100 bottom-up
        // scans and a bitmap of 60 rows, scan 60 gives y = -1.
        if (y < 0 || y >= bm->m_nHeight)
            continue;
        uint32_t* row = SurfaceRow(bm->m_pSurface, y);
        DecodeRow(l, lut, in + size_t(i) * l.rowBytes, 0, w, row);
        if (bm->IsMono())
            for (int x = 0; x < w; ++x)
                row[x] = MonoPixel(row[x]);
    }
    cairo_surface_mark_dirty(bm->m_pSurface);
    // For such a bitmap the change has to reach the DIB section's memory as well as the surface;
    // the whole bitmap is copied, not just the rows set.
    if (bm->m_bDibSync)
        WriteBackDibSection(*bm, RECT{0, 0, bm->m_nWidth, bm->m_nHeight});
    return int(n);
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* bmi, UINT usage)
{
    if (!header || header->biSize < sizeof(BITMAPINFOHEADER))
        return nullptr;
    DeviceContext* dc = nullptr;
    if (hdc) {
        dc = DCFromHandle(hdc);
        if (!dc)
            return nullptr;
    }
    // The bitmap's size comes from header, whereas the format of the pixels comes from bmi, so the
    // two may differ. The sign of the height is dropped here.
    LONG w = header->biWidth, h = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    if (w <= 0 || w > kMaxDibSide || h <= 0 || h > kMaxDibSide)
        return nullptr;
    HBITMAP hbm = CreateBitmap(w, h, 1, dc && dc->m_bMono ? 1 : 32, nullptr);
    BitmapObject* bm = BitmapFromHandle(hbm);
    if (!bm || bm->m_bStock)
        return nullptr;
    if ((init & CBM_INIT) && bits) {
        // No half-made bitmap is returned: if no row can be set, the new one is deleted.
        if (SetDIBits(hdc, hbm, 0, UINT(h), bits, bmi, usage) == 0) {
            DeleteObject(hbm);
            return nullptr;
        }
    }
    return hbm;
}

namespace {

// A DIB as a metafile record carries it: the header and colour table, the
// table padded to 4 bytes an entry, and nRows rows of pixels.
void RecordedDib(const BITMAPINFO* bmi, const DibLayout& l, UINT usage, const void* bits, size_t nRows,
                 std::vector<uint8_t>& header, std::vector<uint8_t>& rows)
{
    const auto* base = reinterpret_cast<const BYTE*>(bmi);
    // Palette indexes take 2 bytes each in the source. With 256 of them, 512 bytes are copied and
    // the resize adds 512 zero bytes, giving the 1024 a 4-byte table would have. Copying from base
    // also takes along masks placed between header and table.
    const size_t tableBytes = size_t(l.nColors) * (usage == DIB_PAL_COLORS ? 2 : 4);
    header.assign(base, l.table + tableBytes);
    header.resize(size_t(l.table - base) + size_t(l.nColors) * 4, 0);
    const auto* p = static_cast<const BYTE*>(bits);
    rows.assign(p, p + nRows * l.rowBytes);
}

}  // namespace

int StretchDIBits(HDC hdc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop)
{
    DeviceContext* dc = DCFromHandle(hdc);
    DibLayout l;
    if (!dc || !bits || !UsageValid(usage) || !ParseLayout(bmi, l) || !MasksValid(l))
        return 0;
    // The record gets the whole DIB and the rectangles as given, signs included; mirroring and
    // clipping below are only for real drawing.
    if (EmfRecorder* rec = dc->m_pRecorder.get()) {
        if (wSrc == 0 || hSrc == 0 || wDest == 0 || hDest == 0)
            return 0;
        std::vector<uint8_t> header, rows;
        RecordedDib(bmi, l, usage, bits, size_t(l.height), header, rows);
        return rec->StretchDib(RECT{xDest, yDest, wDest, hDest}, RECT{xSrc, ySrc, wSrc, hSrc}, header, rows,
                               usage, rop)
            ? std::abs(hSrc)
            : 0;
    }
    // Positive source sizes; a mirrored source mirrors the destination.
    long long sx = xSrc, sy = ySrc, sw = wSrc, sh = hSrc;
    long long dw = wDest, dh = hDest;
    // A source x of 10 with width -4 covers columns 6 to 9, so it becomes x = 6, width 4, and the
    // destination width changes sign to keep the mirroring. 64-bit values keep the sums and
    // negations from overflowing.
    if (sw < 0) {
        sx += sw;
        sw = -sw;
        dw = -dw;
    }
    if (sh < 0) {
        sy += sh;
        sh = -sh;
        dh = -dh;
    }
    // After this test the sizes fit the int casts further down.
    if (sw == 0 || sh == 0 || dw == 0 || dh == 0 || sw > INT32_MAX || sh > INT32_MAX || dw > INT32_MAX
        || dw < INT32_MIN || dh > INT32_MAX || dh < INT32_MIN)
        return 0;
    // The source rectangle in picture rows counted from the top.
    long long top = l.topDown ? sy : l.height - sy - sh;
    // Only the part inside the picture is decoded. In a bottom-up DIB ySrc counts from the bottom:
    // height 100, ySrc 10 and 20 rows give top = 70.
    long long x0 = std::max<long long>(sx, 0), x1 = std::min<long long>(sx + sw, l.width);
    long long y0 = std::max<long long>(top, 0), y1 = std::min<long long>(top + sh, l.height);
    if (x0 >= x1 || y0 >= y1)
        return int(sh);  // nothing of the picture inside the rectangle
    const BYTE* base = static_cast<const BYTE*>(bits);
    auto rowOf = [&](int r) {
        size_t scan = size_t(l.topDown ? r : l.height - 1 - r);
        return base + scan * l.rowBytes;
    };
    std::array<uint32_t, 256> lut = ColorLut(l, usage, dc);
    ScratchDC src(DecodeToBitmap(l, lut, int(x0), int(y0), int(x1 - x0), int(y1 - y0), dc->m_bMono, rowOf));
    if (!src.Get())
        return 0;
    // The full source rectangle is passed, moved to the scratch bitmap's origin, so that clipping
    // does not change the scale. With sx = -5, x0 is 0 and the source x is -5, which leaves the
    // part outside the bitmap to StretchBlt.
    if (!StretchBlt(hdc, xDest, yDest, int(dw), int(dh), src.Get(), int(sx - x0), int(top - y0), int(sw),
                    int(sh), rop))
        return 0;
    return int(sh);
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage)
{
    DeviceContext* dc = DCFromHandle(hdc);
    DibLayout l;
    if (!dc || !bits || !UsageValid(usage) || !ParseLayout(bmi, l) || !MasksValid(l))
        return 0;
    if (start >= UINT(l.height))
        return 0;
    // bits holds only this band, beginning with scan start, so lines past the DIB's last row are
    // cut off here.
    UINT band = std::min(lines, UINT(l.height) - start);
    if (band == 0)
        return 0;
    // No DIB side is longer than the limit, so capping these unsigned sizes lets them fit a LONG.
    long long w = std::min<long long>(width, kMaxDibSide), h = std::min<long long>(height, kMaxDibSide);
    if (EmfRecorder* rec = dc->m_pRecorder.get()) {
        std::vector<uint8_t> header, rows;
        RecordedDib(bmi, l, usage, bits, band, header, rows);
        return rec->DibToDevice(POINT{xDest, yDest}, RECT{xSrc, ySrc, LONG(w), LONG(h)}, start, band, header,
                                rows, usage)
            ? int(band)
            : 0;
    }
    // The rectangle and the band in picture rows counted from the top.
    long long top = l.topDown ? ySrc : l.height - (long long)ySrc - h;
    // For a bottom-up DIB of 100 rows, start 10 and 20 lines put the band at picture rows 70 to
    // 89.
    long long bandTop = l.topDown ? start : l.height - (long long)start - band;
    long long x0 = std::max<long long>(xSrc, 0), x1 = std::min<long long>((long long)xSrc + w, l.width);
    // A row is drawn only if it is in the requested rectangle, in the band and in the picture,
    // hence the three-way limits.
    long long y0 = std::max({top, bandTop, 0ll});
    long long y1 = std::min({top + h, bandTop + (long long)band, (long long)l.height});
    if (x0 >= x1 || y0 >= y1)
        return int(band);
    const BYTE* base = static_cast<const BYTE*>(bits);
    auto rowOf = [&](int r) {
        // Scans are counted from start because that is where bits begins: in the example above,
        // row 89 is scan 10 and so the first row in memory.
        long long scan = l.topDown ? r : l.height - 1 - r;
        return base + size_t(scan - start) * l.rowBytes;
    };
    std::array<uint32_t, 256> lut = ColorLut(l, usage, dc);
    ScratchDC src(DecodeToBitmap(l, lut, int(x0), int(y0), int(x1 - x0), int(y1 - y0), dc->m_bMono, rowOf));
    if (!src.Get())
        return 0;
    // What was clipped off the left or top moves the destination by as much: xSrc = -5 gives x0 =
    // 0 and draws 5 further right. The sum may leave the int range, so it is tested before the
    // cast.
    long long dx = (long long)xDest + (x0 - xSrc), dy = (long long)yDest + (y0 - top);
    if (dx < INT32_MIN || dx > INT32_MAX || dy < INT32_MIN || dy > INT32_MAX)
        return 0;
    if (!BitBlt(hdc, int(dx), int(dy), int(x1 - x0), int(y1 - y0), src.Get(), 0, 0, SRCCOPY))
        return 0;
    // The result is the number of scans supplied, not of rows drawn, and is the same when clipping
    // left nothing to draw.
    return int(band);
}
