// The map view's hover tips on the headless host: UpdateMapTip, the search a
// mouse move without a button makes for the tip under the pointer, over a
// page of boxes with a two-word text and as many glued connectors
// (bench/BenchBoxMap.h), at 10,000 and 40,000 shapes, a note on every fifth
// box. The boxes with a note are sub-branches, so that their note marks
// show and are tested as a map's are. The view's client is 1600 x 1000 at
// Whole Page; the selection is empty and the Select tool is on, so every
// search runs: symbols, then notes and links, from the top of the page down.
//
// One figure: 1,000 moves (a point walked across the page in 1,000 steps,
// every tenth step resting on a note mark, where the tip is asked for and
// measured, the others hiding it again). Each figure
// is the median of 15 repetitions after one untimed warm-up, with the
// minimum and maximum, per move. After the runs a table gives each figure
// against its goal.
//
// Goals: under 0.5 ms a move at 10,000 shapes; at 40,000 within 4.5 times
// the figure at 10,000.
// Run: taskset -c 7 build/release/bench/MapTipBench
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
#include "engine/render/CurrentContext.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/host/DriverFailure.h"
#include "platform/mfc/DocTemplate.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kClientWidth = 1600;
constexpr int kClientHeight = 1000;
constexpr int kMoves = 1000;
// The template's and the main frame's resource id: nothing of the modules
// has it, so the frames load no menu, icon or keys.
constexpr UINT kNoResources = 7751;

bench::CBenchDesk& Desk()
{
    static bench::CBenchDesk desk(new bench::CBenchApp, kNoResources, kClientWidth, kClientHeight);
    return desk;
}

void Settle()
{
    Desk().Settle();
}

// A document of the map in a child frame at Whole Page, and the points of
// the walk.
class CTipMap {
public:
    explicit CTipMap(int nShapes)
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
        CRect rc;
        m_pView->GetClientRect(&rc);
        CRect rcFrame;
        pFrame->GetWindowRect(&rcFrame);
        pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.Width() + kClientWidth - rc.Width(),
                             rcFrame.Height() + kClientHeight - rc.Height(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pFrame->RecalcLayout();
        Settle();
        CViewContext* pContext = m_pView->GetContext();
        pContext->MakeCurrent();
        m_pMap = std::make_unique<CBoxMap>(
            m_pDoc->GetDrawing()->GetPage(0)->GetRootGroup(), pContext, nShapes,
            CBoxMap::ColumnsFor(nShapes, double(kClientWidth) / kClientHeight), true);
        const CDPoint size = m_pMap->GetPageSize();
        m_pDoc->GetDrawing()->SetPageWidth(size.x);
        m_pDoc->GetDrawing()->SetPageHeight(size.y);
        m_pView->UpdateScrollSizes();
        m_pView->OnZoomWholePage();
        Settle();
        pContext->SetTool(TOOL_SELECT);
        const std::vector<CShape*>& boxes = m_pMap->GetBoxes();
        std::vector<CShape*> noted;
        for (size_t i = 0; i < boxes.size(); i += 5) {
            boxes[i]->SetRole(ROLE_SUB_CURVED);
            boxes[i]->SetDesc("A note of a few words\r\non two lines");
            noted.push_back(boxes[i]);
        }
        // The walk: a diagonal sweep over the page; every tenth point on a
        // note mark, found from the mark's anchor as the marks lie.
        const double px = pContext->GetPixelSizeX();
        const double py = pContext->GetPixelSizeY();
        for (int i = 0; i < kMoves; ++i) {
            if (i % 10 == 0 && !noted.empty()) {
                CShape* pBox = noted[static_cast<size_t>(i / 10) * 7 % noted.size()];
                CDPoint anchor;
                if (pBox->GetMarkAnchor(anchor)) {
                    m_points.emplace_back(anchor.x + 5.0 * pContext->GetDrawingScale() + 5 * px,
                                          anchor.y + py);
                    continue;
                }
            }
            const double t = double(i) / kMoves;
            m_points.emplace_back(size.x * t, size.y * (0.5 + 0.45 * ((i % 2) ? t : -t)));
        }
    }
    ~CTipMap()
    {
        if (m_pDoc != nullptr) {
            m_pMap.reset();
            m_pDoc->OnCloseDocument();
            Settle();
        }
    }
    CTipMap(const CTipMap&) = delete;
    CTipMap& operator=(const CTipMap&) = delete;

