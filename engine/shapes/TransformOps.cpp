// Composition of placement records, rotation of points and the angle between
// two directions.
#include "engine/shapes/TransformOps.h"

#include <cmath>

#include "engine/cells/EngineMath.h"

// Placement arithmetic in which a point is flipped, turned, then moved; composition follows that
// order and mapping into a frame undoes it backwards. Turning is about the origin, so callers with
// another centre subtract it first.
void RotatePoint(CDPoint& p, double dAngle)
{
    if (dAngle == 0.0)
        return;
    const double c = std::cos(dAngle);
    const double s = std::sin(dAngle);
    // Both results are computed before p is written, because each needs the old x and y.
    const double x = p.x * c - p.y * s;
    const double y = p.x * s + p.y * c;
    p.x = x;
    p.y = y;
}

void ApplyTransform(CTransform& inner, const CTransform& outer)
{
    if (outer.flipX == 1 && outer.flipY == 1) {
        if (outer.angle != 0.0) {
            CDPoint p(inner.x, inner.y);
            RotatePoint(p, outer.angle);
            inner.x = p.x;
            inner.y = p.y;
            inner.angle += outer.angle;
        }
        inner.x += outer.x;
        inner.y += outer.y;
        return;
    }
    // Flipped outer frame: R F p written as F (F R F) p, so that the rotation
    // can be applied between two flips.
    if (outer.angle != 0.0) {
        CDPoint p(inner.x * outer.flipX, inner.y * outer.flipY);
        RotatePoint(p, outer.angle);
        inner.x = p.x * outer.flipX;
        inner.y = p.y * outer.flipY;
    }
    // After a turn this flip cancels the one just applied, leaving flip, turn, move. With flipX
    // -1, a quarter turn and position (10, 0), inner (2, 0) lands on (10, -2).
    inner.x = outer.flipX * inner.x + outer.x;
    inner.y = outer.flipY * inner.y + outer.y;
    inner.flipX *= outer.flipX;
    inner.flipY *= outer.flipY;
    // One mirrored axis reverses the inner angle; two cancel out.
    inner.angle = outer.flipX * outer.flipY * inner.angle + outer.angle;
}

CDPoint RotatePointAbout(const CDPoint& centre, const CDPoint& p, double dAngle)
{
    if (dAngle == 0)
        return p;
    CDPoint offset(p.x - centre.x, p.y - centre.y);
    RotatePoint(offset, dAngle);
    return CDPoint(centre.x + offset.x, centre.y + offset.y);
}

namespace {

double DirectionFrom(const CDPoint& centre, const CDPoint& p)
{
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    if (dx == 0)
        return dy > 0 ? kEngineHalfPi : -kEngineHalfPi;
    return std::atan2(dy, dx);
}

}  // namespace

// The difference can exceed half a turn: directions of 170 and -170 degrees give 340, not -20.
double AngleBetween(const CDPoint& centre, const CDPoint& a, const CDPoint& b)
{
    return DirectionFrom(centre, a) - DirectionFrom(centre, b);
}

CDPoint MapIntoFrame(const CTransform& t, CDPoint q)
{
    q.x -= t.x;
    q.y -= t.y;
    if (t.angle != 0.0)
        RotatePoint(q, -t.angle);
    // A flip sign is its own inverse, so multiplying undoes it.
    q.x *= t.flipX;
    q.y *= t.flipY;
    return q;
}
