// The small records that the geometry rows hand to the shape and back: the
// result of a handle hit test, a growable list of integer device points (an
// outline turned into a polygon) and the query of the line-end walk. Also
// the codes of the view's tools and of the handle glyphs the rows use.
#pragma once

#include <vector>

#include "engine/cells/DRect.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/WinTypes.h"

// The tools of the view during which control handles are shown and hit.
constexpr int ROW_TOOL_SECTOR = TOOL_SECTOR;
constexpr int ROW_TOOL_ARC = TOOL_ARC;

// Rows of the shape's handle bitmap that the rows draw from: vertices, arc
// control points, other control handles, and the locked-vertex cross (its
// column 1). Column 5 of a row is the highlighted glyph.
constexpr int GLYPH_ROW_VERTEX = 48;
constexpr int GLYPH_ROW_ARC = 80;
constexpr int GLYPH_ROW_HANDLE = 96;
constexpr int GLYPH_ROW_CROSS = 128;
constexpr int GLYPH_COLUMN_HIGHLIGHT = 5;

// Which handle of a row a point hit; the shape's own handle test
// (CPaint::HitHandle) answers in the same record with the handle's index and
// one of the HANDLE_HIT_* kinds of engine/shapes/HandleGlyphs.h.
struct HandleHit {
    int nHandle = 0;   // 0 the vertex, 1 the first control handle, 2 and 3 further ones
    int nHitCode = 0;  // the interaction state a drag of it starts: INTERACT_VERTEX or INTERACT_HANDLE
    CDPoint point;     // the handle's page position
};

// Integer device points in the order they were added.
class DevicePointList {
public:
    // Appends the point and returns its index.
    int Add(int x, int y);
    int GetSize() const { return static_cast<int>(m_Points.size()); }
    const POINT& GetAt(int n) const { return m_Points[static_cast<size_t>(n)]; }
    void RemoveAll() { m_Points.clear(); }
    const POINT* GetData() const { return m_Points.data(); }

private:
    std::vector<POINT> m_Points;
};

// The query of the line-end walk: from which point, how far, in which
// direction along the section, and where the answers go. The out pointers
// must be valid for the whole walk.
struct DistanceQuery {
    CDPoint centre;  // page units
    double dDistance = 0.0;
    int nDirection = 1;  // 1 forwards from the start, -1 backwards from the end
    double* pAngle = nullptr;
    int* pRowIndex = nullptr;
    int* pSampleIndex = nullptr;
    CDPoint* pPoint = nullptr;
};
