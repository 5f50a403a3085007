// Clipping: the DC's clip region (device coordinates) and its combinations,
// visibility queries, and the region painting calls (FillRgn, FrameRgn,
// InvertRgn, PaintRgn) that draw through it.
#include "platform/gdi/MetafileInternal.h"
#include "platform/gdi/RegionInternal.h"

#include <algorithm>

namespace platform::gdi {

namespace {

// The clip as a region: the clip region, or the whole surface in device
// coordinates when the DC has none.
Region CurrentClip(const DeviceContext& dc)
{
    if (dc.m_state.bHasClip)
        return Region::FromCanonical(dc.m_state.clip);
    // Device coordinates start at m_origin, so the surface itself begins at its negative. With
    // origin (10,20) and a 100 by 50 surface this is {-10,-20,90,30}.
    return Region::FromRect(-dc.m_origin.x, -dc.m_origin.y, dc.m_nWidth - dc.m_origin.x,
                            dc.m_nHeight - dc.m_origin.y);
}

// A null region removes the clip, while an empty region keeps bHasClip set with no rectangles, so
// nothing can be drawn. Changes to the clip go through here so that InvalidateClip follows them.
int SetClip(DeviceContext& dc, const Region* rgn)
{
    if (rgn) {
        dc.m_state.bHasClip = true;
        dc.m_state.clip = rgn->Rects();
    } else {
        dc.m_state.bHasClip = false;
        dc.m_state.clip.clear();
    }
    dc.InvalidateClip();
    if (!rgn)
        return SIMPLEREGION;
    return rgn->Type();
}

// A logical rectangle in device units (its mapped bounding box under a
// rotation or shear).
RECT DeviceRect(const DeviceContext& dc, int left, int top, int right, int bottom)
{
    // Corners are sorted first, so callers may pass them in either order. The result is in surface
    // pixels and is shifted back by the origin, because the clip is stored in device coordinates:
    // with origin (10,20), {30,40,50,60} becomes {20,20,40,40}.
    RECT r = dc.RectToSurface(
        RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
    return RECT{r.left - dc.m_origin.x, r.top - dc.m_origin.y, r.right - dc.m_origin.x,
                r.bottom - dc.m_origin.y};
}

// Fills a region given in logical coordinates, rectangle by rectangle.
void FillRegion(DeviceContext& dc, const Region& rgn, const BrushObject* brush, int rop2)
{
    // InvertRgn depends on the region's rectangles not overlapping: a pixel visited twice with
    // R2_NOT would return to its old value.
    for (const RECT& r : rgn.Rects())
        FillLogicalRectWith(dc, r, brush, rop2);
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

int SelectClipRgn(HDC hdc, HRGN hrgn)
{
    return ExtSelectClipRgn(hdc, hrgn, RGN_COPY);
}

int ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    const Region* rgn = RegionFromHandle(hrgn);
    // The arguments are checked before ClipRegion runs, so a call that would fail below is not
    // recorded. After recording, the DC's own clip is still updated, which keeps later
    // combinations and queries correct.
    if (dc->m_pRecorder
        && ((hrgn && !rgn) || (!rgn && mode != RGN_COPY) || !dc->m_pRecorder->ClipRegion(hrgn, mode)))
        return ERROR;
    if (mode == RGN_COPY) {
        // Only a null handle means "remove the clip"; a handle that is no region leaves the
        // current clip alone.
        if (hrgn && !rgn)
            return ERROR;
        return SetClip(*dc, rgn);
    }
    if (!rgn)
        return ERROR;
    // Without a clip the combination starts from the whole surface, so RGN_DIFF cuts a hole in it
    // and RGN_AND keeps the part of the region lying on it.
    Region cur = CurrentClip(*dc);
    Region result;
    switch (mode) {
    case RGN_AND:
        result = cur.Intersect(*rgn);
        break;
    case RGN_OR:
        result = cur.Union(*rgn);
        break;
    case RGN_XOR:
        result = cur.Xor(*rgn);
        break;
    // The range check at the top leaves only RGN_DIFF for this case.
    default:
        result = cur.Subtract(*rgn);
        break;
    }
    return SetClip(*dc, &result);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return ERROR;
    // The recorder receives the logical coordinates as passed, before DeviceRect maps them for
    // this DC.
    if (dc->m_pRecorder)
        dc->m_pRecorder->Box(emr::INTERSECTCLIPRECT, RECT{left, top, right, bottom});
    Region result = CurrentClip(*dc).Intersect(Region::FromRect(DeviceRect(*dc, left, top, right, bottom)));
    return SetClip(*dc, &result);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return ERROR;
    if (dc->m_pRecorder)
        dc->m_pRecorder->Box(emr::EXCLUDECLIPRECT, RECT{left, top, right, bottom});
    // With no clip on a 100 by 50 surface at origin (0,0), unscaled, excluding {0,0,100,10} leaves
    // {0,10,100,50} as the new clip.
    Region result = CurrentClip(*dc).Subtract(Region::FromRect(DeviceRect(*dc, left, top, right, bottom)));
    return SetClip(*dc, &result);
}

int OffsetClipRgn(HDC hdc, int dx, int dy)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return ERROR;
    if (dc->m_pRecorder)
        dc->m_pRecorder->Point(emr::OFFSETCLIPRGN, dx, dy);
    // With no clip there is nothing to move, and the whole surface stays drawable. The recorder
    // has already noted the call.
    if (!dc->m_state.bHasClip)
        return SIMPLEREGION;
    Region r = Region::FromCanonical(dc->m_state.clip);
    // The offsets are applied to the stored device coordinates directly, without passing through
    // the DC's mapping.
    r.Offset(dx, dy);
    return SetClip(*dc, &r);
}

int GetClipBox(HDC hdc, LPRECT rc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || !rc)
        return ERROR;
    // What can be drawn: the clip region within the surface (and the host's
    // visible part), in logical coordinates.
    const std::vector<RECT>& visible = dc->SurfaceClip();
    if (visible.empty()) {
        *rc = RECT{};
        return NULLREGION;
    }
    *rc = dc->RectFromSurface(dc->SurfaceClipBounds());
    // The type follows from the number of visible rectangles, while the box returned is their
    // common bounds and so may include hidden pixels.
    return visible.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int GetClipRgn(HDC hdc, HRGN hrgn)
{
    DeviceContext* dc = DCFromHandle(hdc);
    Region* out = RegionFromHandle(hrgn);
    if (!dc || !out)
        return -1;
    // Returning 0 tells the caller that no clip is set, and its region is left unchanged; 1 means
    // the region was filled in, possibly with an empty clip.
    if (!dc->m_state.bHasClip)
        return 0;
    *out = Region::FromCanonical(dc->m_state.clip);
    return 1;
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return FALSE;
    POINT p = dc->ToSurface(x, y);
    return dc->PixelVisible(p.x, p.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || !rc)
        return FALSE;
    RECT d = dc->RectToSurface(*rc);
    // Right and bottom edges are exclusive, so rectangles that merely touch do not count as
    // visible: 0 to 10 and 10 to 20 share no pixel.
    for (const RECT& c : dc->SurfaceClip())
        if (std::max(c.left, d.left) < std::min(c.right, d.right)
            && std::max(c.top, d.top) < std::min(c.bottom, d.bottom))
            return TRUE;
    return FALSE;
}

// ---------------------------------------------------------------------------
// Painting regions (logical coordinates)
// ---------------------------------------------------------------------------

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr)
{
    // A recording DC hands the call over with its original handles and returns the recorder's
    // result, so none of the drawing below runs.
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->RegionCall(emr::FILLRGN, hrgn, hbr, 0, 0);
    DeviceContext* dc = DCFromHandle(hdc);
    const Region* rgn = RegionFromHandle(hrgn);
    auto* brush = static_cast<BrushObject*>(LookupObject(hbr, OBJ_BRUSH));
    if (!dc || !rgn || !brush)
        return FALSE;
    FillRegion(*dc, *rgn, brush, R2_COPYPEN);
    return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN hrgn)
{
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->RegionCall(emr::PAINTRGN, hrgn, nullptr, 0, 0);
    DeviceContext* dc = DCFromHandle(hdc);
    const Region* rgn = RegionFromHandle(hrgn);
    if (!dc || !rgn)
        return FALSE;
    // Unlike FillRgn, this uses the DC's selected brush and its current raster operation.
    FillRegion(*dc, *rgn, dc->m_state.brush.Get(), dc->m_state.nRop2);
    return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN hrgn)
{
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->RegionCall(emr::INVERTRGN, hrgn, nullptr, 0, 0);
    DeviceContext* dc = DCFromHandle(hdc);
    const Region* rgn = RegionFromHandle(hrgn);
    if (!dc || !rgn)
        return FALSE;
    // R2_NOT depends on the destination alone, so the black brush does not affect the result.
    FillRegion(*dc, *rgn, static_cast<BrushObject*>(StockObject(BLACK_BRUSH)), R2_NOT);
    return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h)
{
    // Negative sizes are refused before the recorder is called, matching the check on the drawing
    // path.
    if (EmfRecorder* rec = RecorderOf(hdc))
        return w >= 0 && h >= 0 && rec->RegionCall(emr::FRAMERGN, hrgn, hbr, w, h);
    DeviceContext* dc = DCFromHandle(hdc);
    const Region* rgn = RegionFromHandle(hrgn);
    auto* brush = static_cast<BrushObject*>(LookupObject(hbr, OBJ_BRUSH));
    if (!dc || !rgn || !brush || w < 0 || h < 0)
        return FALSE;
    // The frame is what is left when the region is eroded by w across and h
    // down: the pixels within w (h) of the region's outside.
    Region inner = *rgn;
    // A pixel stays in the inner part only if it lies in all four shifted copies. For a region
    // from 0 to 10 with w = 2, the copies 2 to 12 and -2 to 8 leave 2 to 8, so the frame is 0 to 2
    // and 8 to 10.
    const int shifts[4][2] = {{w, 0}, {-w, 0}, {0, h}, {0, -h}};
    for (const auto& s : shifts) {
        Region moved = *rgn;
        moved.Offset(s[0], s[1]);
        inner = inner.Intersect(moved);
    }
    // If the region is narrower than the two borders together, inner is empty and the whole region
    // is filled. With w and h both 0, inner equals the region and nothing is drawn.
    FillRegion(*dc, rgn->Subtract(inner), brush, R2_COPYPEN);
    return TRUE;
}
