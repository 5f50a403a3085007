// The map view's hover and deletion on the headless host: the map view
// benchmark's page (bench/BenchBoxMap.h: boxes on a grid, each glued by a
// connector to the next) at 1,000 and 10,000 shapes, in a view of
// 1600 x 1000 client pixels at Whole Page. Three figures:
//   connector_hover  UpdateCursor with the Connector tool and nothing
//                    selected: the glue search under the pointer;
//   select_hover     UpdateCursor with the Select tool and 25 boxes
//                    selected, spread over the page: the handle scan of the
//                    selected objects, then the page's objects;
//   delete           DeleteSelection(TRUE, FALSE) of every box selected
//                    (their connectors glued to them): one undo step, the
//                    call itself timed;
//   undo_delete      at 10,000 and 100,000 shapes, the Undo command after
//                    that deletion, timed until it returns (three runs);
//   redo_delete      its Redo, likewise.
// A hover run walks 200 points: every fourth on a spot that finds
// something (a box's left connection point for the Connector tool, a
// corner handle of a selected box for the Select tool), the others on a
// zigzag sweep across the page. Its figure is the mean of its 200 hovers
// (the largest single hover is kept too). A deletion run deletes, then
// untimed paints, undoes (the boxes back at their places and glued) and
// selects every box again; the paint after the deletion and the Undo until
// painted are reported too, without goals. Each figure is the median of
// 15 runs after one untimed warm-up, with the minimum and maximum. After
// the runs a table gives each figure against its goal.
//
// Goals: a hover under 8 ms at 10,000 shapes; the deletion under 100 ms at
// 1,000; each figure at 10,000 within 11 times its figure at 1,000.
// Run: taskset -c 6 build/release/bench/PressBench
//
// Measured (Release, one core of a shared machine; median (min-max), ms):
//
//                    1,000                  10,000               goal
//   connector hover  0.073 (0.069-0.127)    2.25 (1.18-9.81)     < 8 met; x30.8 missed
//   select hover     0.035 (0.033-0.037)    0.125 (0.111-0.256)  < 8 met; x3.6 met
//   delete           33.6 (28.8-58.8)       -                    < 100 met
//   undo_delete      -                      95.3 (94.8-104)      was 230,511 (172,077-310,228)
//   redo_delete      -                      164 (136-180)        was not measured
// At 100,000 (Release, shared machine, median (min-max), ms), then at
// 10,000 from the same run:
//                 before                        after
//   undo_delete   1,660-1,680 (1,566-1,879)     689-1,040 (603-2,471); 10,000: 60.0 -> 51.9
//   redo_delete   2,710-2,868 (2,305-8,128)     1,071-1,325 (1,062-1,519); 10,000: 69.0 -> 52.6
//   the deletion  7,600-13,900                  3,700-6,200; 10,000: 229 -> 294 (214-2,001, a loaded run)
// (two runs each; the range is their medians). Linear is the goal: still
// missed, x13-20 for Undo and x20-25 for Redo from 10,000 (before: x28 and
// x40). The selection now indexes its objects (selecting, finding and
// deselecting each box no longer walks the list), and a step that puts back
// or takes out the boxes, with only their lines' glue records between
// them, moves the page's member list once instead of once per box. The
// deletion still takes each box out of the member list on its own: in a
// profile of the 100,000 run that erase is a third of the deletion's time,
// the registry's dropping of the boxes' cell references most of the rest;
// the setup (the map's first recalculation, each text block's re-based
// origin bounding the whole page) is four fifths of the run.
// Each object the Undo put back re-bounded and repainted the whole page
// and searched the whole selection; it now widens the page's bounds by the
// object's, the page being refreshed once at the end of the step. The
// page's recalculation run finds the restored lines' glue through the index
// of glue points, not by asking every shape.
// The glue search walks every member of the page for each hover, with a
// transform into each shape's frame and no bounds test first, so at
// 10,000 shapes its step is well over tenfold. The Undo that restores
// the page between deletion runs re-bounded the whole page once per
// restored object (436 ms at 1,000), so the deletion at 10,000 was not
// measured then.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchBoxMap.h"
#include "bench/support/BenchDesk.h"
#include "bench/support/BenchMapSlot.h"
#include "bench/support/BenchStats.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/host/DriverFailure.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DocTemplate.h"
#include "resources/ViewIds.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kClientWidth = 1600;
constexpr int kClientHeight = 1000;
constexpr int kHoverPoints = 200;
constexpr int kSelectedForHandles = 25;
constexpr UINT kIdEditUndo = 0xE12B;
constexpr UINT kIdEditRedo = 0xE12C;
// Nothing of the modules has this id: the frames load no menu, icon or keys.
constexpr UINT kNoResources = 7755;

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

