// CGroup: its bounds, gathered from its members. Guides never count; a group
// with nothing to bound falls back on its own frame, which its parent then
// leaves out.
#include "engine/shapes/Group.h"

#include <algorithm>

#include "engine/shapes/BoxUnion.h"
#include "engine/shapes/ShapeCodes.h"

int CGroup::ComputeBounds(const CTransform& transform, CDPoint& min, CDPoint& max, int nFlag)
{
    const CTransform local = GetLocalToParentTransform(transform);
    bool bHave = false;
    for (size_t i = m_Members.size(); i-- > 0;) {
        CPaint& member = *m_Members[i];
        if (member.GetType() == SHAPE_GUIDE)
            continue;
        CDPoint lo;
        CDPoint hi;
        if (nFlag != 0)
            member.GetTransformedBox(local, lo, hi);
        else if (member.ComputeBounds(local, lo, hi, 0) == 0)
            continue;
        TakeBox(min, max, bHave, lo, hi);
    }
    // The frame boxes answer even when no member qualified.
    if (nFlag != 0 || bHave)
        return 1;
    GetTransformedBox(transform, min, max);
    return 0;
}

int CGroup::GetBoundsRect(CDPoint& min, CDPoint& max, BOOL& bFirst)
{
    CDPoint lo;
    CDPoint hi;
    BOOL bOwnFirst = TRUE;
    for (size_t i = m_Members.size(); i-- > 0;) {
        if (m_Members[i]->GetType() != SHAPE_GUIDE)
            m_Members[i]->GetBoundsRect(lo, hi, bOwnFirst);
    }
    if (bOwnFirst) {
        GetTransformedBox(m_ParentTransform, lo, hi);
        SetBounds(lo, hi);
        return 0;
    }
    SetBounds(lo, hi);
    return CPaint::GetBoundsRect(min, max, bFirst);
}

int CGroup::UnionBounds(CDPoint& min, CDPoint& max, BOOL& bFirst)
{
    if (GetNonPrinting())
        return 0;
    int nResult = 0;
    for (const auto& pMember : m_Members)
        nResult |= pMember->UnionBounds(min, max, bFirst);
    return nResult;
}

void CGroup::UpdateBounds()
{
    for (const auto& pMember : m_Members)
        pMember->UpdateBounds();
    CPaint::UpdateBounds();
}

int CGroup::GetExtents(CDPoint& min, CDPoint& max)
{
    bool bHave = false;
    for (const auto& pMember : m_Members) {
        CDPoint lo;
        CDPoint hi;
        if (pMember->GetExtents(lo, hi) != 0)
            TakeBox(min, max, bHave, lo, hi);
    }
    return bHave ? 1 : 0;
}

void CGroup::UpdateBoundsAfterInsertion(const CPaint& added)
{
    if (added.GetType() == SHAPE_GUIDE)
        return;
    const auto* pGroup = dynamic_cast<const CGroup*>(&added);
    if (pGroup != nullptr && pGroup->GetMemberCount() == pGroup->GetGuideCount())
        return;
    // Alone among members that bound nothing, the group had fallen back on
    // its own frame, which the member's box replaces rather than widens.
    bool bOthers = false;
    for (size_t i = 0; i < m_Members.size() && !bOthers; i++) {
        const CPaint* pMember = m_Members[i].get();
        if (pMember == &added || pMember->GetType() == SHAPE_GUIDE)
            continue;
        const auto* pInner = dynamic_cast<const CGroup*>(pMember);
        bOthers = pInner == nullptr || pInner->GetMemberCount() != pInner->GetGuideCount();
    }
    if (!bOthers) {
        CPaint::UpdateBounds();
        return;
    }
    const CDPoint& a = added.GetStoredBoundsMin();
    const CDPoint& b = added.GetStoredBoundsMax();
    CDPoint lo(std::min(m_BoundsMin.x, m_BoundsMax.x), std::min(m_BoundsMin.y, m_BoundsMax.y));
    CDPoint hi(std::max(m_BoundsMin.x, m_BoundsMax.x), std::max(m_BoundsMin.y, m_BoundsMax.y));
    bool bHave = true;
    TakeBox(lo, hi, bHave, CDPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
            CDPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
    SetBounds(lo, hi);
}

BOOL CGroup::UpdateBoundsAfterRemoval(const CPaint& removed)
{
    if (removed.GetType() == SHAPE_GUIDE)
        return FALSE;
    const CDPoint& lo = removed.GetStoredBoundsMin();
    const CDPoint& hi = removed.GetStoredBoundsMax();
    // The stored corners in ascending order, the group's and the box's.
    const CDPoint gLo(std::min(m_BoundsMin.x, m_BoundsMax.x), std::min(m_BoundsMin.y, m_BoundsMax.y));
    const CDPoint gHi(std::max(m_BoundsMin.x, m_BoundsMax.x), std::max(m_BoundsMin.y, m_BoundsMax.y));
    const CDPoint bLo(std::min(lo.x, hi.x), std::min(lo.y, hi.y));
    const CDPoint bHi(std::max(lo.x, hi.x), std::max(lo.y, hi.y));
    // The edges of the group's bounds that the box reached: only they can
    // move when it goes.
    bool bLeft = bLo.x <= gLo.x;
    bool bBottom = bLo.y <= gLo.y;
    bool bRight = bHi.x >= gHi.x;
    bool bTop = bHi.y >= gHi.y;
    if (!bLeft && !bBottom && !bRight && !bTop)
        return FALSE;
    // An edge that another member still reaches stays where it is. The
    // walk stops as soon as every such edge is held; a walk to the end has
    // gathered the remaining members' stored bounds, which are what
    // ComputeBounds would find again (a member's bounds are made again
    // whenever it changes). A group of guides only answers no bounds there.
    bool bHave = false;
    CDPoint uLo;
    CDPoint uHi;
    for (const auto& pMember : m_Members) {
        if (pMember->GetType() == SHAPE_GUIDE)
            continue;
        if (const auto* pGroup = dynamic_cast<const CGroup*>(pMember.get());
            pGroup != nullptr && pGroup->GetMemberCount() == pGroup->GetGuideCount())
            continue;
        const CDPoint& a = pMember->GetStoredBoundsMin();
        const CDPoint& b = pMember->GetStoredBoundsMax();
        const CDPoint mLo(std::min(a.x, b.x), std::min(a.y, b.y));
        const CDPoint mHi(std::max(a.x, b.x), std::max(a.y, b.y));
        bLeft = bLeft && mLo.x > gLo.x;
        bBottom = bBottom && mLo.y > gLo.y;
        bRight = bRight && mHi.x < gHi.x;
        bTop = bTop && mHi.y < gHi.y;
        if (!bLeft && !bBottom && !bRight && !bTop)
            return FALSE;
        TakeBox(uLo, uHi, bHave, mLo, mHi);
    }
    if (bHave)
        SetBounds(uLo, uHi);
    else
        CPaint::UpdateBounds();
    return TRUE;
}
