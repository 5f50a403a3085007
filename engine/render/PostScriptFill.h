// Area fills of the PostScript writer: a path filled solid, with one of the
// 8 x 8 hatch patterns or with one of four graded fills. Patterns and graded
// fills are written as pattern dictionaries and shadings (language level 2),
// or, in the writer's pattern-line and gradient-line modes, as plain strokes
// clipped to the area, which any level 1 interpreter renders.
#pragma once

#include "engine/render/PostScriptRecords.h"
#include "platform/base/WinTypes.h"

// Fill patterns of the paint record.
constexpr int kPsFillNone = 0;
constexpr int kPsFillSolid = 1;
constexpr int kPsFirstHatch = 2;
constexpr int kPsLastTile = 38;  // the last pattern with an 8 x 8 tile
constexpr int kPsLastHatch = 49;
constexpr int kPsFirstGradient = 50;  // 50 left to right, 51 right to left,
constexpr int kPsLastGradient = 53;   // 52 bottom to top, 53 top to bottom

// Fills the path by the paint's fill pattern: first the whole area in the
// pattern colour (in the fill colour for a solid fill), then the pattern's
// figure in the fill colour, or the graded fill between the fill and the
// pattern colour. The path's bounding box, moved by the path's offsets like
// its points, places the hatch lines and the gradient's axis. Writes nothing
// (and returns 0) unless the path's filling flag is set and the pattern is
// not 0; -1 while no file is open. Patterns 39 to 49, which have no tile,
// are drawn as their line-mode figure (the box's two diagonals) in both
// modes. In the line modes the clip and the strokes sit between gsave and
// grestore: the fill leaves the pattern colour and a line width of 0.1
// points current, and the clip of a document placing the file untouched.
int PsPolygon(const PsPathRecord& path, const PsPaintRecord& paint);

// The tile of a hatch pattern, 2 to 38: eight rows of eight pixels, top row
// first, most significant bit leftmost, a 0 bit painted in the fill colour.
// Null for other codes.
const BYTE* PsHatchTile(int nPattern);
