// The polygons of an image-map export: integer points in picture pixels, one
// list per area. A polygon that lies wholly inside another adds nothing a
// visitor could click, so the export drops it.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

using ImageMapPolygon = std::vector<POINT>;

// Whether every point of inner lies inside outer or on its edge (even-odd
// rule).
bool IsPolygonInside(const ImageMapPolygon& inner, const ImageMapPolygon& outer);

// Removes, in list order, each polygon that lies inside another polygon still
// in the list; of two equal polygons the later stays.
void RemoveContainedPolygons(std::vector<ImageMapPolygon>& polygons);