// A document of the map in a 1600 x 1000 view at Whole Page.
class CPressMap {
public:
    explicit CPressMap(int nShapes)
        : m_nShapes(nShapes)
    {
        m_pDoc = dynamic_cast<CVelmoraDoc*>(Desk().Template()->OpenDocumentFile(nullptr));
        Settle();
        if (m_pDoc == nullptr || m_pDoc->GetDrawing()->GetPageCount() < 1) {
            m_strError = "no document with a page";
            return;
        }
        POSITION pos = m_pDoc->GetFirstViewPosition();
        m_pView = pos != nullptr ? dynamic_cast<CVelmoraView*>(m_pDoc->GetNextView(pos)) : nullptr;
        if (m_pView == nullptr || m_pView->GetContext() == nullptr) {
            m_strError = "no map view";
            return;
        }
        CFrameWnd* pFrame = m_pView->GetParentFrame();
        for (int nTry = 0; nTry < 4; ++nTry) {
            CRect rc;
            m_pView->GetClientRect(&rc);
            if (rc.Width() == kClientWidth && rc.Height() == kClientHeight)
                break;
            CRect rcFrame;
            pFrame->GetWindowRect(&rcFrame);
            pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.Width() + kClientWidth - rc.Width(),
                                 rcFrame.Height() + kClientHeight - rc.Height(),
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            pFrame->RecalcLayout();
            Settle();
        }
        m_pRoot = m_pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
        CViewContext* pContext = m_pView->GetContext();
        pContext->MakeCurrent();
        m_pMap = std::make_unique<CBoxMap>(m_pRoot, pContext, nShapes,
                                           CBoxMap::ColumnsFor(nShapes, double(kClientWidth) / kClientHeight),
                                           true);
        if (!m_pMap->IsGlued()) {
            m_strError = "the connectors were not glued";
            return;
        }
        m_nMembers = m_pRoot->GetMemberCount();
        const CDPoint size = m_pMap->GetPageSize();
        m_pDoc->GetDrawing()->SetPageWidth(size.x);
        m_pDoc->GetDrawing()->SetPageHeight(size.y);
        m_pView->UpdateScrollSizes();
        m_pView->OnZoomWholePage();
        m_pView->SetFocus();
        Settle();
        MakeWalks(size);
    }
    ~CPressMap()
    {
        if (m_pDoc != nullptr) {
            m_pView->DeselectAll();
            m_pMap.reset();
            m_pDoc->OnCloseDocument();
            Settle();
        }
    }
    CPressMap(const CPressMap&) = delete;
    CPressMap& operator=(const CPressMap&) = delete;

    const std::string& Error() const { return m_strError; }
    CVelmoraView* View() const { return m_pView; }
    int Shapes() const { return m_nShapes; }
    const std::vector<CDPoint>& ConnectorWalk() const { return m_connectorWalk; }
    const std::vector<CDPoint>& SelectWalk() const { return m_selectWalk; }

    // The tool set and the selection emptied.
    void Prepare(int nTool)
    {
        m_pView->DeselectAll();
        m_pView->GetContext()->SetTool(nTool);
        Settle();
    }

    // 25 boxes spread over the page selected, with the Select tool.
    void SelectSpread()
    {
        Prepare(TOOL_SELECT);
        for (CShape* pBox : m_spread)
            m_pView->SelectShape(pBox, FALSE);
        Settle();
    }

    // Every box selected, with the Select tool.
    void SelectEveryBox()
    {
        Prepare(TOOL_SELECT);
        for (CShape* pBox : m_pMap->GetBoxes())
            m_pView->SelectShape(pBox, FALSE);
        Settle();
    }

