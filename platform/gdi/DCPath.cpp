// Paths: BeginPath..EndPath record the figures of the drawing calls (in
// surface coordinates, curves flattened), which are then filled, stroked,
// made the clip region or turned into a region.
#include "platform/gdi/MetafileInternal.h"
#include "platform/gdi/RegionInternal.h"

#include <cmath>

namespace platform::gdi {

// Appends already finished figures to the path. All figures share one point array, so k runs on
// across them and is not reset: with counts {4, 3} the second figure takes pts[4] to pts[6]. The
// counts must therefore add up to no more than the number of points.
void PathAddFigures(DeviceContext& dc, const Figures& figs)
{
    PathState& path = dc.m_path;
    size_t k = 0;
    for (size_t f = 0; f < figs.counts.size(); ++f) {
        path.figs.Begin();
        for (int i = 0; i < figs.counts[f]; ++i, ++k)
            path.figs.Add(figs.pts[k].x, figs.pts[k].y);
        if (figs.closed[f])
            path.figs.Close();
    }
    // The next PathLineFrom must begin a figure of its own instead of extending the last one
    // copied here.
    path.bFigureOpen = false;
}

// The start point is stored only when no figure is open. With one open, the new points simply
// follow its last point and start is ignored.
void PathLineFrom(DeviceContext& dc, PointD start, const PointD* pts, size_t n)
{
    PathState& path = dc.m_path;
    if (!path.bFigureOpen) {
        path.figs.Begin();
        path.figs.Add(start.x, start.y);
        path.bFigureOpen = true;
    }
    for (size_t i = 0; i < n; ++i)
        path.figs.Add(pts[i].x, pts[i].y);
}

namespace {

// One null result covers both a bad handle and a path that is not between EndPath and its first
// use, so the callers need a single test.
DeviceContext* ClosedPathDC(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    return dc && dc->m_path.mode == PathState::kClosed ? dc : nullptr;
}

void DiscardPath(DeviceContext& dc)
{
    dc.m_path.mode = PathState::kNone;
    dc.m_path.figs.Clear();
    dc.m_path.bFigureOpen = false;
}

// The path as a region in device coordinates.
Region PathRegion(const DeviceContext& dc)
{
    const Figures& figs = dc.m_path.figs;
    std::vector<POINT> pts;
    pts.reserve(figs.pts.size());
    // Rounding comes before the subtraction: x = 12.6 with an origin of 10 gives 13 - 10 = 3.
    // Taking off the origin turns surface coordinates into device coordinates.
    for (const PointD& p : figs.pts)
        pts.push_back(POINT{LONG(std::lround(p.x)) - dc.m_origin.x, LONG(std::lround(p.y)) - dc.m_origin.y});
    return Region::FromPolygon(pts.data(), figs.counts.data(), int(figs.counts.size()),
                               dc.m_state.nPolyFillMode);
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL BeginPath(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return FALSE;
    if (dc->m_pRecorder)
        dc->m_pRecorder->Simple(emr::BEGINPATH);
    // Calling BeginPath again while a path is open or waiting to be used drops that path and
    // starts an empty one.
    DiscardPath(*dc);
    dc->m_path.mode = PathState::kOpen;
    return TRUE;
}

BOOL EndPath(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || dc->m_path.mode != PathState::kOpen)
        return FALSE;
    if (dc->m_pRecorder)
        dc->m_pRecorder->Simple(emr::ENDPATH);
    dc->m_path.mode = PathState::kClosed;
    // The last figure is ended without Close, so it stays open unless CloseFigure was called for
    // it.
    dc->m_path.bFigureOpen = false;
    return TRUE;
}

BOOL AbortPath(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return FALSE;
    if (dc->m_pRecorder)
        dc->m_pRecorder->Simple(emr::ABORTPATH);
    DiscardPath(*dc);
    return TRUE;
}

BOOL CloseFigure(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (dc && dc->m_pRecorder) {
        // The recording DC keeps no figures: the player closes them.
        if (dc->m_path.mode != PathState::kOpen)
            return FALSE;
        dc->m_pRecorder->Simple(emr::CLOSEFIGURE);
        return TRUE;
    }
    // A second CloseFigure in a row fails here, because the first one cleared bFigureOpen.
    if (!dc || dc->m_path.mode != PathState::kOpen || !dc->m_path.bFigureOpen)
        return FALSE;
    dc->m_path.figs.Close();
    dc->m_path.bFigureOpen = false;
    return TRUE;
}

BOOL FillPath(HDC hdc)
{
    DeviceContext* dc = ClosedPathDC(hdc);
    if (!dc)
        return FALSE;
    if (dc->m_pRecorder)
        dc->m_pRecorder->PathDraw(emr::FILLPATH);
    // The fill mode and brush are those selected now, not those at the time of BeginPath.
    FillFigures(*dc, dc->m_path.figs, dc->m_state.nPolyFillMode, dc->m_state.brush.Get(), 0);
    DiscardPath(*dc);
    return TRUE;
}

BOOL StrokePath(HDC hdc)
{
    DeviceContext* dc = ClosedPathDC(hdc);
    if (!dc)
        return FALSE;
    if (dc->m_pRecorder)
        dc->m_pRecorder->PathDraw(emr::STROKEPATH);
    StrokeFigures(*dc, dc->m_path.figs);
    DiscardPath(*dc);
    return TRUE;
}

BOOL StrokeAndFillPath(HDC hdc)
{
    DeviceContext* dc = ClosedPathDC(hdc);
    if (!dc)
        return FALSE;
    if (dc->m_pRecorder)
        dc->m_pRecorder->PathDraw(emr::STROKEANDFILLPATH);
    // Filling goes first so that the outline is drawn over the edge of the interior.
    FillFigures(*dc, dc->m_path.figs, dc->m_state.nPolyFillMode, dc->m_state.brush.Get(), 0);
    StrokeFigures(*dc, dc->m_path.figs);
    DiscardPath(*dc);
    return TRUE;
}

BOOL SelectClipPath(HDC hdc, int mode)
{
    DeviceContext* dc = ClosedPathDC(hdc);
    // A mode out of range fails before DiscardPath is reached, so the path can still be used
    // afterwards.
    if (!dc || mode < RGN_AND || mode > RGN_COPY)
        return FALSE;
    if (dc->m_pRecorder) {
        dc->m_pRecorder->Value(emr::SELECTCLIPPATH, uint32_t(mode));
        DiscardPath(*dc);
        return TRUE;
    }
    HRGN rgn = NewRegionHandle(PathRegion(*dc));
    // The path is used up even when this call reports ERROR; the type is kept only for the return
    // value. The region handle is temporary and is deleted here in either case.
    int type = ExtSelectClipRgn(hdc, rgn, mode);
    DeleteObject(rgn);
    DiscardPath(*dc);
    return type != ERROR;
}

HRGN PathToRegion(HDC hdc)
{
    DeviceContext* dc = ClosedPathDC(hdc);
    if (!dc || dc->m_pRecorder)
        return nullptr;  // a recording DC keeps no figures
    HRGN rgn = NewRegionHandle(PathRegion(*dc));
    // The path is used up, and the returned region now belongs to the caller.
    DiscardPath(*dc);
    return rgn;
}
