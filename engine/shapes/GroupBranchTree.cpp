// CGroup: the branch-tree operations that a group answers for its members
// too: the registry's lists and levels rebuilt for a whole page, the
// protected symbol under a point, the quick symbols of a map, the sorted ids
// and the object the arrow keys select inside a group.
#include "engine/shapes/Group.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/ViewContext.h"

void CGroup::UpdateParentLink()
{
    if (m_ID == 0) {
        RelinkPage();
        return;
    }
    CPaint::UpdateParentLink();
    for (const auto& pMember : m_Members)
        pMember->UpdateParentLink();
}

void CGroup::RelinkPage()
{
    // Every shape below the root is linked once, and the levels are then
    // numbered in one pass over the links, rather than below each branch as
    // it is linked: a whole map is read back after a load, and each parent
    // is derived from the formulas once. Only groups link their members.
    // Until it is numbered, a linked shape's level holds -2 - the index of
    // its link (-1 while its chain of parents is being followed), so that
    // no table of its own is needed.
    std::vector<std::pair<CPaint*, CPaint*>> links;  // shape, parent
    std::vector<CPaint*> pending;
    for (auto it = m_Members.rbegin(); it != m_Members.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        CPaint* pShape = pending.back();
        pending.pop_back();
        if (CPaint* pParent = pShape->LinkToParentBranch()) {
            pShape->SetLevel(-2 - static_cast<int>(links.size()));
            links.emplace_back(pShape, pParent);
        } else if (pShape->GetParent() == this) {
            pShape->SetLevel(0);  // a root
        }
        for (int i = pShape->GetMemberCount() - 1; i >= 0; i--)
            pending.push_back(pShape->GetMember(i));
    }

    // Each link in drawing order: up its chain of parents to one that has
    // a level (a root, one numbered before, or a branch nested without a
    // parent, which keeps its own), then down again numbering. The shapes
    // are met in the order they lie in memory, and only parents out of it.
    std::vector<size_t> chain;
    std::vector<CPaint*> cyclic;
    for (size_t j = 0; j < links.size(); j++) {
        if (links[j].first->GetLevel() > -2)
            continue;
        chain.clear();
        int nLevel = 0;
        for (size_t k = j;;) {
            chain.push_back(k);
            links[k].first->SetLevel(-1);
            nLevel = links[k].second->GetLevel();
            const size_t nNext = static_cast<size_t>(-2 - static_cast<long long>(nLevel));
            if (nLevel > -2 || nNext >= links.size() || links[nNext].first != links[k].second)
                break;
            k = nNext;
        }
        if (nLevel == -1) {
            // The chain closed on itself (a damaged file).
            for (size_t k : chain) {
                links[k].first->SetLevel(0);
                cyclic.push_back(links[k].first);
            }
            continue;
        }
        nLevel = std::max(nLevel, 0);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            links[*it].first->SetLevel(++nLevel);
    }
    // A cycle and what hangs below it are numbered as linking them one by
    // one would have, from level 0 for want of a root.
    for (CPaint* pShape : cyclic)
        pShape->UpdateLevel();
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
