// A move of many selected boxes with the mouse, on the headless host, in a
// view of 1600 x 1000 client pixels at Whole Page. The page holds 2N boxes
// and N connectors, each glued at both ends (bench/BenchBoxMap.h); boxes 0
// to N-1 are selected. Connector i joins box i to box i+1 for even i (both
// selected) and box i to box i+N for odd i (the far end outside the
// selection, so the release reroutes it). N is 1,000 and 10,000.
//
// A gesture, driven through the test driver: the pointer on the frame of
// box 0, the press, 50 moves of 7 pixels each way towards the middle of
// the window, the release.
// Figures (ms):
//   step     each move until the loop is idle again (its feedback drawn and
//            presented): the median of the gesture's 50 moves;
//   release  the release message until the handler returns (the drags
//            ended, the recalculation rerouting the connectors, the undo
//            records, the transaction closed); the repaint that follows is
//            not counted;
//   undo, redo  Edit Undo and then Edit Redo of the move, until painted.
// The same gesture with only 12 boxes selected (their outlines drawn, not
// one frame), at actual size, gives step_12 and release_12. Each figure is the median of 15
// repetitions after one untimed warm-up, with the minimum and maximum;
// each repetition ends with an untimed Undo, so that every gesture starts
// from the same page. After the runs a table gives each figure against its
// goal.
//
// Goals: at N = 1,000 a step under 8 ms and the release under 100 ms; at
// 10,000 each within 11 times its figure at 1,000.
// Run: taskset -c 6 build/release/bench/DragBench
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchBoxMap.h"
#include "bench/support/BenchDesk.h"
#include "bench/support/BenchMapSlot.h"
#include "bench/support/BenchStats.h"
#include "bench/support/BoxMapView.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/host/DriverFailure.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/user/Messages.h"
#include "platform/user/Mouse.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kClientWidth = 1600;
constexpr int kClientHeight = 1000;
constexpr int kMoves = 50;
constexpr int kMoveStep = 7;
constexpr int kFewBoxes = 12;
constexpr UINT kIdEditUndo = 0xE12B;
constexpr UINT kIdEditRedo = 0xE12C;
// Nothing of the modules has this id: the frames load no menu, icon or keys.
constexpr UINT kNoResources = 7756;

// --- The windows ---------------------------------------------------------------

bench::CBenchDesk& Desk()
{
    static bench::CBenchDesk desk(new bench::CBenchApp, kNoResources, kClientWidth, kClientHeight);
    return desk;
}

void Settle()
{
    Desk().Settle();
}

LPARAM PointParam(POINT pt)
{
    return static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(pt.y)) << 16)
                               | static_cast<uint16_t>(pt.x));
}

// A document of the map in a 1600 x 1000 view at Whole Page.
class CDragMap {
public:
    explicit CDragMap(int n)
        : m_n(n)
        , m_view(Desk(), kClientWidth, kClientHeight)
    {
        if (m_view.View() == nullptr)
            return;
        m_pView = m_view.View();
        std::vector<std::pair<int, int>> links;
        for (int i = 0; i < n; ++i)
            links.emplace_back(i, i % 2 == 0 ? i + 1 : i + n);
        // 2N boxes and N connectors: the columns of a page of 4N shapes
        // (half of them boxes) about as wide as the view.
        auto pMap = std::make_unique<CBoxMap>(
            m_view.Root(), m_pView->GetContext(), 2 * n,
            CBoxMap::ColumnsFor(4 * n, double(kClientWidth) / kClientHeight), links);
        m_pMap = pMap.get();
        if (!m_pMap->IsGlued()) {
            m_view.SetError("the connectors were not glued");
            return;
        }
        m_view.Show(std::move(pMap));
    }

    const std::string& Error() const { return m_view.Error(); }
    CVelmoraView* View() const { return m_pView; }
    CVelmoraDoc* Doc() const { return m_view.Doc(); }
    int N() const { return m_n; }

