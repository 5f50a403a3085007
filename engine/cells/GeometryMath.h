// Plane geometry shared by the shapes, the geometry rows, the view and the
// formula functions: angle normalisation, rounding, the circle through three
// points, the bulge point of a chord, 45-degree snapping, line and segment
// intersection, segment and rectangle tests, and the renumbering of object
// ids. Stateless functions.
#pragma once

#include "engine/cells/DRect.h"
#include "platform/base/WinTypes.h"

class CIdMap;

// Equal coordinates in the intersection routines differ by at most this much.
inline constexpr double kIntersectTolerance = 0.0001;

// Brings an angle in radians into (-pi, pi] (pi as kEnginePi). A result within
// 0.000001 of -pi becomes pi. Idempotent. An infinite angle has no direction
// and gives NaN; NaN stays NaN.
double NormalizeAngle(double dAngle);

// Brings an angle in degrees into (-180, 180]: reduced with fmod first, then
// 360 added or subtracted until it lies there (-180 gives 180). Infinities and
// NaN give NaN.
double NormalizeDegrees(double dDegrees);

// 1 above 0, -1 below, 0 for 0 (and for NaN, which is neither).
int Sign(double x);

// Rounds halves away from zero, taking values a hair below a half with them:
// x + 0.5000001 (x - 0.5000001 below 0) truncated toward zero, so 2.4999999
// gives 3 and 2.49999985 gives 2. Out-of-range values clamp to the int range;
// NaN gives 0.
int RoundToInt(double x);

// The centre of the circle through three points, from the perpendicular
// bisectors of the chords P1P2 and P2P3. Collinear points (the bisectors'
// determinant within 0.00001 of 0), coincident ones among them, give the
// middle of the three points' bounding box. Never fails.
CDPoint ArcCenterFromPoints(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3);

// The point at signed distance h from the middle of the chord P1P2, on its
// perpendicular: (Mx + h*s, My - h*c) with (c, s) the unit direction from P1
// to P2 (with y growing downwards, positive h lies to the left of P1->P2 as
// seen on the page). P1 when the points coincide. The third point of an arc of
// bulge h.
CDPoint ChordBulgePoint(const CDPoint& p1, const CDPoint& p2, double h);

// P constrained to the nearest multiple of 45 degrees seen from O (the
// constrained drags of the view): a near-horizontal or near-vertical P moves
// onto the axis through O, a near-diagonal one onto the diagonal, keeping the
// longer of its two offsets from O. Angles are measured in page orientation
// from atan2 of the offsets; non-finite points come back unchanged.
CDPoint SnapToAngle45(const CDPoint& origin, const CDPoint& point);

// y of the line through P and Q at x: FALSE (out untouched) when the line is
// vertical (P.x and Q.x within kIntersectTolerance), P.y when it is
// horizontal.
BOOL LineYAtX(const CDPoint& p, const CDPoint& q, double x, double* pOut);
// x of the line through P and Q at y; FALSE for a horizontal line.
BOOL LineXAtY(const CDPoint& p, const CDPoint& q, double y, double* pOut);

// The crossing of the lines through P1P2 and Q1Q2, each equality taken with
// kIntersectTolerance per coordinate. A shared end point answers first (in the
// order p1, p2); a degenerate segment, two parallel lines (coincident ones
// included when they share no end point) answer FALSE. When one line is
// vertical or horizontal through an end of the other, that end answers.
BOOL LineIntersection(const CDPoint& p1, const CDPoint& p2, const CDPoint& q1, const CDPoint& q2,
                      CDPoint* pOut);

// TRUE and the meeting point when the segments P1P2 and Q1Q2 meet: the lines'
// crossing lies within both segments' x and y ranges, widened by
// kIntersectTolerance. Collinear segments that overlap meet too, at an end
// point that lies in both (the first of q1, q2, p1, p2). A zero-length segment
// meets only at an end of the other. *pOut is written only on TRUE.
BOOL IntersectSegments(const CDPoint& p1, const CDPoint& p2, const CDPoint& q1, const CDPoint& q2,
                       CDPoint* pOut);

// TRUE when the segment meets an edge of the rectangle: the edges are tried
// with IntersectSegments in the order left, right, top, bottom and the first
// that meets it gives *pCrossing (when asked for). A segment wholly inside
// meets no edge: FALSE.
BOOL IntersectSegmentRect(const CDPoint& start, const CDPoint& end, const CDRect& rect,
                          CDPoint* pCrossing = nullptr);

// TRUE when some part of the segment lies in the rectangle (edges included).
// The edges are tried in the order left, right, top, bottom; the first one the
// segment meets gives *pCrossing (when asked for). A segment that meets no
// edge counts when it lies wholly inside; *pCrossing is then left untouched.
// The rectangle need not be normalised.
BOOL ClipSegmentToRect(const CDPoint& start, const CDPoint& end, const CDRect& rect,
                       CDPoint* pCrossing = nullptr);

// Whether the segment AB crosses the rectangle (top above bottom). An
// axis-parallel segment counts only when it spans the rectangle from one side
// to the other; any other segment counts when its line meets a side (tried
// top, right, bottom, left) at a point within both the segment's bounding
// box and the side.
BOOL SegmentCrossesRect(const CDPoint& a, const CDPoint& b, const CDRect& rect);

// Where rectangle A lies from rectangle B, as bits; 0 when they overlap
// (touching edges count), every comparison three-way with the tolerance.
// 0x01 A.left > B.left and A.top > B.top; 0x04 A.left > B.left and A.bottom <
// B.bottom; 0x02 A.left > B.left and the two overlap vertically; 0x40, 0x10
// and 0x20 the same with A.right < B.right; 0x80 and 0x08 the two overlap
// horizontally and A.top > B.top, A.bottom < B.bottom.
int ClassifyRectPosition(const CDRect& a, const CDRect& b, double dTolerance);

// Clamps a device rectangle into the coordinate range GDI draws reliably:
// left and top at least -30000, right and bottom at most 30000 (only those
// four bounds: a left above 30000 is kept). TRUE when a side was clamped.
BOOL ClampRectToGDI(RECT& rect);

// The new id paired with nOldId in the table of (old id, new id) pairs that a
// paste, library drop or load keeps while it renumbers shapes; -1 when the id
// is absent or there is no table.
int MapObjectId(int nOldId, const CIdMap* pIdMap);
