// The figures the benchmarks report beside Google Benchmark's own: the
// median, minimum and maximum of a set of timings. Each answers 0 for an
// empty set, so a case that was filtered out prints zeros instead of
// failing. Header-only.
#pragma once

#include <algorithm>
#include <vector>

namespace benchstats {

// The middle value; for an even count the mean of the two middle ones.
inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double Minimum(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

inline double Maximum(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

}  // namespace benchstats
