// The shape base's layer check and hit tests, and the group's versions: the
// bounding-box pre-test every shape class runs before its own geometry, the
// align-box and local-box tests, and whether a shape reaches outside a
// rectangle.
#include "engine/shapes/Paint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/PageBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "platform/base/NumberText.h"

namespace {

// The page length of nPixels device pixels along one axis, as the box
// pre-test grows the box: at least one unit, in whole units.
double WholeUnitTolerance(double dPageLength)
{
    if (!(dPageLength > 1.0))
        return 1.0;
    return static_cast<double>(platform::DoubleToInt(dPageLength));
}

// The marquee of the context, when one is being dragged.
const CDRect* ActiveMarquee(CViewContext* pContext)
{
    const CDRect* pMarquee = pContext != nullptr ? pContext->GetMarqueeRect() : nullptr;
    return (pMarquee != nullptr && !pMarquee->IsEmpty()) ? pMarquee : nullptr;
}

// Whether the page's level filter hides a branch level (never without a page
// or with a negative filter).
bool IsLevelFiltered(CPageBase* pPage, int nLevel)
{
    if (pPage == nullptr)
        return false;
    CPaint* pRoot = CPaint::FromOwner(pPage->GetRootGroup());
    if (pRoot == nullptr || pRoot->GetType() != SHAPE_GROUP)
        return false;
    const int nFilter = static_cast<CGroup*>(pRoot)->GetBranchLevels();
    return nFilter >= 0 && nLevel > nFilter;
}

// Kinds 1 and 3 ask for hidden shapes, which a branch level hides too: a map
// object on a filtered level, or an object attached to a branch on one.
bool HiddenByLevel(const CPaint& shape, int nKind)
{
    if (nKind != CViewContext::kLayerHidden && nKind != CViewContext::kLayerHiddenOrLocked)
        return false;
    CViewContext* pContext = shape.GetViewContext();
    CPageBase* pPage = pContext != nullptr ? pContext->GetPage() : nullptr;
    if (shape.IsMapObject())
        return IsLevelFiltered(pPage, shape.GetLevel());
    const CPaint* pOwner = shape.GetOwner();
    return shape.GetRole() == ROLE_ATTACHED && pOwner != nullptr
        && IsLevelFiltered(pPage, pOwner->GetLevel());
}

// Asks the members from the top, guides skipped, and answers the first
// non-null answer. While no marquee is dragged, a member that is not a group
// and whose grown box misses the point is not asked: every shape class runs
// the box pre-test first and would refuse it. (A group's members, and the
// note and hyperlink marks of a map node, may answer outside its box, so
// groups and map nodes are always asked.) Members share their
// group's view context, so the tolerance is the same for all of them. The
// boxes come from the group's side-by-side table, so a walk over a page of
// thousands reads one small record per member and asks only those hit.
template <class Ask>
CPaint* WalkMembersFromTop(const CGroup& group, CViewContext* pContext, const CDPoint& point, Ask ask)
{
    constexpr double kEdge = 1e-8;  // as CPaint::BoundsContain
    const bool bPreTest = ActiveMarquee(pContext) == nullptr;
    const CDPoint grow = CPaint::HitTolerance(pContext);
    const std::vector<CGroup::CMemberBox>& boxes = group.GetMemberBoxes();
    for (size_t i = boxes.size(); i-- > 0;) {
        const CGroup::CMemberBox& box = boxes[i];
        if (box.nType == SHAPE_GUIDE)
            continue;
        if (bPreTest && box.nType != SHAPE_GROUP && !box.bMapNode
            && !(point.x >= box.lo.x - grow.x - kEdge && point.x <= box.hi.x + grow.x + kEdge
                 && point.y >= box.lo.y - grow.y - kEdge && point.y <= box.hi.y + grow.y + kEdge))
            continue;
        if (CPaint* pHit = ask(group.GetMember(static_cast<int>(i))))
            return pHit;
    }
    return nullptr;
}

}  // namespace

int CPaint::CheckLayer(int nKind) const
{
    if (HiddenByLevel(*this, nKind))
        return 1;
    if (m_Context == nullptr)
        return 0;
    return m_Context->TestLayerFlag(m_LayerInd, nKind) ? 1 : 0;
}

CDPoint CPaint::HitTolerance(CViewContext* pContext)
{
    // Without a view context a pixel is a page unit.
    return CDPoint(WholeUnitTolerance(pContext != nullptr ? pContext->DeviceToPageX(10) : 10),
                   WholeUnitTolerance(pContext != nullptr ? pContext->DeviceToPageY(10) : 10));
}

