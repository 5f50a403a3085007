// The deepest branch level of a page and the Branch Levels commands.
#include "maps/BranchLevels.h"

#include <algorithm>

#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"

namespace branch_levels {

// Works out the numbers behind the Branch Levels submenu: a page's deepest level, the item count
// that depth calls for, and the level a command ID stands for.
int GetDeepestBranchLevel(const CGroup* pPageGroup)
{
    if (pPageGroup == nullptr)
        return 0;
    int nDeepest = 0;
    const int nCount = pPageGroup->GetMemberCount();
    for (int i = 0; i < nCount; ++i) {
        if (const CPaint* pMember = pPageGroup->GetMember(i))
            nDeepest = std::max(nDeepest, pMember->GetMapLevel());
    }
    return nDeepest;
}

int GetItemCount(int nDeepest)
{
    // A depth of 250 is cut to 200, giving 201 items.
    return std::min(std::max(nDeepest, 0), kDeepestOffered + 1) + 1;
}

int GetLevelsOfCommand(UINT nID)
{
    // kAllCommand lies one below kNoLevelsCommand, so it yields -1; 34934 yields 3.
    return static_cast<int>(nID) - static_cast<int>(kNoLevelsCommand);
}

}  // namespace branch_levels
