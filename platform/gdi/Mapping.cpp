// Mapping modes and world transforms: the shared transform maths, the DC's
// logical-to-device mapping and the calls that set and query it (mapping
// mode, window and viewport origins and extents, graphics mode, world
// transform, LPtoDP and DPtoLP). Recording DCs record each change.
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/MetafileInternal.h"

#include <climits>
#include <cstdlib>

namespace platform::gdi {

// ---------------------------------------------------------------------------
// Transform maths
// ---------------------------------------------------------------------------

Affine Affine::Then(const Affine& b) const
{
    // The product is built for row vectors, so this transform's translation passes through b's
    // matrix before b's own is added. Scaling by 2 and then shifting by 5 gives m11 = 2, dx = 5
    // and takes 3 to 11; shifting first gives dx = 5 * 2 = 10 and takes 3 to 16.
    Affine r;
    r.m11 = m11 * b.m11 + m12 * b.m21;
    r.m12 = m11 * b.m12 + m12 * b.m22;
    r.m21 = m21 * b.m11 + m22 * b.m21;
    r.m22 = m21 * b.m12 + m22 * b.m22;
    r.dx = dx * b.m11 + dy * b.m21 + b.dx;
    r.dy = dx * b.m12 + dy * b.m22 + b.dy;
    return r;
}

bool Affine::Invertible() const
{
    // An infinite or NaN matrix entry makes the determinant infinite or NaN, so one isfinite test
    // covers all four. The threshold is absolute, not relative to the scale: shrinking both axes
    // by 1e-7 gives 1e-14 and counts as singular.
    const double det = m11 * m22 - m12 * m21;
    return std::isfinite(det) && std::fabs(det) > 1e-12 && std::isfinite(dx) && std::isfinite(dy);
}

Affine Affine::Inverse() const
{
    // Divides without a test, so the caller has to know that the transform is invertible.
    const double det = m11 * m22 - m12 * m21;
    Affine r;
    r.m11 = m22 / det;
    r.m12 = -m12 / det;
    r.m21 = -m21 / det;
    r.m22 = m11 / det;
    // The translation is undone through the inverse matrix, so r's four entries must be filled in
    // first. For scale 2 and shift 10, m11 becomes 0.5 and dx becomes -5, which takes 16 back to
    // 3.
    r.dx = -(dx * r.m11 + dy * r.m21);
    r.dy = -(dx * r.m12 + dy * r.m22);
    return r;
}

Affine Affine::From(const XFORM& xf)
{
    return Affine{xf.eM11, xf.eM12, xf.eM21, xf.eM22, xf.eDx, xf.eDy};
}

XFORM Affine::ToXform() const
{
    // Narrows to float, so a world transform accumulated in double can lose digits when it is read
    // back.
    return XFORM{float(m11), float(m12), float(m21), float(m22), float(dx), float(dy)};
}

bool ModifyWorld(Affine& world, const Affine& x, DWORD mode)
{
    // Starts as the identity, which is all MWT_IDENTITY needs; x is not read for that mode. The
    // product goes into a local because world is itself an operand and must survive a refusal.
    Affine result;
    switch (mode) {
    case MWT_IDENTITY:
        break;
    case MWT_LEFTMULTIPLY:
        // Left multiplication applies x to the logical coordinates before the existing world
        // transform; right multiplication applies it to that transform's output.
        result = x.Then(world);
        break;
    case MWT_RIGHTMULTIPLY:
        result = world.Then(x);
        break;
    case MWT_SET:
        result = x;
        break;
    default:
        return false;
    }
    if (!result.Invertible())
        return false;
    world = result;
    return true;
}

bool PageMapping::SetMode(int mode, SIZE px, SIZE mm)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return false;
    // Logical units per millimetre of the fixed modes; MM_ISOTROPIC starts
    // from MM_LOMETRIC's extents.
    double perMm = 0;
    switch (mode) {
    case MM_LOMETRIC:
    case MM_ISOTROPIC:
        perMm = 10;
        break;
    case MM_HIMETRIC:
        perMm = 100;
        break;
    case MM_LOENGLISH:
        perMm = 100 / 25.4;
        break;
    case MM_HIENGLISH:
        perMm = 1000 / 25.4;
        break;
    case MM_TWIPS:
        perMm = 1440 / 25.4;
        break;
    default:
        break;
    }
    // The mode is set even when the device sizes are not positive; in that case the old extents
    // stay.
    nMode = mode;
    if (mode == MM_TEXT) {
        wExt = vExt = SIZE{1, 1};
    } else if (perMm > 0 && mm.cx > 0 && mm.cy > 0 && px.cx > 0 && px.cy > 0) {
        // The window extent is the device's physical size in logical units, and the viewport
        // extent its size in pixels, with y negative because y points up in these modes. A device
        // 320 mm and 1920 pixels wide in MM_LOMETRIC gets 3200 and 1920, or 0.6 pixels a unit. The
        // floor of 1 keeps a tiny device from producing a zero divisor for Page.
        wExt = SIZE{std::max<LONG>(1, RoundL(mm.cx * perMm)), std::max<LONG>(1, RoundL(mm.cy * perMm))};
        vExt = SIZE{px.cx, -px.cy};
    }
    return true;
}

