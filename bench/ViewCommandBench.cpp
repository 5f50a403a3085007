// The map view's commands on the headless host: a child frame with its
// scroll-bar bars and the map view at 1600 x 1000 client pixels, showing
// the map view benchmark's page (boxes with a two-word text and the
// connectors between them, bench/BenchBoxMap.h) at N shapes, with
// everything selected by Select All. Each figure runs from the command's
// dispatch (WM_COMMAND to the view) to the end of the paint it causes (the
// queue settled, the window painted and presented).
// Figures (ms):
//   select_all    Select All with nothing selected;
//   group         Group of the whole selection;
//   group_undo    Undo of that Group;
//   group_redo    Redo of it;
//   ungroup       Ungroup of the group of everything;
//   ungroup_undo  Undo of that Ungroup;
//   flip_h        Flip Horizontal;
//   rotate_right  Rotate Right;
//   centre_page   Centre Page;
//   step_front    Bring To Step Front;
//   smart_connect Smart Connect of 1,000 boxes selected in a row (N =
//                 10,000 only).
// What a figure changed is put back untimed (the opposite command or Undo).
// Each figure is the median of 15 repetitions after one untimed warm-up,
// with the minimum and maximum. After the runs a table gives each figure
// against its goal.
//
// Goals at 10,000: Select All under 50 ms; Group, Ungroup and their Undo
// under 300 ms each; the others under 200 ms; each 10,000 figure within 11
// times its 1,000 figure; Smart Connect under 200 ms.
// Run: taskset -c 7 build/release/bench/ViewCommandBench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchBoxMap.h"
#include "bench/support/BenchDesk.h"
#include "bench/support/BenchMapSlot.h"
#include "bench/support/BenchStats.h"
#include "bench/support/BoxMapView.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Messages.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kClientWidth = bench::kMapViewWidth;
constexpr int kClientHeight = bench::kMapViewHeight;
constexpr int kConnectedBoxes = 1000;

// The commands, by the program's ids.
constexpr UINT kSelectAll = 0xE12A;
constexpr UINT kUndo = 0xE12B;
constexpr UINT kRedo = 0xE12C;
constexpr UINT kGroup = 32779;
constexpr UINT kUngroup = 32780;
constexpr UINT kFlipHorizontal = 32792;
constexpr UINT kRotateRight = 32784;
constexpr UINT kRotateLeft = 32785;
constexpr UINT kCentrePage = 32822;
constexpr UINT kStepFront = 33035;
constexpr UINT kSmartConnect = 32841;

bench::CBenchDesk& Desk()
{
    return bench::MapViewDesk();
}

void Settle()
{
    Desk().Settle();
}

// A document of the map in the view at Whole Page.
class CCommandMap {
public:
    explicit CCommandMap(int n)
        : m_n(n)
        , m_view(Desk(), kClientWidth, kClientHeight)
    {
        if (m_view.View() != nullptr)
            m_view.Show(
                std::make_unique<CBoxMap>(m_view.Root(), m_view.View()->GetContext(), n,
                                          CBoxMap::ColumnsFor(n, double(kClientWidth) / kClientHeight)));
    }

    const std::string& Error() const { return m_view.Error(); }
    CVelmoraView* View() const { return m_view.View(); }
    CGroup* Root() const { return m_view.Root(); }
    const std::vector<CShape*>& Boxes() const { return m_view.Map()->GetBoxes(); }
    int N() const { return m_n; }

private:
    int m_n;
    bench::CBoxMapView m_view;
};

// --- The figures ---------------------------------------------------------------

using bench::Clock;
using bench::Maximum;
using bench::Median;
using bench::Millis;
using bench::Minimum;

using bench::Samples;

// The command dispatched and what it caused painted and presented.
double Run(CVelmoraView* pView, UINT nID)
{
    const auto t0 = Clock::now();
    pView->SendMessage(WM_COMMAND, nID, 0);
    Settle();
    return Millis(t0);
}

void Untimed(CVelmoraView* pView, UINT nID)
{
    pView->SendMessage(WM_COMMAND, nID, 0);
    Settle();
}

void SelectAllUntimed(CVelmoraView* pView)
{
    pView->DeselectAll();
    Untimed(pView, kSelectAll);
}

// One repetition of a figure group: the timed figures by name.
using Repetition = std::map<std::string, double> (*)(CCommandMap& map);

std::map<std::string, double> SelectAllOnce(CCommandMap& map)
{
    CVelmoraView* pView = map.View();
    pView->DeselectAll();
    Settle();
    return {{"select_all", Run(pView, kSelectAll)}};
}

std::map<std::string, double> GroupOnce(CCommandMap& map)
{
    CVelmoraView* pView = map.View();
    SelectAllUntimed(pView);
    std::map<std::string, double> figures;
    figures["group"] = Run(pView, kGroup);
    figures["group_undo"] = Run(pView, kUndo);
    figures["group_redo"] = Run(pView, kRedo);
    Untimed(pView, kUndo);
    return figures;
}

std::map<std::string, double> UngroupOnce(CCommandMap& map)
{
    CVelmoraView* pView = map.View();
    SelectAllUntimed(pView);
    Untimed(pView, kGroup);
    std::map<std::string, double> figures;
    figures["ungroup"] = Run(pView, kUngroup);
    figures["ungroup_undo"] = Run(pView, kUndo);
    Untimed(pView, kUndo);
    return figures;
}

