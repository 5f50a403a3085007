// Mind maps grown from prepared trees: N nodes (the central theme
// included; the theme has 8 children, every other node up to 5, filled
// level by level, the last level spread evenly over its parents; node i,
// breadth first, reads "Node i"), made of the built-in libraries' masters.
//
// BM_GenerateMap/N: GenerateMap of the ready tree on the page of a new
// document (the view played by this program over the real document, page
// and view context; no progress window), timed from the call to its return.
// Goal (Release, one core): 10,000 nodes under 1 s.
//
// BM_OpenPng/N/fit: a generated map saved by the native writer, then in the
// timed part OnOpenDocument of the file into a new document (read), the
// page prepared for rendering (prepare), the whole map drawn on white in
// bands of 512 rows (draw) and written row by row into a 24-bit PNG whose
// longer side is 16,384 pixels (encode). Goals: 10,000 under 0.5 s, 50,000
// within six times that. BM_OpenPng/N/100: the same at 100 % (96 dpi), no
// goal. Counters: the four parts (ms), the picture's size, the peak of the
// heap held through operator new while the timed part ran (MB) and the
// process's peak resident size (MB).
//
// Every benchmark runs once per process (a fresh process each time): take
// medians of five processes, e.g.
//   for i in 1 2 3 4 5; do
//     taskset -c 7 build/release/bench/MindMapBench --benchmark_filter='BM_OpenPng/10000/0/'
//   done
//
// The view played here lays the generated map out at its end as the
// program's view does (CMapLayout in the drawing's style, Radial). The
// first figures below were measured while that hook did nothing: the
// sub-branches overlapped near their main branch, and the pictures were of
// unarranged maps (about 2,900 x 1,150 page units whatever N).
//
// Measured unarranged (Release, taskset -c 7, load 3 to 7 on 8 cores;
// medians of five processes, range in brackets, ms):
//
//                        1,000               10,000                50,000
//   GenerateMap       82 (57-102)       903 (779-1,533)     4,133 (3,997-7,090)
//   Open + PNG fit  1,816 (1,731-2,097)  4,877 (4,462-5,533)  18,357 (17,597-20,884)
//     read / prepare   12 / 32            163 / 533            768 / 3,892
//     draw / encode   801 / 944          3,248 / 809         12,690 / 782
//     picture         16,384 x 8,532     16,384 x 6,775      16,384 x 6,373
//     heap / RSS      44 / 127 MB        153 / 322 MB        634 / 1,202 MB
//   Open + PNG 100 %    72 (69-118)        977 (928-1,191)     5,873 (5,810-7,115)
//     draw / encode    19 / 3             162 / 4              872 / 5
//
// GenerateMap meets its goal at 10,000 (an earlier series under heavier
// load: 1,571 ms, 1,344 to 1,963). Open + PNG misses: 4.9 s at 10,000
// against 0.5 s, mostly the drawing of the 140-megapixel picture band by
// band (every band walks the page's shapes) and the preparation; 50,000
// takes 3.8 times 10,000.
//
// Measured on arranged maps (Release, taskset -c 6, load 5 to 15 on 8
// cores; medians of five processes, range in brackets, ms):
//
//                        1,000               10,000                50,000
//   GenerateMap       80 (78-95)          944 (826-1,033)      6,613 (5,944-6,928)
//   Open + PNG fit   175 (161-278)      1,390 (1,239-1,489)    6,276 (5,888-7,281)
//     read / prepare   11 / 31            141 / 464            853 / 2,318
//     draw / encode    61 / 67            559 / 18           2,523 / 9
//     picture          488 x 16,385       83 x 16,385          17 x 16,385
//     heap / RSS       13 / 55 MB         121 / 260 MB         605 / 1,162 MB
//   Open + PNG 100 %   417 (289-442)      8,470 (8,052-10,260)  fails
//     draw / encode   114 / 226          5,985 / 1,769
//     picture          744 x 24,979       1,074 x 211,969
//
// The arranged maps are tall columns (Radial stacks every leaf of a side
// above the next: about 560,000 page units at 10,000 nodes). GenerateMap,
// now with its layout, still meets its goal at 10,000, narrowly. Open + PNG
// misses: 1.4 s at 10,000 against 0.5 s, the drawing (every 512-row band
// walks the page's shapes) and the preparation; 50,000 takes 4.5 times
// 10,000. At 100 % the 50,000 map would be about a million rows high (its
// fitted picture is 17 x 16,385), which libpng's default row limit
// presumably refuses: that run ends with "the picture could not be
// written".
#include <benchmark/benchmark.h>
#include <png.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/BenchMindTree.h"
#include "bench/CountedHeap.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeTree.h"
#include "maps/MapBranches.h"
#include "maps/MapLayout.h"
#include "maps/MapViewRole.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

double PeakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// --- The tree: bench/BenchMindTree.h ------------------------------------------

using benchtree::BuildTree;

// --- The view, played ----------------------------------------------------------

