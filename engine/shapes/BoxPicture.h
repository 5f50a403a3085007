// CBoxPicture: what the picture shapes (the raster picture, type 3, and the
// metafile picture, type 7) share: a picture stretched over the shape's box,
// the box hit test, the class's own resize-handle test, and the sizing step
// that ends every intake (each side at least one page unit times the
// drawing scale, the local pin at the centre by formula).
#pragma once

#include "engine/shapes/Paint.h"

class CBoxPicture : public CPaint {
public:
    // ComputeBounds is the base's: the four corners of the box through
    // LocalToParent, grown by the shadow offset.
    // While a marquee is dragged: whether the page box of handles 0 and 4
    // meets the marquee (touching edges count). Otherwise the base pre-test
    // must pass, then a point strictly inside the box hits, else one within
    // the segment tolerance of an edge.
    CPaint* HitTest(const CDPoint& point, int nKind) override;

    // Which resize handle lies within 5 local units of the point (left and
    // top edges in, right and bottom out): 1 and the hit (index, kind 6), or
    // 0. Only under the select tool (0) or tool 19, never on a shape that
    // cannot be resized, and a locked side's handles only where that side
    // does not move (LockWidth: 3 and 7; LockHeight: 1 and 5). The search
    // stops at the first handle not in use. With bRemember the dragged
    // handle becomes the index hit. The view hit-tests picture handles
    // through the base's test; this one is the class's own.
    using CPaint::HitHandle;
    int HitHandle(const CDPoint& point, HandleHit& hit, int bRemember);

protected:
    CBoxPicture() = default;

    // Width and Height from a page size (each at least 1 x drawing scale),
    // the local pin at the centre, bounds, handles and the repaint.
    void PlaceBox(double dWidth, double dHeight);
    // The view context's drawing scale; 1 without one.
    double DrawingScale() const;
    // Handle n's local position; the frame point for a shape without handle
    // records.
    CDPoint HandlePosition(int nHandle) const;
};
