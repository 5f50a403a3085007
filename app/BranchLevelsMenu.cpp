// The Branch Levels submenu following the map's depth.
#include "app/BranchLevelsMenu.h"

#include <algorithm>

#include "engine/shapes/Group.h"
#include "maps/BranchLevels.h"
#include "platform/mfc/Menu.h"
#include "platform/user/Menu.h"
#include "resources/KestravIds.h"
#include "view/VelmoraView.h"

namespace {

BOOL HoldsCommand(HMENU hMenu, UINT nID)
{
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        if (::GetMenuItemID(hMenu, i) == nID)
            return TRUE;
    }
    return FALSE;
}

}  // namespace

HMENU FindBranchLevelsPopup(HMENU hViewMenu)
{
    if (hViewMenu == nullptr)
        return nullptr;
    // Found by its "All" item rather than its place: the menu bar shifts
    // when the child frame is maximised and its system menu comes first.
    const int nCount = ::GetMenuItemCount(hViewMenu);
    for (int i = 0; i < nCount; ++i) {
        const HMENU hSub = ::GetSubMenu(hViewMenu, i);
        if (hSub != nullptr && HoldsCommand(hSub, branch_levels::kAllCommand))
            return hSub;
    }
    return nullptr;
}

void BuildBranchLevelsMenu(CVelmoraView& view, CMenu& viewMenu)
{
    const int nDeepest = view.GetDeepestBranchLevel();
    const HMENU hLevels = FindBranchLevelsPopup(viewMenu.GetSafeHmenu());
    if (hLevels == nullptr)
        return;
    if (::GetMenuItemCount(hLevels) == branch_levels::GetItemCount(nDeepest))
        return;

    // "All" stays at the top; the rest goes from the end.
    for (int i = ::GetMenuItemCount(hLevels) - 1; i > 0; --i)
        ::DeleteMenu(hLevels, static_cast<UINT>(i), MF_BYPOSITION);

    CString strText;
    strText.LoadString(IDS_BRANCH_LEVELS_NONE);
    ::AppendMenu(hLevels, MF_STRING, branch_levels::kNoLevelsCommand, strText);
    CString strFormat;
    strFormat.LoadString(IDS_BRANCH_LEVELS_LEVEL);
    const int nLast = std::min(nDeepest - 1, branch_levels::kDeepestOffered);
    for (int k = 1; k <= nLast; ++k) {
        strText.Format(strFormat, k);
        ::AppendMenu(hLevels, MF_STRING, branch_levels::kNoLevelsCommand + static_cast<UINT>(k), strText);
    }

    const CGroup* pPage = view.GetPageGroup();
    if (pPage != nullptr && nDeepest < pPage->GetBranchLevels())
        view.ShowBranchLevels(-1);
}
