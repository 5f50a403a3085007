// The shared segment hit test: the tolerance and the distance to a segment.
#include "engine/render/SegmentHit.h"

#include <cmath>

double SegmentTolerance(double dDrawingScale, double dScaleOverZoom, int32_t nLineWeight)
{
    const int32_t nWeight = nLineWeight < 2 ? 1 : nLineWeight;
    return dDrawingScale * (nWeight / 2) + 10.0 * dScaleOverZoom;
}

int HitSegmentWithin(const CDPoint& p, const CDPoint& a, const CDPoint& b, double dTolerance)
{
    if (a == b)
        return 0;
    double dDistance;
    if (a.x == b.x) {
        dDistance = std::fabs(p.x - a.x);
    } else if (a.y == b.y) {
        dDistance = std::fabs(p.y - a.y);
    } else {
        // (fb, fa) is a normal of the line through A and B.
        const double fa = 1.0 / (a.y - b.y);
        const double fb = 1.0 / (b.x - a.x);
        dDistance = std::fabs(fa * p.y + fb * p.x - fa * a.y - fb * a.x) / std::sqrt(fa * fa + fb * fb);
    }
    if (!(dDistance <= dTolerance))
        return 0;

    auto square = [](double dx, double dy) { return dx * dx + dy * dy; };
    const double dLength2 = square(b.x - a.x, b.y - a.y);
    const double dToA2 = square(p.x - a.x, p.y - a.y);
    const double dToB2 = square(p.x - b.x, p.y - b.y);
    if (dToA2 <= dLength2 && dToB2 <= dLength2)
        return 1;
    const double dTolerance2 = dTolerance * dTolerance;
    return (dToA2 <= dTolerance2 || dToB2 <= dTolerance2) ? 1 : 0;
}
