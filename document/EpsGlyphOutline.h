// The glyphs the EPS export embeds: a character's native outline records
// (contour headers, straight lines and quadratic splines in 16.16 fixed
// point) as the writer's points: 0x80 starts a contour, 0x81 lies on the
// outline, 0x83 is the control point of a quadratic curve.
#pragma once

#include <cstddef>

#include "engine/render/PostScriptRecords.h"
#include "platform/base/WinTypes.h"

enum class EpsOutlineResult {
    Ok,
    // A cubic record: the face has PostScript (CFF) outlines, which the
    // quadratic points cannot hold; its characters are left out.
    Cubic,
    // Records that do not fit the buffer, or of an unknown kind.
    Damaged,
};

// Replaces the glyph's points and contour starts with the outline's: for
// each contour its start index and a 0x80 point at its start; a line record
// gives a 0x81 point for each of its points; a quadratic record of n points
// gives for each point i first (when 0 < i < n - 1) a 0x81 point at the
// midpoint of points i - 1 and i, then the point itself, 0x83 unless it is
// the last, which is 0x81. A final start holds the number of points. Other
// results leave the glyph without points.
EpsOutlineResult EpsGlyphFromNativeOutline(const BYTE* pBuffer, size_t nSize, PsGlyph& glyph);
