// Arrange Map on the mind-map benchmarks' maps (bench/BenchMindTree.h: N
// nodes, the theme with 8 main branches, every other node up to 5 children)
// of 1,000, 10,000 and 50,000 nodes, generated in the Right style (every
// main branch on the right) into the page of a new document shown by the
// map view in a child frame on the headless host. BM_ArrangeRadial/N: the
// view's Arrange Map with Radial (the menu command, 33387), timed from the
// call to its return: the map tree, the layout, the undo records, the
// recalculation, the final refresh and Whole Map. The view is painted
// before the call; the paint the refresh queues comes after the return and
// is not timed (paint_after_ms gives it).
//
// Counters: tip_moves (the kind-112 records of the "Arrange Map" step),
// layout_ms and layout_share (the layout alone: the progress window's life,
// from its creation to its destruction around the layout of the theme),
// steps (progress steps), left/right (main branches per side afterwards).
//
// Goal (Release, one core): 10,000 under 150 ms; 50,000 within six times
// the 10,000 figure.
//
// Every size runs once per process; take medians of five fresh processes:
//   for i in 1 2 3 4 5; do
//     taskset -c 7 build/release/bench/ArrangeBench --benchmark_filter='/10000/'
//   done
//
// Measured (Release, taskset -c 6, load 10 to 16 on 8 cores; medians of
// five processes, range in brackets):
//
//                     1,000            10,000             50,000
//   Arrange Map    30 (24-38) ms    339 (323-359) ms   1,824 (1,721-2,294) ms
//   layout share       96 %              90 %               88 %
//   tip moves         1,003             6,252             31,252
//
// Misses the 10,000 goal: 2.3 times the 150 ms. 50,000 takes 5.4 times
// 10,000, within the six times by the medians (the ranges give 4.8 to 7.1:
// the load decides as much as the map). The first round measured 352
// (327-425), 2,261 (1,727-2,393) and 37 (28-50) ms at a load of 6 to 9.
// Run interleaved with the first round's code on one core in one session
// (load about 8.5), this one takes 351 against 395 ms at 10,000 (five
// processes each) and 1,849 against 1,995 ms at 50,000 (three each), 11 and
// 7 % less: a group taking its own repaint area no longer makes every
// member's handles before each member makes them again, and the map tree
// keeps the shapes it has taken in a table by id rather than a hash set.
//
// Where the 10,000 go (perf, CPU time inside Arrange Map): about 62 % the
// recalculation of the moved blocks (the glue of every branch, 17 %; the
// formulas, 15 %; each shape's width, bounds, handles and text following),
// 17 % the tip writes (each compiles its "Controls.X1+..." formulas, 7 %,
// and marks its group's area for repaint before and after), 13 % the
// repaint areas in all (each shape's handles through its transform), 9 %
// the page's bounds gathered once at the end, 2 to 3 % the map tree, 4 %
// the anchors. Every branch moves, so every shape is recalculated at least
// once; at about 20 us a branch that alone is 200 ms. Taking each shape's
// repaint area only where it starts and where it ends, rather than at every
// move and recalculation, was tried and measured no gain (the areas moved
// to the end, the total stayed): most shapes are marked about twice anyway.
// Before the moves were recalculated together (each tip recalculated what
// hangs on it, and the page's bounds and scroll bars were renewed after
// every tip) the same map took 91 s, 1.2 s once the page update waited for
// the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchMindTree.h"
#include "bench/support/BenchDesk.h"
#include "document/AppServices.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/UndoHistory.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ProgressSink.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/DocTemplate.h"
#include "view/VelmoraView.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

constexpr int kClientWidth = 1600;
constexpr int kClientHeight = 1000;
// Neither the template nor the main frame has resources of this id.
constexpr UINT kNoResources = 7751;
// Tools > Arrange Map > Radiational.
constexpr UINT kArrangeRadial = 33387;

// --- The windows ---------------------------------------------------------------

// The progress window, played: it counts its steps, and the time between
// its creation and its destruction is the layout's.
class CTimedProgress : public CProgressSink {
public:
    void StepIt() override { m_nSteps++; }

    Clock::time_point m_Start;
    long long m_nSteps = 0;
};

// The application, with a progress window that only measures.
class CTimedApp : public bench::CBenchApp {
public:
    CProgressSink* CreateProgress(CWnd*) override
    {
        if (!m_bMeasure)
            return nullptr;
        m_Progress.m_Start = Clock::now();
        return &m_Progress;
    }
    void DestroyProgress(CProgressSink* pProgress) override
    {
        if (pProgress == &m_Progress)
            m_dLayout += Seconds(m_Progress.m_Start);
    }

    void StartMeasuring()
    {
        m_bMeasure = true;
        m_dLayout = 0;
        m_Progress.m_nSteps = 0;
    }
    void StopMeasuring() { m_bMeasure = false; }

    CTimedProgress m_Progress;
    double m_dLayout = 0;
    bool m_bMeasure = false;
};

// --- The map in its view ---------------------------------------------------------