class CBenchMapView : public CMapViewRole {
public:
    CVelmoraDoc* GetMapDocument() const override { return m_pDoc; }
    CGroup* GetMapPageGroup() const override { return m_pGroup; }
    CViewContext* GetMapContext() const override { return m_pContext; }
    int GetMapSelectionCount() const override { return 0; }
    CPaint* GetMapSelected(int) const override { return nullptr; }
    void ClearMapSelection() override {}
    void AddToMapSelection(CPaint*) override {}
    CDPoint GetMapViewCentre() const override { return CDPoint(1485, 1050); }
    CDPoint GetMapPageCentre() const override { return CDPoint(1485, 1050); }
    BOOL IsMapShiftDown() const override { return FALSE; }
    void ShowBranchLevels(int) override {}
    void RefreshMapViews() override {}
    void ViewEntireMap() override {}
    void EndMapTextEdit() override {}
    void BeginMapTextEdit(CPaint*) override {}
    void ScrollShapeIntoView(CPaint*) override {}
    void LayoutTheme(CShapeTreeItem root, CProgressSink* pProgress) override
    {
        CMapLayout(*m_pContext).LayoutTheme(root, pProgress);
    }
    CProgressSink* CreateMapProgress() override { return nullptr; }
    void DestroyMapProgress(CProgressSink*) override {}

    CVelmoraDoc* m_pDoc = nullptr;
    CGroup* m_pGroup = nullptr;
    CViewContext* m_pContext = nullptr;
};

// A new document with one page, its context and the view over them.
class CNewMap {
public:
    CNewMap()
    {
        CDrawing& drawing = *m_Doc.GetDrawing();
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        m_pPage = pPage.get();
        drawing.AddPage(std::move(pPage));
        drawing.SetCurrentPage(m_pPage);
        m_Context.SetDocument(&drawing);
        m_Context.SetPage(m_pPage);
        m_Context.MakeCurrent();
        m_pPage->GetRootGroup()->SetViewContext(&m_Context);
        m_View.m_pDoc = &m_Doc;
        m_View.m_pGroup = m_pPage->GetRootGroup();
        m_View.m_pContext = &m_Context;
    }
    ~CNewMap() { ResetCurrentViewContext(); }

    void Generate(CShapeTree& tree)
    {
        CMapBranches branches(m_View);
        branches.GenerateMap(tree.GetRoot(), TRUE);
    }
    CVelmoraDoc& Doc() { return m_Doc; }
    CGroup* Root() { return m_pPage->GetRootGroup(); }

private:
    CViewContext m_Context;
    CVelmoraDoc m_Doc;
    CPage* m_pPage = nullptr;
    CBenchMapView m_View;
};

std::string FileFor(int nNodes)
{
    return (std::filesystem::temp_directory_path()
            / ("mind-map-bench-" + std::to_string(getpid()) + "-" + std::to_string(nNodes) + ".tvd"))
        .string();
}

// --- Drawing into a PNG -------------------------------------------------------

struct PictureTimes {
    double dDraw = 0;
    double dEncode = 0;
    int cx = 0;
    int cy = 0;
    long long nPainted = 0;  // pixels not white
};

constexpr int kBand = 512;

// Draws the page's root on white into a 24-bit PNG at dPixelsPerUnit (zoom
// 1), band by band; the times of the drawing and the encoding.
bool DrawToPng(CGroup* pRoot, CViewContext& context, double dPixelsPerUnit, const std::string& strPath,
               PictureTimes& times)
{
    pRoot->UpdateBounds();
    const CDPoint min = *pRoot->GetBoundsMin();
    const CDPoint max = *pRoot->GetBoundsMax();
    times.cx = std::max(1, static_cast<int>((max.x - min.x) * dPixelsPerUnit) + 1);
    times.cy = std::max(1, static_cast<int>((max.y - min.y) * dPixelsPerUnit) + 1);

    FILE* file = std::fopen(strPath.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(times.cx), static_cast<png_uint_32>(times.cy), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The fastest deflate: the picture is mostly white, and the time the
    // encoding takes is what counts here.
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);

    context.SetZoom(1.0);
    context.SetResolutionX(dPixelsPerUnit);
    context.SetResolutionY(dPixelsPerUnit);
    context.UpdateScale();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(times.cx, kBand, 1, 32, nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), bitmap.GetSafeHandle());
    context.SetDC(&dc);
    std::vector<uint32_t> pixels(static_cast<size_t>(times.cx) * kBand);
    std::vector<png_byte> row(static_cast<size_t>(times.cx) * 3);
    for (int y0 = 0; y0 < times.cy; y0 += kBand) {
        const int nRows = std::min(kBand, times.cy - y0);
        auto t0 = std::chrono::steady_clock::now();
        dc.FillSolidRect(0, 0, times.cx, kBand, RGB(255, 255, 255));
        *context.GetScrollOffset() = CDPoint(0, 0);
        *context.GetOrigin() = CDPoint(-min.x * dPixelsPerUnit, -min.y * dPixelsPerUnit - y0);
        const double dTop = min.y + y0 / dPixelsPerUnit;
        context.SetInvalidRect(CDRect(min.x, dTop, max.x, dTop + kBand / dPixelsPerUnit));
        pRoot->Draw();
        bitmap.GetBitmapBits(static_cast<DWORD>(pixels.size() * 4), pixels.data());
        times.dDraw += Seconds(t0);
        auto t1 = std::chrono::steady_clock::now();
        for (int y = 0; y < nRows; y++) {
            const uint32_t* pLine = pixels.data() + static_cast<size_t>(y) * times.cx;
            for (int x = 0; x < times.cx; x++) {
                times.nPainted += (pLine[x] & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
                row[static_cast<size_t>(3 * x)] = static_cast<png_byte>(pLine[x] >> 16);
                row[static_cast<size_t>(3 * x + 1)] = static_cast<png_byte>(pLine[x] >> 8);
                row[static_cast<size_t>(3 * x + 2)] = static_cast<png_byte>(pLine[x]);
            }
            png_write_row(png, row.data());
        }
        times.dEncode += Seconds(t1);
    }
    auto t2 = std::chrono::steady_clock::now();
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    const bool bClosed = std::fclose(file) == 0;
    times.dEncode += Seconds(t2);
    context.SetDC(nullptr);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    dc.DeleteDC();
    return bClosed;
}