    const std::string& Error() const { return m_strError; }
    CVelmoraView* View() const { return m_pView; }
    int Shapes() const { return m_nShapes; }
    const std::vector<CDPoint>& Points() const { return m_points; }

private:
    int m_nShapes;
    std::string m_strError;
    CVelmoraDoc* m_pDoc = nullptr;    // owned by the template
    CVelmoraView* m_pView = nullptr;  // owned by its frame
    std::unique_ptr<CBoxMap> m_pMap;
    std::vector<CDPoint> m_points;
};

using Clock = std::chrono::steady_clock;

std::map<int, std::vector<double>>& Samples()
{
    static std::map<int, std::vector<double>> samples;
    return samples;
}

// 1,000 moves, the tip hidden before the walk; ms a move.
double Walk(CTipMap& map, int& nAsked)
{
    CVelmoraView* pView = map.View();
    pView->HideMapTip();
    nAsked = 0;
    const auto t0 = Clock::now();
    for (const CDPoint& pt : map.Points()) {
        pView->UpdateMapTip(pt);
        nAsked += pView->m_tipWnd.GetText().IsEmpty() ? 0 : 1;
    }
    const double dMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    return dMs / kMoves;
}

void BM_UpdateMapTip(benchmark::State& state)
{
    CTipMap* pMap = bench::MapOrSkip<CTipMap, &CTipMap::Shapes>(state, static_cast<int>(state.range(0)));
    if (pMap == nullptr)
        return;
    int nAsked = 0;
    Walk(*pMap, nAsked);  // the warm-up
    std::vector<double>& samples = Samples()[pMap->Shapes()];
    for (auto _ : state) {
        const double dMs = Walk(*pMap, nAsked);
        state.SetIterationTime(dMs * kMoves / 1e3);
        samples.push_back(dMs);
    }
    state.counters["tips_asked"] = nAsked;
    if (nAsked == 0)
        state.SkipWithError("no move found a note mark");
    pMap->View()->HideMapTip();
}

using bench::Maximum;
using bench::Median;
using bench::Minimum;

BENCHMARK(BM_UpdateMapTip)
    ->Arg(10000)
    ->Arg(40000)
    ->Iterations(1)
    ->Repetitions(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum)
    ->ComputeStatistics("max", Maximum)
    ->ReportAggregatesOnly(true);

void PrintGoals()
{
    auto& samples = Samples();
    auto cell = [&](int n) {
        char sz[64] = "-";
        const std::vector<double>& s = samples[n];
        if (!s.empty())
            std::snprintf(sz, sizeof sz, "%.4f (%.4f-%.4f)", Median(s), Minimum(s), Maximum(s));
        return std::string(sz);
    };
    const double dSmall = Median(samples[10000]);
    const double dLarge = Median(samples[40000]);
    std::printf("\n%-24s %-30s %-30s\n", "ms a move", "10,000: median (min-max)", "40,000: median (min-max)");
    std::printf("%-24s %-30s %-30s\n", "UpdateMapTip", cell(10000).c_str(), cell(40000).c_str());
    if (dSmall > 0)
        std::printf("goal at 10,000: < 0.5 ms a move: %s\n", dSmall < 0.5 ? "met" : "MISSED");
    if (dSmall > 0 && dLarge > 0)
        std::printf("40,000 / 10,000: %.2f (goal <= 4.5: %s)\n", dLarge / dSmall,
                    dLarge / dSmall <= 4.5 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks<CTipMap>(argc, argv, PrintGoals);
}