// A new document in its frame, the view's client 1600 x 1000, with the map
// of nNodes generated in the Right style and painted.
class CMapWindow {
public:
    CMapWindow(bench::CBenchDesk& desk, int nNodes)
        : m_desk(desk)
    {
        m_pDoc = dynamic_cast<CVelmoraDoc*>(desk.Template()->OpenDocumentFile(nullptr));
        desk.Settle();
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
        SetClientSize();
        m_pView->GetContext()->MakeCurrent();
        m_pDoc->GetDrawing()->SetMapLayout(MAP_LAYOUT_RIGHT);
        std::unique_ptr<CShapeTree> pTree = benchtree::BuildTree(nNodes);
        m_pView->GenerateMap(pTree->GetRoot(), TRUE);
        desk.Settle();
        if (m_pDoc->GetDrawing()->GetMapLayout() != MAP_LAYOUT_RIGHT || CountSides().second != 8)
            m_strError = "the map was not generated with its main branches on the right";
    }
    ~CMapWindow()
    {
        if (m_pDoc != nullptr) {
            m_pDoc->OnCloseDocument();
            m_desk.Settle();
        }
        ResetCurrentViewContext();
    }
    CMapWindow(const CMapWindow&) = delete;
    CMapWindow& operator=(const CMapWindow&) = delete;

    const std::string& Error() const { return m_strError; }
    CVelmoraView* View() const { return m_pView; }
    CVelmoraDoc* Doc() const { return m_pDoc; }
    CGroup* Root() const { return m_pDoc->GetDrawing()->GetPage(0)->GetRootGroup(); }

    // Main branches whose tip lies left and right of their start.
    std::pair<int, int> CountSides() const
    {
        int nLeft = 0;
        int nRight = 0;
        CGroup* pRoot = Root();
        for (int i = 0; i < pRoot->GetMemberCount(); i++) {
            const CPaint* pShape = pRoot->GetMember(i);
            if (pShape->GetRole() != ROLE_MAIN_CURVED || pShape->GetControls().size() < 2)
                continue;
            const auto& controls = pShape->GetControls();
            const CDPoint start =
                pShape->LocalToPage(CDPoint(controls[0]->X.GetValue(), controls[0]->Y.GetValue()));
            const CDPoint tip =
                pShape->LocalToPage(CDPoint(controls[1]->X.GetValue(), controls[1]->Y.GetValue()));
            (tip.x < start.x ? nLeft : nRight)++;
        }
        return {nLeft, nRight};
    }

    // The tip moves and the name of the newest step.
    int CountTipMoves(int& rnName) const
    {
        rnName = 0;
        const CUndoTransaction* pStep = m_pDoc->GetDrawing()->GetUndoHistory()->GetCurrent();
        if (pStep == nullptr)
            return -1;
        int nMoves = 0;
        for (int i = 0; i < pStep->GetCount(); i++) {
            const CUndoRecord* pRecord = pStep->GetAt(i);
            if (pRecord->GetKind() == UNDO_KIND_CONTROL_MOVED)
                nMoves++;
            else if (pRecord->GetKind() == UNDO_KIND_NAME)
                rnName = pRecord->GetValue();
        }
        return nMoves;
    }

private:
    void SetClientSize()
    {
        CFrameWnd* pFrame = m_pView->GetParentFrame();
        for (int nTry = 0; nTry < 4; ++nTry) {
            CRect rc;
            m_pView->GetClientRect(&rc);
            if (rc.Width() == kClientWidth && rc.Height() == kClientHeight)
                return;
            CRect rcFrame;
            pFrame->GetWindowRect(&rcFrame);
            pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.Width() + kClientWidth - rc.Width(),
                                 rcFrame.Height() + kClientHeight - rc.Height(),
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            pFrame->RecalcLayout();
            m_desk.Settle();
        }
    }

    bench::CBenchDesk& m_desk;
    std::string m_strError;
    CVelmoraDoc* m_pDoc = nullptr;    // owned by the template
    CVelmoraView* m_pView = nullptr;  // owned by its frame
};

// --- The benchmark ---------------------------------------------------------------

void BM_ArrangeRadial(benchmark::State& state)
{
    const int nNodes = static_cast<int>(state.range(0));
    auto* pApp = new CTimedApp;
    bench::CBenchDesk desk(pApp, kNoResources, kClientWidth, kClientHeight);
    for (auto _ : state) {
        CMapWindow map(desk, nNodes);
        if (!map.Error().empty()) {
            state.SkipWithError(map.Error().c_str());
            return;
        }
        pApp->StartMeasuring();
        const auto start = Clock::now();
        map.View()->SendMessage(WM_COMMAND, kArrangeRadial, 0);
        const double dTime = Seconds(start);
        state.SetIterationTime(dTime);
        pApp->StopMeasuring();
        const auto paint = Clock::now();
        desk.Settle();
        const double dPaint = Seconds(paint);

        int nName = 0;
        const int nMoves = map.CountTipMoves(nName);
        const std::pair<int, int> sides = map.CountSides();
        if (map.Doc()->GetDrawing()->GetMapLayout() != MAP_LAYOUT_RADIAL || nName == 0 || nMoves <= 0) {
            state.SkipWithError("the map was not arranged in one named step");
            return;
        }
        state.counters["tip_moves"] = nMoves;
        state.counters["steps"] = static_cast<double>(pApp->m_Progress.m_nSteps);
        state.counters["layout_ms"] = pApp->m_dLayout * 1e3;
        state.counters["layout_share"] = pApp->m_dLayout / dTime;
        state.counters["left"] = sides.first;
        state.counters["right"] = sides.second;
        state.counters["paint_after_ms"] = dPaint * 1e3;
        state.counters["shapes"] = map.Root()->GetMemberCount();
    }
}

}  // namespace

BENCHMARK(BM_ArrangeRadial)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