bool PageMapping::SetExtent(bool window, SIZE ext)
{
    // Tested before the mode, so a zero is refused even in a fixed mode, where a valid extent
    // would be ignored. Page divides by the window extent.
    if (ext.cx == 0 || ext.cy == 0)
        return false;
    if (Scalable())
        (window ? wExt : vExt) = ext;
    return true;
}

bool PageMapping::ScaleExtent(bool window, int xNum, int xDenom, int yNum, int yDenom)
{
    // A zero denominator fails in every mode, but a zero numerator fails only in the scalable
    // ones, through the zero result below.
    if (!xDenom || !yDenom)
        return false;
    if (!Scalable())
        return true;
    SIZE& ext = window ? wExt : vExt;
    // The product is taken in 64 bits before dividing, and the quotient truncates toward zero: 100
    // * 1 / 3 gives 33, while 1 * 1 / 2 gives 0 and is refused. Both axes are worked out before
    // either is stored, so a refusal changes neither.
    const long long cx = (long long)ext.cx * xNum / xDenom, cy = (long long)ext.cy * yNum / yDenom;
    if (cx == 0 || cy == 0 || std::llabs(cx) > INT_MAX || std::llabs(cy) > INT_MAX)
        return false;
    ext = SIZE{LONG(cx), LONG(cy)};
    return true;
}

SIZE PageMapping::EffectiveViewportExt() const
{
    if (nMode != MM_ISOTROPIC)
        return vExt;
    // Isotropic scales come from the extents alone, so the pixel densities passed here have no
    // effect. With a window of 100 by 100 and a viewport of 200 by 100, both scales become 1 and
    // the answer is 100 by 100.
    const Affine a = Page(1, 1);
    return SIZE{RoundL(a.m11 * wExt.cx), RoundL(a.m22 * wExt.cy)};
}

