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
