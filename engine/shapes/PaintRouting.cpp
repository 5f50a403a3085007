// Routing of shape-glued ends: which side of its target each end sits on. A
// single glued end faces the other end; two ends glued to different targets
// take a pair of sides from where the targets lie and, when the targets have
// other shape-glued neighbours, from where those lie, avoiding sides whose
// straight way to the other target a neighbour blocks. Everything is in page
// units on the side handles, so turned and mirrored targets route by where
// their sides are now.
#include "engine/shapes/Paint.h"

#include "engine/cells/GeometryMath.h"
#include "engine/cells/Measure.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/geometry/RowGeometry.h"

namespace {

using CNeighbours = std::vector<CCellOwner*>;

// The direction across from d.
int Opposite(int nDirection)
{
    return (nDirection + 2) % 4;
}

double DrawingScaleOf(const CPaint& shape)
{
    const CViewContext* pContext = shape.GetViewContext();
    return pContext != nullptr ? pContext->GetDrawingScale() : 1.0;
}

// How far a point lies in a direction: the larger, the more extreme.
double Extent(const CDPoint& p, int nDirection)
{
    switch (nDirection) {
    case 0:
        return -p.x;
    case 1:
        return p.y;
    case 2:
        return p.x;
    default:
        return -p.y;
    }
}

// Rectangles that only touch meet too.
bool Meet(const CDRect& a, const CDRect& b)
{
    return a.left <= b.right && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}

// Whether r lies wholly beyond the edge of bounds in the direction.
bool WhollyBeyond(const CDRect& r, const CDRect& bounds, int nDirection)
{
    switch (nDirection) {
    case 0:
        return r.right < bounds.left;
    case 1:
        return r.top > bounds.bottom;
    case 2:
        return r.left > bounds.right;
    default:
        return r.bottom < bounds.top;
    }
}

int CountBeyond(const CNeighbours& list, const CDRect& bounds, int nDirection)
{
    int nCount = 0;
    for (CCellOwner* pOwner : list)
        if (WhollyBeyond(CPaint::FromOwner(pOwner)->GetSideBounds(), bounds, nDirection))
            nCount++;
    return nCount;
}

// The coordinate that a side in the direction is compared on: y for the
// sides that face along x, x for the others.
double Across(const CDPoint& p, int nDirection)
{
    return nDirection % 2 == 0 ? p.y : p.x;
}

double AcrossMin(const CDRect& r, int nDirection)
{
    return nDirection % 2 == 0 ? r.top : r.left;
}

double AcrossMax(const CDRect& r, int nDirection)
{
    return nDirection % 2 == 0 ? r.bottom : r.right;
}

// The two targets of the routed line, whichever is first in a rule.
struct CRoutePair {
    const CPaint* pFirst;
    const CPaint* pSecond;
    const CNeighbours* pFirstList;
    const CNeighbours* pSecondList;
    const CDRect* pFirstRect;
    const CDRect* pSecondRect;
};

// Two targets lying apart along one axis, one of them leaving straight
// across by side nFixed (code, whether the fixed one is the begin target,
// its direction). The other enters by the opposite side unless the fixed
// side's middle passes its bounds; then it avoids towards that side.
struct CStraightRule {
    int nCode;
    bool bBeginFixed;
    int nFixed;
};

constexpr CStraightRule kStraightRules[] = {
    {0x02, true, 0},  {0x20, true, 2},  {0x80, true, 3},  {0x08, true, 1},
    {0x07, false, 2}, {0x70, false, 0}, {0xC1, false, 1}, {0x1C, false, 3},
};

// Two targets lying apart on both axes: the begin target's neighbours are
// counted beyond its sides nBeginX and nBeginY, the end target's beyond the
// opposite ones.
struct CDiagonalRule {
    int nCode;
    int nBeginX;
    int nBeginY;
};

constexpr CDiagonalRule kDiagonalRules[] = {
    {0x01, 0, 3},
    {0x04, 0, 1},
    {0x10, 2, 1},
    {0x40, 2, 3},
};

// The shared pattern of the four partial-overlap operations: G's fixed
// direction g, F's direction f, the sign of the two tests (+1: against F's
// minimum and G's maximum, -1: against F's maximum and G's minimum), the
// directions F's and G's neighbours are counted beyond, and the
// alternatives of the two defaults.
struct CPartialRule {
    int g;
    int f;
    int nSign;
    int nCountF;
    int nCountG;
    int nAltF;
    int nAltG;
};

constexpr CPartialRule kRightHigher = {2, 0, 1, 0, 2, 3, 1};
constexpr CPartialRule kRightLower = {2, 0, -1, 0, 2, 1, 3};
constexpr CPartialRule kHigherRight = {1, 3, 1, 3, 1, 0, 2};
constexpr CPartialRule kHigherLeft = {1, 3, -1, 3, 1, 2, 0};

void ChoosePartial(const CPartialRule& rule, const CPaint& first, const CPaint& second,
                   const CNeighbours& listF, const CNeighbours& listG, const CDRect& rectF,
                   const CDRect& rectG, double dTolerance, int& nFirst, int& nSecond)
{
    auto cmp = [dTolerance](double a, double b) { return CompareWithTolerance(a, b, dTolerance); };
    const int s = rule.nSign;
    auto test1 = [&](const CDPoint& p) {
        return s * cmp(Across(p, rule.g), s > 0 ? AcrossMin(rectF, rule.g) : AcrossMax(rectF, rule.g)) >= 0;
    };
    auto test2 = [&](const CDPoint& p) {
        return s * cmp(s > 0 ? AcrossMax(rectG, rule.g) : AcrossMin(rectG, rule.g), Across(p, rule.g)) >= 0;
    };
    auto defaultF = [&] {
        return first.ChooseSideAvoiding(listF, second, listG, rule.f, rule.nAltF, rule.g);
    };
    auto defaultG = [&] {
        return second.ChooseSideAvoiding(listG, first, listF, rule.g, rule.nAltG, rule.f);
    };
    const int nSideG = second.ExtremeSideHandle(rule.g);
    const int nSideF = first.ExtremeSideHandle(rule.f);
    if (test1(second.GetHandlePagePoint(nSideG))) {
        nFirst = nSideF;
        nSecond = test2(first.GetHandlePagePoint(nSideF)) ? nSideG : defaultG();
        return;
    }
    if (test2(first.GetHandlePagePoint(nSideF))) {
        nSecond = nSideG;
        nFirst = defaultF();
        return;
    }
    if (CountBeyond(listG, rectG, rule.nCountG) > CountBeyond(listF, rectF, rule.nCountF)) {
        nSecond = nSideG;
        nFirst = defaultF();
    } else {
        nFirst = nSideF;
        nSecond = defaultG();
    }
}

}  // namespace

