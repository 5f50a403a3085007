// The PNG export of a whole page on the headless host: a page of 10,000
// shapes of the map-view benchmark's kind (boxes with a two-word text on a
// grid as wide as 1.6 times its height, half the shapes connectors ending in
// an arrowhead; bench/BenchBoxMap.h), whole page, original size, zoom 1,
// 24 bits, in one run:
//   save_png   CVelmoraDoc::SavePNG: the page rendered into a bitmap,
//              converted to a 24-bit packed DIB and written by the image
//              layer's PNG writer through the save helper;
//   reference  the same page drawn through the drawing device into a Cairo
//              image of that size (a bitmap of the screen's kind, whose
//              Cairo surface's rows are read in place) and written with
//              libpng directly, at the same compression and filters, on the
//              save helper's stream.
// Each figure is the median of 5 runs after one untimed warm-up, with the
// minimum and maximum; the table at the end gives the ratio against its
// goal: save_png within 1.3 times the reference.
// Run: taskset -c 7 build/release/bench/ExportBench
//
// Measured (Release, one core of a shared machine; a page of 22,300 x 13,800
// units, a picture of 8,921 x 5,521 pixels; median (min-max), ms of wall
// time, which includes the save helper's sync to the disk):
//   save_png    4136 (3001-5112)     CPU 1719
//   reference   3733 (2774-5940)     CPU 1482
// save_png / reference: 1.11 (goal 1.3: met).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchBoxMap.h"
#include "bench/support/BenchStats.h"
#include "document/AppServices.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ImageExportInfo.h"
#include "engine/render/RenderContext.h"
#include "engine/shapes/Group.h"
#include "platform/base/SaveFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/ScopedGdi.h"
#include "platform/mfc/WinApp.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kShapes = 10000;
constexpr double kAspect = 1.6;
constexpr UINT kNoResources = 7751;

// The application: the services a document reaches, answering as a program
// with no printer, no combo and nothing to open.
class CBenchApp : public CWinApp, public CAppServices {
public:
    int GetMeasureIndex() const override { return 0; }
    BOOL GetPrinterMetrics(CPrinterMetrics&) const override { return FALSE; }
    BOOL IsLoadingDocument() const override { return FALSE; }
    void AddOpenDocument(CVelmoraDoc*) override {}
    void RemoveOpenDocument(CVelmoraDoc*) override {}
    CFontCombo* GetFontNameCombo() const override { return nullptr; }
    BOOL GetPrintOutsidePage() const override { return FALSE; }
    CProgressSink* CreateProgress(CWnd*) override { return nullptr; }
    void DestroyProgress(CProgressSink*) override {}
    CVelmoraDoc* OpenFileByType(const CString&, int, int) override { return nullptr; }
    void SetCreationHint(UINT, const RECT&) override {}
    void AddRestoredFrame(CFrameWnd*, int) override {}
};

