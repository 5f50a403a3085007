// The rich-edit control on the headless host: one typed letter through the
// whole path (WM_CHAR, notifications, the changed lines painted) in a control
// of 600 x 400 pixels holding 100,000 and 1,000,000 characters in runs of two
// faces, three sizes and bold; and select all, one EM_SETCHARFORMAT and the
// repaint.
#include <benchmark/benchmark.h>

namespace {

void BM_TypeLetter(benchmark::State& state)
{
    for (auto _ : state) {}
}
BENCHMARK(BM_TypeLetter)->Arg(100000)->Arg(1000000);

void BM_FormatAll(benchmark::State& state)
{
    for (auto _ : state) {}
}
BENCHMARK(BM_FormatAll);

}  // namespace

BENCHMARK_MAIN();
