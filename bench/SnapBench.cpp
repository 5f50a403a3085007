// Snapping a moved selection on a page of N objects (N = 1,000 and 10,000):
// boxes of 120 x 60 with four connection points (their side middles) on a
// grid, every tenth object a connector glued from the box before it to the
// one before that, and 20 guides (ten each way) across the page; the drawing
// shows connection points and all seven snap switches are on (ruler
// subdivisions, grid, frames, guides, handles, vertices, connection points).
// The map view, without a window, shows the page at zoom 1 (0.4 pixels a
// unit, a snap distance of 15 pixels: 37.5 units) with a grid of 40 pixels.
// Twelve boxes spread over the page are moved along 200 steps across it:
//   drag_step   one SnapDragOffset a step (the boxes then moved by the
//               offset it returns), the figure a step;
//   snap_point  SnapPoint alone at the step's pointer, the plain walk over
//               the page, the figure a call.
// Each figure is the median of 15 repetitions (each a whole drag of 200
// steps) after an untimed warm-up drag, with the minimum and maximum.
//
// Goal: a step under 8 ms at 10,000 (a drag step's whole budget), and the
// 10,000 figure within 11 times the 1,000 figure.
// Run: taskset -c 7 build/release/bench/SnapBench
//
// Measured (Release, taskset to one core of a machine shared with other
// builds, load average about 8 on 8 cores; median (min-max) over 15
// repetitions):
//
//                 1,000                  10,000                 goal
//   drag step     0.189 (0.188-0.190)    1.84 (1.82-1.98) ms    < 8 ms: met
//   snap point    0.260 (0.238-0.281)    2.60 (2.56-2.88) ms    (reported)
//
// The step at 10,000 is 9.7 times the step at 1,000 (goal: within 11). A
// step's time is mostly the index of the page made for it (a box per
// object from its frame, connection points and vertices, about 0.18 us an
// object); the 108 points it snaps then ask only the few objects near
// each. SnapPoint alone walks the whole page, as the rules tell it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchPathPage.h"
#include "bench/support/BenchStats.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "platform/host/TestDriver.h"
#include "view/VelmoraView.h"

namespace {

constexpr double kBoxWidth = 120.0;
constexpr double kBoxHeight = 60.0;
constexpr double kColumnStep = 300.0;
constexpr double kRowStep = 200.0;
constexpr int kMoved = 12;
constexpr int kSteps = 200;

class CSnapPage : public CBenchPage {
public:
    explicit CSnapPage(int nObjects)
    {
        CGroup* pRoot = GetRoot();
        const int nColumns = nObjects >= 10000 ? 100 : 30;
        int nBoxes = 0;
        for (int i = 0; i < nObjects; i++) {
            if (i % 10 == 9 && m_Boxes.size() >= 2) {
                CShape* pFrom = m_Boxes[m_Boxes.size() - 2];
                CShape* pTo = m_Boxes[m_Boxes.size() - 1];
                auto pConnector = std::make_unique<CSmartConnector>(
                    pRoot, pFrom->LocalToPage(CDPoint(kBoxWidth, kBoxHeight / 2)));
                const CDPoint end = pTo->LocalToPage(CDPoint(0, kBoxHeight / 2));
                pConnector->EndX.SetValue(end.x);
                pConnector->EndY.SetValue(end.y);
                Add(pRoot, std::move(pConnector));
                continue;
            }
            auto pBox = std::make_unique<CShape>();
            Place(pBox.get(), kBoxWidth, kBoxHeight, 200.0 + kColumnStep * (nBoxes % nColumns),
                  200.0 + kRowStep * (nBoxes / nColumns));
            benchpath::BuildOutline(pBox.get(), benchpath::kRect, kBoxWidth, kBoxHeight);
            for (const CDPoint& p : {CDPoint(0, kBoxHeight / 2), CDPoint(kBoxWidth / 2, kBoxHeight),
                                     CDPoint(kBoxWidth, kBoxHeight / 2), CDPoint(kBoxWidth / 2, 0)})
                AddConnectionPoint(pBox.get(), p.x, p.y);
            m_Boxes.push_back(pBox.get());
            Add(pRoot, std::move(pBox));
            nBoxes++;
        }
        m_Width = 200.0 + kColumnStep * nColumns;
        m_Height = 200.0 + kRowStep * ((nBoxes + nColumns - 1) / nColumns);
        for (int i = 0; i < 10; i++) {
            for (int bHorizontal = 0; bHorizontal < 2; bHorizontal++) {
                const double at = (i + 0.5) / 10.0 * (bHorizontal ? m_Height : m_Width) + 13.0;
                auto pGuide = std::make_unique<CGuide>(
                    pRoot, bHorizontal ? CDPoint(0.0, at) : CDPoint(at, 0.0), bHorizontal);
                Add(pRoot, std::move(pGuide));
            }
        }
        pRoot->Recalculate(GetContext(), nullptr);
    }

    void Add(CGroup* pRoot, std::unique_ptr<CPaint> pShape)
    {
        CPaint* pRaw = pShape.get();
        pRaw->SetParent(pRoot);
        pRaw->SetViewContext(GetContext());
        pRaw->SetParentTransform(pRoot->GetLocalToPageTransform());
        pRaw->AllocateID();
        pRoot->AddChild(std::move(pShape));
        pRaw->SetInteractionState(INTERACT_IDLE);
    }

