// Going to the next MDI child: a main frame of 1024 x 768 with 20 children,
// each a view drawing 1,000 lines, on the headless host. One pass is
// MDINext and the loop run until the new child's pixels are presented (its
// paint and whatever the change uncovered). Goal: a median under 5 ms, with
// the children normal (cascaded) and maximised. Each benchmark reports the
// views painted and the lines drawn per pass, so that a pass that paints too
// little (or too much) shows.
// Run from a Release build, pinned to one core, with
// --benchmark_repetitions=20 --benchmark_report_aggregates_only=true; the
// median row is the figure.
//
// The views painted per pass are the measure of the window manager's share:
// maximised, the new child alone paints (20 did while every restored child
// under the maximised one repainted); normal (the default cascade of 20),
// the raised child and the strips the lowered one uncovers in the others
// paint (7). The rest of a pass is the views' 1,000 lines, which the drawing
// layer's cosmetic pen puts down pixel by pixel.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/host/TestDriver.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/View.h"

namespace {

constexpr int kChildren = 20;
constexpr int kLines = 1000;

long g_nViewPaints = 0;
long g_nLines = 0;

// A view of 1,000 lines in a fan over its client area.
class CLinesView : public CView {
    DECLARE_DYNCREATE(CLinesView)
public:
    void OnDraw(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        const int cx = rc.Width() > 0 ? rc.Width() : 1;
        const int cy = rc.Height() > 0 ? rc.Height() : 1;
        for (int i = 0; i < kLines; ++i) {
            pDC->MoveTo((i * 7) % cx, 0);
            pDC->LineTo((i * 13) % cx, cy - 1 - (i % cy));
        }
        ++g_nViewPaints;
        g_nLines += kLines;
    }
};

IMPLEMENT_DYNCREATE(CLinesView, CView)

// The frame and its children, made once per benchmark.
class Desk {
public:
    explicit Desk(bool bMaximized)
    {
        m_pFrame = new CMDIFrameWnd;  // deletes itself with its window
        m_pFrame->Create(nullptr, "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1024, 768));
        for (int i = 0; i < kChildren; ++i) {
            CCreateContext context;
            context.m_pNewViewClass = RUNTIME_CLASS(CLinesView);
            auto* pChild = new CMDIChildWnd;  // deletes itself with its window
            pChild->LoadFrame(0, WS_CHILD | WS_OVERLAPPEDWINDOW, m_pFrame, &context);
            pChild->InitialUpdateFrame(nullptr, TRUE);
        }
        if (bMaximized)
            m_pFrame->MDIMaximize(m_pFrame->MDIGetActive());
        m_driver.RunUntilIdle();
    }
    ~Desk()
    {
        if (m_pFrame->m_hWnd != nullptr)
            m_pFrame->DestroyWindow();
    }

    void Next()
    {
        m_pFrame->MDINext();
        m_driver.RunUntilIdle();
    }

private:
    platform::CTestDriver m_driver;
    CMDIFrameWnd* m_pFrame = nullptr;
};

void BM_MdiNext(benchmark::State& state)
{
    Desk desk(state.range(0) != 0);
    g_nViewPaints = 0;
    g_nLines = 0;
    for (auto _ : state)
        desk.Next();
    const double passes = static_cast<double>(state.iterations());
    state.counters["view_paints_per_pass"] = static_cast<double>(g_nViewPaints) / passes;
    state.counters["lines_per_pass"] = static_cast<double>(g_nLines) / passes;
}
BENCHMARK(BM_MdiNext)->ArgName("maximised")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
