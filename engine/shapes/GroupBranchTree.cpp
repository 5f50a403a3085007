// CGroup: the branch-tree operations that a group answers for its members
// too: the registry's lists and levels rebuilt for a whole page, the
// protected symbol under a point, the quick symbols of a map, the sorted ids
// and the object the arrow keys select inside a group.
#include "engine/shapes/Group.h"

#include "engine/render/ViewContext.h"

void CGroup::UpdateParentLink()
{
    if (m_ID != 0)
        CPaint::UpdateParentLink();
    for (const auto& pMember : m_Members)
        pMember->UpdateParentLink();
    if (m_ID != 0)
        return;
    // Every root numbers its subtree, so that no level is left from before.
    for (const auto& pMember : m_Members) {
        if (pMember->GetParentBranch() == nullptr)
            pMember->UpdateLevel();
    }
}

CPaint* CGroup::HitIfProtected(const CDPoint& point)
{
    if (CPaint::HitIfProtected(point) != nullptr)
        return this;
    for (auto it = m_Members.rbegin(); it != m_Members.rend(); ++it) {
        if (CPaint* pHit = (*it)->HitIfProtected(point))
            return pHit;
    }
    return nullptr;
}

int CGroup::PlaceByRole(std::vector<CPaint*>& slots)
{
    if (GetRole() == ROLE_LEGEND)
        return 0;
    if (CPaint::PlaceByRole(slots))
        return 1;
    int nPlaced = 0;
    for (const auto& pMember : m_Members) {
        if (pMember->PlaceByRole(slots))
            nPlaced = 1;
    }
    return nPlaced;
}

void CGroup::AddIDToSortedList(std::vector<int32_t>& ids)
{
    CPaint::AddIDToSortedList(ids);
    for (const auto& pMember : m_Members)
        pMember->AddIDToSortedList(ids);
}

CPaint* CGroup::GetChildAfter(int bBackwards)
{
    if (IsRole1() || IsMapObject())
        return this;
    const int nLast = GetMemberCount() - 1;
    if (nLast < 0)
        return nullptr;
    return bBackwards ? FirstSelectableMember(nLast, 0, 1) : FirstSelectableMember(0, nLast, 0);
}
