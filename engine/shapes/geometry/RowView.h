// What the row classes ask of the owner's view while they draw and hit-test:
// the ten-pixel handle tolerance, device points of page points (rounded, or
// clamped to the polygon range), whether the tool shows control handles,
// and the drawing of one handle glyph. Works without a view context too
// (tolerance at zoom 1, page units as device units, no handles drawn).
#pragma once

#include "engine/cells/DRect.h"
#include "platform/base/WinTypes.h"

class CPaint;

// Ten device pixels in page units: 10 times the context's scale over zoom.
double RowHandleTolerance(const CPaint* pOwner);

// The page point through the owner's view context (rounded); rounded page
// units without a context.
POINT RowPageToDevice(const CPaint* pOwner, const CDPoint& page);

// RowPageToDevice, each coordinate clamped to -32000..32000: the device
// points of outlines that become polygons.
POINT RowPageToClampedDevice(const CPaint* pOwner, const CDPoint& page);

// TRUE while the view's tool is the sector or the arc tool, the tools that
// show and hit control handles.
bool RowControlToolActive(const CPaint* pOwner);

// A handle glyph of a segment row at a local point: column 5 of the glyph
// row when highlighted; otherwise the cross when the owner's vertices are
// locked; otherwise column nGlyph.
void DrawRowGlyph(CPaint* pOwner, int nGlyphRow, const CDPoint& local, bool bHighlight, int nGlyph);

// The locked-vertex cross at a local point.
void DrawRowCross(CPaint* pOwner, const CDPoint& local);
