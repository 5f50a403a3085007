// The map view's periphery on the headless host: a child frame with its two
// rulers, its scroll-bar bars and the map view at 1600 x 1000 client
// pixels, the document in millimetres, showing the map view benchmark's
// page (boxes with a two-word text and the connectors between them,
// bench/BenchBoxMap.h) at N shapes.
// Figures (ms):
//   rulers_whole, rulers_400  both rulers repainted (RedrawRulers: each
//             invalidated and painted at once through its off-screen
//             picture) after one line down (untimed, scrolled back
//             afterwards), at Whole Page and at 400 %;
//   pan_tick  one tick of the pan window (its timer message with the
//             pointer 28 pixels right of and below where panning began, so
//             the view scrolls 3 pixels on both axes: the picture and
//             the window scrolled, the uncovered strips composed, both
//             rulers painted) until the loop is idle again, presented; at
//             one Zoom In step from Whole Page, where the page is larger
//             than the window; an untimed tick back follows each;
//   menu      a right click on a main branch with ten action rows (the
//             press selecting it, the release, WM_CONTEXTMENU, the menu
//             built and tracked) until its popup's first paint has been
//             presented, at the moment the menu loop first waits.
// The rulers are timed at N = 10,000, the pan tick at 10,000 and 40,000,
// the menu on a small map (N = 100) and, for comparison, at 10,000, where
// the right press's repaint of the selection costs most of it. Each figure is the median of 20 repetitions
// after one untimed warm-up, with the minimum and maximum. After the runs a table gives each figure against
// its goal.
//
// Goals: the rulers under 1 ms a pair; the pan tick under 8 ms at 10,000
// shapes (so the 10 ms timer keeps up) and within 4.5 times that at
// 40,000; the menu under 16 ms (on the small map).
// Run: taskset -c 7 build/release/bench/ViewPeripheryBench
#include <benchmark/benchmark.h>

#include <cstdint>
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
#include "engine/cells/ShapeRecords.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/host/DriverFailure.h"
#include "platform/host/TestDriver.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuLoop.h"
#include "platform/user/Messages.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"
#include "resources/ViewIds.h"
#include "view/MapViewServices.h"
#include "view/PanWnd.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kClientWidth = 1600;
constexpr int kClientHeight = 1000;
// Nothing of the modules has this id: the frames load no menu, icon or keys.
constexpr UINT kNoResources = 7756;
// The pointer this far from where panning began scrolls 3 pixels a tick.
constexpr int kPanOffset = 28;
constexpr int kActions = 10;
// Main-branch form Curved.
constexpr int kMainBranchRole = 3;

bench::CBenchDesk& Desk()
{
    static bench::CBenchDesk desk(new bench::CBenchApp, kNoResources, kClientWidth, kClientHeight);
    desk.UseRulers(true);
    return desk;
}

void Settle()
{
    Desk().Settle();
}

// A document of the map in the view at Whole Page, millimetres.
class CPeripheryMap {
public:
    explicit CPeripheryMap(int n)
        : m_n(n)
        , m_view(Desk(), kClientWidth, kClientHeight)
    {
        if (m_view.View() == nullptr)
            return;
        m_view.Show(std::make_unique<CBoxMap>(m_view.Root(), m_view.View()->GetContext(), n,
                                              CBoxMap::ColumnsFor(n, double(kClientWidth) / kClientHeight),
                                              true));
        auto* pFrame = dynamic_cast<CMapViewFrame*>(m_view.View()->GetParentFrame());
        if (pFrame == nullptr || pFrame->GetHorzRuler() == nullptr || pFrame->GetVertRuler() == nullptr)
            m_view.SetError("the frame has no rulers");
    }

