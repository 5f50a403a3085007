// RemoveBranchDescendants and DeleteAllShapes.
#include "maps/BranchList.h"

#include <algorithm>
#include <unordered_set>

#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapViewRole.h"
#include "maps/ShapeDeletion.h"

namespace branch_list {

void RemoveBranchDescendants(std::vector<CPaint*>& list)
{
    for (size_t i = list.size(); i-- > 0;) {
        CPaint* pShape = list[i];
        if (pShape == nullptr)
            continue;
        const CPaint* pUp = pShape->GetRole() == ROLE_ATTACHED ? pShape->GetOwner()
                                                               : pShape->GetParentBranch();
        // Each shape is met once: glue formulas of a loaded file may form a
        // cycle.
        std::unordered_set<const CPaint*> seen{pShape};
        while (pUp != nullptr && seen.insert(pUp).second) {
            if (std::find(list.begin(), list.end(), pUp) != list.end()) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
            pUp = pUp->GetParentBranch();
        }
    }
}

void DeleteAllShapes(CMapViewRole& view)
{
    CGroup* pGroup = view.GetMapPageGroup();
    if (pGroup == nullptr)
        return;
    CShapeDeletion deletion(view);
    for (int i = pGroup->GetMemberCount() - 1; i >= 0; i--) {
        // A deletion may take others with it (attached objects let go, never
        // deleted), so the index is checked again.
        if (i >= pGroup->GetMemberCount())
            continue;
        deletion.DeleteShape(pGroup->GetMember(i), FALSE);
    }
}

}  // namespace branch_list