Affine PageMapping::Page(double pxPerMmX, double pxPerMmY) const
{
    // The fixed modes scale from the densities passed in and not from the stored extents, so the
    // rounding of those extents to whole units never reaches the drawing. MM_TEXT falls to the
    // default case and keeps a scale of 1.
    Affine a;
    double sx = 1, sy = 1;
    switch (nMode) {
    case MM_LOMETRIC:
        sx = 0.1 * pxPerMmX, sy = -0.1 * pxPerMmY;
        break;
    case MM_HIMETRIC:
        sx = 0.01 * pxPerMmX, sy = -0.01 * pxPerMmY;
        break;
    case MM_LOENGLISH:
        sx = 0.254 * pxPerMmX, sy = -0.254 * pxPerMmY;
        break;
    case MM_HIENGLISH:
        sx = 0.0254 * pxPerMmX, sy = -0.0254 * pxPerMmY;
        break;
    case MM_TWIPS:
        sx = 25.4 / 1440 * pxPerMmX, sy = -25.4 / 1440 * pxPerMmY;
        break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        sx = double(vExt.cx) / wExt.cx;
        sy = double(vExt.cy) / wExt.cy;
        if (nMode == MM_ISOTROPIC) {
            // The smaller magnitude wins so that the window still fits the viewport on both axes.
            // Each axis keeps its own sign, and with it its direction.
            const double m = std::min(std::fabs(sx), std::fabs(sy));
            sx = sx < 0 ? -m : m;
            sy = sy < 0 ? -m : m;
        }
        break;
    default:
        break;
    }
    a.m11 = sx;
    a.m22 = sy;
    // Chosen so that the window origin lands on the viewport origin: with wOrg.x = 10, vOrg.x = 50
    // and a scale of 2, dx is 30 and 10 maps to 50.
    a.dx = vOrg.x - wOrg.x * sx;
    a.dy = vOrg.y - wOrg.y * sy;
    return a;
}

// ---------------------------------------------------------------------------
// The DC's mapping
// ---------------------------------------------------------------------------

namespace {

PageMapping PageOf(const DCState& st)
{
    // Must copy the same fields as StorePage; one missing from either would be lost or reset on
    // the round trip through ChangePage.
    PageMapping p;
    p.nMode = st.nMapMode;
    p.wOrg = st.windowOrg;
    p.vOrg = st.viewportOrg;
    p.wExt = st.windowExt;
    p.vExt = st.viewportExt;
    return p;
}

void StorePage(DCState& st, const PageMapping& p)
{
    st.nMapMode = p.nMode;
    st.windowOrg = p.wOrg;
    st.viewportOrg = p.vOrg;
    st.windowExt = p.wExt;
    st.viewportExt = p.vExt;
}

constexpr long long kSurfaceLimit = 1 << 26;  // far outside any surface, inside Cairo's range

// Takes 64 bits so that the callers' sums are limited before they are narrowed to LONG.
LONG ClampSurface(long long v)
{
    return LONG(std::clamp(v, -kSurfaceLimit, kSurfaceLimit));
}

}  // namespace

PageMapping DeviceContext::PageState() const
{
    return PageOf(m_state);
}

void DeviceContext::UpdateMapping()
{
    // Derives the cached transform from m_state, so it has to run after any change to the page
    // fields or the world transform.
    const PageMapping page = PageOf(m_state);
    // The floor of 1 mm avoids a division by zero on a device that reports no physical size.
    const double pxX = double(m_nHorzRes) / std::max(SizeMmX(), 1);
    const double pxY = double(m_nVertRes) / std::max(SizeMmY(), 1);
    // Logical points pass through the world transform first and the page mapping second; the other
    // order would scale the world's translation wrongly.
    m_xform = m_state.world.Then(page.Page(pxX, pxY));
    // The comparisons are exact on purpose: the integer shortcut is valid only when the scale is
    // exactly 1 and the offsets are whole numbers within int range. MM_TEXT with a viewport origin
    // of (5, 7) and an identity world qualifies; an offset of 0.5 does not.
    m_bShiftOnly = m_xform.m11 == 1 && m_xform.m22 == 1 && m_xform.AxisAligned()
        && m_xform.dx == std::floor(m_xform.dx) && m_xform.dy == std::floor(m_xform.dy)
        && std::fabs(m_xform.dx) < INT_MAX && std::fabs(m_xform.dy) < INT_MAX;
    InvalidateClip();
}

