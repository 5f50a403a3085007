// Whether two points are the same within a tolerance on each axis, for the
// shape tests that compare vertices, handles and route points.
#pragma once

#include <cmath>

#include "engine/cells/DRect.h"

inline bool Near(const CDPoint& a, const CDPoint& b, double tolerance = 1e-6)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
