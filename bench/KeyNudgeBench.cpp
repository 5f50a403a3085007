// The keyboard's operations on a large selection, on the headless host: the
// map view benchmark's page (tests/support/shapes/BoxMap.h through
// bench/BenchBoxMap.h: boxes on a grid, each glued by a connector to the
// next) at 2,000 shapes (1,000 boxes, 1,000 connectors) and at 8,000 (4,000
// boxes), in a view of 1600 x 1000 client pixels at Whole Page, every box
// selected. A run holds Shift (the left one) and presses Right once, then
//   shift_right_repeat  each of 200 auto-repeats of Right, from the key's
//                       dispatch to the end of the paint it causes (the
//                       queue run until idle and presented);
//   shift_key_up        the release of Right: the records of the move and
//                       the final re-glue, the transaction committed, the
//                       views refreshed and painted;
//   shift_undo          one Undo of that step, until painted;
// and the same with Ctrl and Right (the selection turned a degree a
// repeat): ctrl_right_repeat, ctrl_key_up, ctrl_undo. Each run's repeat
// figure is the median of its 200 repeats (the largest repeat is kept
// too); every figure is the median of 15 runs after one untimed warm-up,
// with the minimum and maximum. After the runs a table gives each figure
// against its goal.
//
// Goals: a repeat under 8 ms (median; the maximum reported), the key-up and
// the Undo under 50 ms; at 4,000 boxes each within 4.5 times its figure at
// 1,000.
// Run: taskset -c 7 build/release/bench/KeyNudgeBench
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
#include "platform/host/DriverFailure.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/user/Keyboard.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kClientWidth = 1600;
constexpr int kClientHeight = 1000;
constexpr int kRepeats = 200;
constexpr UINT kIdEditUndo = 0xE12B;
// Nothing of the modules has this id: the frames load no menu, icon or keys.
constexpr UINT kNoResources = 7753;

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

// A document of the map in a 1600 x 1000 view at Whole Page, every box
// selected and the view holding the keyboard.
class CMapWindow {
public:
    explicit CMapWindow(int nShapes)
        : m_nShapes(nShapes)
    {
        m_pDoc = dynamic_cast<CVelmoraDoc*>(Desk().Template()->OpenDocumentFile(nullptr));
        Settle();
        POSITION pos = m_pDoc != nullptr ? m_pDoc->GetFirstViewPosition() : nullptr;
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
        CPage* pPage = m_pDoc->GetDrawing()->GetPage(0);
        CViewContext* pContext = m_pView->GetContext();
        pContext->MakeCurrent();
        const double dAspect = double(kClientWidth) / kClientHeight;
        m_pMap = std::make_unique<CBoxMap>(pPage->GetRootGroup(), pContext, nShapes,
                                           CBoxMap::ColumnsFor(nShapes, dAspect), true);
        if (!m_pMap->IsGlued()) {
            m_strError = "the connectors were not glued";
            return;
        }
        const CDPoint size = m_pMap->GetPageSize();
        m_pDoc->GetDrawing()->SetPageWidth(size.x);
        m_pDoc->GetDrawing()->SetPageHeight(size.y);
        m_pView->UpdateScrollSizes();
        m_pView->OnZoomWholePage();
        for (CShape* pBox : m_pMap->GetBoxes())
            m_pView->SelectShape(pBox, FALSE);
        m_pView->SetFocus();
        Settle();
    }
    ~CMapWindow()
    {
        if (m_pDoc != nullptr) {
            m_pMap.reset();
            m_pDoc->OnCloseDocument();
            Settle();
        }
    }
    CMapWindow(const CMapWindow&) = delete;
    CMapWindow& operator=(const CMapWindow&) = delete;

