// The branch levels a page's map can show: its deepest branch level and the
// commands of the Branch Levels submenu that choose one.
#pragma once

#include "platform/base/WinTypes.h"

class CGroup;

namespace branch_levels {

// "All": every level shown.
constexpr UINT kAllCommand = 34930;
// "No levels" (level 0); level k is kNoLevelsCommand + k.
constexpr UINT kNoLevelsCommand = 34931;
// The deepest level the submenu offers: the commands above it belong to
// other menus.
constexpr int kDeepestOffered = 199;
constexpr UINT kLastCommand = kNoLevelsCommand + kDeepestOffered;

// The largest branch level among the page group's members; 0 without a
// group or members.
int GetDeepestBranchLevel(const CGroup* pPageGroup);
// How many items the submenu holds when it is up to date for a map whose
// deepest level is nDeepest: "All", then a level item for each of 0 to
// nDeepest - 1, no further than kDeepestOffered.
int GetItemCount(int nDeepest);
// The levels a command of the submenu shows (-1: all).
int GetLevelsOfCommand(UINT nID);

}  // namespace branch_levels
