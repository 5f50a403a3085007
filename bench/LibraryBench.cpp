// Opening a library into the library bar on the headless host: a library of
// 1,000 (and 10,000) items written by the library's own writer, each master a
// group holding an outlined box with a two-word text in one of eight faces,
// each item with its own 29 x 29 icon; OpenLibrary into a floating bar of
// 1,200 x 1,200 pixels (every icon of 1,000 items in view), timed from the
// call to the end of the first paint. Each run is a fresh bar; the figures
// are the median of 20 runs with the minimum and maximum, the load (the
// open's call) and the paint (until the bar has painted) apart.
//
// Goal: under 100 ms at 1,000 items; at 10,000 the open within twelve times
// the 1,000 figure.
// Run: taskset -c 7 build/release/bench/LibraryBench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchPathPage.h"
#include "bench/support/BenchStats.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "library/Library.h"
#include "library/LibraryBar.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/ImageList.h"
#include "platform/user/Paint.h"

namespace {

const char* const kFaces[8] = {"Arial",   "Times New Roman", "Courier New",  "Verdana",
                               "Georgia", "Tahoma",          "Trebuchet MS", "Comic Sans MS"};

std::unique_ptr<CPaint> NewMaster(int i)
{
    auto pBox = std::make_unique<CShape>();
    CTransformCells* t = pBox->GetTransformCells();
    t->Width.SetValue(120);
    t->Height.SetValue(60);
    t->LocPinX.SetValue(60);
    t->LocPinY.SetValue(30);
    pBox->UpdateLocPinCache();
    benchpath::BuildOutline(pBox.get(), benchpath::kRect, 120, 60);
    const std::string strText = "Topic " + std::to_string(i + 1);
    CTextBlock* pBlock = pBox->GetTextBlock(0);
    pBlock->SetText(strText.c_str(), nullptr);
    pBlock->RemoveAllCharacterRuns();
    auto pRun = std::make_unique<CCharacterRun>();
    pRun->m_nEnd = static_cast<int32_t>(strText.size());
    pRun->Font.SetValue(1 + i % 8);
    pBlock->GetCharacterRuns().push_back(std::move(pRun));
    auto pGroup = std::make_unique<CGroup>();
    pGroup->AddChild(std::move(pBox));
    return pGroup;
}

// The library file of n items, written once per size.
std::string LibraryFile(int n)
{
    const std::string path = "/tmp/kestrav_librarybench_" + std::to_string(n) + ".tvl";
    CLibrary library;
    library.m_strName = "Bench";
    for (int f = 0; f < 8; ++f) {
        CFontFace face;
        face.Set(kFaces[f], 0, 0);
        library.GetFontTable().InsertEntry(static_cast<WORD>(f + 1), face);
    }
    std::vector<uint32_t> pixels(29 * 29);
    for (int i = 0; i < n; ++i) {
        std::fill(pixels.begin(), pixels.end(), 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8));
        auto pIcon = std::make_unique<CBitmap>();
        pIcon->CreateBitmap(29, 29, 1, 32, pixels.data());
        library.AddItem(NewMaster(i), -1, std::move(pIcon));
    }
    library.Save(path.c_str());
    return path;
}

// The bench's frame lives on its stack: not deleted with its window.
class COwnedFrame : public CFrameWnd {
public:
    void PostNcDestroy() override {}
};

struct Figures {
    std::vector<double> load;
    std::vector<double> paint;
    std::vector<double> total;
};

using bench::UpperMiddle;

Figures& FiguresFor(int n)
{
    static Figures f1000;
    static Figures f10000;
    return n == 1000 ? f1000 : f10000;
}

void BM_OpenLibrary(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path = LibraryFile(n);
    platform::CTestDriver driver;
    COwnedFrame frame;
    frame.Create(nullptr, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1400, 1400));
    frame.EnableDocking(CBRS_ALIGN_ANY);
    Figures& figures = FiguresFor(n);
    for (auto _ : state) {
        state.PauseTiming();
        auto pBar = std::make_unique<CLibraryBar>();
        pBar->Create("Libraries", &frame, 182, WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_SIZE_DYNAMIC);
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        pBar->m_sizeFloat = CSize(1200, 1200);
        frame.FloatControlBar(pBar.get(), CPoint(10, 10));
        pBar->SetWindowPos(nullptr, 0, 0, 1200, 1200, SWP_NOMOVE | SWP_NOZORDER);
        driver.RunUntilIdle();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        pBar->OpenLibrary(path.c_str());
        const auto t1 = std::chrono::steady_clock::now();
        ::UpdateWindow(pBar->m_hWnd);
        const auto t2 = std::chrono::steady_clock::now();
        state.PauseTiming();
        figures.load.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        figures.paint.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        figures.total.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
        pBar->DestroyWindow();
        pBar.reset();
        driver.RunUntilIdle();
        state.ResumeTiming();
    }
    frame.DestroyWindow();
}

BENCHMARK(BM_OpenLibrary)->Arg(1000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-8s %-28s %-28s %-28s\n", "items", "open (median min-max) ms", "load", "paint");
    for (int n : {1000, 10000}) {
        Figures& f = FiguresFor(n);
        if (f.total.empty())
            continue;
        auto show = [](const std::vector<double>& v) {
            char text[64];
            std::snprintf(text, sizeof text, "%.1f (%.1f-%.1f)", UpperMiddle(v),
                          *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
            return std::string(text);
        };
        std::printf("%-8d %-28s %-28s %-28s\n", n, show(f.total).c_str(), show(f.load).c_str(),
                    show(f.paint).c_str());
    }
    const double d1000 = UpperMiddle(FiguresFor(1000).total);
    const double d10000 = UpperMiddle(FiguresFor(10000).total);
    if (d1000 > 0)
        std::printf("goal: 1,000 under 100 ms: %s; 10,000 within 12 x: %.1f x %s\n",
                    d1000 < 100 ? "met" : "missed", d10000 / d1000, d10000 < 12 * d1000 ? "met" : "missed");
    return 0;
}
