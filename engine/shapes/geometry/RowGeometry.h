// Plane geometry of the geometry rows: squares, distances and middles, the
// point where a circle around a line end's tip cuts a segment, and the
// clamping of device coordinates to the range the window system's 16-bit
// coordinate paths accept.
#pragma once

#include <cmath>

#include "engine/cells/DRect.h"
#include "engine/cells/EngineMath.h"

// Device coordinates of outlines turned into polygons stay inside this range.
constexpr int kRowDeviceMin = -32000;
constexpr int kRowDeviceMax = 32000;

inline double Square(double x)
{
    return x * x;
}

inline double DistanceSquared(const CDPoint& a, const CDPoint& b)
{
    return Square(a.x - b.x) + Square(a.y - b.y);
}

inline double Distance(const CDPoint& a, const CDPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

inline CDPoint Middle(const CDPoint& a, const CDPoint& b)
{
    return CDPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

// An angle from atan2 (above -pi) taken once round into [0, 2*pi).
inline double OnceNonNegative(double dAngle)
{
    return dAngle < 0.0 ? dAngle + kEngineTwoPi : dAngle;
}

// Where the circle of radius r around the centre cuts the segment P1-P2: of
// the two points where the segment's line meets the circle, the one nearer
// the segment's middle. When the line touches or misses the circle the
// answer is a point of the segment itself, r minus the near end's distance
// from the centre along it. A segment shorter than 1e-7 gives its middle.
CDPoint IntersectSegmentCircle(const CDPoint& p1, const CDPoint& p2, const CDPoint& centre, double r);

// Truncates toward zero and clamps to kRowDeviceMin..kRowDeviceMax; NaN
// gives 0.
int ClampRowDeviceCoordinate(double d);