    std::vector<CShape*> m_Boxes;
    double m_Width = 0.0;
    double m_Height = 0.0;
};

// The page, a view over it and the twelve moved boxes.
class CSnapDesk {
public:
    explicit CSnapDesk(int nObjects)
        : m_Page(nObjects)
    {
        m_pView = std::make_unique<CVelmoraView>();
        CViewContext* pContext = m_pView->GetContext();
        pContext->SetDocument(m_Page.GetContext()->GetDrawing());
        pContext->SetPage(m_Page.GetContext()->GetPage());
        pContext->SetZoom(1.0);
        pContext->UpdateScale();
        m_pView->m_pPageGroup = m_Page.GetRoot();
        m_pView->m_dGridSpacingX = m_pView->m_dGridSpacingY = 40.0;
        m_pView->m_dRulerStepX = m_pView->m_dRulerStepY = 40.0;
        m_pView->m_snapFlags = {1, 1, 1, 1, 1, 1, 1};
        m_pView->m_bSnap = 1;
        for (int i = 0; i < kMoved; i++) {
            CShape* pBox = m_Page.m_Boxes[m_Page.m_Boxes.size() * static_cast<size_t>(i) / kMoved];
            pBox->SetInteractionState(INTERACT_MOVE);
            m_Start.push_back(CDPoint(pBox->GetTransformCells()->PinX.GetValue(),
                                      pBox->GetTransformCells()->PinY.GetValue()));
            m_Moved.push_back(pBox);
        }
    }
    ~CSnapDesk()
    {
        m_pView->m_tempShapes.clear();
        m_pView.reset();
    }

    // The boxes back where they started, a new move from the page's corner.
    void BeginDrag()
    {
        m_pView->m_tempShapes.clear();
        for (size_t i = 0; i < m_Moved.size(); i++) {
            m_Moved[i]->GetTransformCells()->PinX.SetValue(m_Start[i].x);
            m_Moved[i]->GetTransformCells()->PinY.SetValue(m_Start[i].y);
            CMoveRecord record;
            record.m_pShape = m_Moved[i];
            record.m_pSnapshot = m_Moved[i]->SavePositionFormulas();
            m_pView->m_tempShapes.push_back(std::move(record));
        }
        m_pView->m_nTrackCount = kMoved;
        m_pView->m_ptDown = CDPoint(0.0, 0.0);
        m_pView->m_ptMoveOffset = CDPoint(0.0, 0.0);
        m_pView->m_nMouseFlags = 0;
    }
    // The pointer at step k of the drag, across half the page.
    CDPoint Pointer(int k) const
    {
        return CDPoint(m_Page.m_Width / 2 * k / kSteps + 0.37 * k,
                       m_Page.m_Height / 2 * k / kSteps + 0.21 * k);
    }
    void Step(int k)
    {
        m_pView->m_ptCurRaw = Pointer(k);
        const CDPoint offset = m_pView->SnapDragOffset();
        for (CShape* pBox : m_Moved) {
            CTransformCells* t = pBox->GetTransformCells();
            t->PinX.SetValue(t->PinX.GetValue() + offset.x);
            t->PinY.SetValue(t->PinY.GetValue() + offset.y);
        }
    }

    platform::CTestDriver m_driver;
    CSnapPage m_Page;
    std::unique_ptr<CVelmoraView> m_pView;
    std::vector<CShape*> m_Moved;
    std::vector<CDPoint> m_Start;
};

// Made for the page size asked, kept while its benchmarks run; main ends it
// before the window manager goes.
std::unique_ptr<CSnapDesk> pDesk;

CSnapDesk& Desk(int nObjects)
{
    static int nMade = 0;
    if (nMade != nObjects) {
        pDesk.reset();
        pDesk = std::make_unique<CSnapDesk>(nObjects);
        nMade = nObjects;
        // The warm-up: one whole drag, untimed.
        pDesk->BeginDrag();
        for (int k = 1; k <= kSteps; k++)
            pDesk->Step(k);
    }
    return *pDesk;
}

void BM_DragStep(benchmark::State& state)
{
    CSnapDesk& desk = Desk(static_cast<int>(state.range(0)));
    desk.BeginDrag();
    int k = 0;
    for (auto _ : state)
        desk.Step(++k);
}

void BM_SnapPoint(benchmark::State& state)
{
    CSnapDesk& desk = Desk(static_cast<int>(state.range(0)));
    desk.BeginDrag();
    int k = 0;
    for (auto _ : state) {
        CDPoint pt = desk.m_Moved[0]->GetHandlePagePoint(0) + desk.Pointer(++k);
        benchmark::DoNotOptimize(desk.m_pView->SnapPoint(pt));
    }
}

using bench::Maximum;
using bench::Minimum;

}  // namespace

BENCHMARK(BM_DragStep)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kSteps)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Minimum)
    ->ComputeStatistics("max", Maximum)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapPoint)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kSteps)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Minimum)
    ->ComputeStatistics("max", Maximum)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    pDesk.reset();
    benchmark::Shutdown();
    return 0;
}