CDRect CPaint::GetSideBounds() const
{
    CDRect bounds;
    bool bFirst = true;
    for (int nHandle : CPaint::kSideHandles) {
        const CDPoint p = GetHandlePagePoint(nHandle);
        if (bFirst) {
            bounds = CDRect(p.x, p.y, p.x, p.y);
            bFirst = false;
            continue;
        }
        bounds.left = p.x < bounds.left ? p.x : bounds.left;
        bounds.right = p.x > bounds.right ? p.x : bounds.right;
        bounds.top = p.y < bounds.top ? p.y : bounds.top;
        bounds.bottom = p.y > bounds.bottom ? p.y : bounds.bottom;
    }
    return bounds;
}

int CPaint::ExtremeSideHandle(int nDirection) const
{
    int nBest = CPaint::kSideHandles[0];
    double dBest = Extent(GetHandlePagePoint(nBest), nDirection);
    for (int nHandle : CPaint::kSideHandles) {
        const double d = Extent(GetHandlePagePoint(nHandle), nDirection);
        if (d > dBest) {
            nBest = nHandle;
            dBest = d;
        }
    }
    return nBest;
}

int CPaint::NearestSideHandle(const CDPoint& pagePoint) const
{
    int nBest = CPaint::kSideHandles[0];
    double dBest = DistanceSquared(GetHandlePagePoint(nBest), pagePoint);
    for (int nHandle : CPaint::kSideHandles) {
        const double d = DistanceSquared(GetHandlePagePoint(nHandle), pagePoint);
        if (d < dBest) {
            nBest = nHandle;
            dBest = d;
        }
    }
    return nBest;
}

int CPaint::ChooseSideToward(const CDPoint& pagePoint) const
{
    const double dGrow = 2.0 * DrawingScaleOf(*this);
    CDRect r = GetSideBounds();
    r = CDRect(r.left - dGrow, r.top - dGrow, r.right + dGrow, r.bottom + dGrow);
    if (r.ContainsPoint(pagePoint))
        return NearestSideHandle(pagePoint);
    const double x = pagePoint.x;
    const double y = pagePoint.y;
    if (r.left < x && x < r.right) {
        if (y > r.bottom)
            return ExtremeSideHandle(1);
        if (y < r.top)
            return ExtremeSideHandle(3);
    }
    if (r.top < y && y < r.bottom) {
        if (x > r.right)
            return ExtremeSideHandle(2);
        if (x < r.left)
            return ExtremeSideHandle(0);
    }
    return NearestSideHandle(pagePoint);
}