std::map<std::string, double> ArrangeOnce(CCommandMap& map)
{
    CVelmoraView* pView = map.View();
    SelectAllUntimed(pView);
    std::map<std::string, double> figures;
    figures["flip_h"] = Run(pView, kFlipHorizontal);
    Untimed(pView, kFlipHorizontal);
    figures["rotate_right"] = Run(pView, kRotateRight);
    Untimed(pView, kRotateLeft);
    figures["centre_page"] = Run(pView, kCentrePage);
    Untimed(pView, kUndo);
    figures["step_front"] = Run(pView, kStepFront);
    Untimed(pView, kUndo);
    return figures;
}

std::map<std::string, double> ConnectOnce(CCommandMap& map)
{
    CVelmoraView* pView = map.View();
    pView->DeselectAll();
    const std::vector<CShape*>& boxes = map.Boxes();
    const size_t nCount = std::min<size_t>(boxes.size(), kConnectedBoxes);
    for (size_t i = 0; i < nCount; ++i)
        pView->SelectShape(boxes[i], TRUE);
    Settle();
    std::map<std::string, double> figures;
    figures["smart_connect"] = Run(pView, kSmartConnect);
    Untimed(pView, kUndo);
    return figures;
}

// The page's top-level objects before and after a repetition: a command
// that did nothing, or left something behind, measured nothing.
void RunFigures(benchmark::State& state, Repetition pRepetition)
{
    const int n = static_cast<int>(state.range(0));
    CCommandMap* pMap = bench::MapOrSkip<CCommandMap, &CCommandMap::N>(state, n);
    if (pMap == nullptr)
        return;
    const int nBefore = pMap->Root()->GetMemberCount();
    pRepetition(*pMap);  // warm-up
    for (auto _ : state) {
        const std::map<std::string, double> figures = pRepetition(*pMap);
        double dTotal = 0;
        for (const auto& [strFigure, dMs] : figures) {
            Samples()[strFigure][n].push_back(dMs);
            dTotal += dMs;
        }
        state.SetIterationTime(dTotal / 1000.0);
    }
    if (pMap->Root()->GetMemberCount() != nBefore)
        state.SkipWithError("the page's objects were not put back");
}

void BM_SelectAll(benchmark::State& state)
{
    RunFigures(state, SelectAllOnce);
}

void BM_GroupUndoRedo(benchmark::State& state)
{
    RunFigures(state, GroupOnce);
}

void BM_UngroupUndo(benchmark::State& state)
{
    RunFigures(state, UngroupOnce);
}

void BM_Arrange(benchmark::State& state)
{
    RunFigures(state, ArrangeOnce);
}

void BM_SmartConnect(benchmark::State& state)
{
    RunFigures(state, ConnectOnce);
}

BENCHMARK(BM_SelectAll)->Arg(1000)->Arg(10000)->Apply(bench::RepeatedManualTimes<15>);
BENCHMARK(BM_GroupUndoRedo)->Arg(1000)->Arg(10000)->Apply(bench::RepeatedManualTimes<15>);
BENCHMARK(BM_UngroupUndo)->Arg(1000)->Arg(10000)->Apply(bench::RepeatedManualTimes<15>);
BENCHMARK(BM_Arrange)->Arg(1000)->Arg(10000)->Apply(bench::RepeatedManualTimes<15>);
BENCHMARK(BM_SmartConnect)->Arg(10000)->Apply(bench::RepeatedManualTimes<15>);

void PrintGoals()
{
    struct Goal {
        const char* pszFigure;
        double dGoalMs;
    };
    const Goal goals[] = {{"select_all", 50},  {"group", 300},        {"group_undo", 300},
                          {"group_redo", 200}, {"ungroup", 300},      {"ungroup_undo", 300},
                          {"flip_h", 200},     {"rotate_right", 200}, {"centre_page", 200},
                          {"step_front", 200}, {"smart_connect", 200}};
    std::printf("\n%-14s %-26s %-26s %-16s %s\n", "figure (ms)", "1,000: median (min-max)",
                "10,000: median (min-max)", "goal at 10,000", "10,000/1,000 (goal <= 11)");
    for (const Goal& g : goals) {
        const std::vector<double>& small = Samples()[g.pszFigure][1000];
        const std::vector<double>& large = Samples()[g.pszFigure][10000];
        const double dLarge = Median(large);
        char szGoal[40] = "-";
        if (!large.empty())
            std::snprintf(szGoal, sizeof szGoal, "< %.0f %s", g.dGoalMs,
                          dLarge < g.dGoalMs ? "met" : "MISSED");
        char szRatio[40] = "-";
        if (!small.empty() && !large.empty() && Median(small) > 0) {
            const double dRatio = dLarge / Median(small);
            std::snprintf(szRatio, sizeof szRatio, "%.2f %s", dRatio, dRatio <= 11 ? "met" : "MISSED");
        }
        std::printf("%-14s %-26s %-26s %-16s %s\n", g.pszFigure, bench::SampleCell(small).c_str(),
                    bench::SampleCell(large).c_str(), szGoal, szRatio);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks<CCommandMap>(argc, argv, PrintGoals);
}
