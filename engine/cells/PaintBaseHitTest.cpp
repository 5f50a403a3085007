// The shape base's segment hit test, shared by the line ends and the
// geometry rows: whether a point lies on a segment within the shape's line
// tolerance at the context's zoom.
#include "engine/cells/PaintBase.h"

#include <cmath>

#include "engine/cells/ViewContextBase.h"

int CPaintBase::HitSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b) const
{
    const double dScale = m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
    const double dScaleOverZoom = m_Context != nullptr ? m_Context->GetScaleOverZoom() : 1.0;
    const int32_t nWeight = m_LineFormat.LineWeight < 2 ? 1 : m_LineFormat.LineWeight;
    const double dTolerance = dScale * (nWeight / 2) + 10.0 * dScaleOverZoom;

    if (a == b)
        return 0;
    double dDistance;
    if (a.x == b.x) {
        dDistance = std::fabs(p.x - a.x);
    } else if (a.y == b.y) {
        dDistance = std::fabs(p.y - a.y);
    } else {
        // (fb, fa) is a normal of the line through A and B.
        const double fa = 1.0 / (a.y - b.y);
        const double fb = 1.0 / (b.x - a.x);
        dDistance = std::fabs(fa * p.y + fb * p.x - fa * a.y - fb * a.x) / std::sqrt(fa * fa + fb * fb);
    }
    if (!(dDistance <= dTolerance))
        return 0;

    auto square = [](double dx, double dy) { return dx * dx + dy * dy; };
    const double dLength2 = square(b.x - a.x, b.y - a.y);
    const double dToA2 = square(p.x - a.x, p.y - a.y);
    const double dToB2 = square(p.x - b.x, p.y - b.y);
    if (dToA2 <= dLength2 && dToB2 <= dLength2)
        return 1;
    const double dTolerance2 = dTolerance * dTolerance;
    return (dToA2 <= dTolerance2 || dToB2 <= dTolerance2) ? 1 : 0;
}