// The headless host, the application, its main frame, the template and one
// document of the map in a view; one for the whole run.
class CExportDesk {
public:
    CExportDesk()
    {
        platform::ResetClassLibrary();
        m_pApp = new CBenchApp;
        SetAppServices(m_pApp);
        m_pTemplate = new CMultiDocTemplate(kNoResources, RUNTIME_CLASS(CVelmoraDoc),
                                            RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CVelmoraView));
        m_pApp->AddDocTemplate(m_pTemplate);
        auto* pMain = new CMDIFrameWnd;  // deletes itself with its window
        if (pMain->LoadFrame(kNoResources)) {
            m_pApp->m_pMainWnd = pMain;
            pMain->MoveWindow(0, 0, 1900, 1300);
            pMain->ShowWindow(SW_SHOWNORMAL);
        }
        m_driver.RunUntilIdle();
        m_pDoc = dynamic_cast<CVelmoraDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
        m_driver.RunUntilIdle();
        POSITION pos = m_pDoc != nullptr ? m_pDoc->GetFirstViewPosition() : nullptr;
        auto* pView = pos != nullptr ? dynamic_cast<CVelmoraView*>(m_pDoc->GetNextView(pos)) : nullptr;
        if (pView == nullptr || pView->GetContext() == nullptr || m_pDoc->GetDrawing()->GetPageCount() < 1) {
            m_strError = "no document with a map view";
            return;
        }
        m_pPage = m_pDoc->GetDrawing()->GetPage(0);
        CViewContext* pContext = pView->GetContext();
        pContext->MakeCurrent();
        m_pMap = std::make_unique<CBoxMap>(m_pPage->GetRootGroup(), pContext, kShapes,
                                           CBoxMap::ColumnsFor(kShapes, kAspect), true);
        const CDPoint size = m_pMap->GetPageSize();
        m_pDoc->GetDrawing()->SetPageWidth(size.x);
        m_pDoc->GetDrawing()->SetPageHeight(size.y);
        m_driver.RunUntilIdle();
        m_strFolder = (std::filesystem::temp_directory_path() / "kestrav-export-bench").string();
        std::filesystem::create_directories(m_strFolder);
    }
    ~CExportDesk()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_strFolder, ec);
        m_pMap.reset();
        m_pApp->CloseAllDocuments(TRUE);
        m_driver.RunUntilIdle();
        if (CWnd* pMain = m_pApp->m_pMainWnd) {
            m_pApp->m_pMainWnd = nullptr;
            pMain->DestroyWindow();
        }
        SetAppServices(nullptr);
        delete m_pApp;
        platform::ResetClassLibrary();
    }
    CExportDesk(const CExportDesk&) = delete;
    CExportDesk& operator=(const CExportDesk&) = delete;

    const std::string& Error() const { return m_strError; }
    CVelmoraDoc* Doc() const { return m_pDoc; }
    CPage* Page() const { return m_pPage; }
    std::string File(const char* pszName) const { return m_strFolder + "/" + pszName; }

    CImageExportInfo Info() const
    {
        CImageExportInfo info;
        info.page = m_pPage;
        info.objects = 0;
        info.originalSize = 1;
        info.bitsPerPixel = 24;
        info.zoom = 1.0;
        info.background = RGB(255, 255, 255);
        return info;
    }

private:
    platform::CTestDriver m_driver;
    CBenchApp* m_pApp = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;  // owned by the application
    CVelmoraDoc* m_pDoc = nullptr;             // owned by the template
    CPage* m_pPage = nullptr;
    std::unique_ptr<CBoxMap> m_pMap;
    std::string m_strFolder;
    std::string m_strError;
};

CExportDesk& Desk()
{
    static CExportDesk desk;
    return desk;
}

// --- The reference -------------------------------------------------------------

// The page drawn through the drawing device into a Cairo image, written with
// libpng straight from the image's rows (blue, green, red and a filler byte
// each) at libpng's default compression and filters, as the image layer's
// writer uses them. False when something failed.
bool WriteReference(CVelmoraDoc& doc, CPage& page, const std::string& path)
{
    CRenderContext context;
    context.SetPage(&page);
    context.SetDocument(doc.GetDrawing());
    const double s = context.GetDrawingScale();
    context.SetPageWidth(doc.GetDrawing()->GetPageWidth() * s);
    context.SetPageHeight(doc.GetDrawing()->GetPageHeight() * s);
    context.SetZoom(1.0);
    context.UpdateScale();
    const CDPoint size = context.PageToDeviceSize(CDPoint(context.GetPageWidth(), context.GetPageHeight()));
    const int cx = static_cast<int>(size.x + 0.5) + 1;
    const int cy = static_cast<int>(size.y + 0.5) + 1;

    HDC hScreen = ::GetScreenDC();
    HBITMAP hImage = ::CreateCompatibleBitmap(hScreen, cx, cy);
    ::DeleteDC(hScreen);
    if (hImage == nullptr)
        return false;
    bool bOk = false;
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CGdiSelectGuard select(dc.GetSafeHdc(), hImage);
        dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
        context.SetDC(&dc);
        context.SetExportMode(1);
        context.SetInvalidRect(context.DeviceToPageRect(CRect(0, 0, cx, cy)));
        CGroup* pRoot = page.GetRootGroup();
        CViewContext* pOld = pRoot->GetViewContext();
        pRoot->SetViewContext(&context);
        pRoot->Draw();
        pRoot->SetViewContext(pOld);
        context.SetDC(nullptr);
        select.Restore();

        CSaveFile file;
        png_structp png = nullptr;
        png_infop info = nullptr;
        cairo_surface_t* pSurface = platform::gdi::GetBitmapSurface(hImage);
        if (pSurface == nullptr) {
            ::DeleteObject(hImage);
            return false;
        }
        cairo_surface_flush(pSurface);
        unsigned char* pData = cairo_image_surface_get_data(pSurface);
        const size_t nStride = static_cast<size_t>(cairo_image_surface_get_stride(pSurface));
        std::vector<png_bytep> rows(static_cast<size_t>(cy));
        for (int y = 0; y < cy; ++y)
            rows[size_t(y)] = pData + size_t(y) * nStride;
        if (file.Open(path.c_str())) {
            png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
            info = png != nullptr ? png_create_info_struct(png) : nullptr;
        }
        if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, file.GetStream());
            png_set_IHDR(png, info, png_uint_32(cx), png_uint_32(cy), 8, PNG_COLOR_TYPE_RGB,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            png_set_bgr(png);
            png_set_filler(png, 0, PNG_FILLER_AFTER);
            png_write_image(png, rows.data());
            png_write_end(png, info);
            bOk = true;
        }
        if (png != nullptr)
            png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        bOk = file.GetStream() != nullptr && file.Commit() && bOk;
    }
    ::DeleteObject(hImage);
    return bOk;
}

