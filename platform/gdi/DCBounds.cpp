// What drawing changed: the DC's bounds rectangle (SetBoundsRect,
// GetBoundsRect) and the changed rectangles that window DCs record for the
// window manager, both fed by every drawing call through Touched.
#include "platform/gdi/SurfaceDC.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/RegionInternal.h"

namespace platform::gdi {
namespace {

// A window DC drawing many scattered figures between two waits of the loop
// would keep a long list; past this many rectangles it keeps their bounds.
constexpr size_t kMaxChangedRects = 64;

// An empty rectangle adds nothing rather than counting as a point at its corner. Joining RECT{}
// with {10,10,20,20} gives {10,10,20,20}; plain minima and maxima would give {0,0,20,20}.
RECT UnionOf(const RECT& a, const RECT& b)
{
    if (IsEmptyRect(a))
        return b;
    if (IsEmptyRect(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Extents of Cairo's, rounded out to whole pixels and kept well inside the
// 32-bit range.
LONG Floor(double v)
{
    constexpr double kLimit = 1 << 30;
    // The clamp comes before the cast because converting a double outside LONG's range is
    // undefined. Stopping at 2^30 also leaves room for nGrow to be added afterwards.
    return LONG(std::clamp(std::floor(v), -kLimit, kLimit));
}

LONG Ceil(double v)
{
    constexpr double kLimit = 1 << 30;
    return LONG(std::clamp(std::ceil(v), -kLimit, kLimit));
}

// The state flags both bounds calls return.
UINT BoundsState(const DeviceContext& dc)
{
    // No separate flag records a reset: empty bounds are the reset state, so callers must read
    // this before they change m_bounds.
    return (IsEmptyRect(dc.m_bounds) ? DCB_RESET : DCB_SET)
        | (dc.m_bBoundsEnabled ? DCB_ENABLE : DCB_DISABLE);
}

}  // namespace

void DeviceContext::Touched(const RECT& box)
{
    if (!TracksDrawing() || IsEmptyRect(box))
        return;
    // A synced section is given the whole box, not yet cut by the clip. The clip work below is
    // skipped when neither the bounds nor the change list wants it.
    if (BitmapObject* section = SyncedSection()) {
        DibSectionTouched(*section, box);
        if (!m_bBoundsEnabled && !m_bTrackChanges)
            return;
    }
    std::vector<RECT> parts;
    for (const RECT& c : SurfaceClip()) {
        // Only the part inside the clip counts as changed, so a large box drawn through a small
        // clip records just the visible pieces.
        const RECT r{std::max(c.left, box.left), std::max(c.top, box.top), std::min(c.right, box.right),
                     std::min(c.bottom, box.bottom)};
        if (!IsEmptyRect(r))
            parts.push_back(r);
    }
    if (parts.empty())
        return;
    const Region touched = Region::FromRects(parts);
    if (m_bBoundsEnabled)
        m_bounds = UnionOf(m_bounds, touched.Bounds());
    if (!m_bTrackChanges)
        return;
    // m_changed is moved out here and refilled below. FromCanonical can take it as it is because
    // the list stored there comes from a Region's own Rects().
    Region changed = Region::FromCanonical(std::move(m_changed)).Union(touched);
    // The bounds may cover pixels that were not drawn, but they lose none that were. A 65th
    // rectangle turns the list into a single one.
    if (changed.Rects().size() > kMaxChangedRects)
        changed = Region::FromRect(changed.Bounds());
    m_changed = changed.Rects();
}

// Has to run while the path is still current, so before cairo_fill or cairo_stroke consumes it.
// Cairo's extents ignore clipping, which Touched applies later.
void DeviceContext::TouchedPath(cairo_t* cr, bool bStroke, const RECT* pLimit, int nGrow)
{
    if (!TracksDrawing())
        return;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (bStroke)
        cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
    else
        cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    TouchedExtents(x0, y0, x1, y1, pLimit, nGrow);
}

void DeviceContext::TouchedExtents(double x0, double y0, double x1, double y1, const RECT* pLimit, int nGrow)
{
    // Written as negated comparisons so that NaN extents are dropped together with empty ones.
    if (!TracksDrawing() || !(x1 > x0) || !(y1 > y0))
        return;
    // Rounding goes outwards so partly covered edge pixels are included: x from 2.3 to 5.1 with
    // nGrow 1 becomes 1 to 7.
    RECT box{Floor(x0) - nGrow, Floor(y0) - nGrow, Ceil(x1) + nGrow, Ceil(y1) + nGrow};
    if (pLimit != nullptr)
        box = RECT{std::max(box.left, pLimit->left), std::max(box.top, pLimit->top),
                   std::min(box.right, pLimit->right), std::min(box.bottom, pLimit->bottom)};
    Touched(box);
}

}  // namespace platform::gdi

using namespace platform::gdi;

UINT SetBoundsRect(HDC hdc, const RECT* lprcBounds, UINT flags)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (dc == nullptr)
        return 0;
    const UINT before = BoundsState(*dc);
    // Reset runs before accumulate, so passing both flags replaces the old bounds with the given
    // rectangle.
    if (flags & DCB_RESET)
        dc->m_bounds = RECT{};
    if ((flags & DCB_ACCUMULATE) && lprcBounds != nullptr) {
        // The bounds are held in surface pixels, so the caller's logical rectangle is mapped
        // first; GetBoundsRect maps back.
        dc->m_bounds = UnionOf(dc->m_bounds, dc->RectToSurface(*lprcBounds));
    }
    if (flags & DCB_ENABLE)
        dc->m_bBoundsEnabled = true;
    // Tested after DCB_ENABLE, so disabling wins when both flags are given.
    if (flags & DCB_DISABLE)
        dc->m_bBoundsEnabled = false;
    return before;
}

UINT GetBoundsRect(HDC hdc, LPRECT lprcBounds, UINT flags)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (dc == nullptr || lprcBounds == nullptr)
        return 0;
    // Taken before the reset below, so the caller learns the state that belongs to the rectangle
    // it receives.
    const UINT state = BoundsState(*dc);
    if (IsEmptyRect(dc->m_bounds)) {
        *lprcBounds = RECT{};
    } else {
        *lprcBounds = dc->RectFromSurface(dc->m_bounds);
    }
    if (flags & DCB_RESET)
        dc->m_bounds = RECT{};
    return state;
}

HDC platform::gdi::CreateBitmapSurfaceDC(HBITMAP hbm, POINT origin, HRGN hrgnVisible)
{
    auto* bm = static_cast<BitmapObject*>(LookupObject(hbm, OBJ_BITMAP));
    const Region* visible = hrgnVisible != nullptr ? RegionFromHandle(hrgnVisible) : nullptr;
    // A visible region handle that does not resolve is a failure; treating it like a null handle
    // would lift the limit on drawing.
    if (bm == nullptr || bm->m_pSurface == nullptr || (hrgnVisible != nullptr && visible == nullptr))
        return nullptr;
    HDC hdc = CreateSurfaceDC(bm->m_pSurface, origin, visible != nullptr ? &visible->Rects() : nullptr);
    if (DeviceContext* dc = DCFromHandle(hdc))
        dc->m_bTrackChanges = true;
    return hdc;
}

BOOL platform::gdi::TakeChangedRegion(HDC hdc, HRGN hrgnInto)
{
    DeviceContext* dc = DCFromHandle(hdc);
    Region* into = RegionFromHandle(hrgnInto);
    // With no changes the call returns FALSE and leaves the caller's region as it was.
    if (dc == nullptr || into == nullptr || !dc->m_bTrackChanges || dc->m_changed.empty())
        return FALSE;
    *into = into->Union(Region::FromCanonical(std::move(dc->m_changed)));
    // A moved-from vector has unspecified contents, and the empty test above needs a truly empty
    // list next time.
    dc->m_changed.clear();
    return TRUE;
}
