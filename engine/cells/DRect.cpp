// CDPoint and CDRect: points and rectangles of doubles (see DRect.h).
#include "engine/cells/DRect.h"

#include <algorithm>
#include <utility>

#include "platform/base/NumberText.h"

POINT CDPoint::ToPoint() const
{
    POINT point;
    point.x = platform::DoubleToInt(x);
    point.y = platform::DoubleToInt(y);
    return point;
}

void CDRect::Normalize()
{
    // The axes are handled independently; equal edges stay put, so a zero-width rectangle keeps
    // its position.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

BOOL CDRect::Intersect(const CDRect& a, const CDRect& b)
{
    // Without this test a null rectangle would count as a point at the origin and intersect any
    // rectangle covering it.
    if (a.IsNull() || b.IsNull())
        return FALSE;
    // Strict comparisons let touching edges through: a.right = b.left = 10 gives left = right =
    // 10, so the result can be TRUE yet IsEmpty.
    if (a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom)
        return FALSE;
    // Computed before storing: a or b may be this rectangle.
    CDRect result(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom));
    *this = result;
    return TRUE;
}

void CDRect::UnionRect(const CDRect& a, const CDRect& b)
{
    // Zero height alone makes a box empty, so a horizontal line's box does not widen the union.
    const bool aEmpty = a.IsEmpty();
    const bool bEmpty = b.IsEmpty();
    if (aEmpty && bEmpty)
        return;
    if (aEmpty) {
        *this = b;
        return;
    }
    if (bEmpty) {
        *this = a;
        return;
    }
    CDRect result(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom));
    *this = result;
}

bool CDRect::ContainsPoint(const CDPoint& point) const
{
    // With right = 10, x = 10.000000005 is inside and 10.00000002 outside; a NaN coordinate fails
    // every comparison.
    return point.x - right <= 1e-8 && point.x - left >= -1e-8 && point.y - top >= -1e-8
        && point.y - bottom <= 1e-8;
}