    // The page holds every shape again and every connector is glued.
    bool IsWhole() const { return m_pRoot->GetMemberCount() == m_nMembers && m_pMap->IsGlued(); }
    int Members() const { return m_pRoot->GetMemberCount(); }

private:
    // The two walks of 200 points; the 25 spread boxes.
    void MakeWalks(const CDPoint& size)
    {
        const std::vector<CShape*>& boxes = m_pMap->GetBoxes();
        const size_t nBoxes = boxes.size();
        for (int i = 0; i < kSelectedForHandles && nBoxes > 0; ++i)
            m_spread.push_back(boxes[static_cast<size_t>(i) * nBoxes / kSelectedForHandles]);
        for (int i = 0; i < kHoverPoints; ++i) {
            const double t = double(i) / kHoverPoints;
            const CDPoint sweep(size.x * t, size.y * (0.5 + 0.45 * ((i % 2) ? t : -t)));
            if (i % 4 != 0 || nBoxes == 0) {
                m_connectorWalk.push_back(sweep);
                m_selectWalk.push_back(sweep);
                continue;
            }
            // Boxes taken across the page in a stride, so that the found
            // spots are not all near its top.
            const size_t k = static_cast<size_t>(i / 4);
            CShape* pBox = boxes[k * 37 % nBoxes];
            m_connectorWalk.push_back(pBox->LocalToPage(CDPoint(0, CBoxMap::kBoxHeight / 2)));
            CShape* pSelected = m_spread[k % m_spread.size()];
            m_selectWalk.push_back(pSelected->GetHandlePagePoint(static_cast<int>(k % 4) * 2));
        }
    }

    int m_nShapes;
    int m_nMembers = 0;
    std::string m_strError;
    CVelmoraDoc* m_pDoc = nullptr;    // owned by the template
    CVelmoraView* m_pView = nullptr;  // owned by its frame
    CGroup* m_pRoot = nullptr;        // the page's
    std::unique_ptr<CBoxMap> m_pMap;
    std::vector<CShape*> m_spread;
    std::vector<CDPoint> m_connectorWalk;
    std::vector<CDPoint> m_selectWalk;
};

// --- The figures ---------------------------------------------------------------

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

using bench::Maximum;
using bench::Median;
using bench::Minimum;

// Per figure and size, every run's figure; and the largest single hover.
bench::FigureSamples& Samples()
{
    static bench::FigureSamples samples;
    return samples;
}

std::map<std::string, std::map<int, double>>& LargestHover()
{
    static std::map<std::string, std::map<int, double>> largest;
    return largest;
}

struct WalkFigures {
    double dMean = 0;
    double dLargest = 0;
    int nFound = 0;  // hovers that found a glue target or a handle
};

// One walk: each point's UpdateCursor timed; the invalidated glue targets
// painted afterwards, untimed.
WalkFigures Walk(CPressMap& map, const std::vector<CDPoint>& points, bool bGlue)
{
    CVelmoraView* pView = map.View();
    WalkFigures figures;
    double dTotal = 0;
    for (const CDPoint& pt : points) {
        const auto t0 = Clock::now();
        pView->UpdateCursor(pt);
        const double dMs = Millis(t0);
        dTotal += dMs;
        figures.dLargest = std::max(figures.dLargest, dMs);
        if (bGlue ? pView->m_pGlueTarget != nullptr
                  : pView->m_nCursorId != IDC_CUR_MOVE && pView->m_nCursorId != IDC_CUR_ARROW
                    && pView->m_nCursorId != 0)
            ++figures.nFound;
    }
    figures.dMean = points.empty() ? 0 : dTotal / static_cast<double>(points.size());
    Settle();
    Desk().Driver().Host().ClearPresented();
    return figures;
}

void Hover(benchmark::State& state, bool bConnector)
{
    CPressMap* pMap =
        bench::MapOrSkip<CPressMap, &CPressMap::Shapes>(state, static_cast<int>(state.range(0)));
    if (pMap == nullptr)
        return;
    const int nShapes = pMap->Shapes();
    if (bConnector)
        pMap->Prepare(TOOL_CONNECTOR);
    else
        pMap->SelectSpread();
    const std::vector<CDPoint>& points = bConnector ? pMap->ConnectorWalk() : pMap->SelectWalk();
    const std::string name = bConnector ? "connector_hover" : "select_hover";
    Walk(*pMap, points, bConnector);  // the warm-up
    int nFound = 0;
    for (auto _ : state) {
        const WalkFigures f = Walk(*pMap, points, bConnector);
        state.SetIterationTime(f.dMean / 1e3);
        Samples()[name][nShapes].push_back(f.dMean);
        double& dLargest = LargestHover()[name][nShapes];
        dLargest = std::max(dLargest, f.dLargest);
        nFound = f.nFound;
    }
    state.counters["found"] = nFound;
    state.counters["selected"] = pMap->View()->GetSelectionCount();
    pMap->Prepare(TOOL_SELECT);
}

void BM_ConnectorHover(benchmark::State& state)
{
    Hover(state, true);
}

void BM_SelectHover(benchmark::State& state)
{
    Hover(state, false);
}