// --- The figures -----------------------------------------------------------------

std::map<std::string, std::vector<double>>& Samples()
{
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}

template <class F>
void Timed(benchmark::State& state, const char* pszFigure, F&& run)
{
    CExportDesk& desk = Desk();
    if (!desk.Error().empty()) {
        state.SkipWithError(desk.Error().c_str());
        return;
    }
    // One untimed warm-up per figure.
    static std::map<std::string, bool> warmed;
    if (!warmed[pszFigure]) {
        warmed[pszFigure] = true;
        if (!run()) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool bOk = run();
        const double dSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!bOk) {
            state.SkipWithError("the export failed");
            return;
        }
        state.SetIterationTime(dSeconds);
        Samples()[pszFigure].push_back(dSeconds * 1000.0);
    }
}

void BM_SavePng(benchmark::State& state)
{
    Timed(state, "save_png", [] {
        CImageExportInfo info = Desk().Info();
        return Desk().Doc()->SavePNG(Desk().File("map.png").c_str(), &info) != FALSE;
    });
}

void BM_Reference(benchmark::State& state)
{
    Timed(state, "reference",
          [] { return WriteReference(*Desk().Doc(), *Desk().Page(), Desk().File("reference.png")); });
}

using bench::Maximum;
using bench::Median;
using bench::Minimum;

void Repeated(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)
        ->Repetitions(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Minimum)
        ->ComputeStatistics("max", Maximum)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Reference)->Apply(Repeated);
BENCHMARK(BM_SavePng)->Apply(Repeated);

void PrintGoals()
{
    auto& samples = Samples();
    std::printf("\n%-12s %-28s\n", "figure (ms)", "median (min-max)");
    for (const char* pszFigure : {"save_png", "reference"}) {
        const std::vector<double>& v = samples[pszFigure];
        if (v.empty())
            continue;
        std::printf("%-12s %.1f (%.1f-%.1f)\n", pszFigure, Median(v), Minimum(v), Maximum(v));
    }
    const double dRef = Median(samples["reference"]);
    const double dPng = Median(samples["save_png"]);
    if (dRef > 0 && dPng > 0) {
        const double dRatio = dPng / dRef;
        std::printf("save_png / reference: %.2f (goal <= 1.30: %s)\n", dRatio,
                    dRatio <= 1.3 ? "met" : "missed");
    }
    const CDPoint size(Desk().Doc()->GetDrawing()->GetPageWidth(),
                       Desk().Doc()->GetDrawing()->GetPageHeight());
    std::printf("page %.0f x %.0f units, %d shapes\n", size.x, size.y, kShapes);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    PrintGoals();
    benchmark::Shutdown();
    return 0;
}
