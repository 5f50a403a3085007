// The map view on the headless host: a view of 1600 x 1000 client pixels in
// an MDI child frame with its two scroll-bar bars, showing a page of boxes
// with a two-word text on a grid (as many columns as make the page about as
// wide as the client, over its height) and as many connectors, each glued
// from a box to the next and ending in an arrowhead
// (tests/support/shapes/BoxMap.h); the page just holds the grid. At 1,000
// and 10,000 shapes, in one run:
//   full_repaint  at Whole Page zoom: the whole client invalidated, painted
//                 through WM_PAINT (composed off screen and copied to the
//                 window), then presented;
//   line_down     one line down, DoScroll with the vertical code 1 (the
//                 window and the picture scrolled, the uncovered strip
//                 composed and copied), then presented; at Whole Page zoom,
//                 and once more one Zoom In step further in (the strip then
//                 full of shapes);
//   zoom_in       one Zoom In step from Whole Page (the command), until
//                 painted and presented;
//   cairo         the reference: the same device figures (recorded once
//                 from the page's own drawing at Whole Page, before any
//                 timing) drawn straight with Cairo on an image of the
//                 client's size: the desk, the page and its border, the
//                 grid lines, fills, outlines, connector lines and
//                 arrowheads as paths, texts with cairo_show_text in the
//                 face and size the shapes selected.
// Each figure is the median of 15 repetitions after one untimed warm-up,
// with the minimum and maximum; the state is put back untimed between
// repetitions (the zoom back to Whole Page, the line scrolled back up).
// After the runs a table gives each figure against its goal.
//
// Goals at 10,000 shapes: full repaint under 50 ms, line down under 8 ms,
// zoom in under 60 ms; each within 11 times its figure at 1,000; the full
// repaint within 1.5 times the reference.
// Run: taskset -c 7 build/release/bench/MapViewBench
// (the table at the end gives every goal; --benchmark_filter=/10000/ for the
// large map only). With KESTRAV_BENCH_PICTURES=<folder> the view's window,
// its picture and the reference are saved there as PNG files.
//
// Measured (Release, one core of an otherwise quiet machine; median
// (min-max), ms):
//
//                    1,000               10,000              goal at 10,000
//   full repaint     17.8 (17.3-19.2)    95.1 (93.3-136)     < 50   missed
//   line down        4.5 (4.3-5.8)       21.0 (20.5-22.8)    < 8    missed
//   zoomed in        6.4 (5.2-7.8)       23.4 (22.7-25.9)
//   zoom in          15.8 (15.0-17.7)    60.4 (58.8-67.6)    < 60   missed
//   Cairo            15.5 (15.1-16.7)    44.1 (42.9-46.3)
// (with the map's connectors reaching their boxes; the callgrind figures
// below were taken earlier, when the view left out shapes whose stored
// boxes lagged and the connectors were stubs.)
//
// The tenfold steps hold (x5.3, x4.6, x3.8); the full repaint is 1.15 and
// 2.16 times the reference (goal 1.5). Where a full repaint goes at 1,000
// shapes (callgrind, instructions of one paint): about 155M the grid, whose
// dotted lines are one MoveTo/LineTo pair (one Cairo stroke) per 2-pixel
// dash; 67M the shapes themselves; 20M the connection-point marks drawn on
// the window after the copy (84M before the unscaled blits combined whole
// rows). A line down: the window and the picture each scrolled whole, the
// strip composed, then every connection-point mark of the page drawn on
// the window again (17M of the 50M a scroll takes). Zoom In itself costs
// little (about 2M, mostly painting the scroll bars); the rest is the full
// repaint at the new zoom.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchBoxMap.h"
#include "bench/BenchFigures.h"
#include "bench/support/BenchDesk.h"
#include "bench/support/BenchMapSlot.h"
#include "bench/support/BenchStats.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/gdi/BitmapPng.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/host/DriverFailure.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/MetaFileDC.h"
#include "platform/user/ControlCodes.h"
#include "resources/ViewIds.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kClientWidth = 1600;
constexpr int kClientHeight = 1000;
// DoScroll's code: the vertical code in the high byte, no horizontal one.
constexpr UINT kLineDown = (SB_LINEDOWN << 8) | 0xFF;
constexpr UINT kLineUp = (SB_LINEUP << 8) | 0xFF;
// The template's and the main frame's resource id: nothing of the modules
// has it, so the frames load no menu, icon or keys.
constexpr UINT kNoResources = 7751;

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