POINT DeviceContext::ToSurface(int x, int y) const
{
    if (m_bShiftOnly)
        return POINT{ClampSurface((long long)x + OffsetX() + m_origin.x),
                     ClampSurface((long long)y + OffsetY() + m_origin.y)};
    const PointD d = ToSurfaceD(x, y);
    // Clamped while still a double, since converting an out-of-range double to an integer is
    // undefined. Halves round up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
    auto round = [](double v) {
        return (long long)std::clamp(std::floor(v + 0.5), -double(kSurfaceLimit), double(kSurfaceLimit));
    };
    return POINT{ClampSurface(round(d.x)), ClampSurface(round(d.y))};
}

RECT DeviceContext::RectToSurface(const RECT& rc) const
{
    POINT a = ToSurface(rc.left, rc.top), b = ToSurface(rc.right, rc.bottom);
    // Under rotation or shear two opposite corners no longer bound the shape, so all four are
    // mapped and the result is their enclosing box.
    if (!m_bShiftOnly && !m_xform.AxisAligned()) {
        POINT c = ToSurface(rc.right, rc.top), d = ToSurface(rc.left, rc.bottom);
        return RECT{std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}),
                    std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y})};
    }
    // A negative scale swaps the edges, as in the modes where y points up, so they are put back in
    // order.
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

PointD DeviceContext::FromSurface(double x, double y) const
{
    // The DC's origin on the surface lies outside m_xform, so it comes off before the mapping is
    // undone.
    x -= m_origin.x;
    y -= m_origin.y;
    if (m_bShiftOnly)
        return PointD{x - OffsetX(), y - OffsetY()};
    const Affine inv = m_xform.Inverse();
    return PointD{inv.X(x, y), inv.Y(x, y)};
}

RECT DeviceContext::RectFromSurface(const RECT& rc) const
{
    const PointD c[4] = {FromSurface(rc.left, rc.top), FromSurface(rc.right, rc.top),
                         FromSurface(rc.right, rc.bottom), FromSurface(rc.left, rc.bottom)};
    // Corners are compared unrounded and only the final edges are rounded, to the nearest unit
    // rather than outward.
    double l = c[0].x, t = c[0].y, r = l, b = t;
    for (const PointD& p : c)
        l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
    return RECT{RoundL(l), RoundL(t), RoundL(r), RoundL(b)};
}

double DeviceContext::ScaleLength(double v) const
{
    if (m_bShiftOnly)
        return v;
    // The length of the mapped horizontal unit vector, so rotation alone leaves v unchanged and
    // the vertical scale plays no part. With m11 = 3 and m12 = 4, a length of 2 becomes 10.
    return v * std::hypot(m_xform.m11, m_xform.m12);
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

// Applies a change to the DC's page mapping; the recording DC writes its
// record first. False for a bad handle or a refused change.
template <class Change>
BOOL ChangePage(HDC hdc, Change change)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return FALSE;
    // The change works on a copy, so a refusal leaves the DC's mapping as it was.
    PageMapping page = PageOf(dc->m_state);
    if (!change(*dc, page))
        return FALSE;
    // Stored before UpdateMapping, which reads the state and not this copy.
    StorePage(dc->m_state, page);
    dc->UpdateMapping();
    return TRUE;
}

BOOL SetOrigin(HDC hdc, bool window, int x, int y, LPPOINT old, bool relative)
{
    return ChangePage(hdc, [&](DeviceContext& dc, PageMapping& page) {
        POINT& org = window ? page.wOrg : page.vOrg;
        if (old)
            *old = org;
        org = relative ? POINT{LONG((long long)org.x + x), LONG((long long)org.y + y)} : POINT{x, y};
        // An offset call is recorded as the absolute origin it results in: moving a viewport
        // origin of 10 by 5 records 15.
        if (dc.m_pRecorder)
            dc.m_pRecorder->Point(window ? emr::SETWINDOWORGEX : emr::SETVIEWPORTORGEX, org.x, org.y);
        return true;
    });
}

