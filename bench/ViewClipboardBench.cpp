// The map view's clipboard on the headless host: a child frame with the map
// view at 1600 x 1000 client pixels, showing the map view benchmark's page
// (boxes with a two-word text and the connectors glued between them, half
// the shapes, bench/BenchBoxMap.h) at N shapes, all selected.
// Figures (ms):
//   copy        Copy (Ctrl+C) from the command until the clipboard holds the
//               data, the native record rendered once (asked for here, as a
//               paste asks for it);
//   paste       Paste (Ctrl+V) into the same page, until the pasted shapes
//               are selected and painted;
//   paste_undo  Undo of that paste, until painted;
//   drop        the same data dropped, copied (Ctrl held), on a second view
//               of the document: enter, one movement and the drop, until
//               the dropped shapes are painted; its Undo untimed.
// Each figure is the median of 11 repetitions after one untimed warm-up,
// with the minimum and maximum. After the runs a table gives each figure
// against its goal.
//
// Goals at 10,000: copy and paste each under 300 ms; each within 11 times
// its 1,000 figure. paste_undo and drop are given beside them.
// Run: taskset -c 7 build/release/bench/ViewClipboardBench
#include <benchmark/benchmark.h>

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
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "platform/user/Messages.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kClientWidth = bench::kMapViewWidth;
constexpr int kClientHeight = bench::kMapViewHeight;

// The commands, by the program's ids.
constexpr UINT kSelectAll = 0xE12A;
constexpr UINT kUndo = 0xE12B;
constexpr UINT kCopy = 0xE122;
constexpr UINT kPaste = 0xE125;
constexpr DWORD kCopyShapes = 0x10;
constexpr DWORD kControlKey = 0x0008;  // MK_CONTROL

bench::CBenchDesk& Desk()
{
    return bench::MapViewDesk();
}

void Settle()
{
    Desk().Settle();
}

CLIPFORMAT DrawingFormat()
{
    static const auto cf = static_cast<CLIPFORMAT>(::RegisterClipboardFormat("Tavolen Drawing"));
    return cf;
}

// The map in one view, and a second view of its document for the drop.
class CClipMap {
public:
    explicit CClipMap(int n)
        : m_n(n)
        , m_view(Desk(), kClientWidth, kClientHeight)
    {
        if (m_view.View() == nullptr)
            return;
        m_view.Show(std::make_unique<CBoxMap>(m_view.Root(), m_view.View()->GetContext(), n,
                                              CBoxMap::ColumnsFor(n, double(kClientWidth) / kClientHeight)));
        CMultiDocTemplate* pTemplate = Desk().Template();
        CFrameWnd* pFrame = pTemplate->CreateNewFrame(m_view.Doc(), nullptr);
        if (pFrame == nullptr) {
            m_view.SetError("no second frame");
            return;
        }
        pTemplate->InitialUpdateFrame(pFrame, m_view.Doc());
        Settle();
        for (POSITION pos = m_view.Doc()->GetFirstViewPosition(); pos != nullptr;) {
            auto* pView = dynamic_cast<CVelmoraView*>(m_view.Doc()->GetNextView(pos));
            if (pView != nullptr && pView != m_view.View())
                m_pSecond = pView;
        }
        if (m_pSecond == nullptr)
            m_view.SetError("no second view");
        else
            m_pSecond->OnZoomWholePage();
        Settle();
    }

    const std::string& Error() const { return m_view.Error(); }
    CVelmoraView* View() const { return m_view.View(); }
    CVelmoraView* Second() const { return m_pSecond; }
    CGroup* Root() const { return m_view.Root(); }
    int N() const { return m_n; }

private:
    int m_n;
    bench::CBoxMapView m_view;
    CVelmoraView* m_pSecond = nullptr;  // owned by its frame
};

using bench::Clock;
using bench::Median;
using bench::Millis;

using bench::ErrorOfRun;
using bench::Samples;

void Command(CVelmoraView* pView, UINT nID)
{
    pView->SendMessage(WM_COMMAND, nID, 0);
    Settle();
}

// The native record fetched from the clipboard, as a paste fetches it.
bool FetchRecord()
{
    COleDataObject data;
    if (!data.AttachClipboard())
        return false;
    HGLOBAL hRecord = data.GetGlobalData(DrawingFormat());
    if (hRecord == nullptr)
        return false;
    const bool bSome = ::GlobalSize(hRecord) > 0;
    ::GlobalFree(hRecord);
    return bSome;
}