// --- The reference -------------------------------------------------------------

// The reference figures and their drawing: bench/BenchFigures.h.
using namespace benchfig;

// --- The map in its view -------------------------------------------------------

// A document of the map in a child frame whose view's client is 1600 x
// 1000, at Whole Page zoom and painted; the reference recorded from it.
class CMapWindow {
public:
    explicit CMapWindow(int nShapes)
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
        m_pFrame = m_pView->GetParentFrame();
        if (!SetClientSize()) {
            m_strError = "the view's client is not 1600 x 1000";
            return;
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
        WholePage();
        m_dWholePageZoom = pContext->GetZoom();
        Record();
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
    const Reference& Ref() const { return m_ref; }
    int Shapes() const { return m_nShapes; }
    double WholePageZoom() const { return m_dWholePageZoom; }

    void WholePage()
    {
        m_pView->OnZoomWholePage();
        Settle();
    }
    // The command as the menu or a key would send it.
    void Command(UINT nID) { m_pView->SendMessage(WM_COMMAND, nID, 0); }
    // The share of the view's picture that is not white.
    double PaintedShare() const
    {
        std::vector<uint32_t> pixels(size_t(kClientWidth) * kClientHeight);
        CBitmap* pBitmap = const_cast<CBitmap*>(&m_pView->m_bmpMem);
        pBitmap->GetBitmapBits(DWORD(pixels.size() * 4), pixels.data());
        return Share(pixels.data(), pixels.size());
    }
    static double Share(const uint32_t* p, size_t n)
    {
        size_t nPainted = 0;
        for (size_t i = 0; i < n; i++)
            nPainted += (p[i] & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
        return double(nPainted) / double(n);
    }

private:
    bool SetClientSize()
    {
        for (int nTry = 0; nTry < 4; ++nTry) {
            CRect rc;
            m_pView->GetClientRect(&rc);
            if (rc.Width() == kClientWidth && rc.Height() == kClientHeight)
                return true;
            CRect rcFrame;
            m_pFrame->GetWindowRect(&rcFrame);
            m_pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.Width() + kClientWidth - rc.Width(),
                                   rcFrame.Height() + kClientHeight - rc.Height(),
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_pFrame->RecalcLayout();
            Settle();
        }
        CRect rc;
        m_pView->GetClientRect(&rc);
        return rc.Width() == kClientWidth && rc.Height() == kClientHeight;
    }

    // What a full paint of the page puts on the device, recorded through a
    // metafile DC in the view's context as it stands at Whole Page: the
    // desk and page fills, the grid, the page border and every shape.
    void Record()
    {
        CViewContext* pContext = m_pView->GetContext();
        const CRect rcClient(0, 0, kClientWidth, kClientHeight);
        const CRect rcPage = m_pView->GetPageDeviceRect();
        CMetaFileDC mdc;
        if (!mdc.CreateEnhanced(nullptr, nullptr, nullptr, nullptr)) {
            m_strError = "no metafile for the reference";
            return;
        }
        CDrawDevice device(&mdc);
        // The desk in black, the page in the page colour (white), as the
        // view's background.
        mdc.SelectStockObject(NULL_PEN);
        CBrush desk(RGB(0, 0, 0));
        CBrush page(RGB(255, 255, 255));
        CBrush* pOldBrush = mdc.SelectObject(&desk);
        mdc.Rectangle(rcClient.left, rcClient.top, rcClient.right + 1, rcClient.bottom + 1);
        mdc.SelectObject(&page);
        CRect rcShown;
        rcShown.IntersectRect(&rcPage, &rcClient);
        mdc.Rectangle(rcShown.left, rcShown.top, rcShown.right + 1, rcShown.bottom + 1);
        mdc.SelectObject(pOldBrush);
        mdc.SelectStockObject(BLACK_PEN);
        if (m_pDoc->GetShowGrid())
            m_pView->DrawGrid(&device, nullptr);
        mdc.SelectStockObject(NULL_BRUSH);
        mdc.Rectangle(rcPage.left, rcPage.top, rcPage.right, rcPage.bottom);
        // The contents, as the view draws them: every member of the page
        // group in the context, over the client's area.
        CDC* pOldDC = pContext->GetDevice()->GetDC();
        pContext->SetDC(&mdc);
        const CDRect oldUpdate = pContext->GetInvalidRect();
        pContext->SetInvalidRect(pContext->DeviceToPageRect(rcClient));
        CGroup* pRoot = m_pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
        for (int i = 0; i < pRoot->GetMemberCount(); i++)
            pRoot->GetMember(i)->Draw();
        pContext->SetInvalidRect(oldUpdate);
        pContext->SetDC(pOldDC);
        HENHMETAFILE hemf = mdc.CloseEnhanced();
        if (hemf == nullptr) {
            m_strError = "the reference was not recorded";
            return;
        }
        CRecordReader reader(m_ref);
        EnumEnhMetaFile(nullptr, hemf, &CRecordReader::Callback, &reader, nullptr);
        reader.Finish();
        DeleteEnhMetaFile(hemf);
        m_ref.bAntialias = GetDCAntialias(m_pView->m_dcMem.GetSafeHdc()) != FALSE;
    }

    int m_nShapes;
    std::string m_strError;
    CVelmoraDoc* m_pDoc = nullptr;    // owned by the template
    CVelmoraView* m_pView = nullptr;  // owned by its frame
    CFrameWnd* m_pFrame = nullptr;    // deletes itself with its window
    std::unique_ptr<CBoxMap> m_pMap;
    Reference m_ref;
    double m_dWholePageZoom = 0;
};

// The map of the size, made when first asked for; the other size's goes
// first, so that one view at a time is on the desk.
// --- The figures ---------------------------------------------------------------

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Every repetition's time of each figure and size, for the table at the end.
bench::FigureSamples& Samples()
{
    static bench::FigureSamples samples;
    return samples;
}

// Runs the measured step once untimed the first time a figure runs at a
// size, then once per repetition, timed; restore puts the state back
// untimed.
template <typename Step, typename Restore>
void Measure(benchmark::State& state, const char* pszFigure, Step step, Restore restore)
{
    const int nShapes = static_cast<int>(state.range(0));
    std::vector<double>& samples = Samples()[pszFigure][nShapes];
    static std::map<std::string, bool> warmed;
    const std::string key = std::string(pszFigure) + "/" + std::to_string(nShapes);
    if (!warmed[key]) {
        warmed[key] = true;
        step();
        restore();
    }
    for (auto _ : state) {
        const double dMs = step();
        state.SetIterationTime(dMs / 1e3);
        samples.push_back(dMs);
        restore();
    }
}

CMapWindow* Ready(benchmark::State& state)
{
    // Skipped when a box or a wait nobody answers kept the view from being
    // made.
    return bench::MapOrSkip<CMapWindow, &CMapWindow::Shapes>(state, static_cast<int>(state.range(0)));
}

// With KESTRAV_BENCH_PICTURES set to a folder, the view's window as
// presented after a figure's last repetition, and the reference, go there
// as PNG files, to look at what each way drew.
const char* PictureFolder()
{
    return std::getenv("KESTRAV_BENCH_PICTURES");
}

void SavePicture(CVelmoraView* pView, const char* pszFigure, int nShapes)
{
    if (PictureFolder() == nullptr)
        return;
    const std::string strPath =
        std::string(PictureFolder()) + "/" + pszFigure + "-" + std::to_string(nShapes) + ".png";
    Desk().Driver().RunUntilIdle();
    Desk().Driver().SaveWindowPng(pView->GetSafeHwnd(), strPath.c_str());
    const std::string strPicture =
        std::string(PictureFolder()) + "/" + pszFigure + "-picture-" + std::to_string(nShapes) + ".png";
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kClientWidth, kClientHeight, 1, 32, nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), bitmap.GetSafeHandle());
    dc.BitBlt(0, 0, kClientWidth, kClientHeight, &pView->m_dcMem, 0, 0, SRCCOPY);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    platform::SaveBitmapPng(static_cast<HBITMAP>(bitmap.GetSafeHandle()), strPicture.c_str());
}

