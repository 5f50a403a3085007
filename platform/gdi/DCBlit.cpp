// Blits: BitBlt, StretchBlt and PatBlt with any ternary raster code, computed
// per pixel from the code's truth table, with GDI's monochrome/colour
// conversions; SRCCOPY between different surfaces copies rows directly, an
// unscaled blit without a pattern combines whole rows, a HALFTONE stretch of
// colour pixels is filtered by Cairo, and a turning mapping turns the picture
// pixel by pixel.
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/MetafileInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace platform::gdi {

namespace {

bool Overlap(const RECT& a, const RECT& b, RECT& out)
{
    out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
    return out.left < out.right && out.top < out.bottom;
}

// What a blit combines with the destination besides the source's pixels:
// the pattern (the background colour in its gaps) and the conversion of
// source pixels between monochrome and colour surfaces.
struct BlitInputs {
    PaintSource pat;
    uint32_t patBk = 0;
    bool monoToColor = false, colorToMono = false;
    uint32_t monoFg = 0, monoBg = 0, colorKey = 0;

    // False when the pattern would be the null brush: nothing is drawn.
    bool Init(DeviceContext& dst, const DeviceContext* src, bool useP)
    {
        patBk = dst.DevicePixel(dst.m_state.bkColor);
        if (useP) {
            const BrushObject* brush = dst.m_state.brush.Get();
            if (!brush || brush->m_style == BS_NULL)
                return false;
            pat = MakeBrushSource(dst, brush);
        }
        if (src) {
            // Monochrome to colour: 0 bits take the destination's text
            // colour, 1 bits its background colour. Colour to monochrome: the
            // source's background colour becomes 1 (white), everything else 0.
            monoToColor = src->m_bMono && !dst.m_bMono;
            colorToMono = !src->m_bMono && dst.m_bMono;
            monoFg = dst.DevicePixel(dst.m_state.textColor);
            monoBg = patBk;
            colorKey = ColorToPixel(src->m_state.bkColor & 0xFFFFFF) & 0x00FFFFFF;
        }
        return true;
    }
    uint32_t Source(uint32_t s) const
    {
        if (monoToColor)
            return (s & 0x00FFFFFF) ? monoBg : monoFg;
        if (colorToMono)
            return (s & 0x00FFFFFF) == colorKey ? 0xFFFFFFFFu : 0xFF000000u;
        return s;
    }
    uint32_t Pattern(int x, int y) const
    {
        const uint32_t p = pat.At(x, y);
        return p ? p : patBk;
    }
};

// One row of a blit without a pattern: n destination pixels combined with
// as many source pixels. The codes that copy, mask and paint (the view's
// picture copies, scrolls and transparent glyphs) run as plain loops; any
// other code goes through its truth table.
void CombineRow(uint32_t* d, const uint32_t* s, int n, DWORD rop, const BlitInputs& in)
{
    const bool bPlain = !in.monoToColor && !in.colorToMono;
    switch (bPlain ? (rop >> 16) & 0xFF : 0) {
    case 0xCC:
        for (int i = 0; i < n; ++i)
            d[i] = 0xFF000000u | (s[i] & 0x00FFFFFFu);
        return;
    case 0x88:
        for (int i = 0; i < n; ++i)
            d[i] = 0xFF000000u | (s[i] & d[i] & 0x00FFFFFFu);
        return;
    case 0xEE:
        for (int i = 0; i < n; ++i)
            d[i] = 0xFF000000u | ((s[i] | d[i]) & 0x00FFFFFFu);
        return;
    case 0x66:
        for (int i = 0; i < n; ++i)
            d[i] = 0xFF000000u | ((s[i] ^ d[i]) & 0x00FFFFFFu);
        return;
    default:
        for (int i = 0; i < n; ++i)
            d[i] = 0xFF000000u | ApplyRop3(rop, 0, in.Source(s[i]), d[i]);
        return;
    }
}

// Copies rows between two different surfaces of the same kind.
void CopyRows(DeviceContext& dst, const RECT& dest, DeviceContext& src, int sx, int sy)
{
    SectionWriteBack writeBack(dst);
    RECT srcBounds{0, 0, src.m_nWidth, src.m_nHeight};
    cairo_surface_flush(src.m_pSurface);
    cairo_surface_flush(dst.m_pSurface);
    for (const RECT& c : dst.SurfaceClip()) {
        RECT r;
        if (!Overlap(c, dest, r))
            continue;
        // Keep to the part whose source lies on the source surface.
        RECT s{r.left - dest.left + sx, r.top - dest.top + sy, r.right - dest.left + sx,
               r.bottom - dest.top + sy};
        RECT sv;
        if (!Overlap(s, srcBounds, sv))
            continue;
        int x0 = sv.left - sx + dest.left, y0 = sv.top - sy + dest.top;
        size_t bytes = size_t(sv.right - sv.left) * 4;
        for (int y = sv.top; y < sv.bottom; ++y)
            std::memcpy(dst.Row(y - sv.top + y0) + x0, src.Row(y) + sv.left, bytes);
        dst.Touched(RECT{x0, y0, x0 + (sv.right - sv.left), y0 + (sv.bottom - sv.top)});
    }
    cairo_surface_mark_dirty(dst.m_pSurface);
}

// A HALFTONE stretch of colour pixels with SRCCOPY: Cairo filters it.
void HalftoneStretch(DeviceContext& dst, int x, int y, int w, int h, DeviceContext& src, int sx, int sy,
                     int sw, int sh)
{
    SectionWriteBack writeBack(dst);
    cairo_t* cr = dst.PrepareDirect(0, true);
    cairo_matrix_t m;
    // Maps the destination rectangle onto the source one (either may be
    // mirrored by a negative size).
    cairo_matrix_init(&m, double(sw) / w, 0, 0, double(sh) / h, sx - double(x) * sw / w,
                      sy - double(y) * sh / h);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(src.m_pSurface);
    cairo_pattern_set_matrix(pat, &m);
    cairo_pattern_set_filter(pat, CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pat);
    cairo_rectangle(cr, std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h));
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    dst.TouchedPath(cr, false);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(pat);
    dst.InvalidateSource();
}

// The generic blit; coordinates on the surfaces, sizes may be negative to
// mirror. Nearest-pixel sampling when the sizes differ.
BOOL Blit(DeviceContext& dst, int x, int y, int w, int h, DeviceContext* src, int sx, int sy, int sw, int sh,
          DWORD rop)
{
    SectionWriteBack writeBack(dst);
    bool useS = Rop3UsesSource(rop), useP = Rop3UsesPattern(rop);
    bool flipX = false, flipY = false;
    if (w < 0) {
        x += w;
        w = -w;
        flipX = !flipX;
    }
    if (h < 0) {
        y += h;
        h = -h;
        flipY = !flipY;
    }
    if (useS) {
        if (sw < 0) {
            sx += sw;
            sw = -sw;
            flipX = !flipX;
        }
        if (sh < 0) {
            sy += sh;
            sh = -sh;
            flipY = !flipY;
        }
        if (sw == 0 || sh == 0)
            return TRUE;
    }
    if (w == 0 || h == 0 || !dst.Data())
        return TRUE;

    BlitInputs in;
    if (!in.Init(dst, useS ? src : nullptr, useP))
        return TRUE;

    // The source pixels, copied first when source and destination share a
    // surface so that overlapping blits read the original pixels.
    // Left uninitialised: every pixel of it is copied in before it is read.
    std::unique_ptr<uint32_t[]> copy;
    const uint32_t* sdata = nullptr;
    size_t sstride = 0;           // in pixels
    int offLeft = 0, offTop = 0;  // the pixel at sdata's start
    int sLeft = 0, sTop = 0, sRight = 0, sBottom = 0;
    if (useS) {
        if (!src || !src->Data())
            return FALSE;
        cairo_surface_flush(src->m_pSurface);
        sLeft = std::max(sx, 0);
        sTop = std::max(sy, 0);
        sRight = std::min(sx + sw, src->m_nWidth);
        sBottom = std::min(sy + sh, src->m_nHeight);
        if (sLeft >= sRight || sTop >= sBottom)
            return TRUE;
        if (src->m_pSurface == dst.m_pSurface) {
            copy.reset(new uint32_t[size_t(sRight - sLeft) * size_t(sBottom - sTop)]);
            for (int yy = sTop; yy < sBottom; ++yy)
                std::memcpy(&copy[size_t(yy - sTop) * size_t(sRight - sLeft)], src->Row(yy) + sLeft,
                            size_t(sRight - sLeft) * 4);
            sdata = copy.get();
            offLeft = sLeft;
            offTop = sTop;
            sstride = size_t(sRight - sLeft);
        } else {
            sdata = reinterpret_cast<const uint32_t*>(src->Data());
            sstride = size_t(src->Stride()) / 4;
        }
    }

    cairo_surface_flush(dst.m_pSurface);
    RECT dest{x, y, x + w, y + h};
    // Unscaled and unmirrored, destination pixel (dx, dy) takes source pixel
    // (dx - x + sx, dy - y + sy): the sampling below gives exactly that, so
    // the rows are combined without a division per pixel.
    const bool bOneToOne = useS && !useP && sw == w && sh == h && !flipX && !flipY;
    for (const RECT& c : dst.SurfaceClip()) {
        RECT r;
        if (!Overlap(c, dest, r))
            continue;
        if (bOneToOne) {
            r.left = std::max<LONG>(r.left, x + sLeft - sx);
            r.right = std::min<LONG>(r.right, x + sRight - sx);
            r.top = std::max<LONG>(r.top, y + sTop - sy);
            r.bottom = std::min<LONG>(r.bottom, y + sBottom - sy);
            for (int dy = r.top; dy < r.bottom; ++dy)
                CombineRow(dst.Row(dy) + r.left,
                           sdata + size_t(dy - y + sy - offTop) * sstride + (r.left - x + sx - offLeft),
                           r.right - r.left, rop, in);
            continue;
        }
        for (int dy = r.top; dy < r.bottom; ++dy) {
            uint32_t* d = dst.Row(dy);
            const uint32_t* srow = nullptr;
            if (useS) {
                long long iy = dy - y;
                if (flipY)
                    iy = h - 1 - iy;
                long long yy = sy + (2 * iy + 1) * sh / (2ll * h);
                if (yy < sTop || yy >= sBottom)
                    continue;
                srow = sdata + size_t(yy - offTop) * sstride;
            }
            for (int dx = r.left; dx < r.right; ++dx) {
                uint32_t s = 0;
                if (useS) {
                    long long ix = dx - x;
                    if (flipX)
                        ix = w - 1 - ix;
                    long long xx = sx + (2 * ix + 1) * sw / (2ll * w);
                    if (xx < sLeft || xx >= sRight)
                        continue;
                    s = in.Source(srow[xx - offLeft]);
                }
                const uint32_t p = useP ? in.Pattern(dx, dy) : 0;
                d[dx] = 0xFF000000u | ApplyRop3(rop, p, s, d[dx]);
            }
        }
    }
    cairo_surface_mark_dirty(dst.m_pSurface);
    dst.Touched(dest);
    return TRUE;
}

// Whether a DC's mapping turns or shears: its blits go through TurnedBlit.
bool Turns(const DeviceContext& dc)
{
    return !dc.ShiftOnly() && !dc.m_xform.AxisAligned();
}

// A blit under a turning or shearing mapping, rectangles in logical units:
// each destination pixel whose centre maps back inside the destination
// rectangle takes the source pixel its place maps to (nearest sampling),
// combined with the ROP as the plain blit does.
BOOL TurnedBlit(DeviceContext& dst, int x, int y, int w, int h, DeviceContext* src, int xs, int ys, int ws,
                int hs, DWORD rop)
{
    SectionWriteBack writeBack(dst);
    const bool useS = Rop3UsesSource(rop), useP = Rop3UsesPattern(rop);
    if (useS && (!src || !src->Data()))
        return FALSE;
    if (w == 0 || h == 0 || (useS && (ws == 0 || hs == 0)) || !dst.Data())
        return TRUE;
    BlitInputs in;
    if (!in.Init(dst, useS ? src : nullptr, useP))
        return TRUE;
    // The source's pixels, copied when they are the destination's own.
    std::vector<uint32_t> copy;
    const uint32_t* sdata = nullptr;
    size_t sstride = 0;
    if (useS) {
        cairo_surface_flush(src->m_pSurface);
        sdata = reinterpret_cast<const uint32_t*>(src->Data());
        sstride = size_t(src->Stride()) / 4;
        if (src->m_pSurface == dst.m_pSurface) {
            copy.assign(sdata, sdata + sstride * size_t(src->m_nHeight));
            sdata = copy.data();
        }
    }
    RECT box = dst.RectToSurface(RECT{x, y, x + w, y + h});
    box = RECT{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
    cairo_surface_flush(dst.m_pSurface);
    for (const RECT& c : dst.SurfaceClip()) {
        RECT r;
        if (!Overlap(c, box, r))
            continue;
        for (int dy = r.top; dy < r.bottom; ++dy) {
            uint32_t* d = dst.Row(dy);
            for (int dx = r.left; dx < r.right; ++dx) {
                const PointD l = dst.FromSurface(dx + 0.5, dy + 0.5);
                const double u = (l.x - x) / w, v = (l.y - y) / h;
                if (!(u >= 0 && u < 1 && v >= 0 && v < 1))
                    continue;
                uint32_t s = 0;
                if (useS) {
                    const PointD sp = src->ToSurfaceD(xs + u * ws, ys + v * hs);
                    const double fx = std::floor(sp.x), fy = std::floor(sp.y);
                    if (!(fx >= 0 && fx < src->m_nWidth && fy >= 0 && fy < src->m_nHeight))
                        continue;
                    s = in.Source(sdata[size_t(fy) * sstride + size_t(fx)]);
                }
                const uint32_t p = useP ? in.Pattern(dx, dy) : 0;
                d[dx] = 0xFF000000u | ApplyRop3(rop, p, s, d[dx]);
            }
        }
    }
    cairo_surface_mark_dirty(dst.m_pSurface);
    dst.Touched(box);
    return TRUE;
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop)
{
    if (EmfRecorder* rec = RecorderOf(dest))
        return rec->Blit(x, y, width, height, DrawingDC(src), xSrc, ySrc, wSrc, hSrc, rop, true);
    DeviceContext* dst = DrawingDC(dest);
    if (!dst)
        return FALSE;
    DeviceContext* s = nullptr;
    if (Rop3UsesSource(rop)) {
        s = DrawingDC(src);
        if (!s)
            return FALSE;
    }
    if (Turns(*dst) || (s && Turns(*s)))
        return TurnedBlit(*dst, x, y, width, height, s, xSrc, ySrc, wSrc, hSrc, rop);
    // Both rectangles go through their DC's mapping: corners mapped, so a
    // flipped axis mirrors the copy.
    POINT d = dst->ToSurface(x, y);
    POINT sp = s ? s->ToSurface(xSrc, ySrc) : POINT{};
    if (!dst->ShiftOnly()) {
        const POINT far = dst->ToSurface(x + width, y + height);
        width = far.x - d.x;
        height = far.y - d.y;
    }
    if (s && !s->ShiftOnly()) {
        const POINT far = s->ToSurface(xSrc + wSrc, ySrc + hSrc);
        wSrc = far.x - sp.x;
        hSrc = far.y - sp.y;
    }
    if (s && ((rop >> 16) & 0xFF) == 0xCC && dst->m_state.nStretchMode == HALFTONE && !s->m_bMono
        && !dst->m_bMono && (width != wSrc || height != hSrc) && s->m_pSurface != dst->m_pSurface && width
        && height && wSrc && hSrc) {
        HalftoneStretch(*dst, d.x, d.y, width, height, *s, sp.x, sp.y, wSrc, hSrc);
        return TRUE;
    }
    return Blit(*dst, d.x, d.y, width, height, s, sp.x, sp.y, wSrc, hSrc, rop);
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop)
{
    if (EmfRecorder* rec = RecorderOf(dest))
        return rec->Blit(x, y, width, height, DrawingDC(src), xSrc, ySrc, width, height, rop, false);
    DeviceContext* dst = DrawingDC(dest);
    if (!dst)
        return FALSE;
    if (((rop >> 16) & 0xFF) == 0xCC && width > 0 && height > 0) {
        DeviceContext* s = DrawingDC(src);
        if (!s)
            return FALSE;
        if (s->m_pSurface != dst->m_pSurface && s->m_bMono == dst->m_bMono && s->Data() && dst->Data()
            && s->ShiftOnly() && dst->ShiftOnly()) {
            POINT d = dst->ToSurface(x, y), sp = s->ToSurface(xSrc, ySrc);
            CopyRows(*dst, RECT{d.x, d.y, d.x + width, d.y + height}, *s, sp.x, sp.y);
            return TRUE;
        }
    }
    return StretchBlt(dest, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->PatBlt(x, y, width, height, rop);
    DeviceContext* dc = DrawingDC(hdc);
    if (!dc || Rop3UsesSource(rop))
        return FALSE;
    if (Turns(*dc))
        return TurnedBlit(*dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
    RECT r = dc->RectToSurface(RECT{x, y, x + width, y + height});
    const BrushObject* brush = dc->m_state.brush.Get();
    if (((rop >> 16) & 0xFF) == 0xF0 && brush && brush->m_style == BS_SOLID) {
        FillSurfaceRect(*dc, r, brush, R2_COPYPEN);
        return TRUE;
    }
    if (BlitWithoutDestination(*dc, r, rop))
        return TRUE;
    return Blit(*dc, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, 0, 0, 0, 0, rop);
}
