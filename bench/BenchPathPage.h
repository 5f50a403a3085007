// A page of path shapes of every kind for the drawing and hit-test
// benchmarks: rectangles, ellipses, arcs, polylines and splines with solid,
// pattern, graded and no fills, solid and dashed outlines of several
// weights, arrowheads on the open ones and a tenth of them shadowed.
#pragma once

#include "bench/BenchPage.h"

// FIXME: the shapes come with the path shape's drawing benchmark.
inline void MakePathShapePage(CBenchPage&, int)
{
}