// The whole client invalidated and painted through WM_PAINT, then
// presented.
void BM_FullRepaint(benchmark::State& state)
{
    CMapWindow* pMap = Ready(state);
    if (pMap == nullptr)
        return;
    CVelmoraView* pView = pMap->View();
    Measure(
        state, "full_repaint",
        [&] {
            const auto t0 = Clock::now();
            pView->InvalidateRect(nullptr, FALSE);
            pView->UpdateWindow();
            Desk().Driver().RunUntilIdle();
            return Millis(t0);
        },
        [] { Desk().Driver().Host().ClearPresented(); });
    state.counters["zoom"] = pView->GetContext()->GetZoom();
    state.counters["painted_share"] = pMap->PaintedShare();
    SavePicture(pView, "full_repaint", pMap->Shapes());
}

// One line down (the strip composed in DoScroll), then presented; scrolled
// back up untimed.
void LineDown(benchmark::State& state, bool bZoomedIn)
{
    CMapWindow* pMap = Ready(state);
    if (pMap == nullptr)
        return;
    CVelmoraView* pView = pMap->View();
    if (bZoomedIn) {
        pMap->Command(ID_ZOOM_IN);
        Settle();
    }
    double dScrolled = 0;
    Measure(
        state, bZoomedIn ? "line_down_zoomed_in" : "line_down",
        [&] {
            const double dBefore = pView->GetContext()->GetOrigin()->y;
            const auto t0 = Clock::now();
            pView->DoScroll(kLineDown, 0);
            Desk().Driver().RunUntilIdle();
            const double dMs = Millis(t0);
            dScrolled = dBefore - pView->GetContext()->GetOrigin()->y;
            return dMs;
        },
        [&] {
            pView->DoScroll(kLineUp, 0);
            Settle();
        });
    state.counters["zoom"] = pView->GetContext()->GetZoom();
    // The page moves up by the line: the origin's change in pixels.
    state.counters["scrolled_px"] = dScrolled;
    if (dScrolled == 0)
        state.SkipWithError("the view did not scroll");
    SavePicture(pView, bZoomedIn ? "line_down_zoomed_in" : "line_down", pMap->Shapes());
    if (bZoomedIn)
        pMap->WholePage();
}

