// Plane geometry of the geometry rows: squares and squared distances, the
// point where a circle around a line end's tip cuts a segment, and the
// clamping of device coordinates to the range the window system's 16-bit
// coordinate paths accept.
#pragma once

#include "engine/cells/DRect.h"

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

// Where the circle of radius r around the centre cuts the segment P1-P2: of
// the two points where the segment's line meets the circle, the one nearer
// the segment's middle. When the line touches or misses the circle the
// answer is a point of the segment itself, r minus the near end's distance
// from the centre along it. A segment shorter than 1e-7 gives its middle.
CDPoint IntersectSegmentCircle(const CDPoint& p1, const CDPoint& p2, const CDPoint& centre, double r);

// Truncates toward zero and clamps to kRowDeviceMin..kRowDeviceMax; NaN
// gives 0.
int ClampRowDeviceCoordinate(double d);