CPaint* CPaint::HitTest(const CDPoint& point, int nKind)
{
    const CDRect* pMarquee = ActiveMarquee(m_Context);
    if (pMarquee == nullptr && m_LayerInd != -1 && CheckLayer(nKind))
        return nullptr;
    if (pMarquee != nullptr)
        return this;
    return BoundsContain(point, HitTolerance(m_Context)) ? this : nullptr;
}

CPaint* CPaint::HitTestTopLevel(const CDPoint& point)
{
    return HitTest(point, CViewContext::kLayerHiddenOrLocked);
}

CPaint* CPaint::HitTestDeep(const CDPoint& point)
{
    return HitTest(point, CViewContext::kLayerHiddenOrLocked);
}

int CPaint::HitAlignBox(const CDPoint& point)
{
    if (!TestMisc(SHOW_ALIGN_BOX))
        return 0;
    const CDPoint local = PageToLocal(point);
    const double tx = m_Context != nullptr ? m_Context->DeviceToPageX(3) : 3;
    const double ty = m_Context != nullptr ? m_Context->DeviceToPageY(3) : 3;
    const double width = m_Xform.Width.GetValue();
    const double height = m_Xform.Height.GetValue();
    if (local.x < -tx || local.x > width + tx || local.y < -ty || local.y > height + ty)
        return 0;
    const bool nearEdge = std::fabs(local.x) < tx || (local.x > width - tx && local.x < width + tx)
        || std::fabs(local.y) < ty || (local.y > height - ty && local.y < height + ty);
    return nearEdge ? 1 : 0;
}

int CPaint::HitBoundsRect(const CDPoint& point)
{
    const CDPoint local = PageToLocal(point);
    const double x = std::trunc(local.x);
    const double y = std::trunc(local.y);
    if (x >= 0 && x <= m_Xform.Width.GetValue() && y >= 0 && y <= m_Xform.Height.GetValue())
        return 1;
    // Text may reach outside the box. A path shape that never made its text
    // block has no text to reach it with, and is not made to make one.
    if (const auto* pShape = dynamic_cast<const CShape*>(this); pShape != nullptr && !pShape->FindTextBlock())
        return 0;
    CTextBlock* pText = GetTextBlock(1);
    return pText != nullptr ? pText->HitTestText(point) : 0;
}

int CPaint::ExtendsBeyondRect(const CDRect& rect)
{
    if (CheckLayer(CViewContext::kLayerHidden) || TestMisc(NON_PRINTING))
        return 0;
    const CDPoint* pMin = GetBoundsMin();
    const CDPoint* pMax = GetBoundsMax();
    const bool inside = rect.left <= pMin->x && rect.top <= pMin->y && pMax->x <= rect.right
        && pMax->y <= rect.bottom;
    return inside ? 0 : 1;
}

// --- CGroup -------------------------------------------------------------------

CPaint* CGroup::HitTest(const CDPoint& point, int nKind)
{
    if (HitMapMarks(point))
        return this;
    if (CPaint::HitTest(point, nKind) == nullptr)
        return nullptr;
    return WalkMembersFromTop(*this, m_Context, point,
                              [&](CPaint* pMember) { return pMember->HitTest(point, nKind); });
}

CPaint* CGroup::HitTestTopLevel(const CDPoint& point)
{
    if (CPaint::HitTest(point, CViewContext::kLayerHiddenOrLocked) == nullptr)
        return nullptr;
    return WalkMembersFromTop(*this, m_Context, point, [&](CPaint* pMember) {
        return pMember->HitTest(point, CViewContext::kLayerHiddenOrLocked) != nullptr ? pMember : nullptr;
    });
}

CPaint* CGroup::HitTestDeep(const CDPoint& point)
{
    if (HitMapMarks(point))
        return this;
    if (CPaint::HitTest(point, CViewContext::kLayerHiddenOrLocked) == nullptr)
        return nullptr;
    return WalkMembersFromTop(*this, m_Context, point,
                              [&](CPaint* pMember) { return pMember->HitTestDeep(point); });
}

int CGroup::CheckLayer(int nKind) const
{
    if (HiddenByLevel(*this, nKind))
        return 1;
    for (const auto& pMember : m_Members) {
        if (pMember->CheckLayer(nKind))
            return 1;
    }
    return 0;
}

int CGroup::ExtendsBeyondRect(const CDRect& rect)
{
    if (TestMisc(NON_PRINTING))
        return 0;
    for (const auto& pMember : m_Members) {
        if (pMember->ExtendsBeyondRect(rect))
            return 1;
    }
    return 0;
}
