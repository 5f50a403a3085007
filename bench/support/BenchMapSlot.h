// What the map view benchmarks share around their map: one map kept from
// one benchmark to the next while its size stays (the old one gone before
// a map of another size is made), the benchmark skipped with the reason
// when the map cannot be made, and the run that prints the goal table and
// lets the map's window go while the desk still lives. Header-only.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/DriverFailure.h"

namespace bench {

// Per figure and size, every repetition's figure.
using FigureSamples = std::map<std::string, std::map<int, std::vector<double>>>;

// The program's samples, and what went wrong in a repetition (reported by
// the benchmark when it ends).
inline FigureSamples& Samples()
{
    static FigureSamples samples;
    return samples;
}

inline std::string& ErrorOfRun()
{
    static std::string strError;
    return strError;
}

// TMap is made from its size; pSize answers the size it was made for.
template <class TMap>
std::unique_ptr<TMap>& MapSlot()
{
    static std::unique_ptr<TMap> pMap;
    return pMap;
}

template <class TMap, int (TMap::*pSize)() const>
TMap* MapOfSize(int n)
{
    std::unique_ptr<TMap>& pMap = MapSlot<TMap>();
    if (!pMap || ((*pMap).*pSize)() != n) {
        pMap.reset();
        pMap = std::make_unique<TMap>(n);
    }
    return pMap.get();
}

// The map of size n, or null with the benchmark skipped: the driver
// failed while making it, or the map tells why (its Error()).
template <class TMap, int (TMap::*pSize)() const>
TMap* MapOrSkip(benchmark::State& state, int n)
{
    static std::string s_strFailure;
    // What went wrong in an earlier benchmark is not this one's.
    ErrorOfRun().clear();
    TMap* pMap = nullptr;
    try {
        pMap = MapOfSize<TMap, pSize>(n);
    } catch (const platform::CDriverFailure& e) {
        s_strFailure = e.what();
        state.SkipWithError(s_strFailure.c_str());
        return nullptr;
    }
    if (!pMap->Error().empty()) {
        state.SkipWithError(pMap->Error().c_str());
        return nullptr;
    }
    return pMap;
}

// The benchmarks of the command line, then the goal table; the map goes
// before the desk does.
template <class TMap>
int RunBenchmarks(int argc, char** argv, void (*pPrintGoals)())
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pPrintGoals();
    MapSlot<TMap>().reset();
    return 0;
}

}  // namespace bench
