// Drawing with GDI's pixel rules: cosmetic lines (our own Bresenham, last
// pixel excluded, dotted and dashed styles), wide pens stroked by Cairo, brush
// fills, and the figures built on them: lines, polygons, rectangles, rounded
// rectangles, ellipses, arcs, pies, chords, Béziers, FillRect and pixels.
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/MetafileInternal.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace platform::gdi {

namespace {

// The on/off runs of the cosmetic styles, in pixels.
bool StyleOn(int style, long long pos)
{
    // Counted from the start of the line, PS_DASH is 18 on and 6 off, PS_DOT 3 and 3, PS_DASHDOT 9
    // on, 6 off, 3 on, 6 off, and PS_DASHDOTDOT 9 on, then 3 off and 3 on twice, then 3 off. The
    // position must not be negative, because % would then give negative remainders; callers count
    // up from 0.
    switch (style) {
    case PS_DASH:
        return pos % 24 < 18;
    case PS_DOT:
        return pos % 6 < 3;
    case PS_DASHDOT: {
        long long p = pos % 24;
        return p < 9 || (p >= 15 && p < 18);
    }
    case PS_DASHDOTDOT: {
        long long p = pos % 24;
        return p < 9 || (p >= 12 && p < 15) || (p >= 18 && p < 21);
    }
    default:
        return true;
    }
}

// Rasterises the segment from (x0, y0) to (x1, y1) without its last pixel,
// giving plot(x, y, on) each pixel inside bounds. Step i along the
// major axis lights the minor offset i * dminor / dmajor rounded half up in
// magnitude; the range of i is cut to the bounds first, so far-away
// coordinates cost nothing.
template <class Plot>
void CosmeticSegment(long long x0, long long y0, long long x1, long long y1, int style, bool opaque,
                     long long& phase, const RECT& bounds, Plot&& plot)
{
    long long dx = x1 - x0, dy = y1 - y0;
    long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    long long n = std::max(adx, ady);
    // A segment with no length lights nothing and leaves phase alone. StrokeCosmetic relies on
    // this to notice a closed figure that has shrunk to one point.
    if (n == 0)
        return;
    bool xMajor = adx >= ady;
    // From here on, a is the coordinate along the longer axis and b the one across it, so one loop
    // serves steep and flat lines. The plot calls at the end swap them back.
    long long a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    int sa = (xMajor ? dx : dy) < 0 ? -1 : 1;
    int sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
    long long am = xMajor ? ady : adx;
    long long lo = xMajor ? bounds.left : bounds.top, hi = xMajor ? bounds.right : bounds.bottom;
    long long blo = xMajor ? bounds.top : bounds.left, bhi = xMajor ? bounds.bottom : bounds.right;
    long long iFirst, iLast;  // [iFirst, iLast)
    // Solves lo <= a0 + sa * i < hi for i. Going down from a0 = 10 with lo = 0 and hi = 8, iFirst
    // is 3 (pixel 7) and iLast is 11 (pixel 0 is step 10).
    if (sa > 0) {
        iFirst = lo - a0;
        iLast = hi - a0;
    } else {
        iFirst = a0 - hi + 1;
        iLast = a0 - lo + 1;
    }
    iFirst = std::max(iFirst, 0ll);
    // Step n would be the end point itself, so capping iLast at n is what leaves out the last
    // pixel.
    iLast = std::min(iLast, n);
    bool solid = style == PS_SOLID || style == PS_INSIDEFRAME;
    // The minor offset (2 i am + n) / (2 n) is kept as a quotient and a
    // remainder that each step advances, rather than divided at every pixel.
    const long long den = 2 * n;
    long long q = 0, r = 0;
    if (iFirst < iLast) {
        // The state is set up directly for step iFirst, so entering the bounds halfway gives the
        // same pixels as walking from the start. From (0,0) to (4,2), n is 4, am 2 and den 8: the
        // remainder starts at 4 and the lit pixels are (0,0), (1,1), (2,1) and (3,2).
        const long long num = 2 * iFirst * am + n;
        q = num / den;
        r = num % den;
    }
    for (long long i = iFirst; i < iLast; ++i) {
        long long b = b0 + sb * q;
        // q and r move on to the next step before any of the tests below can skip this pixel;
        // after a continue they would otherwise lag behind i. As am <= n, r grows by at most den,
        // so one subtraction is enough.
        r += 2 * am;
        if (r >= den) {
            r -= den;
            ++q;
        }
        if (b < blo || b >= bhi)
            continue;
        // i counts from the segment's real start, not from the clipped one, so the dash pattern
        // stays in place when the clip changes.
        bool on = solid || StyleOn(style, phase + i);
        if (!on && !opaque)
            continue;
        long long a = a0 + sa * i;
        if (xMajor)
            plot(int(a), int(b), on);
        else
            plot(int(b), int(a), on);
    }
    // The full length is added even when the bounds cut off part or all of the segment, so the
    // next segment goes on with the pattern where this one ends.
    phase += n;
}

// Halves go up on both sides of zero: 2.5 gives 3 and -0.5 gives 0. Rounding away from zero
// instead would make the grid uneven around the origin.
long long RoundCoord(double v)
{
    return (long long)std::floor(v + 0.5);
}

// bMayRepeat: the figure has more than one segment, so that pixels may come
// twice (one segment lights each pixel once).
void ApplyPenPixels(DeviceContext& dc, uint32_t fg, uint32_t bg, int rop2, bool bMayRepeat)
{
    // Writes the pixels collected in m_penPixels through the raster operation. Pixels with fg set
    // take the pen colour, the others the background colour of an opaque dashed line.
    SectionWriteBack writeBack(dc);
    auto& px = dc.m_penPixels;
    if (px.empty() || !dc.Data())
        return;
    // Copying gives the same result however often a pixel comes, so the sort is left out; where an
    // on and an off pixel meet, the later one in drawing order then wins.
    if (rop2 != R2_COPYPEN && bMayRepeat) {
        // Each pixel of the figure is changed once, so XOR twice erases.
        std::sort(px.begin(), px.end(), [](const auto& a, const auto& b) {
            // For equal positions the pixel with fg set sorts first. std::unique keeps the first
            // of a run, so at a crossing the pen colour wins over a gap.
            return a.y != b.y ? a.y < b.y : a.x != b.x ? a.x < b.x : a.fg > b.fg;
        });
        px.erase(std::unique(px.begin(), px.end(),
                             [](const auto& a, const auto& b) { return a.x == b.x && a.y == b.y; }),
                 px.end());
    }
    // Cairo may hold back drawing, so it has to be flushed before the memory is written by hand,
    // and told with mark_dirty afterwards.
    cairo_surface_flush(dc.m_pSurface);
    // The clip, the pixels and the touched box are read once for the whole
    // figure and kept in locals: a pixel written could otherwise alias them.
    const std::vector<RECT>& clip = dc.SurfaceClip();
    const RECT b = dc.SurfaceClipBounds();
    const bool bOneRect = clip.size() == 1;
    unsigned char* const pData = dc.Data();
    const size_t stride = size_t(dc.Stride());
    // Copying the pen, the most common mode, needs no mix with the pixel.
    const bool bCopy = rop2 == R2_COPYPEN;
    const uint32_t fgCopy = 0xFF000000u | (fg & 0x00FFFFFFu);
    const uint32_t bgCopy = 0xFF000000u | (bg & 0x00FFFFFFu);
    LONG left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const auto& p : px) {
        const int x = p.x, y = p.y;
        if (x < b.left || x >= b.right || y < b.top || y >= b.bottom)
            continue;
        // With a single clip rectangle the bounds test above has already decided, so the list is
        // searched only for a clip of several rectangles.
        if (!bOneRect && !RectsContain(clip, x, y))
            continue;
        uint32_t& d = reinterpret_cast<uint32_t*>(pData + size_t(y) * stride)[x];
        // The top byte is forced to 0xFF whatever the raster operation yields there, since
        // operations such as NOT or XOR would change it as well.
        d = bCopy ? (p.fg ? fgCopy : bgCopy) : 0xFF000000u | ApplyRop2(rop2, p.fg ? fg : bg, d);
        left = std::min<LONG>(left, x);
        top = std::min<LONG>(top, y);
        right = std::max<LONG>(right, x + 1);
        bottom = std::max<LONG>(bottom, y + 1);
    }
    const RECT touched{left, top, right, bottom};
    cairo_surface_mark_dirty(dc.m_pSurface);
    dc.Touched(touched);
}

// Computes the surface box that a mask for these figures needs: the extent of their points,
// widened by grow and cut to the clip. False means that nothing can show, and callers then skip
// the mask altogether.
bool FiguresBox(DeviceContext& dc, const Figures& figs, double grow, RECT& box)
{
    if (figs.Empty())
        return false;
    double x0 = figs.pts[0].x, x1 = x0, y0 = figs.pts[0].y, y1 = y0;
    for (const PointD& p : figs.pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const RECT& c = dc.SurfaceClipBounds();
    box.left = LONG(std::max<double>(c.left, std::floor(x0 - grow)));
    box.top = LONG(std::max<double>(c.top, std::floor(y0 - grow)));
    // Points are pixel indices while right and bottom are exclusive, hence the extra 1. Points
    // from 10 to 20 with grow 1 give left 9 and right 22, if the clip allows.
    box.right = LONG(std::min<double>(c.right, std::ceil(x1 + grow) + 1));
    box.bottom = LONG(std::min<double>(c.bottom, std::ceil(y1 + grow) + 1));
    return box.left < box.right && box.top < box.bottom;
}

// Draws one-pixel lines in one of three ways. A solid copying pen goes through Cairo when
// smoothing or on a vector surface, and otherwise straight into the pixels. Dashed pens and other
// raster operations first collect their pixels for ApplyPenPixels, which needs them all to remove
// repeats.
void StrokeCosmetic(DeviceContext& dc, const Figures& figs, const PenObject& pen)
{
    SectionWriteBack writeBack(dc);
    const DCState& st = dc.m_state;
    int rop = st.nRop2;
    uint32_t fg = dc.DevicePixel(pen.m_color);
    int style = pen.Style();
    bool solid = style == PS_SOLID || style == PS_INSIDEFRAME;
    // On a vector surface a thin line is a path whatever the smoothing.
    if (solid && rop == R2_COPYPEN && (dc.Antialias() || dc.m_bVector)) {
        // Smooth one-pixel lines through the pixel centres; an open figure
        // starts half a pixel early and stops half a pixel short, so that it
        // covers the same pixels as the aliased line.
        cairo_t* cr = dc.PrepareDirect(fg, true);
        dc.SetStrokeStyle(1.0, CAIRO_LINE_CAP_BUTT, CAIRO_LINE_JOIN_MITER);
        size_t k = 0;
        for (size_t f = 0; f < figs.counts.size(); ++f) {
            int n = figs.counts[f];
            const PointD* p = &figs.pts[k];
            // k moves past the figure before the length check, so that a skipped figure does not
            // shift the points of those after it.
            k += size_t(n);
            if (n < 2)
                continue;
            if (figs.closed[f]) {
                cairo_move_to(cr, p[0].x + 0.5, p[0].y + 0.5);
                for (int i = 1; i < n; ++i)
                    cairo_line_to(cr, p[i].x + 0.5, p[i].y + 0.5);
                cairo_close_path(cr);
                continue;
            }
            // Moves a along the line towards b by the given distance, or away from it when by is
            // negative. Two equal points have no direction, and a then stays where it is.
            auto shifted = [](PointD a, PointD b, double by) {
                double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
                if (len > 0) {
                    a.x += dx / len * by;
                    a.y += dy / len * by;
                }
                return a;
            };
            // For a horizontal line from 10 to 20 the ends become 9.5 and 19.5, and the half pixel
            // added below makes that 10 to 20: exactly the pixels 10 to 19, as CosmeticSegment
            // lights them.
            PointD s = shifted(p[0], p[1], -0.5), e = shifted(p[n - 1], p[n - 2], 0.5);
            cairo_move_to(cr, s.x + 0.5, s.y + 0.5);
            for (int i = 1; i < n - 1; ++i)
                cairo_line_to(cr, p[i].x + 0.5, p[i].y + 0.5);
            cairo_line_to(cr, e.x + 0.5, e.y + 0.5);
        }
        dc.TouchedPath(cr, true);
        cairo_stroke(cr);
        return;
    }
    const RECT& bounds = dc.SurfaceClipBounds();
    if (bounds.left >= bounds.right)
        return;
    // Only a dashed pen in OPAQUE mode paints its gaps, with the background colour; otherwise
    // CosmeticSegment passes over them without calling plot.
    bool opaque = !solid && st.nBkMode == OPAQUE;
    // Walks every figure, giving plot each pixel of its outline.
    auto walk = [&](auto&& plot) {
        // phase starts once for the whole call and runs on over corners and from one figure to the
        // next, so dashes do not begin anew at each vertex.
        long long phase = 0;
        size_t k = 0;
        for (size_t f = 0; f < figs.counts.size(); ++f) {
            int n = figs.counts[f];
            const PointD* p = &figs.pts[k];
            k += size_t(n);
            long long phaseBefore = phase;
            for (int i = 0; i + 1 < n; ++i)
                CosmeticSegment(RoundCoord(p[i].x), RoundCoord(p[i].y), RoundCoord(p[i + 1].x),
                                RoundCoord(p[i + 1].y), style, opaque, phase, bounds, plot);
            // The closing side ends on the first point without lighting it, as the first side has
            // already done so. In a closed outline each corner is thus lit by the side that starts
            // there.
            if (figs.closed[f] && n > 1)
                CosmeticSegment(RoundCoord(p[n - 1].x), RoundCoord(p[n - 1].y), RoundCoord(p[0].x),
                                RoundCoord(p[0].y), style, opaque, phase, bounds, plot);
            // An unchanged phase means that all sides had no length after rounding, so no pixel
            // was plotted yet. The bounds are checked here because CosmeticSegment, which normally
            // does it, is not involved.
            if (figs.closed[f] && n > 0 && phase == phaseBefore) {
                // A closed figure shrunk to one pixel (a 1x1 rectangle) shows it.
                long long x = RoundCoord(p[0].x), y = RoundCoord(p[0].y);
                if (x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom)
                    plot(int(x), int(y), true);
            }
        }
    };
    if (solid && rop == R2_COPYPEN) {
        // A solid pen copied: a pixel lit twice looks as once, so the pixels
        // go straight to the surface.
        if (!dc.Data())
            return;
        // Clip, data pointer and stride are read once before the walk, since the lambda below runs
        // for each pixel.
        const std::vector<RECT>& clip = dc.SurfaceClip();
        const bool bOneRect = clip.size() == 1;
        unsigned char* const pData = dc.Data();
        const size_t stride = size_t(dc.Stride());
        const uint32_t pixel = 0xFF000000u | (fg & 0x00FFFFFFu);
        // The box starts inside out, so the first pixel sets all four sides. If none is lit, left
        // stays greater than right and nothing is reported below.
        LONG left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        cairo_surface_flush(dc.m_pSurface);
        // The third argument is ignored, because a solid style has no gaps and gives true for each
        // pixel. Pixels arrive already inside the clip's bounds, so only a clip of several
        // rectangles needs a further test.
        walk([&](int x, int y, bool) {
            if (!bOneRect && !RectsContain(clip, x, y))
                return;
            reinterpret_cast<uint32_t*>(pData + size_t(y) * stride)[x] = pixel;
            left = std::min<LONG>(left, x);
            top = std::min<LONG>(top, y);
            right = std::max<LONG>(right, x + 1);
            bottom = std::max<LONG>(bottom, y + 1);
        });
        cairo_surface_mark_dirty(dc.m_pSurface);
        if (left < right)
            dc.Touched(RECT{left, top, right, bottom});
        return;
    }
    // The list belongs to the device context and is reused from call to call; clearing it keeps
    // its memory.
    dc.m_penPixels.clear();
    walk([&](int x, int y, bool on) { dc.m_penPixels.push_back({x, y, on}); });
    // Counts the sides to tell whether pixels can repeat. An open figure of two points has one and
    // skips the sort in ApplyPenPixels; a closed triangle has 2 + 1 = 3. An empty figure counts as
    // 0 rather than -1.
    size_t nSegments = 0;
    for (size_t f = 0; f < figs.counts.size(); ++f)
        nSegments += size_t(std::max(figs.counts[f] - 1, 0)) + (figs.closed[f] && figs.counts[f] > 1 ? 1 : 0);
    ApplyPenPixels(dc, fg, dc.DevicePixel(st.bkColor), rop, nSegments > 1);
}

// Strokes pens wider than one pixel. Copying goes directly to the surface; other raster operations
// have no Cairo counterpart, so the stroke is drawn as a mask and ApplyMask mixes the pen colour
// in through it. As the whole outline is one mask, crossing parts are mixed only once.
void StrokeWide(DeviceContext& dc, const Figures& figs, const PenObject& pen, double width)
{
    SectionWriteBack writeBack(dc);
    int cap = CAIRO_LINE_CAP_ROUND, join = CAIRO_LINE_JOIN_ROUND;
    // Cap and join flags count only for a PS_GEOMETRIC pen. Other wide pens, and geometric ones
    // with neither flag of a group matched here, keep round ends and corners.
    if (pen.m_style & PS_GEOMETRIC) {
        UINT c = pen.m_style & PS_ENDCAP_MASK, j = pen.m_style & PS_JOIN_MASK;
        cap = c == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE : c == PS_ENDCAP_FLAT ? CAIRO_LINE_CAP_BUTT : cap;
        join = j == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL : j == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER : join;
    }
    uint32_t pixel = dc.DevicePixel(pen.m_color);
    int rop = dc.m_state.nRop2;
    if (rop == R2_COPYPEN) {
        cairo_t* cr = dc.PrepareDirect(pixel, dc.Antialias());
        dc.SetStrokeStyle(width, cap, join);
        if (join == CAIRO_LINE_JOIN_MITER)
            cairo_set_miter_limit(cr, dc.m_state.fMiterLimit);
        // Figure points are pixel indices, while Cairo's whole numbers lie on pixel edges. Adding
        // 0.5 runs the stroke through the pixel centres.
        AddCairoPath(cr, figs, 0.5);
        dc.TouchedPath(cr, true);
        cairo_stroke(cr);
        return;
    }
    RECT box;
    if (!FiguresBox(dc, figs, width + 2, box))
        return;
    // PrepareMask, the drawing and ApplyMask belong together and must use the same box. The line
    // settings are made on the context PrepareMask returns, not on the one of the direct route.
    cairo_t* cr = dc.PrepareMask(box);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, cairo_line_cap_t(cap));
    cairo_set_line_join(cr, cairo_line_join_t(join));
    cairo_set_miter_limit(cr, dc.m_state.fMiterLimit);
    AddCairoPath(cr, figs, 0.5);
    cairo_stroke(cr);
    PaintSource src;
    src.pixel = pixel;
    dc.ApplyMask(box, rop, src);
}

// Maps through whole-pixel POINTs, so figure vertices land on pixel indices. Curves built in
// logical units go through MapFigures instead, which keeps the fractions.
PointD Sp(const DeviceContext& dc, int x, int y)
{
    POINT p = dc.ToSurface(x, y);
    return PointD{double(p.x), double(p.y)};
}

// A figure box in surface coordinates, normalised.
struct Box {
    // Held as doubles because pen insets and ellipse centres can fall on half pixels.
    double l, t, r, b;
};

Box SurfaceBox(const DeviceContext& dc, int left, int top, int right, int bottom)
{
    // Two opposite corners are mapped and then sorted, so swapped arguments and a mapping that
    // flips an axis both give l <= r and t <= b. This holds only without rotation or shear, which
    // is why callers ask Turned first.
    PointD a = Sp(dc, left, top), c = Sp(dc, right, bottom);
    Box b{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
    // GM_ADVANCED figures include their right and bottom edges.
    if (dc.m_state.nGraphicsMode == GM_ADVANCED && !PathIsOpen(dc))
        b.r += 1, b.b += 1;
    return b;
}

// Under a rotation or shear, box figures are built in logical units and
// their points mapped one by one.
bool Turned(const DeviceContext& dc)
{
    // The plain shift is tested first, so the transform is looked at only when there is more than
    // an offset.
    return !dc.ShiftOnly() && !dc.m_xform.AxisAligned();
}

// Replaces logical points by surface points in place. Run it once, after the last point has been
// added: a second run would map the points twice.
void MapFigures(const DeviceContext& dc, Figures& figs)
{
    for (PointD& p : figs.pts)
        p = dc.ToSurfaceD(p.x, p.y);
}

// A logical rectangle's outline as a mapped figure.
void AddTurnedRect(const DeviceContext& dc, Figures& figs, const RECT& rc)
{
    // Adds to figs without clearing it, so the caller must do that. Four corners are mapped one by
    // one because the result need not be an upright rectangle.
    figs.Begin();
    const POINT corners[4] = {{rc.left, rc.top},
                              {rc.right, rc.top},
                              {rc.right, rc.bottom},
                              {rc.left, rc.bottom}};
    for (const POINT& c : corners) {
        const POINT p = dc.ToSurface(c.x, c.y);
        figs.Add(p.x, p.y);
    }
    figs.Close();
}

// How far a PS_INSIDEFRAME pen pulls the outline in.
double InsideInset(const DeviceContext& dc, const PenObject& pen)
{
    const double width = DevicePenWidth(dc, pen);
    if (pen.Style() != PS_INSIDEFRAME || width <= 1)
        return 0;
    // Half of what the pen has beyond one pixel. For a width of 5 the inset is 2: an edge at pixel
    // 10 moves to 12, its centre is 12.5, and the stroke covers 10 to 15, just inside the box.
    return (width - 1) / 2.0;
}

bool HasPen(const DeviceContext& dc)
{
    return dc.m_state.pen && dc.m_state.pen->Style() != PS_NULL;
}

// Fills then frames a closed outline built in pixel-index coordinates; the
// fill covers the pixel centres inside it.
BOOL FillAndFrame(DeviceContext& dc, Figures& outline)
{
    // The fill comes first so that the pen lies over its edge. The offset of 0.5 matches the one
    // StrokeWide uses, so fill and frame follow the same outline.
    FillFigures(dc, outline, ALTERNATE, dc.m_state.brush.Get(), 0.5);
    if (HasPen(dc))
        StrokeFigures(dc, outline);
    return TRUE;
}

// Tells DrawArc how to finish the curve: kArc leaves it open, kArcTo joins it to the current
// position and moves that, kPie closes it through the centre and kChord with a straight line.
enum class ArcKind { kArc, kArcTo, kPie, kChord };

// Common body of Arc, ArcTo, Pie and Chord. It builds the curve in surface coordinates, or in
// logical ones when the transform turns the axes and then maps the points, and finally adds it to
// the open path, strokes it, or fills and frames it.
BOOL DrawArc(HDC hdc, ArcKind kind, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye)
{
    DeviceContext* dc = DrawingDC(hdc);
    if (!dc)
        return FALSE;
    const bool turned = Turned(*dc);
    Box bx = turned ? Box{double(std::min(left, right)), double(std::min(top, bottom)),
                          double(std::max(left, right)), double(std::max(top, bottom))}
                    : SurfaceBox(*dc, left, top, right, bottom);
    // The two radial points must be in the same units as the box, since ArcAngles measures them
    // from its centre.
    PointD s = turned ? PointD{double(xs), double(ys)} : Sp(*dc, xs, ys);
    PointD e = turned ? PointD{double(xe), double(ye)} : Sp(*dc, xe, ye);
    // For now path means that the plain box is used, without the pixel adjustment. Under a turning
    // transform it is set again below, once the points are mapped, to whether a path is really
    // open.
    bool path = PathIsOpen(*dc) || turned;
    // Drawing: the ellipse through the centres of the box's outer pixels;
    // in a path: the ellipse of the box itself.
    double cx, cy, rx, ry;
    if (path) {
        cx = (bx.l + bx.r) / 2;
        cy = (bx.t + bx.b) / 2;
        rx = (bx.r - bx.l) / 2;
        ry = (bx.b - bx.t) / 2;
    } else {
        double inset = HasPen(*dc) ? InsideInset(*dc, *dc->m_state.pen.Get()) : 0;
        // A box from 10 to 20 gives centre 14.5 and radius 4.5, so the curve runs from pixel 10 to
        // pixel 19. An inset larger than the radius leaves 0 instead of turning the ellipse inside
        // out.
        cx = (bx.l + bx.r - 1) / 2;
        cy = (bx.t + bx.b - 1) / 2;
        rx = std::max((bx.r - bx.l - 1) / 2 - inset, 0.0);
        ry = std::max((bx.b - bx.t - 1) / 2 - inset, 0.0);
    }
    double t0, sweep;
    ArcAngles(cx, cy, rx, ry, s.x, s.y, e.x, e.y, t0, sweep);
    Figures& figs = dc->m_figs;
    figs.Clear();
    figs.Begin();
    // With the centre as first point, the line to the arc is one straight side of the pie and
    // closing the figure draws the other.
    if (kind == ArcKind::kPie)
        figs.Add(cx, cy);
    AddEllipseArc(figs, cx, cy, rx, ry, t0, sweep, true);
    PointD end = figs.pts.back();
    if (kind == ArcKind::kPie || kind == ArcKind::kChord)
        figs.Close();
    if (turned) {
        MapFigures(*dc, figs);
        // The end point is read again because mapping has replaced it by its surface position.
        end = figs.pts.back();
        path = PathIsOpen(*dc);
    }
    if (kind == ArcKind::kArcTo) {
        // The old current position has to be read before it is overwritten below, as the joining
        // line starts there.
        PointD cur = Sp(*dc, dc->m_state.curPos.x, dc->m_state.curPos.y);
        // The end of the arc is known only on the surface. It is rounded to its pixel and mapped
        // back, because the current position is kept in whole logical units.
        const PointD logicalEnd = dc->FromSurface(double(RoundCoord(end.x)), double(RoundCoord(end.y)));
        dc->m_state.curPos = POINT{RoundL(logicalEnd.x), RoundL(logicalEnd.y)};
        if (path) {
            PathLineFrom(*dc, cur, figs.pts.data(), figs.pts.size());
            return TRUE;
        }
        // The line from the current position joins the arc in one figure.
        figs.pts.insert(figs.pts.begin(), cur);
        // The inserted point belongs to the only figure, so its count must grow with the list;
        // otherwise the arc's last point would be left out.
        ++figs.counts[0];
    }
    if (path) {
        PathAddFigures(*dc, figs);
        return TRUE;
    }
    // Open arcs are only stroked; pies and chords go on to be filled as well.
    if (kind == ArcKind::kArc || kind == ArcKind::kArcTo) {
        StrokeFigures(*dc, figs);
        return TRUE;
    }
    return FillAndFrame(*dc, figs);
}

// Common body of LineTo, Polyline and PolylineTo. With fromCurrent the current position becomes
// the first point, so one given point is enough; without it two are needed.
BOOL DrawPolyline(HDC hdc, const POINT* pts, int count, bool fromCurrent)
{
    DeviceContext* dc = DrawingDC(hdc);
    if (!dc || !pts || count < (fromCurrent ? 1 : 2))
        return FALSE;
    Figures& figs = dc->m_figs;
    figs.Clear();
    figs.Begin();
    if (fromCurrent) {
        PointD cur = Sp(*dc, dc->m_state.curPos.x, dc->m_state.curPos.y);
        figs.Add(cur.x, cur.y);
    }
    for (int i = 0; i < count; ++i) {
        PointD p = Sp(*dc, pts[i].x, pts[i].y);
        figs.Add(p.x, p.y);
    }
    // Set only after the old position has been used as the start. The last point is stored as
    // given, in logical units, so no rounding by the mapping builds up over a series of calls.
    if (fromCurrent)
        dc->m_state.curPos = pts[count - 1];
    if (PathIsOpen(*dc)) {
        // PathLineFrom can go on with the path's open figure, while PathAddFigures puts in a
        // figure of its own. The first point is passed apart because it is the place the line
        // comes from.
        if (fromCurrent)
            PathLineFrom(*dc, figs.pts[0], figs.pts.data() + 1, figs.pts.size() - 1);
        else
            PathAddFigures(*dc, figs);
        return TRUE;
    }
    StrokeFigures(*dc, figs);
    return TRUE;
}

// Common body of PolyBezier and PolyBezierTo: flattens the curves into one figure and then treats
// it like a polyline.
BOOL DrawBezier(HDC hdc, const POINT* pts, DWORD count, bool fromCurrent)
{
    DeviceContext* dc = DrawingDC(hdc);
    if (!dc || !pts || count == 0 || count > (1u << 24))
        return FALSE;
    // Each curve takes three points after its start. Two curves are 6 points from the current
    // position, or 7 when the start is among them. A count of 0 has to be refused first, since
    // count - 1 wraps round.
    if (fromCurrent ? count % 3 != 0 : (count - 1) % 3 != 0)
        return FALSE;
    Figures& figs = dc->m_figs;
    figs.Clear();
    figs.Begin();
    PointD p0 = fromCurrent ? Sp(*dc, dc->m_state.curPos.x, dc->m_state.curPos.y)
                            : Sp(*dc, pts[0].x, pts[0].y);
    figs.Add(p0.x, p0.y);
    for (DWORD i = fromCurrent ? 0 : 1; i + 2 < count; i += 3) {
        PointD p1 = Sp(*dc, pts[i].x, pts[i].y), p2 = Sp(*dc, pts[i + 1].x, pts[i + 1].y),
               p3 = Sp(*dc, pts[i + 2].x, pts[i + 2].y);
        AddBezier(figs, p0, p1, p2, p3);
        // The end of one curve is the start of the next. AddBezier does not add its start point,
        // so the joint appears once in the figure.
        p0 = p3;
    }
    if (fromCurrent)
        dc->m_state.curPos = pts[count - 1];
    if (PathIsOpen(*dc)) {
        if (fromCurrent)
            PathLineFrom(*dc, figs.pts[0], figs.pts.data() + 1, figs.pts.size() - 1);
        else
            PathAddFigures(*dc, figs);
        return TRUE;
    }
    StrokeFigures(*dc, figs);
    return TRUE;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared machinery
// ---------------------------------------------------------------------------

void AddCairoPath(cairo_t* cr, const Figures& figs, double offset)
{
    // k runs through the points of all figures, while i restarts in each. The figures are added to
    // the path cr already has; offset 0.5 puts points on pixel centres, 0 on pixel edges.
    size_t k = 0;
    for (size_t f = 0; f < figs.counts.size(); ++f) {
        int n = figs.counts[f];
        for (int i = 0; i < n; ++i, ++k) {
            if (i == 0)
                cairo_move_to(cr, figs.pts[k].x + offset, figs.pts[k].y + offset);
            else
                cairo_line_to(cr, figs.pts[k].x + offset, figs.pts[k].y + offset);
        }
        if (figs.closed[f] && n > 0)
            cairo_close_path(cr);
    }
}

void AddEllipseArc(Figures& figs, double cx, double cy, double rx, double ry, double t0, double sweep,
                   bool withStart)
{
    // Chords of at most a quarter pixel's sagitta.
    double r = std::max({rx, ry, 0.5});
    // A chord over the angle s departs from the arc by about r * s * s / 8, which is 1/4 for this
    // step. With radius 50 the step is 0.2, so a full turn takes 32 chords.
    double step = std::sqrt(2.0 / r);
    int n = int(std::clamp(std::ceil(std::fabs(sweep) / step), 4.0, 4096.0));
    // Without the start, the points begin at k = 1. For a full turn the point at k = n is the same
    // as the one at 0, so Ellipse leaves the start out and has no doubled point.
    for (int k = withStart ? 0 : 1; k <= n; ++k) {
        // The angle falls as k grows, so a positive sweep runs counter-clockwise on a surface
        // whose y points down.
        double t = t0 - sweep * k / n;
        figs.Add(cx + rx * std::cos(t), cy + ry * std::sin(t));
    }
}

void AddBezier(Figures& figs, PointD p0, PointD p1, PointD p2, PointD p3)
{
    // The control polygon is never shorter than the curve, so its length is a cheap upper bound.
    // One chord per 3 units of it is used: a length of 100 gives 34 chords.
    double len = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y)
        + std::hypot(p3.x - p2.x, p3.y - p2.y);
    int n = int(std::clamp(std::ceil(len / 3.0), 1.0, 1024.0));
    for (int k = 1; k <= n; ++k) {
        // At k = n, t is exactly 1 and only the weight of p3 remains, so the last point is p3
        // without rounding error and the next curve joins up. p0 itself is left to the caller.
        double t = double(k) / n, u = 1 - t;
        double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        figs.Add(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
    }
}

void ArcAngles(double cx, double cy, double rx, double ry, double xs, double ys, double xe, double ye,
               double& t0, double& sweep)
{
    // Dividing by the radii turns the ellipse into a circle, so the angles are the ones
    // AddEllipseArc puts into cos and sin. A radius of 0 is replaced by 1 to avoid a division by
    // zero.
    double sx = rx > 0 ? rx : 1, sy = ry > 0 ? ry : 1;
    t0 = std::atan2((ys - cy) / sy, (xs - cx) / sx);
    double t1 = std::atan2((ye - cy) / sy, (xe - cx) / sx);
    // Counter-clockwise on the screen is decreasing angle with y downwards;
    // equal radials make a full turn.
    sweep = t0 - t1;
    // Start on the right and end at the top give 0 - (-pi/2), a quarter turn. The other way round
    // gives -pi/2, which becomes three quarters. Equal radials give 0 and become the full turn.
    while (sweep <= 1e-12)
        sweep += 2 * std::numbers::pi;
    while (sweep > 2 * std::numbers::pi)
        sweep -= 2 * std::numbers::pi;
}

double DevicePenWidth(const DeviceContext& dc, const PenObject& pen)
{
    // The width is already in pixels when the mapping only shifts. Otherwise it is rounded but not
    // allowed to vanish: 3 units at a scale of 0.1 would round to 0 and come back as 1. A width of
    // 0 is returned as it is, and StrokeFigures takes it for a thin line.
    if (dc.ShiftOnly() || pen.m_nWidth == 0)
        return pen.m_nWidth;
    // Width 0 stays one pixel; any other width scales with the mapping.
    return std::max(1.0, std::floor(dc.ScaleLength(pen.m_nWidth) + 0.5));
}

void StrokeFigures(DeviceContext& dc, const Figures& figs)
{
    // The one entry for stroking: with no pen, a null pen, no points or no surface it does
    // nothing, so callers need not check for these.
    const PenObject* pen = dc.m_state.pen.Get();
    if (!pen || pen->Style() == PS_NULL || figs.Empty() || !dc.m_pSurface)
        return;
    const double width = DevicePenWidth(dc, *pen);
    // Dash and dot runs exist only in StrokeCosmetic; StrokeWide draws a continuous line whatever
    // the style.
    if (width <= 1)
        StrokeCosmetic(dc, figs, *pen);
    else
        StrokeWide(dc, figs, *pen, width);
}

PaintSource MakeBrushSource(DeviceContext& dc, const BrushObject* brush)
{
    PaintSource src;
    // A solid brush sets only pixel and leaves pattern as PaintSource starts it. FillSurfaceRect
    // and FillPatternDirect tell the two kinds apart by that pointer. The brush must not be null.
    if (brush->m_style == BS_SOLID) {
        src.pixel = dc.DevicePixel(brush->m_color);
        return src;
    }
    const DCState& st = dc.m_state;
    // Only the address of the pixels is kept, so the source is to be used straight away, while the
    // brush and its pattern still exist. The pixels depend on the current text and background
    // colours and the background mode.
    src.pattern = brush->Pattern(st.textColor, st.bkColor, st.nBkMode, dc.m_bMono).data();
    src.nPatW = brush->PatternWidth();
    src.nPatH = brush->PatternHeight();
    // The pattern is anchored to the device context's origin and the brush origin, not to the
    // figure, so neighbouring fills with one brush join without a seam.
    src.nOrgX = dc.m_origin.x + st.brushOrg.x;
    src.nOrgY = dc.m_origin.y + st.brushOrg.y;
    return src;
}

// An opaque pattern in copy mode goes straight to Cairo as a repeating
// surface: without antialiasing Cairo lights the pixels whose centres the
// figure covers, as the mask does, and each takes the pattern pixel of its
// place from the brush origin, as ApplyMask does. Patterns with transparent
// pixels (hatch gaps in TRANSPARENT mode) keep the mask. False when not taken.
bool FillPatternDirect(DeviceContext& dc, const Figures& figs, cairo_fill_rule_t rule,
                       const BrushObject* brush, double offset)
{
    SectionWriteBack writeBack(dc);
    const PaintSource src = MakeBrushSource(dc, brush);
    if (!src.pattern || src.nPatW <= 0 || src.nPatH <= 0)
        return false;
    // A pattern pixel of 0 stands for a transparent one. A single such pixel rules this way out,
    // since an RGB24 tile has no transparency and would paint it black.
    const uint32_t* pEnd = src.pattern + size_t(src.nPatW) * size_t(src.nPatH);
    if (std::find(src.pattern, pEnd, 0u) != pEnd)
        return false;
    // Cairo only reads the brush's cached pixels through the tile.
    cairo_surface_t* tile = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(src.pattern)), CAIRO_FORMAT_RGB24, src.nPatW,
        src.nPatH, src.nPatW * 4);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    // Pattern pixels are to be taken over whole; a smoothing filter could blend neighbours.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_matrix_t matrix;
    // Cairo's pattern matrix leads from the surface to the pattern, hence the minus signs: the
    // surface point (nOrgX, nOrgY) falls on the pattern's pixel (0, 0).
    cairo_matrix_init_translate(&matrix, -src.nOrgX, -src.nOrgY);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_t* cr = dc.PrepareDirect(0, false);
    cairo_set_source(cr, pattern);
    // The context's source is now the tile and no longer the pixel given to PrepareDirect, so the
    // device context must not go on counting on that one.
    dc.InvalidateSource();
    cairo_set_fill_rule(cr, rule);
    AddCairoPath(cr, figs, offset);
    dc.TouchedPath(cr, false);
    cairo_fill(cr);
    // Both calls give up only our own references. The context holds the pattern, and the pattern
    // the tile, until another source is set.
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(tile);
    return true;
}

void FillFigures(DeviceContext& dc, const Figures& figs, int fillMode, const BrushObject* brush,
                 double offset)
{
    // Tries the cheapest way first: solid copying directly through Cairo, then an opaque pattern
    // as a repeating tile, and a mask with ApplyMask for the rest. The raster operation comes from
    // the device context's state, not from an argument.
    SectionWriteBack writeBack(dc);
    if (!brush || brush->m_style == BS_NULL || figs.Empty() || !dc.m_pSurface)
        return;
    cairo_fill_rule_t rule = fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
    int rop = dc.m_state.nRop2;
    if (rop == R2_COPYPEN && brush->m_style == BS_SOLID) {
        cairo_t* cr = dc.PrepareDirect(dc.DevicePixel(brush->m_color), dc.Antialias());
        cairo_set_fill_rule(cr, rule);
        AddCairoPath(cr, figs, offset);
        dc.TouchedPath(cr, false);
        cairo_fill(cr);
        return;
    }
    // FillPatternDirect refuses before it has drawn anything, so the mask below can start afresh.
    if (rop == R2_COPYPEN && FillPatternDirect(dc, figs, rule, brush, offset))
        return;
    RECT box;
    if (!FiguresBox(dc, figs, 1 + offset, box))
        return;
    cairo_t* cr = dc.PrepareMask(box);
    cairo_set_fill_rule(cr, rule);
    AddCairoPath(cr, figs, offset);
    cairo_fill(cr);
    dc.ApplyMask(box, rop, MakeBrushSource(dc, brush));
}

void FillLogicalRectWith(DeviceContext& dc, const RECT& rc, const BrushObject* brush, int rop2)
{
    if (dc.ShiftOnly()) {
        // Without scaling, an empty or reversed rectangle draws nothing.
        if (rc.right <= rc.left || rc.bottom <= rc.top)
            return;
        FillSurfaceRect(dc, dc.RectToSurface(rc), brush, rop2);
        return;
    }
    if (!Turned(dc)) {
        // Mapped, the rectangle may have turned over (MM_LOMETRIC's y axis).
        FillSurfaceRect(dc, dc.RectToSurface(rc), brush, rop2);
        return;
    }
    Figures& figs = dc.m_figs;
    // Uses the shared m_figs, so a caller must not be in the middle of building a figure there.
    figs.Clear();
    AddTurnedRect(dc, figs, rc);
    const int old = dc.m_state.nRop2;
    // FillFigures takes the raster operation from the state, so it is swapped for the length of
    // the call and then put back; FrameRect and InvertRect must not leave a changed mode behind.
    dc.m_state.nRop2 = rop2;
    FillFigures(dc, figs, ALTERNATE, brush, 0);
    dc.m_state.nRop2 = old;
}

void FillSurfaceRect(DeviceContext& dc, RECT rc, const BrushObject* brush, int rop2)
{
    SectionWriteBack writeBack(dc);
    if (!brush || brush->m_style == BS_NULL)
        return;
    // On a vector surface a solid rectangle stays a path instead of being written as pixels.
    if (dc.m_bVector && rop2 == R2_COPYPEN && brush->m_style == BS_SOLID) {
        if (rc.right <= rc.left || rc.bottom <= rc.top)
            return;
        cairo_t* cr = dc.PrepareDirect(dc.DevicePixel(brush->m_color), false);
        cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        dc.TouchedPath(cr, false);
        cairo_fill(cr);
        return;
    }
    if (!dc.Data())
        return;
    PaintSource src = MakeBrushSource(dc, brush);
    bool touched = false;
    for (const RECT& c : dc.SurfaceClip()) {
        // Each clip rectangle is filled on its own. Operations that mix with the surface count on
        // these not overlapping, as a shared pixel would be changed twice.
        RECT r{std::max(rc.left, c.left), std::max(rc.top, c.top), std::min(rc.right, c.right),
               std::min(rc.bottom, c.bottom)};
        if (r.left >= r.right || r.top >= r.bottom)
            continue;
        // The flush waits for the first part that really shows, so a fully clipped rectangle costs
        // nothing. It must come before the first pixel is touched.
        if (!touched) {
            cairo_surface_flush(dc.m_pSurface);
            touched = true;
        }
        for (int y = r.top; y < r.bottom; ++y) {
            uint32_t* d = dc.Row(y);
            // A solid copy needs no look at the old pixels, so whole runs are filled at once.
            if (!src.pattern && rop2 == R2_COPYPEN) {
                FillPixels(d + r.left, static_cast<size_t>(r.right - r.left), src.pixel);
                continue;
            }
            for (int x = r.left; x < r.right; ++x) {
                uint32_t s = src.At(x, y);
                // A source value of 0 is a gap in the pattern and leaves the surface pixel as it
                // was.
                if (s)
                    d[x] = 0xFF000000u | ApplyRop2(rop2, s, d[x]);
            }
        }
    }
    if (touched) {
        cairo_surface_mark_dirty(dc.m_pSurface);
        dc.Touched(rc);
    }
}

}  // namespace platform::gdi

