// Lookups and fitting on plain arrays that the shapes, the text layout and
// the converters share: the index of a pointer, the value of a key in a
// table of pairs, and run lengths cut or extended to a total.
#pragma once

#include <span>
#include <utility>
#include <vector>

class CPtrArray;

// The index of the first element equal to p; -1 when none is.
int IndexOfPointer(const CPtrArray& array, const void* p);

// The second value of the first pair whose first value is nKey; -1 when none
// is.
int FindPairValue(int nKey, std::span<const std::pair<int, int>> pairs);

// Makes the run lengths add up to nTotal: the first run whose end reaches or
// passes the total is cut there and every later run dropped; when the total
// lies beyond all runs, a run of the missing length is appended. A total of 0
// leaves one run of length 0. Answers the new number of runs.
int FitRunLengths(std::vector<int>& runs, int nTotal);
