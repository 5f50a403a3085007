// CGroup: the branch-tree operations that a group answers for its members
// too: the registry's lists and levels rebuilt for a whole page, the
// protected symbol under a point, the quick symbols of a map, the sorted ids
// and the object the arrow keys select inside a group.
#include "engine/shapes/Group.h"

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
    // numbered in one walk from the roots, rather than below each branch as
    // it is linked: a whole map is read back after a load, and each parent
    // is derived from the formulas once. Only groups link their members.
    // Until it is numbered, a linked shape's level holds -2 - the index of
    // its link, so that the walk finds the parent the formulas named
    // without a table of its own.
    std::vector<std::pair<CPaint*, CPaint*>> links;  // shape, parent
    std::vector<CPaint*> roots;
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
            roots.push_back(pShape);
        }
        for (int i = pShape->GetMemberCount() - 1; i >= 0; i--)
            pending.push_back(pShape->GetMember(i));
    }

    // From each root down the registry's lists, following only the links
    // the formulas state: a list may still hold a branch glued elsewhere
    // since, and no cycle is reachable from a shape without a parent.
    size_t nNumbered = 0;
    for (CPaint* pRoot : roots) {
        pRoot->SetLevel(0);
        pending.push_back(pRoot);
        while (!pending.empty()) {
            CPaint* pShape = pending.back();
            pending.pop_back();
            const std::vector<CCellOwner*>* pChildren =
                m_Context != nullptr ? m_Context->GetConnections(pShape) : nullptr;
            if (pChildren == nullptr)
                continue;
            for (CCellOwner* pOwner : *pChildren) {
                CPaint* pChild = FromOwner(pOwner);
                const int nMark = pChild->GetLevel();
                if (nMark > -2 || links[static_cast<size_t>(-2 - nMark)].second != pShape)
                    continue;
                pChild->SetLevel(pShape->GetLevel() + 1);
                pending.push_back(pChild);
                nNumbered++;
            }
        }
    }
    // Branches whose parents form a cycle (a damaged file), those below
    // them and those below a branch nested without a parent are numbered
    // as linking them one by one would have, from level 0 for want of a
    // root.
    if (nNumbered == links.size())
        return;
    std::vector<CPaint*> unnumbered;
    for (const auto& link : links) {
        if (link.first->GetLevel() <= -2) {
            link.first->SetLevel(0);
            unnumbered.push_back(link.first);
        }
    }
    for (CPaint* pShape : unnumbered)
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