struct DeleteFigures {
    double dDelete = 0;
    double dPaint = 0;
    double dUndo = 0;
    int nLeft = 0;  // the page's members after the deletion
    bool bRestored = false;
};

// One deletion of every box, its paint, its Undo until painted; every box
// selected again for the next run, untimed.
DeleteFigures DeleteRun(CPressMap& map)
{
    platform::CTestDriver& driver = Desk().Driver();
    CVelmoraView* pView = map.View();
    DeleteFigures figures;
    auto t0 = Clock::now();
    pView->DeleteSelection(TRUE, FALSE);
    figures.dDelete = Millis(t0);
    figures.nLeft = map.Members();
    t0 = Clock::now();
    driver.RunUntilIdle();
    figures.dPaint = Millis(t0);
    driver.Host().ClearPresented();
    t0 = Clock::now();
    pView->SendMessage(WM_COMMAND, kIdEditUndo, 0);
    driver.RunUntilIdle();
    figures.dUndo = Millis(t0);
    driver.Host().ClearPresented();
    figures.bRestored = map.IsWhole();
    map.SelectEveryBox();
    return figures;
}

void BM_DeleteSelection(benchmark::State& state)
{
    CPressMap* pMap =
        bench::MapOrSkip<CPressMap, &CPressMap::Shapes>(state, static_cast<int>(state.range(0)));
    if (pMap == nullptr)
        return;
    const int nShapes = pMap->Shapes();
    pMap->SelectEveryBox();
    const int nSelected = pMap->View()->GetSelectionCount();
    DeleteRun(*pMap);  // the warm-up
    bool bRestored = true;
    int nLeft = 0;
    for (auto _ : state) {
        const DeleteFigures f = DeleteRun(*pMap);
        state.SetIterationTime(f.dDelete / 1e3);
        Samples()["delete"][nShapes].push_back(f.dDelete);
        Samples()["delete_paint"][nShapes].push_back(f.dPaint);
        Samples()["delete_undo"][nShapes].push_back(f.dUndo);
        bRestored = bRestored && f.bRestored;
        nLeft = f.nLeft;
    }
    state.counters["selected"] = nSelected;
    state.counters["left_after_delete"] = nLeft;
    state.counters["restored"] = bRestored ? 1 : 0;
    if (!bRestored)
        state.SkipWithError("an Undo did not bring every box back glued");
    pMap->Prepare(TOOL_SELECT);
}

// Undo and Redo of the deletion of every box, each command timed until it
// returns (the paint after it untimed); the boxes deleted again, untimed,
// between runs. Redo deletes them once more, and an untimed Undo brings
// them back for the next run.
struct UndoFigures {
    double dDelete = 0;  // the deletion before, for the record
    double dUndo = 0;
    double dRedo = 0;
    bool bRestored = false;
};

UndoFigures UndoRedoRun(CPressMap& map)
{
    platform::CTestDriver& driver = Desk().Driver();
    CVelmoraView* pView = map.View();
    UndoFigures figures;
    map.SelectEveryBox();
    auto t0 = Clock::now();
    pView->DeleteSelection(TRUE, FALSE);
    figures.dDelete = Millis(t0);
    driver.RunUntilIdle();
    driver.Host().ClearPresented();
    t0 = Clock::now();
    pView->SendMessage(WM_COMMAND, kIdEditUndo, 0);
    figures.dUndo = Millis(t0);
    driver.RunUntilIdle();
    driver.Host().ClearPresented();
    figures.bRestored = map.IsWhole();
    t0 = Clock::now();
    pView->SendMessage(WM_COMMAND, kIdEditRedo, 0);
    figures.dRedo = Millis(t0);
    driver.RunUntilIdle();
    driver.Host().ClearPresented();
    pView->SendMessage(WM_COMMAND, kIdEditUndo, 0);
    driver.RunUntilIdle();
    driver.Host().ClearPresented();
    figures.bRestored = figures.bRestored && map.IsWhole();
    return figures;
}

void UndoRedo(benchmark::State& state, bool bRedo)
{
    CPressMap* pMap =
        bench::MapOrSkip<CPressMap, &CPressMap::Shapes>(state, static_cast<int>(state.range(0)));
    if (pMap == nullptr)
        return;
    const int nShapes = pMap->Shapes();
    bool bRestored = true;
    double dDelete = 0;
    for (auto _ : state) {
        const UndoFigures f = UndoRedoRun(*pMap);
        dDelete = f.dDelete;
        const double dMs = bRedo ? f.dRedo : f.dUndo;
        state.SetIterationTime(dMs / 1e3);
        Samples()[bRedo ? "redo_delete" : "undo_delete"][nShapes].push_back(dMs);
        bRestored = bRestored && f.bRestored;
    }
    state.counters["restored"] = bRestored ? 1 : 0;
    state.counters["delete_ms"] = dDelete;
    if (!bRestored)
        state.SkipWithError("an Undo did not bring every box back glued");
    pMap->Prepare(TOOL_SELECT);
}

