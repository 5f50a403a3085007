// Plane geometry shared by the shapes, the geometry rows and the formula
// functions. The tolerances and the ten-decimal pi are part of the results
// that documents keep, so the arithmetic follows the engine's own formulas
// step by step rather than a library's.
#include "engine/cells/GeometryMath.h"

#include <algorithm>
#include <cmath>

#include "engine/cells/EngineMath.h"
#include "engine/cells/IdMap.h"
#include "engine/cells/Measure.h"
#include "platform/base/NumberText.h"

namespace {

// Beyond this magnitude the angle is first reduced with fmod. Below it the
// reduction is repeated subtraction, whose rounding is what stored angles
// carry; above it the loop would take millions of rounds, or never end once
// 2*pi is below the value's precision.
constexpr double kLoopReduceLimit = 1024 * kEngineTwoPi;

bool Same(double a, double b)
{
    return CompareWithTolerance(a, b, kIntersectTolerance) == 0;
}

bool SamePoint(const CDPoint& a, const CDPoint& b)
{
    return Same(a.x, b.x) && Same(a.y, b.y);
}

// v lies between the two bounds (in either order), each widened by the
// tolerance.
bool WithinRange(double v, double a, double b)
{
    return CompareWithTolerance(v, std::min(a, b), kIntersectTolerance) >= 0
        && CompareWithTolerance(v, std::max(a, b), kIntersectTolerance) <= 0;
}

bool WithinSegmentBox(const CDPoint& point, const CDPoint& a, const CDPoint& b)
{
    return WithinRange(point.x, a.x, b.x) && WithinRange(point.y, a.y, b.y);
}

// Both ends of Q lie on the line through P1P2 (P1P2 not degenerate).
bool Collinear(const CDPoint& p1, const CDPoint& p2, const CDPoint& q1, const CDPoint& q2)
{
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    return Same(dx * (q1.y - p1.y), dy * (q1.x - p1.x)) && Same(dx * (q2.y - p1.y), dy * (q2.x - p1.x));
}

}  // namespace

double NormalizeAngle(double dAngle)
{
    if (std::isinf(dAngle))
        return std::nan("");
    if (std::fabs(dAngle) > kLoopReduceLimit)
        dAngle = std::fmod(dAngle, kEngineTwoPi);
    while (dAngle > kEnginePi)
        dAngle -= kEngineTwoPi;
    while (dAngle <= -kEnginePi)
        dAngle += kEngineTwoPi;
    if (std::fabs(dAngle + kEnginePi) <= 0.000001)
        dAngle = kEnginePi;
    return dAngle;
}

double NormalizeDegrees(double dDegrees)
{
    if (!std::isfinite(dDegrees))
        return std::nan("");
    // fmod is exact, and it bounds the loops below to one round each.
    dDegrees = std::fmod(dDegrees, 360.0);
    while (dDegrees <= -180)
        dDegrees += 360;
    while (dDegrees > 180)
        dDegrees -= 360;
    return dDegrees;
}

int Sign(double x)
{
    if (x > 0)
        return 1;
    if (x < 0)
        return -1;
    return 0;
}

int RoundToInt(double x)
{
    // Clamped like every double-to-int conversion: a formula can hand in any
    // double, and a plain cast of an out-of-range value is undefined.
    if (x >= 0)
        return platform::DoubleToInt(x + 0.5000001);
    return platform::DoubleToInt(x - 0.5000001);
}

