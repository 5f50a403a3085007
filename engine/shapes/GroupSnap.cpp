// CGroup: the snaps of a dragged point to the members' frames and points,
// and the text hit through its members.
#include "engine/shapes/Group.h"

#include "engine/render/ViewContext.h"
#include "engine/shapes/geometry/RowGeometry.h"

namespace {

// The contest of snap candidates: the one nearest to the point wins, the
// first of equals.
class CNearestCandidate {
public:
    explicit CNearestCandidate(const CDPoint& point)
        : m_Point(point)
    {
    }

    void Offer(const CDPoint& candidate)
    {
        const double d = DistanceSquared(candidate, m_Point);
        if (!m_bHave || d < m_dBest) {
            m_bHave = true;
            m_dBest = d;
            m_Best = candidate;
        }
    }

    // 1 with the winner in out; 0 (out untouched) when nobody answered.
    int Answer(CDPoint& out) const
    {
        if (!m_bHave)
            return 0;
        out = m_Best;
        return 1;
    }

private:
    CDPoint m_Point;
    CDPoint m_Best;
    double m_dBest = 0.0;
    bool m_bHave = false;
};

}  // namespace

int CGroup::SnapToFrame(const CDPoint& pagePoint, CDPoint& out)
{
    if (!IsNearBounds(pagePoint))
        return 0;
    CNearestCandidate nearest(pagePoint);
    for (const auto& pMember : m_Members) {
        CDPoint candidate;
        if (pMember->SnapToFrame(pagePoint, candidate) != 0)
            nearest.Offer(candidate);
    }
    return nearest.Answer(out);
}

int CGroup::SnapToNearestPoint(const CDPoint& pagePoint, CDPoint& out)
{
    if (CheckLayer(CViewContext::kLayerHidden))
        return 0;
    CNearestCandidate nearest(pagePoint);
    CDPoint candidate;
    if (CPaint::SnapToNearestPoint(pagePoint, candidate) != 0)
        nearest.Offer(candidate);
    for (const auto& pMember : m_Members) {
        if (pMember->SnapToNearestPoint(pagePoint, candidate) != 0)
            nearest.Offer(candidate);
    }
    return nearest.Answer(out);
}

int CGroup::HitText(const CDPoint& point)
{
    if (CPaint::HitTest(point, CViewContext::kLayerHiddenOrLocked) == nullptr)
        return 0;
    for (size_t i = m_Members.size(); i-- > 0;) {
        if (const int nHit = m_Members[i]->HitText(point))
            return nHit;
    }
    return 0;
}
