// Saving and opening native map files: a map of N shapes on one page, half
// of them outlined boxes of 120 x 60 with a short text and four connection
// points, half connectors glued at both ends to the side middles of two
// boxes (each box to the next), built once per size. BM_Save: OnSaveDocument
// of that map to a new file, its replacement of the file included; the
// counters give the part of it spent making the new file durable and
// putting it in place (fsync and rename, timed by this program's own
// wrappers) and the file's bytes per shape. BM_Open: OnOpenDocument of the
// saved file into a new document without a view (reading, renumbering the
// pages, the load's preparation); the counter gives the peak heap growth
// per shape while it runs, counted by this program's own operator new. Each
// figure is the median of five runs (each save to a new file, each open
// into a new document), with minimum and maximum.
//
// Goals (Release, one core): saving and opening 10,000 shapes under 150 ms
// each; each tenfold step within twelve times the time.
// Run: taskset -c 7 build/release/bench/NativeFileBench
//
// Measured (Release, one core, load 6 to 12 on 8 cores; median and range
// of five runs, ms):
//
//                   1,000          10,000          100,000
//   save         6.4 (5.6-7.3)  53 (51-62)     602 (553-646)
//   open          43 (41-80)   435 (431-997)  4,400 (4,163-9,145)
//
// Saving meets both goals (x8.4 and x11.3 a tenfold step); about a quarter
// of a save is the commit (fsync and rename), 830 file bytes a shape.
// Opening keeps its steps (x10.2, x10.1) but takes three times the goal at
// 10,000; the peak heap while opening is 6.5 KB a shape. Of the open's
// cycles (perf), about 30% are fstat and lseek system calls: the readers'
// checks of the bytes left ask the file for its length and position each
// time; a further 23% is malloc.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/BenchBoxMap.h"
#include "bench/CountedHeap.h"
#include "bench/support/BenchFolder.h"
#include "bench/support/BenchStats.h"
#include "bench/support/CommitTiming.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"

// --- The maps ----------------------------------------------------------------

namespace {

// The map's boxes in rows of this many, as wide as the files' maps are.
constexpr int kBoxesPerRow = 200;

// A document holding the generated map, with the context it was built and
// glued through (the current one while the map lives).
class CBuiltMap {
public:
    explicit CBuiltMap(int nShapes)
    {
        CDrawing& drawing = *m_Doc.GetDrawing();
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        CPage* pRaw = pPage.get();
        drawing.AddPage(std::move(pPage));
        drawing.SetCurrentPage(pRaw);
        m_Context.SetDocument(&drawing);
        m_Context.SetPage(pRaw);
        m_Context.MakeCurrent();
        CGroup* pRoot = pRaw->GetRootGroup();
        pRoot->SetViewContext(&m_Context);
        m_pMap = std::make_unique<CBoxMap>(pRoot, &m_Context, nShapes, kBoxesPerRow);
    }
    ~CBuiltMap()
    {
        m_pMap.reset();
        ResetCurrentViewContext();
    }

    CVelmoraDoc& Doc() { return m_Doc; }
    bool IsGlued() const { return m_pMap->IsGlued(); }

private:
    // The context outlives the document: shapes reach it as they go.
    CViewContext m_Context;
    CVelmoraDoc m_Doc;
    std::unique_ptr<CBoxMap> m_pMap;
};

// A folder of this process for the files, removed at the end.
bench::CBenchFolder& Folder()
{
    static bench::CBenchFolder folder("native-file-bench");
    return folder;
}

// The map of each size, built once, and the file it was saved to.
CBuiltMap* Map(int nShapes)
{
    static std::map<int, std::unique_ptr<CBuiltMap>> maps;
    auto& pMap = maps[nShapes];
    if (!pMap)
        pMap = std::make_unique<CBuiltMap>(nShapes);
    return pMap.get();
}

std::string SavedFile(int nShapes)
{
    static std::map<int, std::string> files;
    auto it = files.find(nShapes);
    if (it != files.end())
        return it->second;
    const std::string strPath = Folder().File("open-" + std::to_string(nShapes) + ".tvd");
    if (!Map(nShapes)->Doc().OnSaveDocument(strPath.c_str()))
        return {};
    files[nShapes] = strPath;
    return strPath;
}

int CountShapes(CVelmoraDoc& doc)
{
    int nShapes = 0;
    for (int i = 0; i < doc.GetDrawing()->GetPageCount(); i++)
        nShapes += doc.GetDrawing()->GetPage(i)->GetRootGroup()->GetMemberCount();
    return nShapes;
}

void BM_Save(benchmark::State& state)
{
    const int nShapes = static_cast<int>(state.range(0));
    CBuiltMap* pMap = Map(nShapes);
    if (!Folder().IsValid() || !pMap->IsGlued()) {
        state.SkipWithError("no folder for the files, or the connectors were not glued");
        return;
    }
    static int s_nFiles = 0;
    double dSeconds = 0;
    double dCommit = 0;
    uintmax_t nBytes = 0;
    for (auto _ : state) {
        const std::string strPath = Folder().File("save-" + std::to_string(++s_nFiles) + ".tvd");
        bench::ResetCommitTime();
        const auto start = std::chrono::steady_clock::now();
        const BOOL bSaved = pMap->Doc().OnSaveDocument(strPath.c_str());
        dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        dCommit = bench::CommitSeconds();
        state.SetIterationTime(dSeconds);
        if (!bSaved) {
            state.SkipWithError("the save failed");
            return;
        }
        nBytes = std::filesystem::file_size(strPath);
        std::filesystem::remove(strPath);
    }
    state.counters["commit_ms"] = dCommit * 1e3;
    state.counters["commit_share"] = dSeconds > 0 ? dCommit / dSeconds : 0.0;
    state.counters["file_bytes_per_shape"] = static_cast<double>(nBytes) / nShapes;
}

void BM_Open(benchmark::State& state)
{
    const int nShapes = static_cast<int>(state.range(0));
    const std::string strPath = SavedFile(nShapes);
    if (strPath.empty()) {
        state.SkipWithError("the map could not be saved");
        return;
    }
    double dPeak = 0;
    for (auto _ : state) {
        auto pDoc = std::make_unique<CVelmoraDoc>();
        const long long nHeldBefore = g_nHeld.load();
        g_nPeak = nHeldBefore;
        const auto start = std::chrono::steady_clock::now();
        const BOOL bOpened = pDoc->OnOpenDocument(strPath.c_str());
        const double dSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        dPeak = static_cast<double>(g_nPeak.load() - nHeldBefore);
        state.SetIterationTime(dSeconds);
        if (!bOpened || CountShapes(*pDoc) != nShapes) {
            state.SkipWithError("the map did not open with every shape");
            return;
        }
        pDoc.reset();
    }
    state.counters["peak_heap_bytes_per_shape"] = dPeak / nShapes;
}

using bench::Maximum;
using bench::Minimum;

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)
        ->Arg(10000)
        ->Arg(100000)
        ->Iterations(1)
        ->Repetitions(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Minimum)
        ->ComputeStatistics("max", Maximum)
        ->DisplayAggregatesOnly(true);
}

BENCHMARK(BM_Save)->Apply(Sizes);
BENCHMARK(BM_Open)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
