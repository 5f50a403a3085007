// The outline of a line end as the PostScript writer draws it: the figure of
// the line end's style, placed at its tip, turned by its angle and scaled by
// its size class, as a point list in page units and a figure kind for
// PsLineEnd.
#pragma once

#include <vector>

#include "engine/render/PostScriptRecords.h"

class CLineEnd;

// Figure kinds PsLineEnd draws from these outlines.
constexpr int kPsLineEndFilled = 1;      // filled polygon
constexpr int kPsLineEndStroked = 2;     // closed outline
constexpr int kPsLineEndDotFilled = 34;  // outline, then a filled circle
constexpr int kPsLineEndDot = 66;        // outline, then a circle outline
constexpr int kPsLineEndFan = 130;       // lines from the first point

// Replaces points with the line end's outline and sets kind; returns the
// number of points. Each table point (tx, ty) becomes
// ((cos a tx - sin a ty) f + px, (sin a tx + cos a ty) f + py) with a the
// angle, f the size factor and (px, py) the tip; the drawing scale is the
// writer's. A fan lists the first point before each other point. A circle
// figure lists its polygon (closed by repeating its first point) and then
// the corners (cx - r, cy + r), (cx + r, cy - r) of its circle. Style 0 and
// styles outside the table give no points (and kind 0).
int PsComputeLineEndOutline(const CLineEnd& lineEnd, std::vector<PsPoint>& points, int& kind);
