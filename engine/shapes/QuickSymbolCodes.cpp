// The quick-symbol code table and its reverse index, built at compile time.
#include "engine/shapes/QuickSymbolCodes.h"

#include <cstddef>

#include "engine/shapes/ShapeCodes.h"

namespace {

constexpr std::array<int32_t, kQuickSymbolCount> kCodes = {
    0,  16,  40,  39,  1,   22, 9,  8,  3,  5,   // 0 to 9
    4,  18,  6,   7,   15,  2,  14, -1, -2, 13,  // 10 to 19
    12, 30,  28,  -3,  32,  -4, 20, 23, 36, 10,  // 20 to 29
    34, 17,  11,  29,  33,  35, -5, -6, -7, -8,  // 30 to 39
    -9, -10, -11, -12, -13, -14};                // 40 to 45

// A stored code c sits at entry c - kIndexBase of the reverse index.
constexpr int32_t kIndexBase = -14;
constexpr int kIndexSize = 256;

constexpr std::array<int8_t, kIndexSize> BuildSymbolCodeIndex()
{
    std::array<int8_t, kIndexSize> index{};
    for (int8_t& entry : index)
        entry = -1;
    for (int i = 0; i < kQuickSymbolCount; i++)
        index[static_cast<size_t>(kCodes[static_cast<size_t>(i)] - kIndexBase)] = static_cast<int8_t>(i);
    return index;
}

constexpr std::array<int8_t, kIndexSize> kSymbolCodeIndex = BuildSymbolCodeIndex();

// Role codes are the stored codes plus this.
constexpr int kRoleOffset = 50;

}  // namespace

const std::array<int32_t, kQuickSymbolCount> SymbolCodes = kCodes;

int SymbolCodeToIndex(int nRole)
{
    if (nRole < ROLE_FIRST_QUICK_SYMBOL)
        return -1;
    // Role codes outside the index (25 to 35, above 291) name no symbol.
    const long long nEntry = static_cast<long long>(nRole) - kRoleOffset - kIndexBase;
    if (nEntry < 0 || nEntry >= kIndexSize)
        return -1;
    return kSymbolCodeIndex[static_cast<size_t>(nEntry)];
}