using namespace platform::gdi;

// ---------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------

BOOL LineTo(HDC hdc, int x, int y)
{
    // A recording device context gets the call as a record and returns at once, without drawing.
    // The functions below begin in the same way.
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->LineTo(x, y);
    DeviceContext* dc = DrawingDC(hdc);
    if (!dc)
        return FALSE;
    POINT pt{x, y};
    return DrawPolyline(hdc, &pt, 1, true);
}

BOOL Polyline(HDC hdc, const POINT* pts, int count)
{
    // The recorder's route never reaches DrawPolyline, so the same limits on pointer and count are
    // checked here, to keep bad input out of the record.
    if (EmfRecorder* rec = RecorderOf(hdc))
        return pts && count >= 2
            && rec->Poly(emr::POLYLINE, emr::POLYLINE16, pts, size_t(count), true, false);
    return DrawPolyline(hdc, pts, count, false);
}

BOOL PolylineTo(HDC hdc, const POINT* pts, int count)
{
    if (EmfRecorder* rec = RecorderOf(hdc))
        return pts && count >= 1 && rec->PolyTo(emr::POLYLINETO, emr::POLYLINETO16, pts, size_t(count));
    return DrawPolyline(hdc, pts, count, true);
}

BOOL PolyBezier(HDC hdc, const POINT* pts, DWORD count)
{
    // count > 0 must be tested before the division: for 0 the unsigned count - 1 wraps to
    // 4294967295, which is divisible by 3 and would pass.
    if (EmfRecorder* rec = RecorderOf(hdc))
        return pts && count > 0 && count <= (1u << 24) && (count - 1) % 3 == 0
            && rec->Poly(emr::POLYBEZIER, emr::POLYBEZIER16, pts, count, true, false);
    return DrawBezier(hdc, pts, count, false);
}

