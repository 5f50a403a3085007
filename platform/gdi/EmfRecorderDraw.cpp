// The recorder behind a recording DC, second half: the drawing records
// (figures with 16-bit points where they fit, blits carrying their source's
// pixels, text as UTF-16 with its advances, regions) and the bounds each
// drawing adds. Coordinates arrive in logical units, as the caller gave them.
#include "platform/gdi/MetafileInternal.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "platform/gdi/FontInternal.h"
#include "platform/gdi/GdiDib.h"
#include "platform/gdi/RegionInternal.h"

namespace platform::gdi {

namespace {

// The answer holds for the whole figure: one coordinate of 32768 sends all its points to the
// 32-bit record, and no points at all count as fitting. The same answer must choose the record
// type and be passed to WritePoints, or a reader would take the points at the wrong size.
bool Fits16(const POINT* pts, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (pts[i].x < SHRT_MIN || pts[i].x > SHRT_MAX || pts[i].y < SHRT_MIN || pts[i].y > SHRT_MAX)
            return false;
    return true;
}

// The points as the 16-bit form's pairs of shorts or the full form's longs.
void WritePoints(ByteWriter& w, const POINT* pts, size_t n, bool small)
{
    for (size_t i = 0; i < n; ++i) {
        // The casts keep only the low 16 bits, so small may be set only after Fits16 said yes:
        // 40000 would come out as -25536.
        if (small) {
            w.U16(uint16_t(int16_t(pts[i].x)));
            w.U16(uint16_t(int16_t(pts[i].y)));
        } else {
            w.I32(pts[i].x);
            w.I32(pts[i].y);
        }
    }
}

// The box is inclusive: right and bottom are the greatest coordinates themselves, not one past
// them. Points (2,5) and (7,1) give 2,1,7,5; no points give the empty box 0,0,-1,-1, whose right
// lies below its left.
RECT PointsBox(const POINT* pts, size_t n)
{
    if (n == 0)
        return RECT{0, 0, -1, -1};
    RECT r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (size_t i = 1; i < n; ++i) {
        r.left = std::min(r.left, pts[i].x), r.right = std::max(r.right, pts[i].x);
        r.top = std::min(r.top, pts[i].y), r.bottom = std::max(r.bottom, pts[i].y);
    }
    return r;
}

RECT Ordered(const RECT& r)
{
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

}  // namespace

// Appends the DIB to the record that is open and fills in its four offset and size fields, which
// the caller wrote as 16 zero bytes at fieldsAt. It goes between Begin and End and after the fixed
// fields, since it adds at the end of the stream.
void EmfRecorder::WriteDib(size_t fieldsAt, const std::vector<uint8_t>& bmi, const std::vector<uint8_t>& bits)
{
    // Offsets in the record count from the record's own start, while fieldsAt counts from the
    // start of m_bytes: a header appended at 1100 in a record begun at 1000 gets offset 100.
    const size_t offBmi = m_bytes.size() - m_recordStart;
    m_w.Bytes(bmi.data(), bmi.size());
    m_w.Pad4();
    const size_t offBits = m_bytes.size() - m_recordStart;
    m_w.Bytes(bits.data(), bits.size());
    m_w.Pad4();
    m_w.Patch32(fieldsAt, uint32_t(offBmi));
    m_w.Patch32(fieldsAt + 4, uint32_t(bmi.size()));
    m_w.Patch32(fieldsAt + 8, uint32_t(offBits));
    m_w.Patch32(fieldsAt + 12, uint32_t(bits.size()));
}

bool EmfRecorder::Poly(uint32_t type32, uint32_t type16, const POINT* pts, size_t n, bool stroke, bool fill)
{
    const bool small = Fits16(pts, n);
    Begin(small ? type16 : type32);
    m_w.Rect(PointsBox(pts, n));
    m_w.U32(uint32_t(n));
    WritePoints(m_w, pts, n, small);
    End();
    GrowPoints(pts, n, stroke);
    (void)fill;
    return true;
}

// The old position is where the drawing starts but is not among the record's points, so it is
// saved first and added to the bounds by itself. At least one point is required, because the last
// one becomes the new position.
bool EmfRecorder::PolyTo(uint32_t type32, uint32_t type16, const POINT* pts, size_t n)
{
    POINT cur = m_dc.m_state.curPos;
    Poly(type32, type16, pts, n, true, false);
    GrowPoints(&cur, 1, true);
    m_dc.m_state.curPos = pts[n - 1];
    return true;
}

// One test covers the points of all the polygons, as the record has a single point size. Counts
// {4, 3} are written as 2 polygons and 7 points, then 4 and 3, then the 7 points in one run. The
// counts must not be negative and must add up to the points given.
bool EmfRecorder::PolyPoly(uint32_t type32, uint32_t type16, const POINT* pts, const int* counts, int nPolys,
                           bool fill)
{
    size_t total = 0;
    for (int i = 0; i < nPolys; ++i)
        total += size_t(counts[i]);
    const bool small = Fits16(pts, total);
    Begin(small ? type16 : type32);
    m_w.Rect(PointsBox(pts, total));
    m_w.U32(uint32_t(nPolys));
    m_w.U32(uint32_t(total));
    for (int i = 0; i < nPolys; ++i)
        m_w.U32(uint32_t(counts[i]));
    WritePoints(m_w, pts, total, small);
    End();
    GrowPoints(pts, total, true);
    (void)fill;
    return true;
}

bool EmfRecorder::Figure(uint32_t type, const RECT& box, bool fill)
{
    Box(type, box);
    GrowRect(box, true, fill);
    return true;
}

bool EmfRecorder::RoundRect(const RECT& box, SIZE corner)
{
    Begin(emr::ROUNDRECT);
    m_w.Rect(box);
    m_w.I32(corner.cx);
    m_w.I32(corner.cy);
    End();
    GrowRect(box, true, true);
    return true;
}

// The record takes the box and the two points as they came. Only ARCTO needs the arc worked out
// here, because later figures start from the position it leaves.
bool EmfRecorder::ArcLike(uint32_t type, const RECT& box, POINT start, POINT end, bool fill)
{
    Begin(type);
    m_w.Rect(box);
    m_w.I32(start.x), m_w.I32(start.y);
    m_w.I32(end.x), m_w.I32(end.y);
    End();
    GrowRect(box, true, fill);
    if (type == emr::ARCTO) {
        // The current position moves to the arc's end, and the line from
        // the old one is part of the drawing.
        RECT b = Ordered(box);
        // Right and bottom are exclusive, hence the 1 taken off: edges 0 and 11 give centre 5 and
        // radius 5.
        double cx = (b.left + b.right - 1) / 2.0, cy = (b.top + b.bottom - 1) / 2.0;
        double rx = (b.right - b.left - 1) / 2.0, ry = (b.bottom - b.top - 1) / 2.0;
        double t0, sweep;
        ArcAngles(cx, cy, rx, ry, start.x, start.y, end.x, end.y, t0, sweep);
        Figures f;
        f.Begin();
        AddEllipseArc(f, cx, cy, rx, ry, t0, sweep, true);
        POINT cur = m_dc.m_state.curPos;
        GrowPoints(&cur, 1, true);
        const PointD& last = f.pts.back();
        m_dc.m_state.curPos = POINT{LONG(std::floor(last.x + 0.5)), LONG(std::floor(last.y + 0.5))};
    }
    return true;
}

bool EmfRecorder::LineTo(int x, int y)
{
    POINT pts[2] = {m_dc.m_state.curPos, {x, y}};
    Point(emr::LINETO, x, y);
    GrowPoints(pts, 2, true);
    m_dc.m_state.curPos = pts[1];
    return true;
}

bool EmfRecorder::AngleArc(int x, int y, DWORD radius, float start, float sweep)
{
    Begin(emr::ANGLEARC);
    m_w.I32(x), m_w.I32(y);
    m_w.U32(radius);
    m_w.F32(start), m_w.F32(sweep);
    End();
    // The sweep is held to two turns only for finding the end point; the record keeps the caller's
    // value. Angles run counterclockwise, as the sine is subtracted: centre (100,100), radius 50,
    // start 0 and sweep 90 end at (100,50).
    const double r = radius,
                 a = (double(start) + std::clamp(double(sweep), -720.0, 720.0)) * std::numbers::pi / 180;
    POINT cur = m_dc.m_state.curPos;
    GrowPoints(&cur, 1, true);
    POINT box[2] = {{LONG(x - r), LONG(y - r)}, {LONG(x + r), LONG(y + r)}};
    GrowPoints(box, 2, true);
    m_dc.m_state.curPos =
        POINT{LONG(std::floor(x + r * std::cos(a) + 0.5)), LONG(std::floor(y - r * std::sin(a) + 0.5))};
    return true;
}

bool EmfRecorder::PolyDraw(const POINT* pts, const BYTE* types, size_t n)
{
    const bool small = Fits16(pts, n);
    Begin(small ? emr::POLYDRAW16 : emr::POLYDRAW);
    m_w.Rect(PointsBox(pts, n));
    m_w.U32(uint32_t(n));
    WritePoints(m_w, pts, n, small);
    m_w.Bytes(types, n);
    m_w.Pad4();
    End();
    POINT cur = m_dc.m_state.curPos;
    GrowPoints(&cur, 1, true);
    GrowPoints(pts, n, true);
    m_dc.m_state.curPos = pts[n - 1];
    return true;
}

bool EmfRecorder::FloodFill(int x, int y, COLORREF color, UINT type)
{
    Begin(emr::EXTFLOODFILL);
    m_w.I32(x), m_w.I32(y);
    m_w.U32(color & 0x00FFFFFF);
    m_w.U32(type);
    End();
    // The area depends on pixels a recording has not: only its start point
    // counts for the bounds.
    GrowLogical(x, y, x, y);
    return true;
}

bool EmfRecorder::SetPixel(int x, int y, COLORREF color)
{
    Begin(emr::SETPIXELV);
    m_w.I32(x), m_w.I32(y);
    m_w.U32(color & 0x00FFFFFF);
    End();
    GrowLogical(x, y, x, y);
    return true;
}

bool EmfRecorder::PatBlt(int x, int y, int w, int h, DWORD rop)
{
    if (Rop3UsesSource(rop))
        return false;
    return Blit(x, y, w, h, nullptr, 0, 0, w, h, rop, false);
}

bool EmfRecorder::FillRect(const RECT& rc, HBRUSH hbr)
{
    // The brush is selected for the fill and the one before put back.
    auto* brush = static_cast<BrushObject*>(LookupObject(hbr, OBJ_BRUSH));
    if (!brush)
        return false;
    BrushObject* old = m_dc.m_state.brush.Get();
    // PATCOPY paints with the selected brush, so the selection has to come before the blit. A
    // brush that is already selected is neither selected again nor put back.
    if (brush != old && !Select(brush))
        return false;
    RECT r = rc;
    Blit(r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, 0, 0, 0, 0, PATCOPY, false);
    if (brush != old)
        Select(old);
    return true;
}

// Every refusal comes before Begin, so a failed call leaves no half-written record. An operation
// without a source goes straight to the record; otherwise the source pixels are first copied into
// a DIB of their own.
bool EmfRecorder::Blit(int x, int y, int w, int h, DeviceContext* src, int sx, int sy, int sw, int sh,
                       DWORD rop, bool stretch)
{
    const bool usesSource = Rop3UsesSource(rop);
    std::vector<uint8_t> bmi, bits;
    if (usesSource) {
        // The source rectangle's pixels go into the record: a 1-bit DIB in
        // the destination's text and background colours for a monochrome
        // source (as the blit would colour it), 24 bits otherwise.
        if (!src || !src->Data() || sw == 0 || sh == 0)
            return false;
        // The source rectangle through the source DC's mapping, as a blit
        // between surfaces takes it (a scaling memory DC scales it).
        const POINT a = src->ToSurface(sx, sy), z = src->ToSurface(sx + sw, sy + sh);
        // From here the source size is in the source's pixels and signed, negative for a mirrored
        // side. Corners at 30 and 10 give sw -20, while s0.x is 10 and aw 20.
        sw = z.x - a.x;
        sh = z.y - a.y;
        if (sw == 0 || sh == 0)
            return false;
        // BITBLT has no fields for the source size, so any difference from the destination's needs
        // STRETCHBLT.
        stretch = stretch || sw != w || sh != h;
        POINT s0{std::min(a.x, z.x), std::min(a.y, z.y)};
        int aw = std::abs(sw), ah = std::abs(sh);
        const int64_t ix0 = std::max<int64_t>(s0.x, 0), iy0 = std::max<int64_t>(s0.y, 0);
        const int64_t ix1 = std::min<int64_t>(int64_t(s0.x) + aw, src->m_nWidth);
        const int64_t iy1 = std::min<int64_t>(int64_t(s0.y) + ah, src->m_nHeight);
        if (ix0 >= ix1 || iy0 >= iy1)
            return true;  // nothing of the source: the destination stays as it is
        if (ix0 != s0.x || iy0 != s0.y || ix1 != int64_t(s0.x) + aw || iy1 != int64_t(s0.y) + ah) {
            // Only the part inside the source bitmap is drawn: the source and
            // the destination shrink together.
            if (sw < 0 || sh < 0)
                return false;
            // Destination units per source pixel. With x 0, w 200, a source of 100 pixels from -10
            // and a bitmap 80 wide, pixels 0 to 80 remain: fx is 2, the destination runs from 20
            // to 180, and sw becomes 80.
            const double fx = double(w) / sw, fy = double(h) / sh;
            const int nx0 = int(std::lround(x + (ix0 - s0.x) * fx)),
                      nx1 = int(std::lround(x + (ix1 - s0.x) * fx));
            const int ny0 = int(std::lround(y + (iy0 - s0.y) * fy)),
                      ny1 = int(std::lround(y + (iy1 - s0.y) * fy));
            x = nx0, y = ny0, w = nx1 - nx0, h = ny1 - ny0;
            sw = aw = int(ix1 - ix0);
            sh = ah = int(iy1 - iy0);
            s0 = POINT{LONG(ix0), LONG(iy0)};
            stretch = stretch || sw != w || sh != h;
        }
        const bool mono = src->m_bMono;
        ByteWriter b(bmi);
        // DIB rows fill whole groups of four bytes: 33 mono pixels take 8 bytes, 5 pixels of 24
        // bits take 16.
        const uint32_t stride = mono ? uint32_t((aw + 31) / 32 * 4) : uint32_t((aw * 3 + 3) / 4 * 4);
        b.U32(40), b.I32(aw), b.I32(ah), b.U16(1), b.U16(mono ? 1 : 24), b.U32(0);
        b.U32(stride * uint32_t(ah)), b.I32(0), b.I32(0), b.U32(mono ? 2 : 0), b.U32(0);
        if (mono) {
            // Entry 0 is the text colour and entry 1 the background, matching the bits below,
            // where white pixels are set to 1. Table entries run blue, green, red.
            COLORREF fg = m_dc.m_state.textColor, bg = m_dc.m_state.bkColor;
            b.U8(GetBValue(fg)), b.U8(GetGValue(fg)), b.U8(GetRValue(fg)), b.U8(0);
            b.U8(GetBValue(bg)), b.U8(GetGValue(bg)), b.U8(GetRValue(bg)), b.U8(0);
        }
        bits.assign(size_t(stride) * size_t(ah), 0);
        // Cairo may still hold back drawing; the flush brings it into the memory that Row reads.
        cairo_surface_flush(src->m_pSurface);
        for (int row = 0; row < ah; ++row) {
            const int syy = s0.y + row;
            // The positive height in the header means bottom-up rows, so the top row goes last:
            // with ah 10, row 0 starts at 9 strides.
            uint8_t* out = bits.data() + size_t(ah - 1 - row) * stride;
            for (int col = 0; col < aw; ++col) {
                const int sxx = s0.x + col;
                // Beyond the source bitmap: white, as a blank surface.
                uint32_t px = 0xFFFFFF;
                if (sxx >= 0 && syy >= 0 && sxx < src->m_nWidth && syy < src->m_nHeight)
                    px = src->Row(syy)[sxx] & 0xFFFFFF;
                if (mono) {
                    if (px == 0xFFFFFF)
                        out[col / 8] |= uint8_t(0x80 >> (col % 8));
                } else {
                    out[3 * col] = uint8_t(px), out[3 * col + 1] = uint8_t(px >> 8),
                            out[3 * col + 2] = uint8_t(px >> 16);
                }
            }
        }
    }
    RECT dst = Ordered(RECT{x, y, x + w, y + h});
    Begin(stretch ? emr::STRETCHBLT : emr::BITBLT);
    m_w.Rect(RECT{dst.left, dst.top, dst.right - 1, dst.bottom - 1});
    m_w.I32(x), m_w.I32(y), m_w.I32(w), m_w.I32(h);
    m_w.U32(rop);
    // The source is the recorded DIB, mirrored as the call asked.
    m_w.I32(sw < 0 ? -sw : 0), m_w.I32(sh < 0 ? -sh : 0);
    m_w.F32(1), m_w.F32(0), m_w.F32(0), m_w.F32(1), m_w.F32(0), m_w.F32(0);
    m_w.U32(usesSource ? m_dc.m_state.bkColor & 0xFFFFFF : 0);
    m_w.U32(DIB_RGB_COLORS);
    // Remembered for WriteDib. Without a source the 16 bytes stay zero, and a zero header offset
    // is how WriteBitsRecord tells a pattern blit.
    const size_t fields = m_bytes.size();
    m_w.Zeros(16);
    if (stretch) {
        m_w.I32(sw);
        m_w.I32(sh);
    }
    if (usesSource)
        WriteDib(fields, bmi, bits);
    End();
    if (w != 0 && h != 0)
        GrowLogical(dst.left, dst.top, dst.right - 1, dst.bottom - 1);
    return true;
}

bool EmfRecorder::Text(int x, int y, UINT options, const RECT* rc, const char* text, UINT count,
                       const int* dx)
{
    DCState& st = m_dc.m_state;
    FontInstance* font = count ? SelectedFont(m_dc) : nullptr;
    if (count && !font)
        return false;
    // The advances as they are drawn: the caller's, or the font's plus the
    // character extra.
    std::vector<int32_t> adv(count);
    int64_t total = 0;
    for (UINT i = 0; i < count; ++i) {
        adv[i] = dx ? dx[i] : font->Advance(BYTE(text[i])) + st.nCharExtra;
        total += adv[i];
    }
    const bool updateCP = (st.nTextAlign & TA_UPDATECP) != 0;
    if (updateCP) {
        x = st.curPos.x;
        y = st.curPos.y;
    }
    std::u16string u16;
    if (count)
        u16 = TextToUtf16(text, count, font->m_nCodePage, font->m_bSymbolCmap);

    // The text's box, for the bounds.
    RECT box{0, 0, -1, -1};
    if (count) {
        double h = 0;
        // TA_CENTER contains the bit of TA_RIGHT, so it serves as the mask for both. The offset is
        // where the text starts along its baseline: a total of 101 gives -101 for right and -50
        // for centred.
        if ((st.nTextAlign & TA_CENTER) == TA_RIGHT)
            h = -double(total);
        else if ((st.nTextAlign & TA_CENTER) == TA_CENTER)
            h = -std::floor(double(total) / 2);
        double top = 0;
        if ((st.nTextAlign & TA_BASELINE) == TA_BASELINE)
            top = -font->m_tm.tmAscent;
        else if ((st.nTextAlign & TA_BASELINE) == TA_BOTTOM)
            top = -font->m_tm.tmHeight;
        const double a = font->m_lf.lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
        // One unit along the baseline and one down across it. Y grows downwards, so the sine is
        // subtracted: an escapement of 900, which is 90 degrees, runs the text up the page.
        const double ux = std::cos(a), uy = -std::sin(a), vx = std::sin(a), vy = std::cos(a);
        double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
        for (double along : {h, h + double(total)})
            for (double down : {top, top + font->m_tm.tmHeight}) {
                double px = x + along * ux + down * vx, py = y + along * uy + down * vy;
                l = std::min(l, px), r = std::max(r, px), t = std::min(t, py), b = std::max(b, py);
            }
        box = RECT{LONG(std::floor(l)), LONG(std::floor(t)), LONG(std::ceil(r)) - 1, LONG(std::ceil(b)) - 1};
        if ((options & ETO_CLIPPED) && rc) {
            RECT c = Ordered(*rc);
            box.left = std::max(box.left, c.left), box.top = std::max(box.top, c.top);
            box.right = std::min(box.right, c.right - 1), box.bottom = std::min(box.bottom, c.bottom - 1);
        }
        if (box.left <= box.right && box.top <= box.bottom)
            GrowLogical(box.left, box.top, box.right, box.bottom);
    }
    // The opaque rectangle is painted even when there are no characters, so it counts for the
    // bounds apart from the text's box.
    if ((options & ETO_OPAQUE) && rc) {
        RECT c = Ordered(*rc);
        if (c.left < c.right && c.top < c.bottom)
            GrowLogical(c.left, c.top, c.right - 1, c.bottom - 1);
    }

    Begin(emr::EXTTEXTOUTW);
    m_w.Rect(box);
    m_w.U32(1);  // GM_COMPATIBLE
    m_w.F32(float(2540.0 / m_dc.m_nDpiX));
    m_w.F32(float(2540.0 / m_dc.m_nDpiY));
    m_w.I32(x), m_w.I32(y);
    m_w.U32(count);
    // The fixed part is 76 bytes: 8 of type and size, 16 of box, 12 of mode and scales, 40 of text
    // fields. The string is rounded up to four bytes, so 3 characters take 8 and the advances
    // start at 84; a field added to the fixed part shifts both offsets.
    const uint32_t offString = 76;
    const uint32_t offDx = offString + ((2 * count + 3) & ~3u);
    m_w.U32(offString);
    m_w.U32(options & (ETO_OPAQUE | ETO_CLIPPED));
    m_w.Rect(rc ? *rc : RECT{0, 0, -1, -1});
    m_w.U32(offDx);
    for (char16_t c : u16)
        m_w.U16(uint16_t(c));
    m_w.Pad4();
    for (int32_t a : adv)
        m_w.I32(a);
    End();

    // Left-aligned text moves the position forward by the sum of the advances, right-aligned text
    // back by it, and centred text leaves it. The step follows the baseline's angle.
    if (updateCP && count) {
        const double a = font->m_lf.lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
        double move = (st.nTextAlign & TA_CENTER) == TA_LEFT ? double(total)
            : (st.nTextAlign & TA_CENTER) == TA_RIGHT        ? -double(total)
                                                             : 0;
        st.curPos.x = LONG(std::lround(x + move * std::cos(a)));
        st.curPos.y = LONG(std::lround(y - move * std::sin(a)));
    }
    return true;
}

namespace {

// A region's rectangles as RGNDATA bytes; empty for no region.
std::vector<uint8_t> RegionBytes(HRGN rgn)
{
    std::vector<uint8_t> out;
    if (!rgn)
        return out;
    DWORD need = GetRegionData(rgn, 0, nullptr);
    if (!need)
        return out;
    std::vector<uint8_t> raw(need);
    if (!GetRegionData(rgn, need, reinterpret_cast<RGNDATA*>(raw.data())))
        return {};
    // Rewritten field by field: the layout is fixed little-endian.
    const auto* h = reinterpret_cast<const RGNDATAHEADER*>(raw.data());
    ByteWriter w(out);
    // Four fields and the bounding box make 32 bytes, then 16 for each rectangle. RegionCall reads
    // the box back at offset 16.
    w.U32(32), w.U32(RDH_RECTANGLES), w.U32(h->nCount), w.U32(h->nCount * 16);
    w.Rect(h->rcBound);
    const auto* rects = reinterpret_cast<const RECT*>(raw.data() + sizeof(RGNDATAHEADER));
    for (DWORD i = 0; i < h->nCount; ++i)
        w.Rect(rects[i]);
    return out;
}

}  // namespace

bool EmfRecorder::ClipRegion(HRGN rgn, int mode)
{
    std::vector<uint8_t> data = RegionBytes(rgn);
    // A region that yields no data is accepted only with RGN_COPY, and is then written with a size
    // of 0, as a null region is.
    if (rgn && data.empty() && mode != RGN_COPY)
        return false;
    Begin(emr::EXTSELECTCLIPRGN);
    m_w.U32(uint32_t(data.size()));
    m_w.U32(uint32_t(mode));
    m_w.Bytes(data.data(), data.size());
    End();
    return true;
}

bool EmfRecorder::RegionCall(uint32_t type, HRGN rgn, HBRUSH hbr, int w, int h)
{
    std::vector<uint8_t> data = RegionBytes(rgn);
    if (data.empty())
        return false;
    // The brush's slot is settled before Begin, because a brush without one is created in the
    // recording first and the two records must not mix.
    uint32_t slot = 0;
    if (type == emr::FILLRGN || type == emr::FRAMERGN) {
        auto* brush = static_cast<BrushObject*>(LookupObject(hbr, OBJ_BRUSH));
        if (!brush)
            return false;
        if (brush->m_bStock) {
            slot = kStockIndexFlag | uint32_t(std::max(0, StockIndexOf(brush)));
        } else {
            slot = SlotOf(brush);
            if (!slot)
                slot = CreateRecord(brush);
            if (!slot)
                return false;
        }
    }
    RECT bound{RdI32(data.data() + 16), RdI32(data.data() + 20), RdI32(data.data() + 24) - 1,
               RdI32(data.data() + 28) - 1};
    Begin(type);
    m_w.Rect(bound);
    m_w.U32(uint32_t(data.size()));
    // These two alone have a brush field, so their region data starts at 32 for FILLRGN and 40 for
    // FRAMERGN, against 28 for the others.
    if (type == emr::FILLRGN || type == emr::FRAMERGN)
        m_w.U32(slot);
    if (type == emr::FRAMERGN) {
        m_w.I32(w);
        m_w.I32(h);
    }
    m_w.Bytes(data.data(), data.size());
    End();
    if (bound.left <= bound.right && bound.top <= bound.bottom)
        GrowLogical(bound.left, bound.top, bound.right, bound.bottom);
    return true;
}

bool EmfRecorder::PathDraw(uint32_t type)
{
    Begin(type);
    m_w.Rect(RECT{0, 0, -1, -1});
    End();
    return true;
}

}  // namespace platform::gdi
