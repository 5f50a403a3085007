// The quick symbols a branch can carry: their codes in the order of the
// symbol library's items (a symbol's position there is its symbol index) and
// the lookup from a shape's role code to that index. A symbol attached to a
// branch carries its code as its role code.
#pragma once

#include <array>
#include <cstdint>

// The codes by symbol index, each stored minus 50 (role code = entry + 50).
inline constexpr int kQuickSymbolCount = 46;
extern const std::array<int32_t, kQuickSymbolCount> SymbolCodes;

// The symbol index (0 to 45) of a role code; -1 below 25 and for a code
// that is not a quick symbol's.
int SymbolCodeToIndex(int nRole);