BOOL PolyBezierTo(HDC hdc, const POINT* pts, DWORD count)
{
    if (EmfRecorder* rec = RecorderOf(hdc))
        return pts && count > 0 && count <= (1u << 24) && count % 3 == 0
            && rec->PolyTo(emr::POLYBEZIERTO, emr::POLYBEZIERTO16, pts, count);
    return DrawBezier(hdc, pts, count, true);
}

BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    // ArcLike's last argument is false for Arc and ArcTo and true for Pie and Chord, the two that
    // DrawArc also fills.
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->ArcLike(emr::ARC, RECT{left, top, right, bottom}, POINT{xStart, yStart},
                            POINT{xEnd, yEnd}, false);
    return DrawArc(hdc, ArcKind::kArc, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

BOOL ArcTo(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    // When drawn, this is the only one of the four arc calls that uses the current position and
    // moves it to the arc's end.
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->ArcLike(emr::ARCTO, RECT{left, top, right, bottom}, POINT{xStart, yStart},
                            POINT{xEnd, yEnd}, false);
    return DrawArc(hdc, ArcKind::kArcTo, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->ArcLike(emr::PIE, RECT{left, top, right, bottom}, POINT{xStart, yStart},
                            POINT{xEnd, yEnd}, true);
    return DrawArc(hdc, ArcKind::kPie, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

BOOL Chord(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->ArcLike(emr::CHORD, RECT{left, top, right, bottom}, POINT{xStart, yStart},
                            POINT{xEnd, yEnd}, true);
    return DrawArc(hdc, ArcKind::kChord, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

// ---------------------------------------------------------------------------
// Closed figures
// ---------------------------------------------------------------------------

BOOL PolyPolyline(HDC hdc, const POINT* pts, const DWORD* counts, DWORD nLines)
{
    // The handle is looked up without choosing a route yet, so one set of checks serves both
    // recording and drawing.
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || !pts || !counts || nLines == 0 || nLines > (1u << 24))
        return FALSE;
    // All counts are checked before anything is recorded or added, so a bad one among them leaves
    // no half-drawn result.
    for (DWORD i = 0; i < nLines; ++i)
        if (counts[i] < 2 || counts[i] > (1u << 24))
            return FALSE;
    if (dc->m_pRecorder) {
        // PolyPoly takes int counts, so the DWORDs are copied. The limit checked above makes sure
        // that each fits.
        std::vector<int> sizes(counts, counts + nLines);
        return dc->m_pRecorder->PolyPoly(emr::POLYPOLYLINE, emr::POLYPOLYLINE16, pts, sizes.data(),
                                         int(nLines), false);
    }
    if (!dc->m_pSurface)
        return FALSE;
    // One stroke for every polyline: the current position neither starts
    // nor follows them.
    Figures& figs = dc->m_figs;
    figs.Clear();
    const POINT* p = pts;
    for (DWORD f = 0; f < nLines; ++f) {
        figs.Begin();
        // p is not reset between polylines: the points of all of them lie one after another in one
        // array.
        for (DWORD i = 0; i < counts[f]; ++i, ++p) {
            PointD s = Sp(*dc, p->x, p->y);
            figs.Add(s.x, s.y);
        }
    }
    if (PathIsOpen(*dc)) {
        PathAddFigures(*dc, figs);
        return TRUE;
    }
    StrokeFigures(*dc, figs);
    return TRUE;
}

BOOL PolyPolygon(HDC hdc, const POINT* pts, const int* counts, int nPolys)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || !pts || !counts || nPolys <= 0)
        return FALSE;
    // Two points are accepted although they enclose no area; the pen still draws the line between
    // them.
    for (int i = 0; i < nPolys; ++i)
        if (counts[i] < 2)
            return FALSE;
    if (dc->m_pRecorder)
        return dc->m_pRecorder->PolyPoly(emr::POLYPOLYGON, emr::POLYPOLYGON16, pts, counts, nPolys, true);
    if (!dc->m_pSurface)
        return FALSE;
    Figures& figs = dc->m_figs;
    figs.Clear();
    const POINT* p = pts;
    for (int f = 0; f < nPolys; ++f) {
        figs.Begin();
        for (int i = 0; i < counts[f]; ++i, ++p) {
            PointD s = Sp(*dc, p->x, p->y);
            figs.Add(s.x, s.y);
        }
        figs.Close();
    }
    if (PathIsOpen(*dc)) {
        PathAddFigures(*dc, figs);
        return TRUE;
    }
    // A polygon's fill covers the pixel centres inside its vertices (so it
    // stops short of the right and bottom edges); its pen runs through the
    // vertex pixels.
    FillFigures(*dc, figs, dc->m_state.nPolyFillMode, dc->m_state.brush.Get(), 0);
    // With vertices at 10 and 20 the fill covers pixels 10 to 19, while the pen also runs through
    // 20. Stroking second puts the pen over the edge of the fill.
    StrokeFigures(*dc, figs);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* pts, int count)
{
    if (EmfRecorder* rec = RecorderOf(hdc))
        return pts && count >= 2 && rec->Poly(emr::POLYGON, emr::POLYGON16, pts, size_t(count), true, true);
    // A single polygon is a list of one, so count is passed by address and PolyPolygon does the
    // checking.
    return PolyPolygon(hdc, pts, &count, 1);
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->Figure(emr::RECTANGLE, RECT{left, top, right, bottom}, true);
    DeviceContext* dc = DrawingDC(hdc);
    if (!dc)
        return FALSE;
    Figures& figs = dc->m_figs;
    figs.Clear();
    // Under a rotation or shear the box arithmetic below does not apply. The mapped corners are
    // used as a polygon, filled with offset 0 as in PolyPolygon.
    if (Turned(*dc)) {
        AddTurnedRect(*dc, figs, RECT{left, top, right, bottom});
        if (PathIsOpen(*dc)) {
            PathAddFigures(*dc, figs);
            return TRUE;
        }
        FillFigures(*dc, figs, ALTERNATE, dc->m_state.brush.Get(), 0);
        StrokeFigures(*dc, figs);
        return TRUE;
    }
    Box b = SurfaceBox(*dc, left, top, right, bottom);
    // A path takes the box's own corners, without the pixel taken off for the pen. Even an empty
    // box is added.
    if (PathIsOpen(*dc)) {
        figs.Begin();
        figs.Add(b.l, b.t);
        figs.Add(b.r, b.t);
        figs.Add(b.r, b.b);
        figs.Add(b.l, b.b);
        figs.Close();
        PathAddFigures(*dc, figs);
        return TRUE;
    }
    // Less than one pixel wide or high there is nothing to draw, but the call still succeeds.
    if (b.r - b.l < 1 || b.b - b.t < 1)
        return TRUE;
    bool pen = HasPen(*dc);
    // The brush fills inside the frame; without a pen the figure is one pixel
    // smaller on the right and bottom, as GDI draws it.
    const BrushObject* brush = dc->m_state.brush.Get();
    if (brush && brush->m_style != BS_NULL) {
        // For a box from 10 to 20 the frame lies on pixels 10 and 19, and the fill goes from 11 to
        // 19, which is pixels 11 to 18. Without a pen it goes from 10 to 19, pixels 10 to 18.
        Box f = pen ? Box{b.l + 1, b.t + 1, b.r - 1, b.b - 1} : Box{b.l, b.t, b.r - 1, b.b - 1};
        if (f.r > f.l && f.b > f.t) {
            figs.Begin();
            figs.Add(f.l, f.t);
            figs.Add(f.r, f.t);
            figs.Add(f.r, f.b);
            figs.Add(f.l, f.b);
            figs.Close();
            FillFigures(*dc, figs, ALTERNATE, brush, 0);
        }
    }
    if (!pen)
        return TRUE;
    double in = InsideInset(*dc, *dc->m_state.pen.Get());
    Box o{b.l + in, b.t + in, b.r - 1 - in, b.b - 1 - in};
    // An inside-frame pen too thick for the box would turn the outline inside out. It is then
    // reduced to a point in the middle, which the pen still marks.
    if (o.r < o.l || o.b < o.t)
        o = Box{(b.l + b.r - 1) / 2, (b.t + b.b - 1) / 2, (b.l + b.r - 1) / 2, (b.t + b.b - 1) / 2};
    // The list still holds the rectangle of the fill, which must not be stroked along with the
    // frame.
    figs.Clear();
    figs.Begin();
    figs.Add(o.l, o.t);
    figs.Add(o.r, o.t);
    figs.Add(o.r, o.b);
    figs.Add(o.l, o.b);
    figs.Close();
    StrokeFigures(*dc, figs);
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->RoundRect(RECT{left, top, right, bottom}, SIZE{width, height});
    DeviceContext* dc = DrawingDC(hdc);
    if (!dc)
        return FALSE;
    const bool turned = Turned(*dc);
    Box b = turned ? Box{double(std::min(left, right)), double(std::min(top, bottom)),
                         double(std::max(left, right)), double(std::max(top, bottom))}
                   : SurfaceBox(*dc, left, top, right, bottom);
    bool path = PathIsOpen(*dc) || turned;
    // The inset applies only when the figure is drawn upright: a path has no pen yet, and a turned
    // box is still in logical units, where a width in pixels means nothing.
    double in = !path && HasPen(*dc) ? InsideInset(*dc, *dc->m_state.pen.Get()) : 0;
    // Outline through the outer pixels' centres (the box itself in a path).
    Box o = path ? b : Box{b.l + in, b.t + in, b.r - 1 - in, b.b - 1 - in};
    if (o.r < o.l || o.b < o.t)
        return TRUE;
    // The corner's ellipse is in logical units too.
    const double cw = turned || dc->ShiftOnly() ? width : width * dc->m_xform.m11;
    const double ch = turned || dc->ShiftOnly() ? height : height * dc->m_xform.m22;
    // width is that of the whole corner ellipse, so half of it is the radius, limited to half the
    // side. A width of 40 on an outline from 10 to 19 gives 4.5, and the arcs meet in the middle.
    double ex = std::min(std::abs(cw) / 2, (o.r - o.l) / 2);
    double ey = std::min(std::abs(ch) / 2, (o.b - o.t) / 2);
    Figures& figs = dc->m_figs;
    figs.Clear();
    figs.Begin();
    // Four quarter turns follow each other counter-clockwise: top right, top left, bottom left,
    // bottom right. The straight sides arise between the end of one arc and the start of the next,
    // and closing the figure adds the right one, so this order must be kept.
    AddEllipseArc(figs, o.r - ex, o.t + ey, ex, ey, 0, std::numbers::pi / 2, true);
    AddEllipseArc(figs, o.l + ex, o.t + ey, ex, ey, -std::numbers::pi / 2, std::numbers::pi / 2, true);
    AddEllipseArc(figs, o.l + ex, o.b - ey, ex, ey, -std::numbers::pi, std::numbers::pi / 2, true);
    AddEllipseArc(figs, o.r - ex, o.b - ey, ex, ey, std::numbers::pi / 2, std::numbers::pi / 2, true);
    figs.Close();
    if (turned) {
        MapFigures(*dc, figs);
        path = PathIsOpen(*dc);
    }
    if (path) {
        PathAddFigures(*dc, figs);
        return TRUE;
    }
    return FillAndFrame(*dc, figs);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->Figure(emr::ELLIPSE, RECT{left, top, right, bottom}, true);
    DeviceContext* dc = DrawingDC(hdc);
    if (!dc)
        return FALSE;
    const bool turned = Turned(*dc);
    Box b = turned ? Box{double(std::min(left, right)), double(std::min(top, bottom)),
                         double(std::max(left, right)), double(std::max(top, bottom))}
                   : SurfaceBox(*dc, left, top, right, bottom);
    Figures& figs = dc->m_figs;
    figs.Clear();
    figs.Begin();
    // A path and a turned box both use the ellipse of the plain box. A turned one is mapped and,
    // if no path is open, filled and framed from here.
    if (PathIsOpen(*dc) || turned) {
        AddEllipseArc(figs, (b.l + b.r) / 2, (b.t + b.b) / 2, (b.r - b.l) / 2, (b.b - b.t) / 2, 0,
                      2 * std::numbers::pi, false);
        figs.Close();
        if (turned)
            MapFigures(*dc, figs);
        if (!PathIsOpen(*dc))
            return FillAndFrame(*dc, figs);
        PathAddFigures(*dc, figs);
        return TRUE;
    }
    if (b.r - b.l < 1 || b.b - b.t < 1)
        return TRUE;
    double in = HasPen(*dc) ? InsideInset(*dc, *dc->m_state.pen.Get()) : 0;
    // The ellipse runs through the centres of the outermost pixels, as in DrawArc. A pen thicker
    // than the box brings a radius down to 0, not below.
    double rx = std::max((b.r - b.l - 1) / 2 - in, 0.0), ry = std::max((b.b - b.t - 1) / 2 - in, 0.0);
    AddEllipseArc(figs, (b.l + b.r - 1) / 2, (b.t + b.b - 1) / 2, rx, ry, 0, 2 * std::numbers::pi, false);
    figs.Close();
    return FillAndFrame(*dc, figs);
}

// ---------------------------------------------------------------------------
// Rectangles with a brush, pixels
// ---------------------------------------------------------------------------

int FillRect(HDC hdc, const RECT* rc, HBRUSH hbr)
{
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rc && rec->FillRect(*rc, hbr);
    DeviceContext* dc = DrawingDC(hdc);
    auto* brush = static_cast<BrushObject*>(LookupObject(hbr, OBJ_BRUSH));
    if (!dc || !rc || !brush)
        return 0;
    // Copies whatever raster operation is selected in the device context; only the clip and the
    // mapping still apply.
    FillLogicalRectWith(*dc, *rc, brush, R2_COPYPEN);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rc, HBRUSH hbr)
{
    // The recorder and the device context exclude each other here, so exactly one of the two fills
    // in the loop below can run.
    EmfRecorder* rec = RecorderOf(hdc);
    DeviceContext* dc = rec ? nullptr : DrawingDC(hdc);
    auto* brush = static_cast<BrushObject*>(LookupObject(hbr, OBJ_BRUSH));
    if ((!rec && !dc) || !rc || !brush)
        return 0;
    if (rc->right <= rc->left || rc->bottom <= rc->top)
        return 1;
    // Four fills one logical unit wide (recorded as four fills).
    const RECT& r = *rc;
    // Top and bottom take the full width, and left and right leave out the corners, which are thus
    // filled once. For 10 to 20 the left side covers x 10 and y 11 to 18.
    RECT sides[4] = {{r.left, r.top, r.right, r.top + 1},
                     {r.left, r.bottom - 1, r.right, r.bottom},
                     {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                     {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
    for (const RECT& s : sides) {
        // A rectangle two units high has no rows left between top and bottom, so its left and
        // right sides are empty.
        if (s.right <= s.left || s.bottom <= s.top)
            continue;
        // FillRect finds the recorder again from hdc and writes the record. A failed one ends the
        // call at once.
        if (rec && !FillRect(hdc, &s, hbr))
            return 0;
        if (dc)
            FillLogicalRectWith(*dc, s, brush, R2_COPYPEN);
    }
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rc)
{
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rc && rec->PatBlt(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, DSTINVERT);
    DeviceContext* dc = DrawingDC(hdc);
    if (!dc || !rc)
        return FALSE;
    // R2_NOT flips the surface pixels and takes nothing from the brush, which is there only
    // because the fill needs one.
    FillLogicalRectWith(*dc, *rc, static_cast<BrushObject*>(StockObject(BLACK_BRUSH)), R2_NOT);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->SetPixel(x, y, color) ? color & 0x00FFFFFF : CLR_INVALID;
    DeviceContext* dc = DrawingDC(hdc);
    if (!dc || !dc->Data())
        return CLR_INVALID;
    SectionWriteBack writeBack(*dc);
    POINT p = dc->ToSurface(x, y);
    // This test has to come before the row is accessed, as it keeps p inside the pixel memory. A
    // clipped pixel reports CLR_INVALID, not success.
    if (!dc->PixelVisible(p.x, p.y))
        return CLR_INVALID;
    uint32_t px = dc->DevicePixel(color);
    cairo_surface_flush(dc->m_pSurface);
    dc->Row(p.y)[p.x] = px;
    cairo_surface_mark_dirty_rectangle(dc->m_pSurface, p.x, p.y, 1, 1);
    dc->Touched(RECT{p.x, p.y, p.x + 1, p.y + 1});
    // Converts back the pixel that was written, so the caller learns the colour the surface really
    // took, which may differ from the one asked for.
    return PixelToColor(px);
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    DeviceContext* dc = DrawingDC(hdc);
    if (!dc || !dc->Data())
        return CLR_INVALID;
    POINT p = dc->ToSurface(x, y);
    if (!dc->PixelVisible(p.x, p.y))
        return CLR_INVALID;
    // Drawing that Cairo still holds back must reach the memory before it is read. Nothing is
    // written, so no mark_dirty follows.
    cairo_surface_flush(dc->m_pSurface);
    return PixelToColor(dc->Row(p.y)[p.x]);
}