void BM_UndoDeleteSelection(benchmark::State& state)
{
    UndoRedo(state, false);
}

void BM_RedoDeleteSelection(benchmark::State& state)
{
    UndoRedo(state, true);
}

void RunsOf(benchmark::internal::Benchmark* b, int nRuns)
{
    b->Iterations(1)
        ->Repetitions(nRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Minimum)
        ->ComputeStatistics("max", Maximum)
        ->ReportAggregatesOnly(true);
}

void Repeated(benchmark::internal::Benchmark* b)
{
    RunsOf(b, 15);
}

// Few runs: a run at 100,000 shapes deletes and restores the page three
// times.
void Few(benchmark::internal::Benchmark* b)
{
    RunsOf(b, 3);
}

BENCHMARK(BM_ConnectorHover)->Arg(1000)->Apply(Repeated);
BENCHMARK(BM_SelectHover)->Arg(1000)->Apply(Repeated);
BENCHMARK(BM_DeleteSelection)->Arg(1000)->Apply(Repeated);
BENCHMARK(BM_ConnectorHover)->Arg(10000)->Apply(Repeated);
BENCHMARK(BM_SelectHover)->Arg(10000)->Apply(Repeated);
BENCHMARK(BM_DeleteSelection)->Arg(10000)->Apply(Repeated);
BENCHMARK(BM_UndoDeleteSelection)->Arg(10000)->Apply(Few);
BENCHMARK(BM_RedoDeleteSelection)->Arg(10000)->Apply(Few);
BENCHMARK(BM_UndoDeleteSelection)->Arg(100000)->Apply(Few);
BENCHMARK(BM_RedoDeleteSelection)->Arg(100000)->Apply(Few);

void PrintGoals()
{
    struct Goal {
        const char* pszFigure;
        int nAt;         // the size the goal is set at, 0 for none
        double dGoalMs;  // under this
    };
    const Goal goals[] = {{"connector_hover", 10000, 8}, {"select_hover", 10000, 8}, {"delete", 1000, 100},
                          {"delete_paint", 0, 0},        {"delete_undo", 0, 0},      {"undo_delete", 0, 0},
                          {"redo_delete", 0, 0}};
    std::printf("\n%-16s %-30s %-30s %-18s %s\n", "figure (ms)", "1,000 shapes: med (min-max)",
                "10,000 shapes: med (min-max)", "goal", "step x (goal <= 11)");
    for (const Goal& g : goals) {
        auto& bySize = Samples()[g.pszFigure];
        auto cell = [&](int n) {
            char sz[80] = "-";
            const std::vector<double>& v = bySize[n];
            if (!v.empty())
                std::snprintf(sz, sizeof sz, "%.3f (%.3f-%.3f)", Median(v), Minimum(v), Maximum(v));
            return std::string(sz);
        };
        const double dSmall = Median(bySize[1000]);
        const double dLarge = Median(bySize[10000]);
        char szGoal[48] = "-";
        if (g.nAt != 0 && !bySize[g.nAt].empty()) {
            const double d = Median(bySize[g.nAt]);
            std::snprintf(szGoal, sizeof szGoal, "< %.0f at %d %s", g.dGoalMs, g.nAt,
                          d < g.dGoalMs ? "met" : "MISSED");
        }
        char szStep[32] = "-";
        if (g.nAt != 0 && dSmall > 0 && dLarge > 0)
            std::snprintf(szStep, sizeof szStep, "%.2f %s", dLarge / dSmall,
                          dLarge / dSmall <= 11 ? "met" : "MISSED");
        std::printf("%-16s %-30s %-30s %-18s %s\n", g.pszFigure, cell(1000).c_str(), cell(10000).c_str(),
                    szGoal, szStep);
    }
    for (const auto& [name, bySize] : LargestHover())
        for (const auto& [n, d] : bySize)
            std::printf("largest single %s at %d shapes: %.3f ms\n", name.c_str(), n, d);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks<CPressMap>(argc, argv, PrintGoals);
}
