// What a plain box costs: N boxes without text built on a page (a path shape
// placed and added to the root group the way BenchPage adds shapes), with
// the time per box, the heap the building adds at its peak per box and the
// allocations per box, counted by this program's own operator new. The
// "outlined" case gives each box a closed rectangle section of four line
// rows as well. The sizes of the objects a box is made of come as counters
// too, so that a change of layout shows beside the heap it saves.
//
// Goal: a plain box without text at most 2 KB of peak heap growth at
// 100,000 boxes, and the 100,000 boxes built in under 1.5 s (Release, one
// core). Run: taskset -c 7 build/release/bench/ShapeMemoryBench
//
// Measured (Release, one core of a machine at load 26 to 31, where the wall
// time is five times the CPU time; 100,000 plain boxes):
//
//                                 bytes/box  allocations/box  CPU time
//   every box made its text block   4,292          9          2.5-3.3 s
//   text block made when reached    2,164          3          1.6-2.5 s
//   formula text behind a pointer   1,700          3          2.4-2.5 s (load 14)
//   handles kept as their size,
//   names made when set             1,436          2          1.1 s (load 10)
//   rare lists made when reached    1,372          2          1.5 s (load 10)
//
// A cell keeps its formula text behind a pointer, null in the cells that
// never held one: a cell without value is 32 bytes, a number cell 40, the
// shape object 1,448 and a text block 776. Before that, a box made its
// shape object (1,864 bytes), a text block (1,112) with a character run
// (360) and a paragraph run (448) and their two lists, and two lists of
// eight handle records (192 each, the shape's and the block's). Half the CPU time is the first write to fresh
// heap pages (the page faults of the allocator's top chunk): the time follows the bytes. With the heap in
// transparent huge pages (GLIBC_TUNABLES= glibc.malloc.hugetlb=1) the same 100,000 boxes take 0.9 s instead
// of 1.7 s of CPU time.
// Then the eight handle records (a list of 192 bytes on the heap) became
// the size the handles were placed at and a bit each for present and
// glued (24 bytes in the shape), the name and description a record made
// when one is set (64 bytes to 8), three lists few shapes hold (variables,
// actions, attached objects) another such record (72 to 8), and members
// were reordered to close their padding: the shape object 1,448 to 1,312
// bytes and one allocation less per box.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "bench/BenchPathPage.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/StartRow.h"

namespace {

// The heap this program holds, as the allocator hands it out (usable sizes,
// so rounding counts), its peak since the last reset and the allocations.
std::atomic<long long> g_nHeld{0};
std::atomic<long long> g_nPeak{0};
std::atomic<long long> g_nAllocations{0};

void* CountedAlloc(size_t nSize)
{
    void* p = std::malloc(nSize == 0 ? 1 : nSize);
    if (p == nullptr)
        throw std::bad_alloc();
    const long long nHeld = g_nHeld += static_cast<long long>(malloc_usable_size(p));
    long long nPeak = g_nPeak.load(std::memory_order_relaxed);
    while (nHeld > nPeak && !g_nPeak.compare_exchange_weak(nPeak, nHeld)) {}
    ++g_nAllocations;
    return p;
}

void CountedFree(void* p)
{
    if (p == nullptr)
        return;
    g_nHeld -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

void* CountedAlignedAlloc(size_t nSize, std::align_val_t align)
{
    const size_t nAlign = static_cast<size_t>(align);
    void* p = std::aligned_alloc(nAlign, (nSize + nAlign - 1) / nAlign * nAlign);
    if (p == nullptr)
        throw std::bad_alloc();
    const long long nHeld = g_nHeld += static_cast<long long>(malloc_usable_size(p));
    long long nPeak = g_nPeak.load(std::memory_order_relaxed);
    while (nHeld > nPeak && !g_nPeak.compare_exchange_weak(nPeak, nHeld)) {}
    ++g_nAllocations;
    return p;
}

}  // namespace

void* operator new(size_t nSize)
{
    return CountedAlloc(nSize);
}
void* operator new[](size_t nSize)
{
    return CountedAlloc(nSize);
}
void* operator new(size_t nSize, std::align_val_t align)
{
    return CountedAlignedAlloc(nSize, align);
}
void* operator new[](size_t nSize, std::align_val_t align)
{
    return CountedAlignedAlloc(nSize, align);
}
void operator delete(void* p) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, size_t) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, size_t) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept
{
    CountedFree(p);
}

namespace {

// N boxes of 120 x 40 on a grid, with or without a rectangle outline.
void BuildBoxes(CBenchPage& page, int nBoxes, bool bOutlined)
{
    CGroup* pRoot = page.GetRoot();
    for (int i = 0; i < nBoxes; i++) {
        auto pBox = std::make_unique<CShape>();
        CShape* pRaw = pBox.get();
        CBenchPage::Place(pRaw, 120, 40, 200.0 * (i % 300), 80.0 * (i / 300));
        if (bOutlined)
            benchpath::BuildOutline(pRaw, benchpath::kRect, 120, 40);
        page.Add(pRoot, std::move(pBox));
    }
}

void BM_BuildBoxes(benchmark::State& state, bool bOutlined)
{
    const int nBoxes = static_cast<int>(state.range(0));
    double dBytes = 0;
    double dAllocations = 0;
    double dSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto pPage = std::make_unique<CBenchPage>();
        const long long nHeldBefore = g_nHeld.load();
        g_nPeak = nHeldBefore;
        const long long nAllocationsBefore = g_nAllocations.load();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        BuildBoxes(*pPage, nBoxes, bOutlined);
        dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        dBytes = static_cast<double>(g_nPeak.load() - nHeldBefore);
        dAllocations = static_cast<double>(g_nAllocations.load() - nAllocationsBefore);
        if (pPage->GetRoot()->GetMemberCount() != nBoxes) {
            state.SkipWithError("the page does not hold every box");
            break;
        }
        pPage.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_box"] = dBytes / nBoxes;
    state.counters["allocations_per_box"] = dAllocations / nBoxes;
    state.counters["us_per_box"] = dSeconds * 1e6 / nBoxes;
    state.counters["sizeof_CShape"] = sizeof(CShape);
    state.counters["sizeof_CTextBlock"] = sizeof(CTextBlock);
    state.counters["sizeof_CGeometry"] = sizeof(CGeometry);
    state.counters["sizeof_CSegmentRow"] = sizeof(CSegmentRow);
}
BENCHMARK_CAPTURE(BM_BuildBoxes, plain, false)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_BuildBoxes, outlined, true)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
