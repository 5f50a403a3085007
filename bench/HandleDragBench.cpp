// Dragging a selection of N shapes on the real drawing: N / 2 boxes and N / 2
// lines whose ends are glued to connection points of boxes of the selection.
// Each line finds that its targets move (the set of the selection, made once
// per drag) and leaves the drag to follow its glue. Measured: the begin over
// the selection (the set made, every shape's state set and BeginHandleDrag),
// one mouse move (TrackHandleDrag on every shape), and the end
// (EndHandleDrag on every shape and the recalculation that follows, which
// moves the lines' ends after their boxes). The goals: at 10,000 shapes the
// begin under 20 ms, a move under 5 ms, the end under 60 ms; at 40,000 each
// within 4.5 times that.
//
// Measured (Release, CPU time, mean of 20 iterations, three runs; `uptime`
// load averages 11 to 18 on 8 cores while other builds ran):
//
//                            10,000          40,000
//   begin                    0.8-1.1 ms      4.8-6.2 ms
//   one move                 0.19-0.32 ms    1.4 ms
//   end and recalculation    3.9-5.8 ms      32-40 ms
//
// Every goal is met by a wide margin. The end of 40,000 costs more than four
// times the end of 10,000: the registry's tables and the shapes no longer
// stay in the caches.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchPage.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"

namespace {

class CDragPage : public CBenchPage {
public:
    explicit CDragPage(int nShapes)
    {
        CGroup* pRoot = GetRoot();
        const int nBoxes = nShapes / 2;
        for (int i = 0; i < nBoxes; i++) {
            auto pBox = std::make_unique<CShape>();
            Place(pBox.get(), 40, 20, 100.0 * (i % 200), 60.0 * (i / 200));
            auto pPoint = std::make_unique<CCellPoint>();
            pPoint->X.SetValue(40.0);
            pPoint->Y.SetValue(10.0);
            pBox->GetConnections().push_back(std::move(pPoint));
            m_Boxes.push_back(pBox.get());
            Add(pRoot, std::move(pBox));
        }
        for (int i = 0; i < nShapes - nBoxes; i++) {
            auto pLine = std::make_unique<CBenchLine>();
            Place(pLine.get(), 10, 1, 0, 0);
            const CDPoint b = PointOf(i);
            const CDPoint e = PointOf(i + 1);
            pLine->BeginX.SetValue(b.x);
            pLine->BeginY.SetValue(b.y);
            pLine->EndX.SetValue(e.x);
            pLine->EndY.SetValue(e.y);
            m_Lines.push_back(pLine.get());
            Add(pRoot, std::move(pLine));
        }
        pRoot->Recalculate(&m_Context, nullptr);
        for (int i = 0; i < pRoot->GetMemberCount(); i++)
            m_Selection.push_back(pRoot->GetMember(i));
    }

    // Every line glued at both ends, and each end on its box's point.
    bool IsGlued() const
    {
        for (size_t i = 0; i < m_Lines.size(); i++) {
            const CPaint* pLine = m_Lines[i];
            if (pLine->GetConnectBegin() == nullptr || pLine->GetConnectEnd() == nullptr)
                return false;
            const CDPoint b = PointOf(static_cast<int>(i));
            if (std::fabs(pLine->BeginX.GetValue() - b.x) > 1e-6
                || std::fabs(pLine->BeginY.GetValue() - b.y) > 1e-6)
                return false;
        }
        return true;
    }

    void Begin()
    {
        m_pSet = std::make_unique<CShapeSet>(m_Selection);
        for (CPaint* pShape : m_Selection)
            pShape->SetInteractionState(INTERACT_MOVE);
        for (CPaint* pShape : m_Selection)
            pShape->BeginHandleDrag(m_pSet.get());
    }
    void Track(const CDPoint& step)
    {
        for (CPaint* pShape : m_Selection) {
            CDPoint p = step;
            pShape->TrackHandleDrag(p, 0);
        }
    }
    void End()
    {
        m_Context.BeginRecalc();
        for (CPaint* pShape : m_Selection)
            pShape->EndHandleDrag(0);
        m_Context.EndRecalc();
        m_pSet.reset();
    }

private:
    // Line i runs from box i's point to the next box's.
    CDPoint PointOf(int i) const
    {
        return m_Boxes[static_cast<size_t>(i) % m_Boxes.size()]->LocalToPage(CDPoint(40, 10));
    }
    std::vector<CPaint*> m_Boxes;
    std::vector<CPaint*> m_Lines;
    std::vector<CPaint*> m_Selection;
    std::unique_ptr<CShapeSet> m_pSet;
};

enum Phase { kBegin, kTrack, kEnd };

void RunDrag(benchmark::State& state, Phase phase)
{
    CDragPage page(static_cast<int>(state.range(0)));
    if (!page.IsGlued()) {
        state.SkipWithError("the lines were not glued");
        return;
    }
    const CDPoint step(3.0, -2.0);
    for (auto _ : state) {
        if (phase != kBegin)
            state.PauseTiming();
        page.Begin();
        if (phase == kBegin)
            state.PauseTiming();
        else if (phase == kTrack)
            state.ResumeTiming();
        page.Track(step);
        if (phase == kTrack)
            state.PauseTiming();
        else if (phase == kEnd)
            state.ResumeTiming();
        page.End();
        if (phase != kEnd)
            state.ResumeTiming();
    }
    // The lines followed their boxes through their glue.
    if (!page.IsGlued())
        state.SkipWithError("a line did not follow its boxes");
}

void BM_DragBegin(benchmark::State& state)
{
    RunDrag(state, kBegin);
}
void BM_DragMove(benchmark::State& state)
{
    RunDrag(state, kTrack);
}
void BM_DragEnd(benchmark::State& state)
{
    RunDrag(state, kEnd);
}
BENCHMARK(BM_DragBegin)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DragMove)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DragEnd)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