    const std::string& Error() const { return m_strError; }
    CVelmoraView* View() const { return m_pView; }
    int Shapes() const { return m_nShapes; }
    double FirstBoxX() const { return m_pMap->GetBoxes().front()->GetTransformCells()->PinX.GetValue(); }

private:
    int m_nShapes;
    std::string m_strError;
    CVelmoraDoc* m_pDoc = nullptr;    // owned by the template
    CVelmoraView* m_pView = nullptr;  // owned by its frame
    std::unique_ptr<CBoxMap> m_pMap;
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

// Per figure and size, every run's figure; and the largest single repeat.
bench::FigureSamples& Samples()
{
    static bench::FigureSamples samples;
    return samples;
}

std::map<std::string, std::map<int, double>>& LargestRepeat()
{
    static std::map<std::string, std::map<int, double>> largest;
    return largest;
}

struct RunFigures {
    double dRepeat = 0;  // the median of the run's repeats
    double dLargest = 0;
    double dKeyUp = 0;
    double dUndo = 0;
};

// One run: the modifier down, Right pressed, 200 repeats timed one by one,
// the release and one Undo timed, the modifier up.
RunFigures Run(CMapWindow& map, UINT nModifier)
{
    platform::CTestDriver& driver = Desk().Driver();
    CVelmoraView* pView = map.View();
    RunFigures figures;
    driver.KeyDown(nModifier);
    driver.KeyDown(VK_RIGHT);
    Settle();
    std::vector<double> repeats;
    repeats.reserve(kRepeats);
    for (int i = 0; i < kRepeats; ++i) {
        driver.KeyDown(VK_RIGHT);
        const auto t0 = Clock::now();
        driver.RunUntilIdle();
        repeats.push_back(Millis(t0));
        driver.Host().ClearPresented();
    }
    figures.dRepeat = Median(repeats);
    figures.dLargest = Maximum(repeats);
    driver.KeyUp(VK_RIGHT);
    auto t0 = Clock::now();
    driver.RunUntilIdle();
    figures.dKeyUp = Millis(t0);
    driver.Host().ClearPresented();
    t0 = Clock::now();
    pView->SendMessage(WM_COMMAND, kIdEditUndo, 0);
    driver.RunUntilIdle();
    figures.dUndo = Millis(t0);
    driver.Host().ClearPresented();
    driver.KeyUp(nModifier);
    Settle();
    return figures;
}

void Keys(benchmark::State& state, UINT nModifier, const char* pszName)
{
    const int nShapes = static_cast<int>(state.range(0));
    CMapWindow* pMap = bench::MapOrSkip<CMapWindow, &CMapWindow::Shapes>(state, nShapes);
    if (pMap == nullptr)
        return;
    const double x0 = pMap->FirstBoxX();
    Run(*pMap, nModifier);  // the warm-up
    const std::string name(pszName);
    for (auto _ : state) {
        const RunFigures f = Run(*pMap, nModifier);
        state.SetIterationTime(f.dRepeat / 1e3);
        Samples()[name + "_repeat"][nShapes].push_back(f.dRepeat);
        Samples()[name + "_key_up"][nShapes].push_back(f.dKeyUp);
        Samples()[name + "_undo"][nShapes].push_back(f.dUndo);
        double& dLargest = LargestRepeat()[name + "_repeat"][nShapes];
        dLargest = std::max(dLargest, f.dLargest);
    }
    // Each Undo put the boxes back where they were.
    state.counters["moved_back"] = pMap->FirstBoxX() - x0;
}

void BM_ShiftRight(benchmark::State& state)
{
    Keys(state, VK_SHIFT, "shift_right");
}

void BM_CtrlRight(benchmark::State& state)
{
    Keys(state, VK_CONTROL, "ctrl_right");
}

void Repeated(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)
        ->Repetitions(15)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Minimum)
        ->ComputeStatistics("max", Maximum)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ShiftRight)->Arg(2000)->Apply(Repeated);
BENCHMARK(BM_CtrlRight)->Arg(2000)->Apply(Repeated);
BENCHMARK(BM_ShiftRight)->Arg(8000)->Apply(Repeated);
BENCHMARK(BM_CtrlRight)->Arg(8000)->Apply(Repeated);

void PrintGoals()
{
    struct Goal {
        const char* pszFigure;
        double dGoalMs;
    };
    const Goal goals[] = {{"shift_right_repeat", 8}, {"shift_right_key_up", 50}, {"shift_right_undo", 50},
                          {"ctrl_right_repeat", 8},  {"ctrl_right_key_up", 50},  {"ctrl_right_undo", 50}};
    std::printf("\n%-20s %-28s %-28s %-14s %s\n", "figure (ms)", "1,000 boxes: med (min-max)",
                "4,000 boxes: med (min-max)", "goal", "step x (goal <= 4.5)");
    for (const Goal& g : goals) {
        auto& bySize = Samples()[g.pszFigure];
        auto cell = [&](int n) {
            char sz[80] = "-";
            const std::vector<double>& v = bySize[n];
            if (!v.empty())
                std::snprintf(sz, sizeof sz, "%.2f (%.2f-%.2f)", Median(v), Minimum(v), Maximum(v));
            return std::string(sz);
        };
        const double dSmall = Median(bySize[2000]);
        const double dLarge = Median(bySize[8000]);
        char szGoal[48] = "-";
        if (dSmall > 0)
            std::snprintf(szGoal, sizeof szGoal, "< %.0f %s", g.dGoalMs,
                          dSmall < g.dGoalMs ? "met" : "MISSED");
        char szStep[32] = "-";
        if (dSmall > 0 && dLarge > 0)
            std::snprintf(szStep, sizeof szStep, "%.2f %s", dLarge / dSmall,
                          dLarge / dSmall <= 4.5 ? "met" : "MISSED");
        std::printf("%-20s %-28s %-28s %-14s %s\n", g.pszFigure, cell(2000).c_str(), cell(8000).c_str(),
                    szGoal, szStep);
    }
    for (const auto& [name, bySize] : LargestRepeat())
        for (const auto& [n, d] : bySize)
            std::printf("largest single %s at %d shapes: %.2f ms\n", name.c_str(), n, d);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks<CMapWindow>(argc, argv, PrintGoals);
}
