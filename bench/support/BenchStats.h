// The figures of the benchmarks that time their own runs: milliseconds
// since a point of the steady clock, the median, minimum and maximum of a
// run's samples, and the repetitions such a benchmark reports. Header-only.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Millis(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The value at n / 2 once sorted: for an even count the upper of the two
// middle ones. The benchmarks that have always reported this keep it, so
// their figures mean what they meant.
inline double UpperMiddle(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double Minimum(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

inline double Maximum(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// A goal table's cell: "median (minimum-maximum)", "-" without samples.
inline std::string SampleCell(const std::vector<double>& v)
{
    char sz[80] = "-";
    if (!v.empty())
        std::snprintf(sz, sizeof sz, "%.2f (%.2f-%.2f)", Median(v), Minimum(v), Maximum(v));
    return sz;
}

// One timed iteration per repetition, nRepetitions of them, the time each
// run sets (milliseconds), reported as mean, median, minimum and maximum.
template <int nRepetitions>
void RepeatedManualTimes(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)
        ->Repetitions(nRepetitions)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Minimum)
        ->ComputeStatistics("max", Maximum)
        ->ReportAggregatesOnly(true);
}

// The benchmarks' usual 15 repetitions.
inline void RepeatedManual(benchmark::internal::Benchmark* b)
{
    RepeatedManualTimes<15>(b);
}

}  // namespace bench