    const std::string& Error() const { return m_view.Error(); }
    CVelmoraView* View() const { return m_view.View(); }
    int N() const { return m_n; }
    // The box in the middle of the page, made a main branch with ten
    // action rows once.
    CShape* Branch()
    {
        CShape* pBox = m_view.Map()->GetBoxes()[m_view.Map()->GetBoxes().size() / 2];
        if (pBox->GetActions().empty()) {
            pBox->SetRole(kMainBranchRole);
            for (int i = 0; i < kActions; ++i) {
                auto pAction = std::make_unique<CShapeAction>();
                pAction->Menu.SetText(("Action " + std::to_string(i + 1)).c_str());
                pBox->GetActions().push_back(std::move(pAction));
            }
        }
        return pBox;
    }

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

// Per figure and N, every repetition's figure.
bench::FigureSamples& Samples()
{
    static bench::FigureSamples samples;
    return samples;
}

// Once per figure and N, the first run is a warm-up and not counted.
bool IsWarmUp(const std::string& strFigure, int n)
{
    static std::map<std::string, std::map<int, bool>> warmed;
    const bool bFirst = !warmed[strFigure][n];
    warmed[strFigure][n] = true;
    return bFirst;
}

void Record(benchmark::State& state, const std::string& strFigure, int n, double dMs)
{
    state.SetIterationTime(dMs / 1000.0);
    Samples()[strFigure][n].push_back(dMs);
}

// One line down and the rulers repainted; the line scrolled back untimed.
double RulerPair(CVelmoraView* pView)
{
    pView->DoScroll(MAKEWORD(0xFF, SB_LINEDOWN), 0);
    Settle();
    const auto t0 = Clock::now();
    pView->RedrawRulers();
    const double dMs = Millis(t0);
    pView->DoScroll(MAKEWORD(0xFF, SB_LINEUP), 0);
    Settle();
    return dMs;
}

void BM_Rulers(benchmark::State& state, bool bWholePage)
{
    const int n = static_cast<int>(state.range(0));
    CPeripheryMap* pMap = bench::MapOrSkip<CPeripheryMap, &CPeripheryMap::N>(state, n);
    if (pMap == nullptr)
        return;
    CVelmoraView* pView = pMap->View();
    if (bWholePage)
        pView->OnZoomWholePage();
    else
        pView->SendMessage(WM_COMMAND, ID_ZOOM_400, 0);
    Settle();
    const std::string strFigure = bWholePage ? "rulers_whole" : "rulers_400";
    if (IsWarmUp(strFigure, n))
        RulerPair(pView);
    for (auto _ : state)
        Record(state, strFigure, n, RulerPair(pView));
    pView->OnZoomWholePage();
    Settle();
}

// The pan window over the view's centre, made once per map.
HWND StartPanning(CVelmoraView* pView, POINT& ptStart)
{
    platform::CTestDriver& driver = Desk().Driver();
    const HWND hwndView = pView->GetSafeHwnd();
    const POINT ptPress{kClientWidth / 2, kClientHeight / 2};
    driver.MoveMouse(hwndView, ptPress);
    driver.ButtonDown(hwndView, ptPress, platform::MouseButton::Middle);
    driver.RunUntilIdle();
    const HWND hwndPan = ::GetCapture();
    ::GetCursorPos(&ptStart);
    return hwndPan != hwndView ? hwndPan : nullptr;
}

// One tick with the pointer at (d, d) from where panning began.
double PanTick(HWND hwndPan, POINT ptStart, int d)
{
    platform::CTestDriver& driver = Desk().Driver();
    driver.MoveMouseOnScreen(POINT{ptStart.x + d, ptStart.y + d});
    driver.RunUntilIdle();
    const auto t0 = Clock::now();
    ::SendMessage(hwndPan, WM_TIMER, CPanWnd::kTimerId, 0);
    driver.RunUntilIdle();
    const double dMs = Millis(t0);
    driver.Host().ClearPresented();
    return dMs;
}

void BM_PanTick(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CPeripheryMap* pMap = bench::MapOrSkip<CPeripheryMap, &CPeripheryMap::N>(state, n);
    if (pMap == nullptr)
        return;
    CVelmoraView* pView = pMap->View();
    pView->OnZoomWholePage();
    pView->SendMessage(WM_COMMAND, ID_ZOOM_IN, 0);
    Settle();
    POINT ptStart{};
    const HWND hwndPan = StartPanning(pView, ptStart);
    if (hwndPan == nullptr) {
        state.SkipWithError("no pan window");
        return;
    }
    const CPoint originBefore(static_cast<int>(pView->GetContext()->GetOrigin()->x),
                              static_cast<int>(pView->GetContext()->GetOrigin()->y));
    if (IsWarmUp("pan_tick", n)) {
        PanTick(hwndPan, ptStart, kPanOffset);
        PanTick(hwndPan, ptStart, -kPanOffset);
    }
    for (auto _ : state) {
        Record(state, "pan_tick", n, PanTick(hwndPan, ptStart, kPanOffset));
        PanTick(hwndPan, ptStart, -kPanOffset);
    }
    // A tick that scrolled nothing measured nothing.
    PanTick(hwndPan, ptStart, kPanOffset);
    const CDPoint* pOrigin = pView->GetContext()->GetOrigin();
    if (static_cast<int>(pOrigin->x) == originBefore.x || static_cast<int>(pOrigin->y) == originBefore.y)
        state.SkipWithError("the pan tick did not scroll both ways");
    // A key ends panning.
    Desk().Driver().PressKey(VK_ESCAPE);
    Settle();
    pView->OnZoomWholePage();
    Settle();
}

// The right click until the popup's first paint is on the screen.
double RightClickMenu(CPeripheryMap& map, bool& bShown)
{
    platform::CTestDriver& driver = Desk().Driver();
    CVelmoraView* pView = map.View();
    CShape* pBranch = map.Branch();
    const CPoint pt = pView->GetContext()->PageToDevicePoint(
        pBranch->LocalToPage(CDPoint(CBoxMap::kBoxWidth / 2, CBoxMap::kBoxHeight / 2)));
    pView->DeselectAll();
    Settle();
    // Past the double-click time: the click is one of its own.
    driver.Advance(1000);
    driver.MoveMouse(pView->GetSafeHwnd(), POINT{pt.x, pt.y});
    driver.RunUntilIdle();
    double dMs = 0;
    bShown = false;
    Clock::time_point t0;
    driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        dMs = Millis(t0);
        const auto popups = platform::GetMenuLoopPopups();
        for (const auto& presented : driver.Host().GetPresented())
            bShown = bShown || (!popups.empty() && presented.hwnd == popups[0].hwnd);
        ::EndMenu();
    });
    driver.Host().ClearPresented();
    t0 = Clock::now();
    driver.Click(pView->GetSafeHwnd(), POINT{pt.x, pt.y}, platform::MouseButton::Right);
    driver.RunUntilIdle();
    driver.Host().ClearPresented();
    return dMs;
}

