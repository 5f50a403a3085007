// The names of the branches library's masters by role code. The symbol
// codes are the shapes' own (engine/shapes/QuickSymbolCodes.h).
#pragma once

#include <array>

inline constexpr int kBranchRoleCount = 18;
// The index of the text box's master ("TextBox"), which no shape role names.
inline constexpr int kTextBoxRole = 4;
// Empty for roles 0 and 1.
extern const std::array<const char*, kBranchRoleCount> BranchMasterNames;