CDPoint ArcCenterFromPoints(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3)
{
    const CDPoint m1((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
    const CDPoint m2((p2.x + p3.x) / 2, (p2.y + p3.y) / 2);
    const CDPoint d1(p2.y - p1.y, p1.x - p2.x);
    const CDPoint d2(p3.y - p2.y, p2.x - p3.x);
    const double det = d1.x * d2.y - d1.y * d2.x;
    if (std::fabs(det) > 0.00001) {
        const double t = ((m2.x - m1.x) * d2.y - (m2.y - m1.y) * d2.x) / det;
        return CDPoint(m1.x + t * d1.x, m1.y + t * d1.y);
    }
    const double left = std::min({p1.x, p2.x, p3.x});
    const double right = std::max({p1.x, p2.x, p3.x});
    const double top = std::min({p1.y, p2.y, p3.y});
    const double bottom = std::max({p1.y, p2.y, p3.y});
    return CDPoint((left + right) / 2, (top + bottom) / 2);
}

CDPoint ChordBulgePoint(const CDPoint& p1, const CDPoint& p2, double h)
{
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0)
        return p1;
    const double c = dx / length;
    const double s = dy / length;
    return CDPoint(p1.x + length * c / 2 + h * s, p1.y + length * s / 2 - h * c);
}

CDPoint SnapToAngle45(const CDPoint& origin, const CDPoint& point)
{
    const double dx = point.x - origin.x;
    const double dy = point.y - origin.y;
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return point;
    double angle = 0;
    if (dx == 0 && dy == 0)
        angle = 0;
    else if (dx == 0)
        angle = dy > 0 ? kEngineHalfPi : -kEngineHalfPi;
    else
        angle = std::atan2(dy, dx);
    if (angle < 0)
        angle += kEngineTwoPi;
    int octant = static_cast<int>(angle / kEngineQuarterPi);
    if (std::fabs(angle - (octant + 1) * kEngineQuarterPi) < std::fabs(angle - octant * kEngineQuarterPi))
        ++octant;
    if (octant == 8)
        octant = 0;

    CDPoint result = point;
    const double steep = std::fabs(dy) - std::fabs(dx);
    const bool bSteep = (angle >= kEngineQuarterPi && angle <= 3 * kEngineQuarterPi)
        || (angle >= 5 * kEngineQuarterPi && angle <= 7 * kEngineQuarterPi);
    if (bSteep) {
        if (octant == 2 || octant == 6)
            result.x = origin.x;
        else if (octant == 1 || octant == 7)
            result.x += steep;
        else if (octant == 3 || octant == 5)
            result.x -= steep;
    } else {
        if (octant == 0 || octant == 4)
            result.y = origin.y;
        else if (octant == 1 || octant == 3)
            result.y -= steep;
        else if (octant == 5 || octant == 7)
            result.y += steep;
    }
    return result;
}

BOOL LineYAtX(const CDPoint& p, const CDPoint& q, double x, double* pOut)
{
    if (Same(p.x, q.x))
        return FALSE;
    if (Same(p.y, q.y))
        *pOut = p.y;
    else
        *pOut = p.y + (x - p.x) * (q.y - p.y) / (q.x - p.x);
    return TRUE;
}

BOOL LineXAtY(const CDPoint& p, const CDPoint& q, double y, double* pOut)
{
    if (Same(p.y, q.y))
        return FALSE;
    if (Same(p.x, q.x))
        *pOut = p.x;
    else
        *pOut = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
    return TRUE;
}

BOOL LineIntersection(const CDPoint& p1, const CDPoint& p2, const CDPoint& q1, const CDPoint& q2,
                      CDPoint* pOut)
{
    if (SamePoint(p1, q1) || SamePoint(p1, q2)) {
        *pOut = p1;
        return TRUE;
    }
    if (SamePoint(p2, q1) || SamePoint(p2, q2)) {
        *pOut = p2;
        return TRUE;
    }
    if (SamePoint(p1, p2) || SamePoint(q1, q2))
        return FALSE;

    // A line parallel to an axis through an end of the other line meets it
    // at that end.
    const bool pVertical = Same(p1.x, p2.x);
    const bool qVertical = Same(q1.x, q2.x);
    const bool pHorizontal = Same(p1.y, p2.y);
    const bool qHorizontal = Same(q1.y, q2.y);
    const CDPoint* pEnd = nullptr;
    if (pVertical && Same(q1.x, p1.x))
        pEnd = &q1;
    else if (pVertical && Same(q2.x, p1.x))
        pEnd = &q2;
    else if (qVertical && Same(p1.x, q1.x))
        pEnd = &p1;
    else if (qVertical && Same(p2.x, q1.x))
        pEnd = &p2;
    else if (pHorizontal && Same(q1.y, p1.y))
        pEnd = &q1;
    else if (pHorizontal && Same(q2.y, p1.y))
        pEnd = &q2;
    else if (qHorizontal && Same(p1.y, q1.y))
        pEnd = &p1;
    else if (qHorizontal && Same(p2.y, q1.y))
        pEnd = &p2;
    if (pEnd) {
        *pOut = *pEnd;
        return TRUE;
    }

    if ((pVertical && qVertical) || (pHorizontal && qHorizontal))
        return FALSE;

    CDPoint point;
    if (pVertical || qVertical) {
        point.x = pVertical ? p1.x : q1.x;
        if (!(pVertical ? LineYAtX(q1, q2, point.x, &point.y) : LineYAtX(p1, p2, point.x, &point.y)))
            return FALSE;
    } else if (pHorizontal || qHorizontal) {
        point.y = pHorizontal ? p1.y : q1.y;
        if (!(pHorizontal ? LineXAtY(q1, q2, point.y, &point.x) : LineXAtY(p1, p2, point.y, &point.x)))
            return FALSE;
    } else {
        if (Same((p1.x - p2.x) * (q1.y - q2.y), (p1.y - p2.y) * (q1.x - q2.x)))
            return FALSE;
        point.x = ((q1.y - p1.y) * (p2.x - p1.x) * (q2.x - q1.x) + p1.x * (p2.y - p1.y) * (q2.x - q1.x)
                   - q1.x * (q2.y - q1.y) * (p2.x - p1.x))
            / ((p2.y - p1.y) * (q2.x - q1.x) - (q2.y - q1.y) * (p2.x - p1.x));
        point.y = p1.y + (point.x - p1.x) * (p2.y - p1.y) / (p2.x - p1.x);
    }
    *pOut = point;
    return TRUE;
}

BOOL IntersectSegments(const CDPoint& p1, const CDPoint& p2, const CDPoint& q1, const CDPoint& q2,
                       CDPoint* pOut)
{
    CDPoint point;
    if (LineIntersection(p1, p2, q1, q2, &point) && WithinSegmentBox(point, p1, p2)
        && WithinSegmentBox(point, q1, q2)) {
        *pOut = point;
        return TRUE;
    }
    // Coincident lines have no single crossing: the line intersection answers
    // one end point or none, depending on the order of the ends and on which
    // line is upright, so overlapping segments would meet or not by accident.
    // They meet wherever they overlap; an end of one inside the other shows it.
    if (SamePoint(p1, p2) || SamePoint(q1, q2) || !Collinear(p1, p2, q1, q2))
        return FALSE;
    for (const CDPoint* pEnd : {&q1, &q2, &p1, &p2}) {
        if (WithinSegmentBox(*pEnd, p1, p2) && WithinSegmentBox(*pEnd, q1, q2)) {
            *pOut = *pEnd;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL IntersectSegmentRect(const CDPoint& start, const CDPoint& end, const CDRect& rect, CDPoint* pCrossing)
{
    const CDPoint topLeft(rect.left, rect.top);
    const CDPoint topRight(rect.right, rect.top);
    const CDPoint bottomLeft(rect.left, rect.bottom);
    const CDPoint bottomRight(rect.right, rect.bottom);
    const CDPoint* edges[4][2] = {{&topLeft, &bottomLeft},
                                  {&topRight, &bottomRight},
                                  {&topLeft, &topRight},
                                  {&bottomLeft, &bottomRight}};
    for (const auto& edge : edges) {
        CDPoint point;
        if (IntersectSegments(start, end, *edge[0], *edge[1], &point)) {
            if (pCrossing)
                *pCrossing = point;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL ClipSegmentToRect(const CDPoint& start, const CDPoint& end, const CDRect& rect, CDPoint* pCrossing)
{
    if (IntersectSegmentRect(start, end, rect, pCrossing))
        return TRUE;
    // A segment that meets no edge lies wholly inside or wholly outside.
    CDRect box = rect;
    box.Normalize();
    return box.ContainsPoint(start) ? TRUE : FALSE;
}

BOOL SegmentCrossesRect(const CDPoint& a, const CDPoint& b, const CDRect& rect)
{
    if (a.y == b.y) {
        if (a.y < rect.top || a.y > rect.bottom)
            return FALSE;
        return ((a.x < rect.left && b.x >= rect.right) || (b.x < rect.left && a.x > rect.right)) ? TRUE
                                                                                                 : FALSE;
    }
    if (a.x == b.x) {
        if (a.x < rect.left || a.x > rect.right)
            return FALSE;
        return ((a.y < rect.top && b.y > rect.bottom) || (b.y < rect.top && a.y > rect.bottom)) ? TRUE
                                                                                                : FALSE;
    }
    const double minX = std::min(a.x, b.x);
    const double maxX = std::max(a.x, b.x);
    const double minY = std::min(a.y, b.y);
    const double maxY = std::max(a.y, b.y);
    auto onHorizontalSide = [&](double y) {
        double x = 0;
        return LineXAtY(a, b, y, &x) && x >= minX && x <= maxX && y >= minY && y <= maxY && x >= rect.left
            && x <= rect.right;
    };
    auto onVerticalSide = [&](double x) {
        double y = 0;
        return LineYAtX(a, b, x, &y) && x >= minX && x <= maxX && y >= minY && y <= maxY && y >= rect.top
            && y <= rect.bottom;
    };
    return (onHorizontalSide(rect.top) || onVerticalSide(rect.right) || onHorizontalSide(rect.bottom)
            || onVerticalSide(rect.left))
        ? TRUE
        : FALSE;
}

int ClassifyRectPosition(const CDRect& a, const CDRect& b, double dTolerance)
{
    auto cmp = [dTolerance](double x, double y) { return CompareWithTolerance(x, y, dTolerance); };
    const bool overlapX = cmp(a.left, b.right) <= 0 && cmp(a.right, b.left) >= 0;
    const bool overlapY = cmp(a.top, b.bottom) <= 0 && cmp(a.bottom, b.top) >= 0;
    if (overlapX && overlapY)
        return 0;
    const bool right = cmp(a.left, b.left) > 0;
    const bool left = cmp(a.right, b.right) < 0;
    const bool below = cmp(a.top, b.top) > 0;
    const bool above = cmp(a.bottom, b.bottom) < 0;
    int bits = 0;
    if (right && below)
        bits |= 0x01;
    if (right && above)
        bits |= 0x04;
    if (right && overlapY)
        bits |= 0x02;
    if (left && below)
        bits |= 0x40;
    if (left && above)
        bits |= 0x10;
    if (left && overlapY)
        bits |= 0x20;
    if (overlapX && below)
        bits |= 0x80;
    if (overlapX && above)
        bits |= 0x08;
    return bits;
}

BOOL ClampRectToGDI(RECT& rect)
{
    constexpr LONG kLimit = 30000;
    BOOL bClamped = FALSE;
    auto clamp = [&bClamped](LONG& v, LONG limit, bool bBelow) {
        if (bBelow ? v < limit : v > limit) {
            v = limit;
            bClamped = TRUE;
        }
    };
    clamp(rect.left, -kLimit, true);
    clamp(rect.top, -kLimit, true);
    clamp(rect.right, kLimit, false);
    clamp(rect.bottom, kLimit, false);
    return bClamped;
}

int MapObjectId(int nOldId, const CIdMap* pIdMap)
{
    // The table holds each old id once, so the first pair with the old id is
    // the one a sorted lookup finds.
    int32_t nNewId = -1;
    if (!pIdMap || !pIdMap->Lookup(nOldId, &nNewId))
        return -1;
    return nNewId;
}
