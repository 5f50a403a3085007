// Drawing from the current position along mixed figures: AngleArc (a line,
// then an arc of a circle given by angles) and PolyDraw (moves, lines and
// beziers with closing flags). Both build their figures in logical units
// and map them point by point, so every mapping and world transform holds.
#include "platform/gdi/MetafileInternal.h"

#include <cmath>
#include <numbers>

namespace platform::gdi {

namespace {

PointD Mapped(const DeviceContext& dc, int x, int y)
{
    const POINT p = dc.ToSurface(x, y);
    return PointD{double(p.x), double(p.y)};
}

// Strokes the figures, or adds them to the open path: the first one goes on
// from the path's open figure when it starts at the current position.
void Finish(DeviceContext& dc, const Figures& figs, bool firstFromCurrent)
{
    if (!PathIsOpen(dc)) {
        StrokeFigures(dc, figs);
        return;
    }
    PathState& path = dc.m_path;
    size_t k = 0;
    for (size_t f = 0; f < figs.counts.size(); ++f) {
        const size_t n = size_t(figs.counts[f]);
        if (f > 0 || !firstFromCurrent)
            path.bFigureOpen = false;
        if (n > 0)
            PathLineFrom(dc, figs.pts[k], figs.pts.data() + k + 1, n - 1);
        if (figs.closed[f]) {
            path.figs.Close();
            path.bFigureOpen = false;
        }
        k += n;
    }
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL AngleArc(HDC hdc, int x, int y, DWORD radius, float start, float sweep)
{
    if (radius > 0x7FFFFFFF || !std::isfinite(start) || !std::isfinite(sweep))
        return FALSE;
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->AngleArc(x, y, radius, start, sweep);
    DeviceContext* dc = DrawingDC(hdc);
    if (!dc)
        return FALSE;
    // More than a full turn draws the circle once more at most.
    const double a0 = double(start) * std::numbers::pi / 180;
    const double da = std::clamp(double(sweep), -720.0, 720.0) * std::numbers::pi / 180;
    const double r = radius;
    // Chords of at most a quarter pixel's sagitta on the device.
    const PointD c = dc->ToSurfaceD(x, y), e = dc->ToSurfaceD(x + r, y), f = dc->ToSurfaceD(x, y + r);
    const double rDevice =
        std::max({std::hypot(e.x - c.x, e.y - c.y), std::hypot(f.x - c.x, f.y - c.y), 0.5});
    const int n = int(std::clamp(std::ceil(std::fabs(da) / std::sqrt(2.0 / rDevice)), 4.0, 4096.0));
    Figures& figs = dc->m_figs;
    figs.Clear();
    figs.Begin();
    const PointD cur = Mapped(*dc, dc->m_state.curPos.x, dc->m_state.curPos.y);
    figs.Add(cur.x, cur.y);
    for (int k = 0; k <= n; ++k) {
        const double a = a0 + da * k / n;
        const PointD p = dc->ToSurfaceD(x + r * std::cos(a), y - r * std::sin(a));
        figs.Add(p.x, p.y);
    }
    const double aEnd = a0 + da;
    dc->m_state.curPos = POINT{RoundL(x + r * std::cos(aEnd)), RoundL(y - r * std::sin(aEnd))};
    Finish(*dc, figs, true);
    return TRUE;
}

BOOL PolyDraw(HDC hdc, const POINT* pts, const BYTE* types, int count)
{
    if (!pts || !types || count <= 0 || count > (1 << 24))
        return FALSE;
    // The types first: a wrong one draws nothing.
    for (int i = 0; i < count; ++i) {
        const BYTE t = types[i] & ~PT_CLOSEFIGURE;
        if (t == PT_BEZIERTO) {
            if (i + 2 >= count || (types[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO
                || (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
                return FALSE;
            i += 2;
        } else if (t != PT_LINETO && t != PT_MOVETO) {
            return FALSE;
        }
    }
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->PolyDraw(pts, types, size_t(count));
    DeviceContext* dc = DrawingDC(hdc);
    if (!dc)
        return FALSE;
    Figures& figs = dc->m_figs;
    figs.Clear();
    figs.Begin();
    POINT cur = dc->m_state.curPos;
    bool firstFromCurrent = true, endsWithMove = false;
    PointD last = Mapped(*dc, cur.x, cur.y);
    figs.Add(last.x, last.y);
    for (int i = 0; i < count; ++i) {
        const BYTE t = types[i] & ~PT_CLOSEFIGURE;
        if (t == PT_MOVETO) {
            if (figs.counts.back() > 1 || figs.closed.back()) {
                figs.Begin();
            } else {
                figs.pts.pop_back(), --figs.counts.back();
                firstFromCurrent = firstFromCurrent && figs.counts.size() > 1;
            }
            last = Mapped(*dc, pts[i].x, pts[i].y);
            figs.Add(last.x, last.y);
            cur = pts[i];
            endsWithMove = true;
            continue;
        }
        if (t == PT_LINETO) {
            last = Mapped(*dc, pts[i].x, pts[i].y);
            figs.Add(last.x, last.y);
        } else {
            const PointD p1 = Mapped(*dc, pts[i].x, pts[i].y), p2 = Mapped(*dc, pts[i + 1].x, pts[i + 1].y),
                         p3 = Mapped(*dc, pts[i + 2].x, pts[i + 2].y);
            AddBezier(figs, last, p1, p2, p3);
            last = p3;
            i += 2;
        }
        cur = pts[i];
        endsWithMove = false;
        if (types[i] & PT_CLOSEFIGURE) {
            // The figure closes back to its start; the next one starts where
            // this one ended.
            figs.Close();
            figs.Begin();
            figs.Add(last.x, last.y);
        }
    }
    if (figs.counts.back() <= 1 && !figs.closed.back()) {
        figs.pts.resize(figs.pts.size() - size_t(figs.counts.back()));
        figs.counts.pop_back();
        figs.closed.pop_back();
    }
    dc->m_state.curPos = cur;
    Finish(*dc, figs, firstFromCurrent);
    if (endsWithMove && PathIsOpen(*dc))
        dc->m_path.bFigureOpen = false;
    return TRUE;
}