BOOL SetExtent(HDC hdc, bool window, int cx, int cy, LPSIZE old)
{
    return ChangePage(hdc, [&](DeviceContext& dc, PageMapping& page) {
        // Filled in before the new extent is checked, so the caller receives the old value even
        // when the call fails. The viewport answer is the isotropic one in effect, while the
        // stored extent stays unshrunk.
        if (old)
            *old = window ? page.wExt : page.EffectiveViewportExt();
        if (!page.SetExtent(window, SIZE{cx, cy}))
            return false;
        // In a fixed mode the call succeeds without changing anything, so nothing is recorded.
        if (dc.m_pRecorder && page.Scalable())
            dc.m_pRecorder->Point(window ? emr::SETWINDOWEXTEX : emr::SETVIEWPORTEXTEX, cx, cy);
        return true;
    });
}

BOOL ScaleExtent(HDC hdc, bool window, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old)
{
    return ChangePage(hdc, [&](DeviceContext& dc, PageMapping& page) {
        if (old)
            *old = window ? page.wExt : page.EffectiveViewportExt();
        // The ratio applies to the stored extent, which in MM_ISOTROPIC can differ from the
        // effective one just reported in old. The recorder gets the factors, not the result.
        if (!page.ScaleExtent(window, xNum, xDenom, yNum, yDenom))
            return false;
        if (dc.m_pRecorder && page.Scalable())
            dc.m_pRecorder->Scale(window ? emr::SCALEWINDOWEXTEX : emr::SCALEVIEWPORTEXTEX, xNum, xDenom,
                                  yNum, yDenom);
        return true;
    });
}

BOOL GetPagePart(HDC hdc, LPPOINT pt, LPSIZE size, int which)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || (!pt && !size))
        return FALSE;
    // The selector decides which pointer is written: 0 and 1 fill pt, the others fill size.
    // Callers must pass the one that matches.
    const PageMapping page = PageOf(dc->m_state);
    switch (which) {
    case 0:
        *pt = page.wOrg;
        break;
    case 1:
        *pt = page.vOrg;
        break;
    case 2:
        *size = page.wExt;
        break;
    default:
        *size = page.EffectiveViewportExt();
        break;
    }
    return TRUE;
}

// Maps points one way or the other, rounded; false (points unchanged) when
// the mapping cannot be inverted.
BOOL MapPoints(HDC hdc, LPPOINT pts, int count, bool toDevice)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || (!pts && count > 0) || count < 0)
        return FALSE;
    // Whole-number shifts are done in integers, with no inverse needed. Results are relative to
    // the DC; unlike ToSurface, the DC's origin on the surface is not added.
    if (dc->ShiftOnly()) {
        const int sign = toDevice ? 1 : -1;
        for (int i = 0; i < count; ++i) {
            pts[i].x = LONG((long long)pts[i].x + sign * dc->OffsetX());
            pts[i].y = LONG((long long)pts[i].y + sign * dc->OffsetY());
        }
        return TRUE;
    }
    // Tested for both directions, so LPtoDP also fails under a singular mapping.
    if (!dc->m_xform.Invertible())
        return FALSE;
    const Affine t = toDevice ? dc->m_xform : dc->m_xform.Inverse();
    for (int i = 0; i < count; ++i) {
        // Both coordinates are read before the point is overwritten, because each output depends
        // on both.
        const double x = pts[i].x, y = pts[i].y;
        pts[i] = POINT{RoundL(t.X(x, y)), RoundL(t.Y(x, y))};
    }
    return TRUE;
}

}  // namespace

