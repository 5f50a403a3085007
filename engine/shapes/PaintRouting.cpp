// Routing of shape-glued ends: which side of its target each end sits on.
#include "engine/shapes/Paint.h"

namespace {
constexpr int kSideHandleOrder[4] = {1, 3, 5, 7};
}  // namespace

int CPaint::NearestSideHandle(const CDPoint& pagePoint) const
{
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    int nBest = kSideHandleOrder[0];
    double dBest = 0.0;
    for (int nHandle : kSideHandleOrder) {
        const CDPoint p = LocalToPage(FramePoint(nHandle, w, h));
        const double d =
            (p.x - pagePoint.x) * (p.x - pagePoint.x) + (p.y - pagePoint.y) * (p.y - pagePoint.y);
        if (nHandle == kSideHandleOrder[0] || d < dBest) {
            nBest = nHandle;
            dBest = d;
        }
    }
    return nBest;
}

// FIXME: the avoidance rules come with the routing of shape-glued ends;
// until then a side faces the point by distance alone and no pair is chosen.
int CPaint::ChooseSideToward(const CDPoint& pagePoint) const
{
    return NearestSideHandle(pagePoint);
}

void CPaint::ChooseGlueSides(int& nBeginSide, int& nEndSide) const
{
    nBeginSide = -1;
    nEndSide = -1;
}
