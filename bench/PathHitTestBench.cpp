// Hit testing one point against the root group of the path-shape page: 10,000
// shapes of every kind, the point inside the bounds of the hundred large,
// filled and outlined shapes centred on it. The group walks its members
// from the top and the first that answers wins; a second measure asks each
// of the hundred for a full hit test (text, outline with line ends,
// interior), the work a point costs at worst. Both at zoom 1 and at zoom
// 10, where every shape is ten times larger on the screen: the interior
// test counts the crossings of the outline's device points, so the cost
// follows the number of points, not the area. Goal: under 1 ms.
//
// Measured (Release, one core, CPU time, median of 5, on a machine shared
// with other builds):
//
//                                              zoom 1     zoom 10
//   the root group's hit test                    10 us       7 us
//   each of the hundred in turn                 342 us     357 us
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchPathPage.h"

namespace {

struct PathHitPage {
    explicit PathHitPage(double dZoom)
    {
        MakePathShapePage(page, 10000);
        CViewContext* pContext = page.GetContext();
        pContext->SetZoom(dZoom);
        pContext->UpdateScale();
        CGroup* pRoot = page.GetRoot();
        // The root group's walk tests its own box first: the page's.
        pRoot->SetBounds(CDPoint(0, 0), CDPoint(kPathPageWidth, kPathPageHeight));
        for (int i = 0; i < pRoot->GetMemberCount(); i++) {
            CPaint* pMember = pRoot->GetMember(i);
            const CDPoint& min = *pMember->GetBoundsMin();
            const CDPoint& max = *pMember->GetBoundsMax();
            if (kPathPageHitPoint.x >= min.x && kPathPageHitPoint.x <= max.x && kPathPageHitPoint.y >= min.y
                && kPathPageHitPoint.y <= max.y)
                around.push_back(pMember);
        }
    }

    CBenchPage page;
    std::vector<CPaint*> around;  // the shapes whose bounds hold the point
};

void BM_PathPageRootHitTest(benchmark::State& state)
{
    PathHitPage hit(static_cast<double>(state.range(0)));
    CGroup* pRoot = hit.page.GetRoot();
    for (auto _ : state) {
        CPaint* pHit = pRoot->HitTest(kPathPageHitPoint, 3);
        benchmark::DoNotOptimize(pHit);
    }
    if (pRoot->HitTest(kPathPageHitPoint, 3) == nullptr)
        state.SkipWithError("the point hit nothing");
    state.counters["around"] = static_cast<double>(hit.around.size());
}
BENCHMARK(BM_PathPageRootHitTest)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_PathPageHitEachAround(benchmark::State& state)
{
    PathHitPage hit(static_cast<double>(state.range(0)));
    int nHits = 0;
    for (auto _ : state) {
        nHits = 0;
        for (CPaint* pShape : hit.around)
            nHits += pShape->HitTest(kPathPageHitPoint, 3) != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(nHits);
    }
    if (hit.around.size() < 100)
        state.SkipWithError("fewer than a hundred shapes around the point");
    state.counters["around"] = static_cast<double>(hit.around.size());
    state.counters["hits"] = nHits;
}
BENCHMARK(BM_PathPageHitEachAround)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
