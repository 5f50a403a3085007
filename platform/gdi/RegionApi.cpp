// The region functions of the GDI interface, on HRGN handles: creating
// rectangle, polygon and elliptic regions, combining, comparing, moving and
// querying them, and GetRegionData. An invalid handle fails the call.
#include "platform/gdi/RegionInternal.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform::gdi {

Region* RegionFromHandle(HRGN h)
{
    GdiObject* p = LookupObject(h, OBJ_REGION);
    return p ? &static_cast<RegionObject*>(p)->m_region : nullptr;
}

HRGN NewRegionHandle(Region r)
{
    return static_cast<HRGN>(RegisterObject(std::make_unique<RegionObject>(std::move(r))));
}

namespace {

// Rectangles given with their corners swapped describe the same rectangle,
// as in the platform's CreateRectRgn and SetRectRgn.
RECT Ordered(int left, int top, int right, int bottom)
{
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

}  // namespace

}  // namespace platform::gdi

using platform::gdi::NewRegionHandle;
using platform::gdi::Region;
using platform::gdi::RegionFromHandle;

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return NewRegionHandle(Region::FromRect(platform::gdi::Ordered(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rc)
{
    if (!rc)
        return nullptr;
    return CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom);
}

HRGN CreatePolygonRgn(const POINT* pts, int count, int fillMode)
{
    return CreatePolyPolygonRgn(pts, &count, 1, fillMode);
}

HRGN CreatePolyPolygonRgn(const POINT* pts, const int* counts, int nPolys, int fillMode)
{
    if (fillMode != ALTERNATE && fillMode != WINDING)
        return nullptr;
    if (nPolys <= 0)
        return NewRegionHandle(Region());
    if (!counts)
        return nullptr;
    // Points are only needed when some polygon has any.
    bool anyPoints = false;
    for (int i = 0; i < nPolys; ++i)
        anyPoints = anyPoints || counts[i] > 0;
    if (anyPoints && !pts)
        return nullptr;
    return NewRegionHandle(Region::FromPolygon(pts, counts, nPolys, fillMode));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return NewRegionHandle(Region::FromEllipse(platform::gdi::Ordered(left, top, right, bottom)));
}

BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom)
{
    Region* r = RegionFromHandle(hrgn);
    if (!r)
        return FALSE;
    *r = Region::FromRect(platform::gdi::Ordered(left, top, right, bottom));
    return TRUE;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode)
{
    Region* d = RegionFromHandle(dest);
    const Region* a = RegionFromHandle(src1);
    if (!d || !a || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    if (mode == RGN_COPY) {
        *d = *a;
        return d->Type();
    }
    const Region* b = RegionFromHandle(src2);
    if (!b)
        return ERROR;
    // dest may be one of the sources: compute first, then assign.
    Region result;
    switch (mode) {
    case RGN_AND:
        result = a->Intersect(*b);
        break;
    case RGN_OR:
        result = a->Union(*b);
        break;
    case RGN_XOR:
        result = a->Xor(*b);
        break;
    default:
        result = a->Subtract(*b);
        break;
    }
    *d = std::move(result);
    return d->Type();
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    const Region* ra = RegionFromHandle(a);
    const Region* rb = RegionFromHandle(b);
    if (!ra || !rb)
        return ERROR;
    return *ra == *rb ? TRUE : FALSE;
}

int OffsetRgn(HRGN hrgn, int dx, int dy)
{
    Region* r = RegionFromHandle(hrgn);
    if (!r)
        return ERROR;
    r->Offset(dx, dy);
    return r->Type();
}

int GetRgnBox(HRGN hrgn, LPRECT rc)
{
    const Region* r = RegionFromHandle(hrgn);
    if (!r || !rc)
        return ERROR;
    *rc = r->Bounds();
    return r->Type();
}

BOOL PtInRegion(HRGN hrgn, int x, int y)
{
    const Region* r = RegionFromHandle(hrgn);
    return r && r->Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN hrgn, const RECT* rc)
{
    const Region* r = RegionFromHandle(hrgn);
    if (!r || !rc)
        return FALSE;
    return r->Intersects(platform::gdi::Ordered(rc->left, rc->top, rc->right, rc->bottom)) ? TRUE : FALSE;
}

DWORD GetRegionData(HRGN hrgn, DWORD count, RGNDATA* data)
{
    const Region* r = RegionFromHandle(hrgn);
    if (!r)
        return 0;
    const std::vector<RECT>& rects = r->Rects();
    const uint64_t rectBytes = uint64_t(rects.size()) * sizeof(RECT);
    const uint64_t needed = sizeof(RGNDATAHEADER) + rectBytes;
    if (needed > UINT32_MAX)
        return 0;  // cannot be described in a DWORD
    if (!data || count < needed)
        return DWORD(needed);
    RGNDATAHEADER hdr;
    hdr.dwSize = sizeof(RGNDATAHEADER);
    hdr.iType = RDH_RECTANGLES;
    hdr.nCount = DWORD(rects.size());
    hdr.nRgnSize = DWORD(rectBytes);
    hdr.rcBound = r->Bounds();
    // The rectangles follow the header directly; the caller's buffer need
    // not be aligned for RECT, so copy bytes.
    auto* out = reinterpret_cast<unsigned char*>(data);
    std::memcpy(out, &hdr, sizeof hdr);
    if (!rects.empty())
        std::memcpy(out + sizeof hdr, rects.data(), rectBytes);
    return DWORD(needed);
}