void BM_LineDown(benchmark::State& state)
{
    LineDown(state, false);
}

void BM_LineDownZoomedIn(benchmark::State& state)
{
    LineDown(state, true);
}

// One Zoom In step from Whole Page until painted and presented; back to
// Whole Page untimed.
void BM_ZoomIn(benchmark::State& state)
{
    CMapWindow* pMap = Ready(state);
    if (pMap == nullptr)
        return;
    CVelmoraView* pView = pMap->View();
    double dZoom = 0;
    Measure(
        state, "zoom_in",
        [&] {
            const auto t0 = Clock::now();
            pMap->Command(ID_ZOOM_IN);
            pView->UpdateWindow();
            Desk().Driver().RunUntilIdle();
            const double dMs = Millis(t0);
            dZoom = pView->GetContext()->GetZoom();
            return dMs;
        },
        [&] { pMap->WholePage(); });
    state.counters["zoom_from"] = pMap->WholePageZoom();
    state.counters["zoom_to"] = dZoom;
    pMap->Command(ID_ZOOM_IN);
    SavePicture(pView, "zoom_in", pMap->Shapes());
    pMap->WholePage();
}

// The recorded figures drawn straight with Cairo on an image of the
// client's size.
void BM_CairoReference(benchmark::State& state)
{
    CMapWindow* pMap = Ready(state);
    if (pMap == nullptr)
        return;
    const Reference& ref = pMap->Ref();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kClientWidth, kClientHeight);
    cairo_t* cr = cairo_create(surface);
    FaceCache faces;
    Measure(
        state, "cairo",
        [&] {
            const auto t0 = Clock::now();
            DrawReference(cr, ref, faces);
            cairo_surface_flush(surface);
            return Millis(t0);
        },
        [] {});
    state.counters["figures"] = static_cast<double>(ref.figures.size());
    state.counters["unhandled_records"] = ref.nUnhandledRecords;
    state.counters["painted_share"] =
        CMapWindow::Share(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface)),
                          size_t(kClientWidth) * kClientHeight);
    if (PictureFolder() != nullptr) {
        const std::string strPath =
            std::string(PictureFolder()) + "/cairo-" + std::to_string(pMap->Shapes()) + ".png";
        cairo_surface_write_to_png(surface, strPath.c_str());
    }
    for (const auto& [nType, nCount] : ref.unhandled)
        state.counters["unhandled_type_" + std::to_string(nType)] = nCount;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

