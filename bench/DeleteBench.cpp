// Deleting shapes from a page of N plain boxes (rectangles laid out in a
// square grid on the page's root group), on the real drawing:
//   BM_RemoveObjects     RemoveObjects of every shape of the page at once;
//   BM_UndoObjectsAdded  Undo of a transaction that added them all (kind 50:
//                        it removes them, its inverse keeps them);
//   BM_RedoObjectsAdded  its Redo (the shapes go back at their places);
//   BM_RemoveOneByOne    RemoveObject of each shape in turn, in the order
//                        they were made (row by row across the grid).
// Building the page, and putting the shapes back after a removal, are not
// timed. The removed shapes are kept (as a record would keep them) and go
// back before the next iteration, so no destructor runs in the timed part.
// The counter shapes_per_s is N over the time of one iteration.
//
// Measured (Release, one core of a machine running 20 to 26 other jobs, so
// wall times are up to three times the CPU times; CPU time in ms, one run
// before, the median of three after):
//
//                         before: 1,000   10,000   100,000   after: 1,000   10,000   100,000
//   RemoveObjects                1.5       43       2,422            1.7       39       402
//   Undo of the addition         2.2       79       6,492            2.4       36       422
//   its Redo                     2.2       43         710            5.6       62       783
//   one by one                   550   107,799          -            3.9      100         -
//
// Before, the group's list was erased from the front one member at a time,
// each removal searched the list for the member, the inverse record
// searched it again per shape and its hand-over searched its own list per
// shape, and each reclaimed id was searched for and erased from the page's
// free list; one RemoveObject repainted and re-bounded the whole group.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchDocument.h"
#include "bench/BenchPathPage.h"
#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Shape.h"

namespace {

constexpr double kBoxWidth = 40.0;
constexpr double kBoxHeight = 30.0;
constexpr double kPitch = 60.0;

class CDeletePage : public CBenchDocument {
public:
    explicit CDeletePage(int nBoxes)
    {
        const int nColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(nBoxes))));
        m_Shapes.reserve(static_cast<size_t>(nBoxes));
        for (int k = 0; k < nBoxes; k++) {
            auto pBox = std::make_unique<CShape>();
            CShape* pRaw = pBox.get();
            Place(pRaw, kBoxWidth, kBoxHeight, kPitch * (k % nColumns + 1), kPitch * (k / nColumns + 1));
            benchpath::BuildOutline(pRaw, benchpath::kRect, kBoxWidth, kBoxHeight);
            Add(GetRoot(), std::move(pBox));
            benchpath::FinishShape(pRaw);
            m_Shapes.push_back(pRaw);
        }
        GetRoot()->UpdateBounds();
    }

    const std::vector<CPaint*>& Shapes() const { return m_Shapes; }

    // Every shape back at the index it had, in one insertion.
    void PutBack(std::vector<std::unique_ptr<CPaint>>& removed)
    {
        CUndoPlacementList list;
        list.m_Entries.resize(removed.size());
        for (size_t i = 0; i < removed.size(); i++) {
            list.m_Entries[i].pObject = removed[i].get();
            list.m_Entries[i].pOwned = std::move(removed[i]);
            list.m_Entries[i].nIndex = static_cast<int32_t>(i);
        }
        removed.clear();
        InsertObjectsAt(GetRoot(), list);
    }

    // One transaction that added every shape of the page, as the commands
    // that add shapes record it.
    void RecordObjectsAdded()
    {
        BeginUndoTransaction();
        auto pList = std::make_unique<CUndoObjectList>();
        pList->m_Objects = m_Shapes;
        AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_OBJECTS_ADDED, GetRoot(), std::move(pList)));
        EndUndoTransaction();
    }

    bool IsWhole() const { return GetRoot()->GetMemberCount() == static_cast<int>(m_Shapes.size()); }

private:
    std::vector<CPaint*> m_Shapes;
};

// The shapes removed (or put back) per second of CPU time.
void SetCounters(benchmark::State& state, int nShapes)
{
    state.counters["shapes"] = nShapes;
    state.counters["shapes_per_s"] =
        benchmark::Counter(nShapes, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RemoveObjects(benchmark::State& state)
{
    ResetFormulaEngine();
    const int nShapes = static_cast<int>(state.range(0));
    CDeletePage page(nShapes);
    for (auto _ : state) {
        std::vector<std::unique_ptr<CPaint>> removed = page.RemoveObjects(page.GetRoot(), page.Shapes());
        state.PauseTiming();
        if (page.GetRoot()->GetMemberCount() != 0 || removed.size() != page.Shapes().size()) {
            state.SkipWithError("shapes were left on the page");
            break;
        }
        page.PutBack(removed);
        state.ResumeTiming();
    }
    SetCounters(state, nShapes);
}
BENCHMARK(BM_RemoveObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_UndoObjectsAdded(benchmark::State& state)
{
    ResetFormulaEngine();
    const int nShapes = static_cast<int>(state.range(0));
    CDeletePage page(nShapes);
    page.RecordObjectsAdded();
    for (auto _ : state) {
        page.OnEditUndo();
        state.PauseTiming();
        if (page.GetRoot()->GetMemberCount() != 0) {
            state.SkipWithError("Undo left shapes on the page");
            break;
        }
        page.OnEditRedo();
        state.ResumeTiming();
    }
    SetCounters(state, nShapes);
}
BENCHMARK(BM_UndoObjectsAdded)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RedoObjectsAdded(benchmark::State& state)
{
    ResetFormulaEngine();
    const int nShapes = static_cast<int>(state.range(0));
    CDeletePage page(nShapes);
    page.RecordObjectsAdded();
    page.OnEditUndo();
    for (auto _ : state) {
        page.OnEditRedo();
        state.PauseTiming();
        if (!page.IsWhole()) {
            state.SkipWithError("Redo did not put every shape back");
            break;
        }
        page.OnEditUndo();
        state.ResumeTiming();
    }
    SetCounters(state, nShapes);
}
BENCHMARK(BM_RedoObjectsAdded)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RemoveOneByOne(benchmark::State& state)
{
    ResetFormulaEngine();
    const int nShapes = static_cast<int>(state.range(0));
    CDeletePage page(nShapes);
    std::vector<std::unique_ptr<CPaint>> removed;
    removed.reserve(page.Shapes().size());
    for (auto _ : state) {
        for (CPaint* pShape : page.Shapes())
            removed.push_back(page.RemoveObject(pShape, page.GetRoot()));
        state.PauseTiming();
        if (page.GetRoot()->GetMemberCount() != 0) {
            state.SkipWithError("shapes were left on the page");
            break;
        }
        page.PutBack(removed);
        state.ResumeTiming();
    }
    SetCounters(state, nShapes);
}
BENCHMARK(BM_RemoveOneByOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
