// The branch masters' names by role code.
#include "maps/BranchMasterNames.h"

// Maps a role code, used directly as the index, to the name the wizard passes to FindBranchMaster,
// so reordering entries would pair roles with the wrong masters.
const std::array<const char*, kBranchRoleCount> BranchMasterNames{
    "",
    "",
    "SubBranchCurved",
    "MainBranchCurved",
    "TextBox",
    "SubBranchAngled",
    "SubBranchRectangular",
    "MainBranchCurvedNarrow",
    "MainBranchCurvedWide",
    "MainBranchStraight",
    "MainBranchStraightNarrow",
    "MainBranchStraightWide",
    "MainBranchArrow",
    "MainBranchCloudy",
    "MainBranchRectangular",
    "MainBranchRound",
    "MainBranchStar",
    "SubBranchArrow",
};