using bench::Maximum;
using bench::Median;
using bench::Minimum;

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

// Each size's figures together, the small map first, so that each map is
// built once.
BENCHMARK(BM_FullRepaint)->Arg(1000)->Apply(Repeated);
BENCHMARK(BM_CairoReference)->Arg(1000)->Apply(Repeated);
BENCHMARK(BM_LineDown)->Arg(1000)->Apply(Repeated);
BENCHMARK(BM_LineDownZoomedIn)->Arg(1000)->Apply(Repeated);
BENCHMARK(BM_ZoomIn)->Arg(1000)->Apply(Repeated);
BENCHMARK(BM_FullRepaint)->Arg(10000)->Apply(Repeated);
BENCHMARK(BM_CairoReference)->Arg(10000)->Apply(Repeated);
BENCHMARK(BM_LineDown)->Arg(10000)->Apply(Repeated);
BENCHMARK(BM_LineDownZoomedIn)->Arg(10000)->Apply(Repeated);
BENCHMARK(BM_ZoomIn)->Arg(10000)->Apply(Repeated);

// The figures against their goals: median (min-max) at each size, the goal
// at 10,000, the step from 1,000 to 10,000 and the full repaint over the
// reference.
void PrintGoals()
{
    auto& samples = Samples();
    struct Goal {
        const char* pszFigure;
        double dGoalMs;  // 0: none
    };
    const Goal goals[] = {{"full_repaint", 50},
                          {"line_down", 8},
                          {"line_down_zoomed_in", 8},
                          {"zoom_in", 60},
                          {"cairo", 0}};
    std::printf("\n%-22s %-26s %-26s %-12s %s\n", "figure (ms)", "1,000: median (min-max)",
                "10,000: median (min-max)", "goal 10,000", "step x (goal <= 11)");
    for (const Goal& g : goals) {
        auto it = samples.find(g.pszFigure);
        if (it == samples.end())
            continue;
        auto cell = [&](int n) {
            char sz[64] = "-";
            auto s = it->second.find(n);
            if (s != it->second.end() && !s->second.empty())
                std::snprintf(sz, sizeof sz, "%.2f (%.2f-%.2f)", Median(s->second), Minimum(s->second),
                              Maximum(s->second));
            return std::string(sz);
        };
        const double dSmall = Median(it->second[1000]);
        const double dLarge = Median(it->second[10000]);
        char szGoal[32] = "-";
        if (g.dGoalMs > 0 && dLarge > 0)
            std::snprintf(szGoal, sizeof szGoal, "< %.0f %s", g.dGoalMs,
                          dLarge < g.dGoalMs ? "met" : "MISSED");
        char szStep[32] = "-";
        if (dSmall > 0 && dLarge > 0 && g.dGoalMs > 0)
            std::snprintf(szStep, sizeof szStep, "%.1f %s", dLarge / dSmall,
                          dLarge / dSmall <= 11 ? "met" : "MISSED");
        std::printf("%-22s %-26s %-26s %-12s %s\n", g.pszFigure, cell(1000).c_str(), cell(10000).c_str(),
                    szGoal, szStep);
    }
    for (int n : {1000, 10000}) {
        const double dView = Median(samples["full_repaint"][n]);
        const double dCairo = Median(samples["cairo"][n]);
        if (dView > 0 && dCairo > 0)
            std::printf("full repaint / reference at %d: %.2f (goal <= 1.5: %s)\n", n, dView / dCairo,
                        dView / dCairo <= 1.5 ? "met" : "MISSED");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks<CMapWindow>(argc, argv, PrintGoals);
}
