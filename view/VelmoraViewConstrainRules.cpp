// The two rules Shift applies to a dragged point: the square rule of the
// box tools and the 45-degree rule of lines, connectors and handles. Both
// use pi as the engine writes it, so a point on a band's limit falls the
// same way every time.
#include <cmath>

#include "engine/cells/EngineMath.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"

namespace {

using view_support::IsFinite;

// +1 for a difference of 0, as the rules count it.
double SignOf(double d)
{
    return d < 0.0 ? -1.0 : 1.0;
}

}  // namespace

void CVelmoraView::ApplySquareRule(CDPoint& pt, const CDPoint& origin)
{
    const double dx = pt.x - origin.x;
    const double dy = pt.y - origin.y;
    CDPoint result = pt;
    if (std::fabs(dy) <= std::fabs(dx))
        result.y += SignOf(dy) * (std::fabs(dx) - std::fabs(dy));
    else
        result.x += SignOf(dx) * (std::fabs(dy) - std::fabs(dx));
    if (IsFinite(result))
        pt = result;
}

void CVelmoraView::ApplyDiagonalRule(CDPoint& pt, const CDPoint& anchor)
{
    if (!IsFinite(pt) || !IsFinite(anchor))
        return;
    const double dx = pt.x - anchor.x;
    const double dy = pt.y - anchor.y;

    // The direction in [0, 2 pi).
    double a = 0.0;
    if (pt.x == anchor.x) {
        if (dy > 0.0)
            a = kEngineHalfPi;
        else if (dy < 0.0)
            a = -kEngineHalfPi + kEngineTwoPi;
    } else {
        a = std::atan2(dy, dx);
        if (a < 0.0)
            a += kEngineTwoPi;
    }

    // The nearest of the eight directions; a tie keeps the lower one.
    int n = static_cast<int>(a / kEngineQuarterPi);
    if (((n + 1) * kEngineQuarterPi - a) < (a - n * kEngineQuarterPi))
        ++n;
    if (n >= 8)
        n = 0;

    const double steep = std::fabs(dy) - std::fabs(dx);
    const double flat = std::fabs(dx) - std::fabs(dy);
    const bool bSteep = (a >= kEngineQuarterPi && a <= 3 * kEngineQuarterPi)
        || (a >= 5 * kEngineQuarterPi && a <= 7 * kEngineQuarterPi);
    CDPoint result = pt;
    if (bSteep) {
        if (n == 2 || n == 6)
            result.x = anchor.x;
        else if (n == 1 || n == 7)
            result.x += steep;
        else if (n == 3 || n == 5)
            result.x -= steep;
    } else {
        if (n == 0 || n == 4)
            result.y = anchor.y;
        else if (n == 1 || n == 3)
            result.y += flat;
        else if (n == 5 || n == 7)
            result.y -= flat;
    }
    // Differences beyond the range of a double leave the point alone.
    if (IsFinite(result))
        pt = result;
}