int SetMapMode(HDC hdc, int mode)
{
    int old = 0;
    const BOOL ok = ChangePage(hdc, [&](DeviceContext& dc, PageMapping& page) {
        old = page.nMode;
        if (!page.SetMode(mode, SIZE{dc.m_nHorzRes, dc.m_nVertRes}, SIZE{dc.SizeMmX(), dc.SizeMmY()}))
            return false;
        if (dc.m_pRecorder)
            dc.m_pRecorder->Value(emr::SETMAPMODE, uint32_t(mode));
        return true;
    });
    // No mapping mode is 0, so 0 can stand for a bad handle or a refused mode.
    return ok ? old : 0;
}

int GetMapMode(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    return dc ? dc->m_state.nMapMode : 0;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old)
{
    return SetOrigin(hdc, true, x, y, old, false);
}
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old)
{
    return SetOrigin(hdc, true, dx, dy, old, true);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT pt)
{
    return GetPagePart(hdc, pt, nullptr, 0);
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old)
{
    return SetOrigin(hdc, false, x, y, old, false);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old)
{
    return SetOrigin(hdc, false, dx, dy, old, true);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT pt)
{
    return GetPagePart(hdc, pt, nullptr, 1);
}
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE old)
{
    return SetExtent(hdc, true, cx, cy, old);
}
BOOL GetWindowExtEx(HDC hdc, LPSIZE size)
{
    return GetPagePart(hdc, nullptr, size, 2);
}
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE old)
{
    return SetExtent(hdc, false, cx, cy, old);
}
BOOL GetViewportExtEx(HDC hdc, LPSIZE size)
{
    return GetPagePart(hdc, nullptr, size, 3);
}
BOOL ScaleWindowExtEx(HDC hdc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old)
{
    return ScaleExtent(hdc, true, xNum, xDenom, yNum, yDenom, old);
}
BOOL ScaleViewportExtEx(HDC hdc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old)
{
    return ScaleExtent(hdc, false, xNum, xDenom, yNum, yDenom, old);
}

int SetGraphicsMode(HDC hdc, int mode)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || (mode != GM_COMPATIBLE && mode != GM_ADVANCED))
        return 0;
    // Back to GM_COMPATIBLE only once the world transform is the identity.
    if (mode == GM_COMPATIBLE && !dc->m_state.world.IsIdentity())
        return 0;
    // The mode is not an input to UpdateMapping, so the cached transform stays valid and is not
    // rebuilt.
    const int old = dc->m_state.nGraphicsMode;
    dc->m_state.nGraphicsMode = mode;
    return old;
}

int GetGraphicsMode(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    return dc ? dc->m_state.nGraphicsMode : 0;
}

BOOL ModifyWorldTransform(HDC hdc, const XFORM* xf, DWORD mode)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || dc->m_state.nGraphicsMode != GM_ADVANCED || (!xf && mode != MWT_IDENTITY))
        return FALSE;
    // A null xf gets here only with MWT_IDENTITY, and the identity then stands in as the operand
    // to record.
    const Affine x = xf ? Affine::From(*xf) : Affine();
    if (!ModifyWorld(dc->m_state.world, x, mode))
        return FALSE;
    // Recorded only once the change has been accepted, and as the operand with its mode, not as
    // the combined transform.
    if (dc->m_pRecorder)
        dc->m_pRecorder->Transform(mode == MWT_SET ? emr::SETWORLDTRANSFORM : emr::MODIFYWORLDTRANSFORM, x,
                                   mode);
    dc->UpdateMapping();
    return TRUE;
}

BOOL SetWorldTransform(HDC hdc, const XFORM* xf)
{
    return xf ? ModifyWorldTransform(hdc, xf, MWT_SET) : FALSE;
}

BOOL GetWorldTransform(HDC hdc, XFORM* xf)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || !xf)
        return FALSE;
    *xf = dc->m_state.world.ToXform();
    return TRUE;
}

BOOL LPtoDP(HDC hdc, LPPOINT pts, int count)
{
    return MapPoints(hdc, pts, count, true);
}

BOOL DPtoLP(HDC hdc, LPPOINT pts, int count)
{
    return MapPoints(hdc, pts, count, false);
}