std::map<std::string, double> ClipboardOnce(CClipMap& map)
{
    std::map<std::string, double> figures;
    CVelmoraView* pView = map.View();
    const int nBefore = map.Root()->GetMemberCount();
    Command(pView, kSelectAll);

    auto t0 = Clock::now();
    pView->SendMessage(WM_COMMAND, kCopy, 0);
    const bool bFetched = FetchRecord();
    Settle();
    figures["copy"] = Millis(t0);
    if (!bFetched)
        ErrorOfRun() = "the copy put no record on the clipboard";

    t0 = Clock::now();
    Command(pView, kPaste);
    figures["paste"] = Millis(t0);
    if (map.Root()->GetMemberCount() != 2 * nBefore)
        ErrorOfRun() = "the paste did not add the copied shapes";

    t0 = Clock::now();
    Command(pView, kUndo);
    figures["paste_undo"] = Millis(t0);
    if (map.Root()->GetMemberCount() != nBefore)
        ErrorOfRun() = "Undo did not take the paste back";

    if (CVelmoraView* pSecond = map.Second()) {
        COleDataObject data;
        const CPoint pt(kClientWidth / 2, kClientHeight / 2);
        t0 = Clock::now();
        if (data.AttachClipboard()) {
            pSecond->OnDragEnter(&data, kControlKey, pt);
            pSecond->OnDragOver(&data, kControlKey, CPoint(pt.x + 8, pt.y + 8));
            pSecond->OnDrop(&data, kCopyShapes, CPoint(pt.x + 8, pt.y + 8));
        }
        Settle();
        figures["drop"] = Millis(t0);
        if (map.Root()->GetMemberCount() != 2 * nBefore)
            ErrorOfRun() = "the drop did not add the copied shapes";
        Command(pSecond, kUndo);
        if (map.Root()->GetMemberCount() != nBefore)
            ErrorOfRun() = "Undo did not take the drop back";
    }
    return figures;
}

void BM_Clipboard(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CClipMap* pMap = bench::MapOrSkip<CClipMap, &CClipMap::N>(state, n);
    if (pMap == nullptr)
        return;
    ClipboardOnce(*pMap);  // warm-up
    for (auto _ : state) {
        double dTotal = 0;
        for (const auto& [strFigure, dMs] : ClipboardOnce(*pMap)) {
            Samples()[strFigure][n].push_back(dMs);
            dTotal += dMs;
        }
        state.SetIterationTime(dTotal / 1000.0);
    }
    if (!ErrorOfRun().empty())
        state.SkipWithError(ErrorOfRun().c_str());
}

BENCHMARK(BM_Clipboard)->Arg(1000)->Arg(10000)->Apply(bench::RepeatedManualTimes<11>);

void PrintGoals()
{
    struct Goal {
        const char* pszFigure;
        double dGoalMs;  // 0: no goal, given beside the others
    };
    const Goal goals[] = {{"copy", 300}, {"paste", 300}, {"paste_undo", 0}, {"drop", 0}};
    std::printf("\n%-11s %-26s %-26s %-16s %s\n", "figure (ms)", "1,000: median (min-max)",
                "10,000: median (min-max)", "goal at 10,000", "10,000/1,000");
    for (const Goal& g : goals) {
        const std::vector<double>& small = Samples()[g.pszFigure][1000];
        const std::vector<double>& large = Samples()[g.pszFigure][10000];
        const double dLarge = Median(large);
        char szGoal[40] = "-";
        if (g.dGoalMs > 0 && !large.empty())
            std::snprintf(szGoal, sizeof szGoal, "< %.0f %s", g.dGoalMs,
                          dLarge < g.dGoalMs ? "met" : "MISSED");
        char szRatio[48] = "-";
        if (!small.empty() && !large.empty() && Median(small) > 0) {
            const double dRatio = dLarge / Median(small);
            if (g.dGoalMs > 0)
                std::snprintf(szRatio, sizeof szRatio, "%.2f (goal <= 11) %s", dRatio,
                              dRatio <= 11 ? "met" : "MISSED");
            else
                std::snprintf(szRatio, sizeof szRatio, "%.2f", dRatio);
        }
        std::printf("%-11s %-26s %-26s %-16s %s\n", g.pszFigure, bench::SampleCell(small).c_str(),
                    bench::SampleCell(large).c_str(), szGoal, szRatio);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks<CClipMap>(argc, argv, PrintGoals);
}
