// Array lookups and run fitting (see ArrayUtil.h).
#include "engine/cells/ArrayUtil.h"

#include "platform/base/PtrArray.h"

int IndexOfPointer(const CPtrArray& array, const void* p)
{
    for (int i = 0; i < static_cast<int>(array.GetSize()); ++i) {
        if (array[i] == p)
            return i;
    }
    return -1;
}

int FindPairValue(int nKey, std::span<const std::pair<int, int>> pairs)
{
    for (const auto& pair : pairs) {
        if (pair.first == nKey)
            return pair.second;
    }
    return -1;
}

int FitRunLengths(std::vector<int>& runs, int nTotal)
{
    // Sums in 64 bits: run lengths come from documents.
    long long sum = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        // An exact fit is caught here too: the run is dropped and put back below at the same
        // length, so no zero-length run follows it.
        if (sum + runs[i] >= nTotal) {
            runs.resize(i);
            break;
        }
        sum += runs[i];
    }
    // From runs 3, 4, 5, a total of 5 leaves 3, 2; a total of 15 gives 3, 4, 5, 3.
    runs.push_back(static_cast<int>(nTotal - sum));
    return static_cast<int>(runs.size());
}
