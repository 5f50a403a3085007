// CShape: the hit test that selection uses.
#include "engine/shapes/Shape.h"

CPaint* CShape::HitTest(const CDPoint& point, int nKind)
{
    if (HitMapMarks(point))
        return this;
    return CPaint::HitTest(point, nKind);
}
