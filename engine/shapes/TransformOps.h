// Operations on placement records: composing a shape's transform with the
// transform of the space around it, and turning a point about the origin.
// The coordinate mappings of the shapes and groups are built from these.
#pragma once

#include "engine/cells/DRect.h"
#include "engine/cells/Transform.h"

// Composes inner with outer in place: afterwards inner maps a point first
// through its own placement and then through outer. The position becomes
// outer.pos + R(outer.angle) * F(inner.pos) (F the outer flip signs); a
// flipped outer frame reverses the sense of the inner angle and multiplies
// the flip signs. Angles are compared with exactly 0 so that unrotated
// placements stay exact.
void ApplyTransform(CTransform& inner, const CTransform& outer);

// Turns p counter-clockwise (x' = x cos a - y sin a, y' = x sin a + y cos a);
// an angle of exactly 0 leaves p as it is.
void RotatePoint(CDPoint& p, double dAngle);

// p turned by dAngle about centre (RotatePoint of p - centre, moved back); p
// itself when the angle is exactly 0.
CDPoint RotatePointAbout(const CDPoint& centre, const CDPoint& p, double dAngle);

// The direction of a seen from centre minus that of b, not normalised. A
// direction is atan2 of the offsets, except that an offset straight up or
// down (dx exactly 0) gives exactly +pi/2 when dy > 0 and -pi/2 otherwise
// (also for a point on the centre), with pi as the engine writes it.
double AngleBetween(const CDPoint& centre, const CDPoint& a, const CDPoint& b);

// The point q, given where t places things, in t's own frame: the inverse of
// mapping a point through t (moved back, turned back, unflipped).
CDPoint MapIntoFrame(const CTransform& t, CDPoint q);
