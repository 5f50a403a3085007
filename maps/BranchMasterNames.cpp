// The branch masters' names by role code.
#include "maps/BranchMasterNames.h"

const std::array<const char*, kBranchRoleCount> BranchMasterNames{};
