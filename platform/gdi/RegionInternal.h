// Regions, private to the platform: the Region value (a y-x banded list of
// rectangles in device units, with the set operations on it), the region
// GDI object behind an HRGN, and the handle helpers that the DC code uses for
// clipping and for FillRgn and its kin.
#pragma once

#include <utility>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiInternal.h"

namespace platform::gdi {

// A set of pixels held as rectangles in canonical banded form:
// - rectangles are grouped in bands of equal top and bottom, bands sorted
//   top to bottom and never overlapping;
// - within a band, rectangles are sorted by left and neither overlap nor
//   touch (touching ones are merged);
// - two bands that meet vertically with identical spans are merged into one;
// - no rectangle is empty.
// The form is unique for a set of pixels, so operator== and the rectangle
// list given by GetRegionData are deterministic. Right and bottom edges are
// excluded, as with every GDI rectangle.
class Region {
public:
    Region() = default;  // empty

    // Empty when right <= left or bottom <= top.
    static Region FromRect(const RECT& rc);
    static Region FromRect(int left, int top, int right, int bottom);
    // Scan-converts nPolys polygons (counts[i] points each, taken one after
    // the other from pts) with ALTERNATE or WINDING (any other value is
    // ALTERNATE). A pixel is inside when its centre is. Polygons with fewer
    // than 3 points add nothing; nPolys <= 0 or a negative count gives an
    // empty region. Coordinates are clamped to +-2^27 (GDI's coordinate
    // space), so the arithmetic stays exact in 64 bits.
    static Region FromPolygon(const POINT* pts, const int* counts, int nPolys, int fillMode);
    // The ellipse inscribed in rc (right and bottom excluded); a pixel is
    // inside when its centre is. Coordinates are clamped as for polygons.
    static Region FromEllipse(const RECT& rc);
    // Builds the canonical form from any rectangles (which may overlap;
    // empty or inverted ones add nothing).
    static Region FromRects(const std::vector<RECT>& rects);

    bool IsEmpty() const { return m_rects.empty(); }
    RECT Bounds() const;  // all zero when empty
    const std::vector<RECT>& Rects() const { return m_rects; }
    int Type() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION

    Region Intersect(const Region& other) const;
    Region Union(const Region& other) const;
    Region Xor(const Region& other) const;
    Region Subtract(const Region& other) const;

    // Moves every rectangle; coordinates that would leave the 32-bit range
    // are clamped (the region may then shrink).
    void Offset(int dx, int dy);
    bool Contains(int x, int y) const;
    // Whether any pixel of rc (right/bottom excluded) is in the region.
    bool Intersects(const RECT& rc) const;
    bool operator==(const Region& other) const;

    // Builds a region from rectangles already in canonical form (trusted;
    // used by the set operations and by scan conversion after their own
    // normalisation).
    static Region FromCanonical(std::vector<RECT> rects);

private:
    std::vector<RECT> m_rects;  // canonical banded form
};

// The GDI object behind an HRGN.
class RegionObject : public GdiObject {
public:
    RegionObject()
        : GdiObject(OBJ_REGION)
    {
    }
    explicit RegionObject(Region r)
        : GdiObject(OBJ_REGION)
        , m_region(std::move(r))
    {
    }
    Region m_region;
};

// The region behind a handle, or null for a handle that is not a live region.
Region* RegionFromHandle(HRGN h);
// Registers a new region object holding r and returns its handle.
HRGN NewRegionHandle(Region r);

}  // namespace platform::gdi
