// Growing a box, kept as its lower and upper corners, over points and other
// boxes: what the bounds of shapes and groups are gathered with.
#pragma once

#include <algorithm>

#include "engine/cells/DRect.h"

// min and max grow to take p in.
inline void WidenToPoint(CDPoint& min, CDPoint& max, const CDPoint& p)
{
    min.x = std::min(min.x, p.x);
    min.y = std::min(min.y, p.y);
    max.x = std::max(max.x, p.x);
    max.y = std::max(max.y, p.y);
}

// The first box (bHave false) is copied, each later one widens the union.
inline void TakeBox(CDPoint& min, CDPoint& max, bool& bHave, const CDPoint& lo, const CDPoint& hi)
{
    if (!bHave) {
        min = lo;
        max = hi;
        bHave = true;
        return;
    }
    WidenToPoint(min, max, lo);
    WidenToPoint(min, max, hi);
}
