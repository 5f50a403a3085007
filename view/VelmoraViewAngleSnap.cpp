// Rotation by the mouse in steps: the step follows the lever's length on
// screen (coarse near the pivot, fine far from it), a sweep is rounded to
// whole steps and an object's present angle is measured against them so a
// turn can start from a step.
#include <cmath>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TransformOps.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"

namespace {

using view_support::kDegree;

// The multiple of the step nearest the angle; a tie goes to the one nearer
// zero. The quotient is truncated as a double, so no angle overflows an
// integer.
double NearestStep(double dAngle, double dStep)
{
    const double n = std::trunc(dAngle / dStep);
    const double a = n * dStep;
    const double b = (n + (dAngle < 0.0 ? -1.0 : 1.0)) * dStep;
    return std::fabs(dAngle - b) < std::fabs(dAngle - a) ? b : a;
}

}  // namespace

double CVelmoraView::GetRotationStep(const CDPoint& a, const CDPoint& b) const
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double L = m_pContext->PageToDeviceLength(std::sqrt(dx * dx + dy * dy), std::atan2(dy, dx));
    // A length that is not a number (a damaged zoom or scale) takes the
    // coarsest step, as a pivot under the pointer does.
    double dDegrees = 30.0;
    if (L >= 200.0)
        dDegrees = 0.1;
    else if (L >= 150.0)
        dDegrees = 1.0;
    else if (L >= 75.0)
        dDegrees = 5.0;
    else if (L >= 10.0)
        dDegrees = 15.0;
    return dDegrees * kDegree;
}

double CVelmoraView::SnapRotationAngle(const CDPoint& ptPivot, const CDPoint& ptCur,
                                       const CDPoint& ptDown) const
{
    const double s = AngleBetween(ptPivot, ptCur, ptDown);
    if (!std::isfinite(s))
        return 0.0;
    return NearestStep(s, GetRotationStep(ptPivot, ptCur));
}

double CVelmoraView::GetAngleSnapCorrection(CPaint* pObject, const CDPoint& a, const CDPoint& b) const
{
    if (pObject == nullptr)
        return 0.0;
    double dAngle = 0.0;
    if (m_pContext->GetInteractionMode() == modePressTextBlockCorner) {
        const CTextBlock* pText = pObject->GetTextBlock(0);
        if (pText == nullptr)
            return 0.0;
        dAngle = pText->AngleValue();
    } else {
        dAngle = pObject->GetTransformCells()->Angle.GetValue();
    }
    // A damaged angle is left as it is: no NaN is handed on to the turn.
    if (!std::isfinite(dAngle))
        return 0.0;
    return dAngle - NearestStep(dAngle, GetRotationStep(a, b));
}
