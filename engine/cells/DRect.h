// CDPoint and CDRect: a point and a rectangle of doubles in page coordinates
// (tenths of a millimetre times the drawing scale, y growing downwards). The
// engine computes in these and turns them into device pixels only at the
// drawing device. Plain value types, copied by value.
#pragma once

#include "platform/base/WinTypes.h"

class CDPoint {
public:
    CDPoint() = default;
    CDPoint(double dx, double dy)
        : x(dx)
        , y(dy)
    {
    }

    CDPoint operator+(const CDPoint& other) const { return CDPoint(x + other.x, y + other.y); }
    CDPoint operator-(const CDPoint& other) const { return CDPoint(x - other.x, y - other.y); }
    // Exact comparison, without a tolerance.
    bool operator==(const CDPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const CDPoint& other) const { return !(*this == other); }

    void SetZero()
    {
        x = 0.0;
        y = 0.0;
    }
    // Each coordinate truncated toward zero; values beyond the 32-bit range
    // (and NaN) are clamped instead of being undefined.
    POINT ToPoint() const;

    double x = 0.0;
    double y = 0.0;
};

// The fields are stored left, right, top, bottom (records elsewhere rely on
// that order); the constructor takes left, top, right, bottom like RECT.
class CDRect {
public:
    CDRect() = default;
    CDRect(double dLeft, double dTop, double dRight, double dBottom)
        : left(dLeft)
        , right(dRight)
        , top(dTop)
        , bottom(dBottom)
    {
    }

    // A rectangle without width or without height.
    bool IsEmpty() const { return left == right || top == bottom; }
    // All four values 0.0.
    bool IsNull() const { return left == 0.0 && right == 0.0 && top == 0.0 && bottom == 0.0; }
    // Swaps left/right and top/bottom where they are the wrong way round.
    void Normalize();

    // Stores the intersection of a and b (both normalised) and returns TRUE;
    // returns FALSE and leaves this rectangle unchanged when they are apart or
    // either is the null rectangle. Rectangles that only touch intersect in a
    // rectangle of zero width or height.
    BOOL Intersect(const CDRect& a, const CDRect& b);
    // This rectangle becomes the union of a and b. An empty one of the two
    // adds nothing; when both are empty this rectangle is left as it was.
    // a (or b) may be this rectangle itself: callers grow a box with
    // box.UnionRect(box, other).
    void UnionRect(const CDRect& a, const CDRect& b);
    // The point lies inside or on the edges, within 1e-8 (the rectangle is
    // expected normalised).
    bool ContainsPoint(const CDPoint& point) const;

    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};
