// Hit testing a page's root group for one point: the group's HitTest over its
// 10,000 members, from the top, against a plain loop over the same 10,000
// grown rectangles in the same run. The point lies only in the bottom member,
// so both walk every member. The goal is at most four times the plain loop.
//
// Measured (Release, median of 5, CPU time, on a machine loaded with 13 to 16
// runnable jobs on 8 cores):
//
//                                                       before     now
//   plain loop over 10,000 rectangles                    7.6 us    5.3 us
//   group walk over its members                         75   us    9.1 us
//   ratio (goal at most 4)                              x10       x1.7
//
// Before, the walk read each member's box from the member itself: 10,000
// shapes of 1.7 KB each lie apart, and the walk touched a line of each. Now
// the group keeps its members' boxes side by side (every write of a shape's
// bounds goes through SetBounds, which tells the holding group), and the walk
// reads that table and asks only the members whose box holds the point.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/cells/DRect.h"
#include "engine/shapes/Group.h"
#include "tests/support/render/StandInContext.h"
#include "tests/support/render/StandInDrawing.h"

namespace {

constexpr int kMembers = 10000;
constexpr double kSide = 20;
constexpr double kTolerance = 10;  // 10 device pixels at the stand-in's 1:1

class BenchShape : public CPaint {
public:
    std::unique_ptr<CPaint> Clone() const override { return nullptr; }
    int Draw() override { return 0; }
    void Serialize(CArchiveEx&, int) override {}
};

// Member i is a 20 x 20 box on a grid of 100 columns, 30 units apart: only
// member 0 holds the point (5, 5).
CDRect MemberBox(int i)
{
    const double x = (i % 100) * 30.0;
    const double y = (i / 100) * 30.0;
    return CDRect(x, y, x + kSide, y + kSide);
}

struct HitPage {
    HitPage()
    {
        context.SetDocument(&drawing);
        root.SetViewContext(&context);
        for (int i = 0; i < kMembers; ++i) {
            auto pShape = std::make_unique<BenchShape>();
            const CDRect box = MemberBox(i);
            pShape->SetBounds(CDPoint(box.left, box.top), CDPoint(box.right, box.bottom));
            pShape->SetParent(&root);
            pShape->SetViewContext(&context);
            root.AddChild(std::move(pShape));
            boxes.push_back(box);
        }
        root.SetBounds(CDPoint(0, 0), CDPoint(3000, 3000));
    }

    CStandInDrawing drawing;
    CStandInContext context;
    CGroup root;
    std::vector<CDRect> boxes;
};

const CDPoint kPoint(5, 5);

void BM_GroupHitTest(benchmark::State& state)
{
    HitPage page;
    for (auto _ : state) {
        CPaint* pHit = page.root.HitTest(kPoint, 3);
        benchmark::DoNotOptimize(pHit);
    }
    if (page.root.HitTest(kPoint, 3) != page.root.GetMember(0))
        state.SkipWithError("the bottom member was not hit");
}
BENCHMARK(BM_GroupHitTest)->Unit(benchmark::kMicrosecond);

// The same walk over plain rectangles: grown by the tolerance, tested from
// the top, the first containing one answers.
void BM_PlainRectLoop(benchmark::State& state)
{
    HitPage page;
    for (auto _ : state) {
        int nHit = -1;
        for (int i = kMembers - 1; i >= 0; --i) {
            const CDRect& box = page.boxes[static_cast<size_t>(i)];
            if (kPoint.x >= box.left - kTolerance && kPoint.x <= box.right + kTolerance
                && kPoint.y >= box.top - kTolerance && kPoint.y <= box.bottom + kTolerance) {
                nHit = i;
                break;
            }
        }
        benchmark::DoNotOptimize(nHit);
    }
}
BENCHMARK(BM_PlainRectLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
