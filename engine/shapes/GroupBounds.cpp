// CGroup: its bounds, gathered from its members. Guides never count; a group
// with nothing to bound falls back on its own frame, which its parent then
// leaves out.
#include "engine/shapes/Group.h"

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
