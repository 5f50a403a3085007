// The interior hit test of outlines in device pixels without building
// regions: for a pixel, the number of a polygon's edges that cross its row
// at or left of it. A pixel lies inside an even-odd polygon when the count
// is odd, and inside the exclusive or of several such polygons when the sum
// of their counts is odd. The columns are those of the region scan
// conversion: a pixel is inside when its centre is, a centre on a left edge
// counting as inside and one on a right edge as outside. The cost depends on
// the number of points, not on the size of the polygon on the screen.
#pragma once

#include "platform/base/WinTypes.h"

// The polygon is closed from its last point back to its first; fewer than
// three points cross nothing.
int CountPixelCrossings(const POINT* pPoints, int nCount, POINT pixel);