void BM_Menu(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CPeripheryMap* pMap = bench::MapOrSkip<CPeripheryMap, &CPeripheryMap::N>(state, n);
    if (pMap == nullptr)
        return;
    bool bShown = false;
    if (IsWarmUp("menu", n))
        RightClickMenu(*pMap, bShown);
    for (auto _ : state) {
        const double dMs = RightClickMenu(*pMap, bShown);
        if (!bShown) {
            state.SkipWithError("the menu's popup was not on the screen");
            return;
        }
        Record(state, "menu", n, dMs);
    }
}

void BM_RulersWholePage(benchmark::State& state)
{
    BM_Rulers(state, true);
}

void BM_Rulers400(benchmark::State& state)
{
    BM_Rulers(state, false);
}

BENCHMARK(BM_RulersWholePage)->Arg(10000)->Apply(bench::RepeatedManualTimes<20>);
BENCHMARK(BM_Rulers400)->Arg(10000)->Apply(bench::RepeatedManualTimes<20>);
BENCHMARK(BM_PanTick)->Arg(10000)->Apply(bench::RepeatedManualTimes<20>);
BENCHMARK(BM_Menu)->Arg(10000)->Apply(bench::RepeatedManualTimes<20>);
BENCHMARK(BM_PanTick)->Arg(40000)->Apply(bench::RepeatedManualTimes<20>);
BENCHMARK(BM_Menu)->Arg(100)->Apply(bench::RepeatedManualTimes<20>);

void PrintGoals()
{
    auto cell = [](const char* pszFigure, int n) {
        char sz[80] = "-";
        const std::vector<double>& v = Samples()[pszFigure][n];
        if (!v.empty())
            std::snprintf(sz, sizeof sz, "%.3f (%.3f-%.3f)", Median(v), Minimum(v), Maximum(v));
        return std::string(sz);
    };
    struct Goal {
        const char* pszFigure;
        int n;
        double dGoalMs;  // 0: no goal, shown for comparison
    };
    const Goal goals[] = {{"rulers_whole", 10000, 1}, {"rulers_400", 10000, 1}, {"pan_tick", 10000, 8},
                          {"pan_tick", 40000, 0},     {"menu", 100, 16},        {"menu", 10000, 0}};
    std::printf("\n%-14s %8s  %-28s %s\n", "figure (ms)", "N", "median (min-max)", "goal");
    for (const Goal& g : goals) {
        const double dMedian = Median(Samples()[g.pszFigure][g.n]);
        char szGoal[40] = "-";
        if (g.dGoalMs > 0)
            std::snprintf(szGoal, sizeof szGoal, "< %.0f %s", g.dGoalMs,
                          dMedian > 0 && dMedian < g.dGoalMs ? "met" : "MISSED");
        std::printf("%-14s %8d  %-28s %s\n", g.pszFigure, g.n, cell(g.pszFigure, g.n).c_str(), szGoal);
    }
    const double dSmall = Median(Samples()["pan_tick"][10000]);
    const double dLarge = Median(Samples()["pan_tick"][40000]);
    if (dSmall > 0 && dLarge > 0)
        std::printf("pan_tick 40,000 / 10,000: %.2f (goal <= 4.5) %s\n", dLarge / dSmall,
                    dLarge / dSmall <= 4.5 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks<CPeripheryMap>(argc, argv, PrintGoals);
}