void CPaint::NearestSidePair(int& nBeginSide, int& nEndSide) const
{
    nBeginSide = -1;
    nEndSide = -1;
    if (m_ConnectBegin == nullptr || m_ConnectEnd == nullptr)
        return;
    double dBest = 0.0;
    for (int i : CPaint::kSideHandles) {
        const CDPoint p = m_ConnectBegin->GetHandlePagePoint(i);
        for (int j : CPaint::kSideHandles) {
            const double d = DistanceSquared(p, m_ConnectEnd->GetHandlePagePoint(j));
            if (nBeginSide < 0 || d < dBest) {
                nBeginSide = i;
                nEndSide = j;
                dBest = d;
            }
        }
    }
}

int CPaint::ChooseSideAvoiding(const std::vector<CCellOwner*>& listS, const CPaint& target,
                               const std::vector<CCellOwner*>& listT, int nDirA, int nDirB, int nDirQ) const
{
    const int nSideA = ExtremeSideHandle(nDirA);
    const int nSideB = ExtremeSideHandle(nDirB);
    const CDPoint pt = target.GetHandlePagePoint(target.ExtremeSideHandle(nDirQ));
    const double dShrink = DrawingScaleOf(*this);
    auto box = [&](const CDPoint& p) {
        CDRect r(p.x, p.y, pt.x, pt.y);
        r.Normalize();
        return CDRect(r.left + dShrink, r.top + dShrink, r.right - dShrink, r.bottom - dShrink);
    };
    const CDRect boxA = box(GetHandlePagePoint(nSideA));
    const CDRect boxB = box(GetHandlePagePoint(nSideB));
    auto blocks = [&](const CNeighbours& list, const CDRect& r) {
        for (CCellOwner* pOwner : list) {
            const CPaint* pShape = FromOwner(pOwner);
            if (pShape != this && pShape != &target && Meet(pShape->GetSideBounds(), r))
                return true;
        }
        return false;
    };
    for (const CNeighbours* pList : {&listS, &listT}) {
        if (blocks(*pList, boxB))
            return nSideA;
        if (blocks(*pList, boxA))
            return nSideB;
    }
    return nSideA;
}