    // The first nBoxes boxes selected; the whole page shown, or with the
    // few of a move drawn as outlines the page's corner at actual size, so
    // that a press on a box's frame is not one on its handles.
    void Select(int nBoxes)
    {
        if (nBoxes <= kFewBoxes) {
            m_pView->SetZoomFactor(1.0);
            m_pView->ScrollToPosition(0, 0, FALSE);
        } else {
            m_pView->OnZoomWholePage();
        }
        m_pView->DeselectAll();
        const std::vector<CShape*>& boxes = m_pMap->GetBoxes();
        for (int i = 0; i < nBoxes && i < static_cast<int>(boxes.size()); ++i)
            m_pView->SelectShape(boxes[static_cast<size_t>(i)], FALSE);
        Settle();
    }
    // The client point on an edge of box 0, a quarter along it: a selected
    // object's frame, away from its handles.
    POINT PressPoint() const
    {
        const CShape* pBox = m_pMap->GetBoxes().front();
        const CPoint pt =
            m_pView->GetContext()->PageToDevicePoint(pBox->LocalToPage(CDPoint(CBoxMap::kBoxWidth / 4, 0.0)));
        return POINT{pt.x, pt.y};
    }
    CDPoint PinOfFirst() const
    {
        const CShape* pBox = m_pMap->GetBoxes().front();
        return pBox->LocalToPage(CDPoint(CBoxMap::kBoxWidth / 2, CBoxMap::kBoxHeight / 2));
    }
    bool IsGlued() const { return m_pMap->IsGlued(); }

private:
    int m_n;
    bench::CBoxMapView m_view;
    CVelmoraView* m_pView = nullptr;  // the view's
    CBoxMap* m_pMap = nullptr;        // the view's
};

// --- The figures ---------------------------------------------------------------

using bench::Clock;
using bench::Maximum;
using bench::Median;
using bench::Millis;
using bench::Minimum;

// Per figure and N, every repetition's figure.
bench::FigureSamples& Samples()
{
    static bench::FigureSamples samples;
    return samples;
}

struct GestureFigures {
    double dStep = 0;  // the median of the moves
    double dRelease = 0;
    double dUndo = 0;
    double dRedo = 0;
    bool bPressedObject = false;  // the press was on a selected object
    bool bMoved = false;          // box 0 ended elsewhere
    bool bUndone = false;         // Undo brought it back
    int nSteps = 0;               // undo steps the gesture made
};

