// The stand-in view context's mapping.
#include "tests/support/render/StandInContext.h"

#include "engine/cells/GeometryMath.h"

CPoint CStandInContext::PageToDevicePoint(const CDPoint& pt) const
{
    return CPoint(RoundToInt(pt.x), RoundToInt(pt.y));
}