// --- The benchmarks --------------------------------------------------------------

void BM_GenerateMap(benchmark::State& state)
{
    const int nNodes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CNewMap map;
        std::unique_ptr<CShapeTree> pTree = BuildTree(nNodes);
        const auto start = std::chrono::steady_clock::now();
        map.Generate(*pTree);
        state.SetIterationTime(Seconds(start));
        state.counters["shapes"] = map.Root()->GetMemberCount();
    }
}

void BM_OpenPng(benchmark::State& state)
{
    const int nNodes = static_cast<int>(state.range(0));
    const bool bFit = state.range(1) == 0;
    const std::string strMap = FileFor(nNodes);
    const std::string strPicture = strMap + ".png";
    {
        CNewMap map;
        std::unique_ptr<CShapeTree> pTree = BuildTree(nNodes);
        map.Generate(*pTree);
        if (!map.Doc().OnSaveDocument(strMap.c_str())) {
            state.SkipWithError("the map could not be saved");
            return;
        }
    }
    for (auto _ : state) {
        g_nPeak = g_nHeld.load();
        const long long nStartHeld = g_nHeld.load();
        const auto start = std::chrono::steady_clock::now();
        CViewContext context;
        auto pDoc = std::make_unique<CVelmoraDoc>();
        if (!pDoc->OnOpenDocument(strMap.c_str())) {
            state.SkipWithError("the map could not be opened");
            return;
        }
        const double dRead = Seconds(start);
        auto t1 = std::chrono::steady_clock::now();
        CPage* pPage = pDoc->GetDrawing()->GetPage(0);
        context.SetDocument(pDoc->GetDrawing());
        context.SetPage(pPage);
        context.MakeCurrent();
        pDoc->PreparePageForRendering(pPage, &context);
        const double dPrepare = Seconds(t1);
        CGroup* pRoot = pPage->GetRootGroup();
        pRoot->UpdateBounds();
        const double w = pRoot->GetBoundsMax()->x - pRoot->GetBoundsMin()->x;
        const double h = pRoot->GetBoundsMax()->y - pRoot->GetBoundsMin()->y;
        const double dPixels = bFit ? 16384.0 / std::max(1.0, std::max(w, h))
                                    : CViewContext::ResolutionFromDpi(96);
        PictureTimes times;
        const bool bDrawn = DrawToPng(pRoot, context, dPixels, strPicture, times);
        state.SetIterationTime(Seconds(start));
        ResetCurrentViewContext();
        if (!bDrawn) {
            state.SkipWithError("the picture could not be written");
            return;
        }
        state.counters["read_ms"] = dRead * 1e3;
        state.counters["prepare_ms"] = dPrepare * 1e3;
        state.counters["draw_ms"] = times.dDraw * 1e3;
        state.counters["encode_ms"] = times.dEncode * 1e3;
        state.counters["png_cx"] = times.cx;
        state.counters["png_cy"] = times.cy;
        state.counters["painted_share"] =
            static_cast<double>(times.nPainted) / (static_cast<double>(times.cx) * times.cy);
        state.counters["png_kb"] = static_cast<double>(std::filesystem::file_size(strPicture)) / 1024.0;
        state.counters["heap_peak_mb"] = static_cast<double>(g_nPeak.load() - nStartHeld) / (1024.0 * 1024.0);
        state.counters["rss_peak_mb"] = PeakResidentMB();
    }
    std::filesystem::remove(strMap);
    std::filesystem::remove(strPicture);
}

}  // namespace

BENCHMARK(BM_GenerateMap)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPng)
    ->ArgNames({"", ""})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({50000, 0})
    ->Args({1000, 100})
    ->Args({10000, 100})
    ->Args({50000, 100})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
