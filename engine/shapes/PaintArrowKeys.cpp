// The object an arrow key moves the selection to: along the branch tree from
// a map object (to the parent, into the children, among the siblings with
// wrap-around), else the nearest object of the same group in the key's
// direction, measured from the middle of the side that faces it.
#include "engine/shapes/Paint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Guide.h"
#include "platform/user/Keyboard.h"

namespace {

// Up and Down are one walk: how far along the key's direction y lies.
double Ahead(int nKey, double y)
{
    return nKey == VK_UP ? -y : y;
}

// The topmost of the ends that qualify, the first of equals; null when none.
template <typename Qualifies>
CPaint* Topmost(const std::vector<CPaint::BranchEnd>& ends, Qualifies qualifies)
{
    const CPaint::BranchEnd* pBest = nullptr;
    for (const CPaint::BranchEnd& branch : ends) {
        if (qualifies(branch.end) && (pBest == nullptr || branch.end.y < pBest->end.y))
            pBest = &branch;
    }
    return pBest != nullptr ? pBest->pBranch : nullptr;
}

// The end nearest to y at or beyond it in the key's direction (Up or
// Down), the first of equals; null when none.
CPaint* NearestAhead(const std::vector<CPaint::BranchEnd>& ends, int nKey, double y)
{
    const CPaint::BranchEnd* pBest = nullptr;
    double dBest = 0.0;
    for (const CPaint::BranchEnd& branch : ends) {
        const double d = Ahead(nKey, branch.end.y) - Ahead(nKey, y);
        if (d < 0.0 || (pBest != nullptr && d >= dBest))
            continue;
        pBest = &branch;
        dBest = d;
    }
    return pBest != nullptr ? pBest->pBranch : nullptr;
}

// From a map object the keys walk the tree.
CPaint* WalkBranchTree(CPaint& self, int nKey)
{
    CDPoint s;
    CDPoint e;
    self.GetControlOnPage(0, s);
    self.GetControlOnPage(1, e);
    CPaint* pParent = self.GetParentBranch();
    const std::vector<CPaint::BranchEnd> children = self.GetBranchEndsBelow(nullptr);
    CPaint* pFound = nullptr;

    if (nKey == VK_LEFT || nKey == VK_RIGHT) {
        // Towards the parent against the line's direction, else into the
        // children that end at or beyond this end.
        const bool bLeft = nKey == VK_LEFT;
        if (bLeft ? e.x >= s.x : e.x <= s.x)
            return pParent != nullptr ? pParent : &self;
        pFound = Topmost(children, [&](const CDPoint& c) { return bLeft ? c.x <= e.x : c.x >= e.x; });
        return pFound != nullptr ? pFound : &self;
    }

    // Up and Down: the next sibling that way, wrapping round to the far
    // one. Below a central theme only the siblings on this side count.
    std::vector<CPaint::BranchEnd> siblings;
    if (pParent != nullptr)
        siblings = pParent->GetBranchEndsBelow(&self);
    if (pParent != nullptr && !pParent->IsMapObject()) {
        std::erase_if(siblings, [&](const CPaint::BranchEnd& c) {
            return !((c.end.x >= s.x && e.x >= s.x) || (c.end.x <= s.x && e.x <= s.x));
        });
    }
    pFound = NearestAhead(siblings, nKey, e.y);
    if (pFound == nullptr) {
        // The far one: the one farthest behind, the first of equals.
        const CPaint::BranchEnd* pFar = nullptr;
        for (const CPaint::BranchEnd& c : siblings) {
            if (pFar == nullptr || Ahead(nKey, c.end.y) < Ahead(nKey, pFar->end.y))
                pFar = &c;
        }
        pFound = pFar != nullptr ? pFar->pBranch : nullptr;
    }
    if (pFound != nullptr)
        return pFound;
    // A line that does not point that way leads back to the parent.
    if (Ahead(nKey, e.y) <= Ahead(nKey, s.y) && pParent != nullptr)
        return pParent;
    pFound = NearestAhead(children, nKey, e.y);
    return pFound != nullptr ? pFound : &self;
}

// Coordinates turned so that the key's direction is Left: Right mirrors x,
// Up swaps the axes, Down swaps and mirrors. Distances stay as they were.
CDPoint AsLeft(int nKey, const CDPoint& p)
{
    switch (nKey) {
    case VK_RIGHT:
        return CDPoint(-p.x, p.y);
    case VK_UP:
        return CDPoint(p.y, p.x);
    case VK_DOWN:
        return CDPoint(-p.y, p.x);
    default:
        return p;
    }
}

CDRect AsLeft(int nKey, const CDRect& rect)
{
    const CDPoint a = AsLeft(nKey, CDPoint(rect.left, rect.top));
    const CDPoint b = AsLeft(nKey, CDPoint(rect.right, rect.bottom));
    return CDRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// How far the rectangle lies to the left of r (both turned by AsLeft): from
// its far side when it holds r, else from its right side or its nearer right
// corner; negative when it does not lie at or left of r.
double DistanceLeft(const CDRect& q, const CDPoint& r)
{
    if (q.ContainsPoint(r))
        return std::fabs(r.x - q.left);
    if (r.x < q.right)
        return -1.0;
    if (r.y > q.bottom)
        return std::hypot(r.x - q.right, r.y - q.bottom);
    if (r.y < q.top)
        return std::hypot(r.x - q.right, r.y - q.top);
    return r.x - q.right;
}

// From any other object: a central theme's children first, then the
// nearest member of the group.
CPaint* FindNearestInGroup(CPaint& self, int nKey)
{
    const bool bAcross = nKey == VK_LEFT || nKey == VK_RIGHT;
    const CGuide* pSelfGuide = self.GetType() == SHAPE_GUIDE ? static_cast<const CGuide*>(&self) : nullptr;
    CDPoint r;
    if (pSelfGuide != nullptr) {
        // A guide moves only across its line; its position is one
        // coordinate of the reference point, the candidate gives the other.
        if (pSelfGuide->IsHorizontal() == (bAcross ? TRUE : FALSE))
            return &self;
        const CTransformCells& pin = *pSelfGuide->GetTransformCells();
        r = CDPoint(pin.PinX.GetValue(), pin.PinY.GetValue());
    } else {
        const CDPoint& min = *self.GetBoundsMin();
        const CDPoint& max = *self.GetBoundsMax();
        r = CDPoint((min.x + max.x) / 2.0, (min.y + max.y) / 2.0);
        switch (nKey) {
        case VK_LEFT:
            r.x = min.x;
            break;
        case VK_RIGHT:
            r.x = max.x;
            break;
        case VK_UP:
            r.y = min.y;
            break;
        default:
            r.y = max.y;
            break;
        }
        if (self.GetRole() == ROLE_CENTRAL_THEME) {
            const std::vector<CPaint::BranchEnd> children = self.GetBranchEndsBelow(nullptr);
            CPaint* pChild = nullptr;
            if (bAcross) {
                pChild = Topmost(children,
                                 [&](const CDPoint& c) { return nKey == VK_LEFT ? c.x <= r.x : c.x >= r.x; });
            } else {
                double dBest = 0.0;
                for (const CPaint::BranchEnd& c : children) {
                    if (Ahead(nKey, c.end.y) < Ahead(nKey, r.y))
                        continue;
                    const double d = std::hypot(c.end.x - r.x, c.end.y - r.y);
                    if (pChild == nullptr || d < dBest) {
                        pChild = c.pBranch;
                        dBest = d;
                    }
                }
            }
            if (pChild != nullptr)
                return pChild;
        }
    }

    CPaint* pGroup = self.GetParent();
    CPaint* pBest = nullptr;
    double dBest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
        CPaint* pMember = pGroup->GetMember(i);
        if (pMember == nullptr || pMember == &self
            || (pMember->GetLayer() != -1 && pMember->CheckLayer(CViewContext::kLayerHiddenOrLocked)))
            continue;
        double d = -1.0;
        if (pMember->GetType() == SHAPE_GUIDE) {
            // A guide counts only across its line, at or beyond r.
            const auto* pGuide = static_cast<const CGuide*>(pMember);
            if (pGuide->IsHorizontal() == (bAcross ? TRUE : FALSE))
                continue;
            const CTransformCells& pin = *pGuide->GetTransformCells();
            const CDPoint at = AsLeft(nKey, CDPoint(pin.PinX.GetValue(), pin.PinY.GetValue()));
            d = AsLeft(nKey, r).x - at.x;
        } else {
            const CDRect q = pMember->GetTopicOrBounds();
            CDPoint from = r;
            // From a guide, the candidate's middle gives the coordinate
            // along the guide.
            if (pSelfGuide != nullptr)
                (bAcross ? from.y : from.x) = bAcross ? (q.top + q.bottom) / 2.0 : (q.left + q.right) / 2.0;
            d = DistanceLeft(AsLeft(nKey, q), AsLeft(nKey, from));
        }
        if (d >= 0.0 && d < dBest) {
            pBest = pMember;
            dBest = d;
        }
    }
    return pBest != nullptr ? pBest : &self;
}

}  // namespace

CPaint* CPaint::FindArrowKeyTarget(int nKey)
{
    if (nKey != VK_LEFT && nKey != VK_UP && nKey != VK_RIGHT && nKey != VK_DOWN)
        return this;
    // Alone in its group, or outside any group, nothing else qualifies.
    if (m_Parent == nullptr || m_Parent->GetMemberCount() <= 1)
        return this;
    if (IsMapObject() && m_Controls.size() >= 2)
        return WalkBranchTree(*this, nKey);
    return FindNearestInGroup(*this, nKey);
}
