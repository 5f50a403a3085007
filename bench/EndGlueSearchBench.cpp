// One end glue search (CPaint::UpdateEndGlue) of a line in a group of N
// boxes, each with a connection point, the end lying on the last box so
// that the search asks every member before it:
//   PointGlue: an end dropped on a connection point (the walk asks each
//     member's points, then its centre and side middles);
//   ShapeGlue: a shape-glued end re-found on a side middle, with the plain
//     walk (Arg 0) and inside a preparation's glue index (Arg 1);
//   PointGlueIndexed: PointGlue inside a glue index, as a preparation or a
//     group finding its lines' glue again runs it.
// No view context: the hit square is the default 10 units and the drawing's
// widest search is off.
//
// Measured (Release, median of 5, CPU time, on a machine loaded with about
// 11 runnable jobs on 8 cores), per search:
//
//                                  1,000 boxes   10,000 boxes
//   point glue, plain walk              74 us         690 us
//   shape glue, plain walk              40 us         430 us
//   shape glue, preparation's index     0.7 us        0.4 us
//
// Without an index the point-glue walk stays linear in the group's size:
// its hit squares (10 x scale over zoom) are asked of every member. Inside
// one, only the members with a point, centre or side middle within reach of
// a hit square are asked.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchPage.h"
#include "engine/shapes/GlueSearchIndex.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"

namespace {

class BenchShape : public CPaint {
public:
    explicit BenchShape(bool b2D) { m_2D = b2D ? 1 : 0; }
    std::unique_ptr<CPaint> Clone() const override { return nullptr; }
    int Draw() override { return 0; }
    void Serialize(CArchiveEx&, int) override {}
    // A shape-glued end that lost its target: the search walks the group.
    void SetShapeGlue()
    {
        m_ConnectEnd = nullptr;
        m_ConnectTypeEnd = 1;
    }
};

struct GluePage {
    explicit GluePage(int nBoxes)
    {
        for (int i = 0; i < nBoxes; ++i) {
            auto pBox = std::make_unique<BenchShape>(true);
            // A 20 x 20 box on a grid of 100 columns, 30 units apart.
            CBenchPage::Place(pBox.get(), 20, 20, (i % 100) * 30.0 + 10, (i / 100) * 30.0 + 10);
            auto pPoint = std::make_unique<CCellPoint>();
            pPoint->X.SetValue(5);
            pPoint->Y.SetValue(5);
            pBox->GetConnections().push_back(std::move(pPoint));
            Add(std::move(pBox));
        }
        auto pLine = std::make_unique<BenchShape>(false);
        CBenchPage::Place(pLine.get(), 100, 1, -500, -500);
        line = pLine.get();
        Add(std::move(pLine));
        const int nLast = nBoxes - 1;
        lastX = (nLast % 100) * 30.0;
        lastY = (nLast / 100) * 30.0;
    }
    void Add(std::unique_ptr<CPaint> pShape)
    {
        pShape->SetParent(&root);
        pShape->SetParentTransform(root.GetLocalToPageTransform());
        root.AddChild(std::move(pShape));
    }

    CGroup root;
    BenchShape* line = nullptr;
    double lastX = 0;  // the last box's local origin
    double lastY = 0;
};

void BM_PointGlue(benchmark::State& state)
{
    GluePage page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        page.line->EndX.SetValue(page.lastX + 6);
        page.line->EndY.SetValue(page.lastY + 4);
        page.line->UpdateEndGlue(kGlueSearchEnd);
        benchmark::DoNotOptimize(page.line->GetConnectEnd());
    }
    if (page.line->GetConnectEnd() == nullptr)
        state.SkipWithError("the end found nothing");
}

void BM_PointGlueIndexed(benchmark::State& state)
{
    GluePage page(static_cast<int>(state.range(0)));
    CGlueSearchScope scope;
    for (auto _ : state) {
        page.line->EndX.SetValue(page.lastX + 6);
        page.line->EndY.SetValue(page.lastY + 4);
        page.line->UpdateEndGlue(kGlueSearchEnd);
        benchmark::DoNotOptimize(page.line->GetConnectEnd());
    }
    if (page.line->GetConnectEnd() == nullptr)
        state.SkipWithError("the end found nothing");
}

void BM_ShapeGlue(benchmark::State& state)
{
    GluePage page(static_cast<int>(state.range(0)));
    std::unique_ptr<CGlueSearchScope> pScope;
    if (state.range(1) != 0)
        pScope = std::make_unique<CGlueSearchScope>();
    for (auto _ : state) {
        // The last box's right side middle.
        page.line->SetShapeGlue();
        page.line->EndX.SetValue(page.lastX + 20);
        page.line->EndY.SetValue(page.lastY + 10);
        page.line->UpdateEndGlue(kGlueSearchEnd);
        benchmark::DoNotOptimize(page.line->GetConnectEnd());
    }
    if (page.line->GetConnectEnd() == nullptr)
        state.SkipWithError("the end found nothing");
}

}  // namespace

BENCHMARK(BM_PointGlue)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointGlueIndexed)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShapeGlue)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