// Page points equal to a millionth of a unit: a move and its Undo may
// leave the last bits of a sum.
bool SamePoint(const CDPoint& a, const CDPoint& b)
{
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

// One press, 50 moves and the release; with bUndoRedo Undo and Redo timed.
// An untimed Undo brings the page back for the next gesture.
GestureFigures Gesture(CDragMap& map, bool bUndoRedo)
{
    platform::CTestDriver& driver = Desk().Driver();
    CVelmoraView* pView = map.View();
    const HWND hwnd = pView->GetSafeHwnd();
    CUndoHistory& history = *map.Doc()->GetUndoHistory();
    // The position in the history: a step made after an Undo replaces the
    // step undone, so the count alone does not grow.
    const int nStepsBefore = history.GetCurrentIndex();
    const CDPoint pinBefore = map.PinOfFirst();
    GestureFigures figures;

    // Past the double-click time: the press is one of its own.
    driver.Advance(1000);
    POINT pt = map.PressPoint();
    driver.MoveMouse(hwnd, pt);
    driver.ButtonDown(hwnd, pt);
    driver.RunUntilIdle();
    figures.bPressedObject = pView->GetContext()->GetInteractionMode() == modePressObject;
    // Towards the middle of the window, which the moves never leave.
    const int dx = pt.x < kClientWidth / 2 ? kMoveStep : -kMoveStep;
    const int dy = pt.y < kClientHeight / 2 ? kMoveStep : -kMoveStep;
    std::vector<double> steps;
    for (int i = 0; i < kMoves; ++i) {
        pt.x += dx;
        pt.y += dy;
        const auto t0 = Clock::now();
        driver.MoveMouse(hwnd, pt);
        driver.RunUntilIdle();
        steps.push_back(Millis(t0));
    }
    figures.dStep = Median(steps);
    // The release handled at once and timed alone; the driver's own
    // release, which the view no longer needs, and the repaint follow.
    auto t0 = Clock::now();
    pView->SendMessage(WM_LBUTTONUP, 0, PointParam(pt));
    figures.dRelease = Millis(t0);
    driver.ButtonUp(hwnd, pt);
    driver.RunUntilIdle();
    driver.Host().ClearPresented();
    figures.nSteps = history.GetCurrentIndex() - nStepsBefore;
    figures.bMoved = !SamePoint(map.PinOfFirst(), pinBefore);

    if (figures.nSteps > 0) {
        if (bUndoRedo) {
            t0 = Clock::now();
            pView->SendMessage(WM_COMMAND, kIdEditUndo, 0);
            driver.RunUntilIdle();
            figures.dUndo = Millis(t0);
            figures.bUndone = SamePoint(map.PinOfFirst(), pinBefore);
            t0 = Clock::now();
            pView->SendMessage(WM_COMMAND, kIdEditRedo, 0);
            driver.RunUntilIdle();
            figures.dRedo = Millis(t0);
        }
        pView->SendMessage(WM_COMMAND, kIdEditUndo, 0);
        driver.RunUntilIdle();
        driver.Host().ClearPresented();
    }
    return figures;
}

void Drag(benchmark::State& state, bool bFew)
{
    CDragMap* pMap = bench::MapOrSkip<CDragMap, &CDragMap::N>(state, static_cast<int>(state.range(0)));
    if (pMap == nullptr)
        return;
    const int n = pMap->N();
    pMap->Select(bFew ? kFewBoxes : n);
    const std::string suffix = bFew ? "_12" : "";
    Gesture(*pMap, !bFew);  // the warm-up
    GestureFigures last;
    for (auto _ : state) {
        last = Gesture(*pMap, !bFew);
        state.SetIterationTime(last.dRelease / 1e3);
        Samples()["step" + suffix][n].push_back(last.dStep);
        Samples()["release" + suffix][n].push_back(last.dRelease);
        if (!bFew && last.nSteps > 0) {
            Samples()["undo"][n].push_back(last.dUndo);
            Samples()["redo"][n].push_back(last.dRedo);
        }
    }
    state.counters["selected"] = pMap->View()->GetSelectionCount();
    state.counters["undo_steps"] = last.nSteps;
    state.counters["pressed_object"] = last.bPressedObject ? 1 : 0;
    state.counters["moved"] = last.bMoved ? 1 : 0;
    state.counters["glued"] = pMap->IsGlued() ? 1 : 0;
    if (!bFew && last.nSteps > 0)
        state.counters["undone"] = last.bUndone ? 1 : 0;
    pMap->Select(0);
}

void BM_DragSelection(benchmark::State& state)
{
    Drag(state, false);
}

void BM_DragTwelve(benchmark::State& state)
{
    Drag(state, true);
}

BENCHMARK(BM_DragSelection)->Arg(1000)->Apply(bench::RepeatedManual);
BENCHMARK(BM_DragTwelve)->Arg(1000)->Apply(bench::RepeatedManual);
BENCHMARK(BM_DragSelection)->Arg(10000)->Apply(bench::RepeatedManual);
BENCHMARK(BM_DragTwelve)->Arg(10000)->Apply(bench::RepeatedManual);

void PrintGoals()
{
    struct Goal {
        const char* pszFigure;
        double dGoalMs;  // under this at 1,000, 0 for none
    };
    const Goal goals[] = {{"step", 8},       {"release", 100}, {"step_12", 0},
                          {"release_12", 0}, {"undo", 0},      {"redo", 0}};
    std::printf("\n%-12s %-30s %-30s %-16s %s\n", "figure (ms)", "N = 1,000: med (min-max)",
                "N = 10,000: med (min-max)", "goal at 1,000", "10,000 / 1,000 (goal <= 11)");
    for (const Goal& g : goals) {
        auto& byN = Samples()[g.pszFigure];
        auto cell = [&](int n) {
            char sz[80] = "-";
            const std::vector<double>& v = byN[n];
            if (!v.empty())
                std::snprintf(sz, sizeof sz, "%.3f (%.3f-%.3f)", Median(v), Minimum(v), Maximum(v));
            return std::string(sz);
        };
        const double dSmall = Median(byN[1000]);
        const double dLarge = Median(byN[10000]);
        char szGoal[40] = "-";
        if (g.dGoalMs > 0 && !byN[1000].empty())
            std::snprintf(szGoal, sizeof szGoal, "< %.0f %s", g.dGoalMs,
                          dSmall < g.dGoalMs ? "met" : "MISSED");
        char szRatio[32] = "-";
        if (g.dGoalMs > 0 && dSmall > 0 && dLarge > 0)
            std::snprintf(szRatio, sizeof szRatio, "%.2f %s", dLarge / dSmall,
                          dLarge / dSmall <= 11 ? "met" : "MISSED");
        std::printf("%-12s %-30s %-30s %-16s %s\n", g.pszFigure, cell(1000).c_str(), cell(10000).c_str(),
                    szGoal, szRatio);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks<CDragMap>(argc, argv, PrintGoals);
}
