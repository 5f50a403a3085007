// Building the sections of a real path shape in tests: polylines of plain
// local points with their samples computed, and the closing formulas.
#pragma once

#include <initializer_list>

#include "engine/shapes/Shape.h"

class CGroup;
class CShapePage;

// A path shape added to the group of the page: w x h about the pin (x, y),
// plain values, the local pin at its centre (the cache too).
CShape* AddPlacedPathShape(CShapePage& page, CGroup* pGroup, double w, double h, double x, double y);

// Appends a section of a start row and LineTo rows through the given local
// points (plain values), with samples computed.
CGeometry* AddPolyline(CShape& shape, std::initializer_list<CDPoint> points);

// Binds the section's last row to its first with "Geometry<n>.X1" and
// "Geometry<n>.Y1" (texts only, as a loaded file holds them) and sets the
// closed flag.
void CloseSection(CGeometry& section);