void CPaint::ChooseGlueSides(int& nBeginSide, int& nEndSide) const
{
    nBeginSide = -1;
    nEndSide = -1;
    if (m_ConnectBegin == nullptr || m_ConnectEnd == nullptr || m_ConnectTypeBegin != 1
        || m_ConnectTypeEnd != 1)
        return;
    const CPaint& begin = *m_ConnectBegin;
    const CPaint& end = *m_ConnectEnd;
    const CDRect r1 = begin.GetSideBounds();
    const CDRect r2 = end.GetSideBounds();
    if (Meet(r1, r2)) {
        NearestSidePair(nBeginSide, nEndSide);
        return;
    }
    CNeighbours listB;
    CNeighbours listE;
    if (m_Context != nullptr)
        m_Context->FindConnectorEnds(m_ConnectBegin, listB, m_ConnectEnd, listE);
    if (listB.size() < 2 && listE.size() < 2) {
        NearestSidePair(nBeginSide, nEndSide);
        return;
    }
    const double dTolerance = DrawingScaleOf(*this) * 0.00001;
    const int nCode = ClassifyRectPosition(r1, r2, dTolerance);
    const CRoutePair forward = {&begin, &end, &listB, &listE, &r1, &r2};
    const CRoutePair backward = {&end, &begin, &listE, &listB, &r2, &r1};

    for (const CStraightRule& rule : kStraightRules) {
        if (rule.nCode != nCode)
            continue;
        // The fixed target first.
        const CRoutePair& pair = rule.bBeginFixed ? forward : backward;
        int& nFixed = rule.bBeginFixed ? nBeginSide : nEndSide;
        int& nOther = rule.bBeginFixed ? nEndSide : nBeginSide;
        nFixed = pair.pFirst->ExtremeSideHandle(rule.nFixed);
        const double p = Across(pair.pFirst->GetHandlePagePoint(nFixed), rule.nFixed);
        const int nEnter = Opposite(rule.nFixed);
        // Past the other's bounds towards greater coordinates: directions 1
        // (y) and 2 (x); towards smaller ones: 3 and 0.
        int nAlternative = -1;
        if (CompareWithTolerance(p, AcrossMax(*pair.pSecondRect, rule.nFixed), dTolerance) > 0)
            nAlternative = rule.nFixed % 2 == 0 ? 1 : 2;
        else if (CompareWithTolerance(p, AcrossMin(*pair.pSecondRect, rule.nFixed), dTolerance) < 0)
            nAlternative = rule.nFixed % 2 == 0 ? 3 : 0;
        nOther = nAlternative < 0
            ? pair.pSecond->ExtremeSideHandle(nEnter)
            : pair.pSecond->ChooseSideAvoiding(*pair.pSecondList, *pair.pFirst, *pair.pFirstList, nEnter,
                                               nAlternative, rule.nFixed);
        return;
    }

    for (const CDiagonalRule& rule : kDiagonalRules) {
        if (rule.nCode != nCode)
            continue;
        const int nEndX = Opposite(rule.nBeginX);
        const int nEndY = Opposite(rule.nBeginY);
        const int b1 = CountBeyond(listB, r1, rule.nBeginX);
        const int b2 = CountBeyond(listB, r1, rule.nBeginY);
        const int e1 = CountBeyond(listE, r2, nEndX);
        const int e2 = CountBeyond(listE, r2, nEndY);
        const int mB = b1 > b2 ? b1 : b2;
        const int mE = e1 > e2 ? e1 : e2;
        if ((mB > mE ? mB : mE) < 2) {
            NearestSidePair(nBeginSide, nEndSide);
            return;
        }
        if (mB >= mE) {
            // The begin target leaves towards its crowded side.
            const int nDir = b1 > b2 ? rule.nBeginX : rule.nBeginY;
            const int nAlt = b1 > b2 ? nEndY : nEndX;
            nBeginSide = begin.ExtremeSideHandle(nDir);
            nEndSide = end.ChooseSideAvoiding(listE, begin, listB, Opposite(nDir), nAlt, nDir);
        } else {
            const int nDir = e1 > e2 ? nEndX : nEndY;
            const int nAlt = e1 > e2 ? rule.nBeginY : rule.nBeginX;
            nEndSide = end.ExtremeSideHandle(nDir);
            nBeginSide = begin.ChooseSideAvoiding(listB, end, listE, Opposite(nDir), nAlt, nDir);
        }
        return;
    }

    // Partly overlapping: the mirror codes exchange the roles, the end
    // target first.
    struct CPartialCase {
        int nCode;
        const CPartialRule* pRule;
        bool bBeginFirst;
    };
    static constexpr CPartialCase kPartial[] = {
        {0x03, &kRightHigher, true},  {0x06, &kRightLower, true},   {0x81, &kHigherRight, true},
        {0xC0, &kHigherLeft, true},   {0x30, &kRightHigher, false}, {0x60, &kRightLower, false},
        {0x18, &kHigherRight, false}, {0x0C, &kHigherLeft, false},
    };
    for (const CPartialCase& c : kPartial) {
        if (c.nCode != nCode)
            continue;
        const CRoutePair& pair = c.bBeginFirst ? forward : backward;
        ChoosePartial(*c.pRule, *pair.pFirst, *pair.pSecond, *pair.pFirstList, *pair.pSecondList,
                      *pair.pFirstRect, *pair.pSecondRect, dTolerance, c.bBeginFirst ? nBeginSide : nEndSide,
                      c.bBeginFirst ? nEndSide : nBeginSide);
        return;
    }
    NearestSidePair(nBeginSide, nEndSide);
}

void CPaint::ChooseSidesRightHigher(const CPaint& second, const std::vector<CCellOwner*>& listF,
                                    const std::vector<CCellOwner*>& listG, const CDRect& rectF,
                                    const CDRect& rectG, double dTolerance, int& nFirst, int& nSecond) const
{
    ChoosePartial(kRightHigher, *this, second, listF, listG, rectF, rectG, dTolerance, nFirst, nSecond);
}

void CPaint::ChooseSidesRightLower(const CPaint& second, const std::vector<CCellOwner*>& listF,
                                   const std::vector<CCellOwner*>& listG, const CDRect& rectF,
                                   const CDRect& rectG, double dTolerance, int& nFirst, int& nSecond) const
{
    ChoosePartial(kRightLower, *this, second, listF, listG, rectF, rectG, dTolerance, nFirst, nSecond);
}

void CPaint::ChooseSidesHigherRight(const CPaint& second, const std::vector<CCellOwner*>& listF,
                                    const std::vector<CCellOwner*>& listG, const CDRect& rectF,
                                    const CDRect& rectG, double dTolerance, int& nFirst, int& nSecond) const
{
    ChoosePartial(kHigherRight, *this, second, listF, listG, rectF, rectG, dTolerance, nFirst, nSecond);
}

void CPaint::ChooseSidesHigherLeft(const CPaint& second, const std::vector<CCellOwner*>& listF,
                                   const std::vector<CCellOwner*>& listG, const CDRect& rectF,
                                   const CDRect& rectG, double dTolerance, int& nFirst, int& nSecond) const
{
    ChoosePartial(kHigherLeft, *this, second, listF, listG, rectF, rectG, dTolerance, nFirst, nSecond);
}
