// Many lines glued to one hub box, on the real drawing: the hub has eight
// connection points and line i begins on point i % 8; its end is free. The
// hub's glue list then holds every line, and each line is found in it and
// taken out of it as its glue goes.
//   BM_HubGlue: the page is prepared, which finds each line's glue and
//     registers it with the hub.
//   BM_HubForgetFirstFirst: each line's glue is dropped, the first glued
//     first, as a deletion drops it; then the lines leave the page, last
//     member first.
//   BM_HubDeleteLastFirst: the lines are deleted one by one, last member
//     first, each destroyed as it leaves (its glue goes with it).
//   BM_HubRemoveObjects: the document's RemoveObjects deletes every line at
//     once; its time includes the member list's own work.
//   BM_HubReglue: the prepared page's root group finds the glue of every
//     line's ends again (ReglueEnds): each begin lets go of the hub and
//     takes its point again, each free end finds nothing; the lines must
//     all stay glued.
// Goal: each within 15 times its figure at 10,000 for 100,000 lines.
// Counters: Lines (the hub's glue list before) and Left (after; 0 when
// the lines were deleted).
//
// Measured (Release, one core, CPU time, 3 iterations; `uptime` load
// averages 21 to 29 on 8 cores while other builds ran):
//
//                          before                    after
//                          10,000   100,000          10,000   100,000
//   glue                   25 ms    991 ms   x39     24 ms    280 ms   x11.6
//   forget, first first    48 ms    3,219 ms x67     21 ms    206 ms   x9.9
//   delete, last first     25 ms    1,266 ms x50     15 ms    177 ms   x11.5
//   RemoveObjects          88 ms    7,030 ms x80     46 ms    2,425 ms x53
//
// Before, the hub's list was searched for each line glued and for each
// line let go, and a line let go was erased from the list's front. The
// list now finds a line through an index and leaves an empty place that
// is squeezed out later. What RemoveObjects still pays beyond ten times is
// the group's member list (a search and an erase per line): with those
// made constant for the measurement, it took 25 ms and 269 ms (x10.8).
//
// ReglueEnds (CPU time; before: load 15 with the core shared, after: load
// 5):
//                          1,000     10,000      100,000
//   before                 141 ms    12,399 ms   -
//   after                  4.8 ms    34 ms       410 ms    x12.1
// Before, each end's point search asked every member of the page in turn;
// the group now opens a glue search index for the walk, and each end asks
// only the members with a point, centre or side middle within reach.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchPage.h"
#include "document/DocumentBase.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/shapes/Shape.h"

namespace {

// The page with a document round it, for RemoveObjects; it has no views.
class CHubPage : public CDocumentBase, public CBenchPage {
public:
    explicit CHubPage(int nLines)
    {
        CGroup* pRoot = GetRoot();
        m_pHub = AddHub(pRoot, 200, 100);
        m_Lines.reserve(static_cast<size_t>(nLines));
        for (int i = 0; i < nLines; i++) {
            const CDPoint begin = m_pHub->LocalToPage(CPaint::FramePoint(i % 8, 200, 100));
            const CDPoint end(5000.0 + 30.0 * (i % 300), 5000.0 + 30.0 * (i / 300));
            auto pLine = std::make_unique<CBenchLine>();
            PlaceLine(pLine.get(), begin, end);
            m_Lines.push_back(pLine.get());
            Add(pRoot, std::move(pLine));
        }
    }

    CDrawing* GetDrawing() const override { return const_cast<CDrawing*>(&m_Drawing); }
    void SetModifiedFlag(BOOL) override {}
    void UpdateUndoMenu() override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    int GetViewCount() const override { return 0; }
    CMapViewBase* GetMapView(int) const override { return nullptr; }
    CMapViewBase* GetActiveMapView() const override { return nullptr; }
    BOOL GetPrintLayout(CPrintLayout&) const override { return FALSE; }
    double GetPrintMargin() const override { return 0.0; }
    void GetFitPagesGrid(int& nAcross, int& nDown) const override { nAcross = nDown = 1; }

    void Prepare() { GetRoot()->Recalculate(&m_Context, nullptr); }
    void Reglue() { GetRoot()->ReglueEnds(1); }

    // The lines on the hub's glue list.
    size_t GluedCount() const
    {
        const CShapePtrList* pList = m_pPage->GetDependencyRegistry()->GetReferences(m_pHub);
        return pList != nullptr ? pList->size() : 0;
    }
    bool AllGlued() const
    {
        for (const CPaint* pLine : m_Lines)
            if (pLine->GetConnectBegin() != m_pHub)
                return false;
        return GluedCount() == m_Lines.size();
    }

    void ForgetFirstFirst()
    {
        for (CPaint* pLine : m_Lines)
            pLine->DropCellReferences(0);
        DeleteLastFirst();
    }
    void DeleteLastFirst()
    {
        CGroup* pRoot = GetRoot();
        for (int i = pRoot->GetMemberCount() - 1; i >= 1; i--)
            pRoot->RemoveMember(i).reset();
        m_Lines.clear();
    }
    void RemoveObjects()
    {
        const std::vector<CPaint*> lines(m_Lines.begin(), m_Lines.end());
        CDocumentBase::RemoveObjects(GetRoot(), lines);
        m_Lines.clear();
    }

private:
    CPaint* m_pHub = nullptr;
    std::vector<CPaint*> m_Lines;
};

enum Step { kGlue, kForgetFirstFirst, kDeleteLastFirst, kRemoveObjects, kReglue };

void Run(benchmark::State& state, Step step)
{
    const int nLines = static_cast<int>(state.range(0));
    double dLines = 0;
    double dLeft = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto pPage = std::make_unique<CHubPage>(nLines);
        if (step != kGlue) {
            pPage->Prepare();
            if (!pPage->AllGlued()) {
                state.SkipWithError("the lines were not glued to the hub");
                return;
            }
        }
        state.ResumeTiming();
        switch (step) {
        case kGlue:
            pPage->Prepare();
            break;
        case kForgetFirstFirst:
            pPage->ForgetFirstFirst();
            break;
        case kDeleteLastFirst:
            pPage->DeleteLastFirst();
            break;
        case kRemoveObjects:
            pPage->RemoveObjects();
            break;
        case kReglue:
            pPage->Reglue();
            break;
        }
        state.PauseTiming();
        const bool bGlueStep = step == kGlue || step == kReglue;
        if (bGlueStep && !pPage->AllGlued()) {
            state.SkipWithError("a line lost its glue");
            return;
        }
        dLines = static_cast<double>(nLines);
        dLeft = static_cast<double>(pPage->GluedCount());
        if (!bGlueStep && dLeft != 0) {
            state.SkipWithError("the hub kept glue of deleted lines");
            return;
        }
        pPage.reset();
        state.ResumeTiming();
    }
    state.counters["Lines"] = dLines;
    state.counters["Left"] = dLeft;
}

void BM_HubGlue(benchmark::State& state)
{
    Run(state, kGlue);
}
void BM_HubForgetFirstFirst(benchmark::State& state)
{
    Run(state, kForgetFirstFirst);
}
void BM_HubDeleteLastFirst(benchmark::State& state)
{
    Run(state, kDeleteLastFirst);
}
void BM_HubRemoveObjects(benchmark::State& state)
{
    Run(state, kRemoveObjects);
}
void BM_HubReglue(benchmark::State& state)
{
    Run(state, kReglue);
}
BENCHMARK(BM_HubGlue)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HubForgetFirstFirst)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HubDeleteLastFirst)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HubRemoveObjects)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HubReglue)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
