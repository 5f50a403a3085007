// The plane geometry of the geometry rows: the circle cut of a line end and
// the clamping of device coordinates.
#include "engine/shapes/geometry/RowGeometry.h"

#include <cmath>

CDPoint IntersectSegmentCircle(const CDPoint& p1In, const CDPoint& p2In, const CDPoint& centre, double r)
{
    // Relative to the centre.
    const CDPoint p1(p1In.x - centre.x, p1In.y - centre.y);
    const CDPoint p2(p2In.x - centre.x, p2In.y - centre.y);
    const CDPoint m((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0);
    const double t = std::sqrt(DistanceSquared(p1, p2));
    if (t < 1e-7)
        return CDPoint(centre.x + m.x, centre.y + m.y);

    // The line is N . x + u = 0; n = s * N is its unit normal pointing from
    // the centre toward it, and k its distance from the centre over r.
    const CDPoint normal(p1.y - p2.y, p2.x - p1.x);
    const double u = -(p1.x * normal.x + p1.y * normal.y);
    const double s = u > 0.0 ? -1.0 / t : 1.0 / t;
    const CDPoint n(s * normal.x, s * normal.y);
    double k = -(u * s) / r;
    if (std::isnan(k))  // r = 0 on the line itself: the two candidates coincide
        k = 1.0;
    k = k < -1.0 ? -1.0 : (k > 1.0 ? 1.0 : k);
    const double phi = std::atan2(n.y, n.x);
    const double alpha = std::acos(k);

    const CDPoint q1(r * std::cos(phi + alpha), r * std::sin(phi + alpha));
    const CDPoint q2(r * std::cos(phi - alpha), r * std::sin(phi - alpha));
    const double d1 = DistanceSquared(q1, m);
    const double d2 = DistanceSquared(q2, m);
    CDPoint result;
    if (d1 != d2) {
        result = d1 >= d2 ? q2 : q1;
    } else {
        // The line touches or misses the circle: a point of the segment.
        const bool bFirstNear = DistanceSquared(p1, CDPoint()) < DistanceSquared(p2, CDPoint());
        const CDPoint& nearEnd = bFirstNear ? p1 : p2;
        const CDPoint& farEnd = bFirstNear ? p2 : p1;
        const double d = std::sqrt(DistanceSquared(nearEnd, CDPoint()));
        const double f = (r - d) / t;
        result = CDPoint(nearEnd.x + (farEnd.x - nearEnd.x) * f, nearEnd.y + (farEnd.y - nearEnd.y) * f);
    }
    return CDPoint(result.x + centre.x, result.y + centre.y);
}

int ClampRowDeviceCoordinate(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= kRowDeviceMax)
        return kRowDeviceMax;
    if (d <= kRowDeviceMin)
        return kRowDeviceMin;
    return static_cast<int>(d);
}
