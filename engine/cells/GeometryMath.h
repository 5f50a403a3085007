// Plane geometry shared by the shapes, the geometry rows and the formula
// functions: angle normalisation, rounding, the circle through three points,
// the bulge point of a chord, line and segment intersection, the segment test
// of the marquee, and the renumbering of object ids. Stateless functions.
#pragma once

#include "engine/cells/DRect.h"

class CIdMap;

// Equal coordinates in the intersection routines differ by at most this much.
inline constexpr double kIntersectTolerance = 0.0001;

// Brings an angle in radians into (-pi, pi] (pi as kEnginePi). A result within
// 0.000001 of -pi becomes pi. Idempotent. An infinite angle has no direction
// and gives NaN; NaN stays NaN.
double NormalizeAngle(double dAngle);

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
CDPoint PointOnSegment(const CDPoint& p1, const CDPoint& p2, double h);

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

// TRUE when some part of the segment lies in the rectangle (edges included).
// The edges are tried in the order left, right, top, bottom; the first one the
// segment meets gives *pCrossing (when asked for). A segment that meets no
// edge counts when it lies wholly inside; *pCrossing is then left untouched.
// The rectangle need not be normalised.
BOOL ClipSegmentToRect(const CDPoint& start, const CDPoint& end, const CDRect& rect,
                       CDPoint* pCrossing = nullptr);

// The new id paired with nOldId in the table of (old id, new id) pairs that a
// paste, library drop or load keeps while it renumbers shapes; -1 when the id
// is absent or there is no table.
int MapObjectId(int nOldId, const CIdMap* pIdMap);
