// Small helpers that several sources of the shape classes share; private to
// engine/shapes.
#pragma once

#include "engine/cells/DRect.h"
#include "engine/cells/TypedCells.h"

// Stores a point's coordinates in a pair of cells (X and Y, A and B, ...),
// each through CDoubleCell::SetValue (a locked cell keeps its value).
inline void SetPair(CDoubleCell& x, CDoubleCell& y, const CDPoint& p)
{
    x.SetValue(p.x);
    y.SetValue(p.y);
}
