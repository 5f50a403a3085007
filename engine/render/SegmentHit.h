// The segment hit test that shapes and their line ends share: the line
// tolerance of a shape at a view's zoom, and whether a point lies on a
// segment within a tolerance.
#pragma once

#include <cstdint>

#include "engine/cells/DRect.h"

// drawing scale * (line weight div 2, a weight below 2 counting as 1) + 10
// * scale over zoom: half the drawn line plus ten device pixels.
double SegmentTolerance(double dDrawingScale, double dScaleOverZoom, int32_t nLineWeight);

// 1 when P lies on the segment A-B within the tolerance, else 0. The
// distance is measured to the segment's line; beyond the segment's ends only
// a point within the tolerance of an end hits. A zero-length segment is
// never hit.
int HitSegmentWithin(const CDPoint& p, const CDPoint& a, const CDPoint& b, double dTolerance);
