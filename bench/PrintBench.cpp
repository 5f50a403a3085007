// The direct print of a large map to "Print to File" on the headless host:
// a map of 10,000 shapes (the map-view benchmark's boxes with a two-word
// text, and as many connectors ending in an arrowhead) on a page of 5 x 2
// A4 sheets at actual size, printed by the direct command with the file
// dialog answered. Per run: the time of each sheet from StartPage to
// EndPage and the PDF's size. Five runs; the table at the end gives the
// median with the minimum and maximum.
//
// A sheet's time is taken between the job loop's first OnPrepareDC of one
// page and that of the next: StartPage follows the first at once, EndPage
// (with the abort check the job makes in it) comes just before the next.
// The last sheet ends in EndDoc, which ends before OnEndPrinting: its time
// includes the end of the document and is reported on its own line.
//
// The page holds the grid of the map's boxes laid out for the page's
// shape; boxes past the page's edge stay on the map but meet no sheet.
//
// The reference, in the same run: each sheet as the view prints it,
// recorded before any timing on a metafile with the file printer's metrics
// and read into device figures (fills, outlines, connector lines and
// arrowheads as paths, texts in the faces the shapes selected), only the
// paths that meet the sheet, drawn by Cairo alone on a PDF surface of the
// same paper; per sheet from its first figure to the page's end.
// Goals: the time per sheet and the PDF's size each within 1.3 times the
// reference's.
//
// Also, when cupsd is installed: the same direct print to a queue of a
// test scheduler of the bench's own (tests/support/CupsScheduler) whose
// device is a file; reported is the time from EndDoc's return until that
// file holds the whole job (the scheduler then reports it done). EndDoc
// itself is in the last sheet's time.
//
// Measured (Release, one core of a shared machine; median (min-max) of 5
// runs):
//   sheet, StartPage..EndPage   10.6 (10.4-10.7) ms
//   reference sheet (Cairo)     3.3 (3.3-3.4) ms   x3.2, goal x1.3: missed
//   PDF                         64.9 KiB           reference 46.0 KiB: x1.41, missed
//   EndDoc to the queue's file  1.1 (1.0-3.2) ms
// The job plays each page's recording as paths and text on Cairo's PDF
// surface. Where the time goes beyond the reference's: the view draws the
// sheet through its shapes and the drawing device into the page's
// recording, the recording is played onto a Cairo recording of the page,
// and Cairo's PDF surface replays that and works out each round-joined
// outline's extents. The file is larger because every figure keeps the
// sheet's clip and the drawing device's pens have round joins and caps.
// (Painting each page as a 300-dpi picture instead took 113 ms a sheet and
// 777 KiB.)
// Run: taskset -c 7 build/release/bench/PrintBench
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchBoxMap.h"
#include "bench/BenchFigures.h"
#include "bench/support/BenchStats.h"
#include "document/AppServices.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/Printer.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/MetaFileDC.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Dialog.h"
#include "platform/user/FileDialog.h"
#include "tests/support/CupsScheduler.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kShapes = 10000;
constexpr int kSheetsAcross = 5;
constexpr int kSheetsDown = 2;
constexpr int kRuns = 5;
// The template's and the main frame's resource id: nothing of the modules
// has it, so the frames load no menu, icon or keys.
constexpr UINT kNoResources = 7751;

using Clock = std::chrono::steady_clock;

// A4 upright with 5 mm margins all round (0.1 mm).
CPrinterMetrics A4()
{
    CPrinterMetrics m;
    m.cxPaper = 2100;
    m.cyPaper = 2970;
    m.dLeft = m.dTop = m.dRight = m.dBottom = 50;
    m.cxPrintable = 2000;
    m.cyPrintable = 2870;
    m.dLargestMargin = 50;
    m.nOrientation = 1;
    m.nScale = 100;
    return m;
}

// The application: the class library's CWinApp and the services a document
// reaches, with an A4 printer and sheets added for nothing outside the page.
class CBenchApp : public CWinApp, public CAppServices {
public:
    int GetMeasureIndex() const override { return 0; }
    BOOL GetPrinterMetrics(CPrinterMetrics& m) const override
    {
        m = A4();
        return TRUE;
    }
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

// The times a print job's pages start and the job ends, as the job loop
// calls the view.
struct PageStamps {
    std::vector<Clock::time_point> pages;  // the first OnPrepareDC of each page
    Clock::time_point end;                 // OnEndPrinting, after EndDoc
    UINT nLastPage = 0;
    void Clear()
    {
        pages.clear();
        nLastPage = 0;
    }
};

PageStamps& Stamps()
{
    static PageStamps stamps;
    return stamps;
}

// The map view, stamping the page starts of a job.
class CStampedView : public CVelmoraView {
    DECLARE_DYNCREATE(CStampedView)
public:
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override
    {
        if (pInfo != nullptr && pInfo->m_nCurPage != Stamps().nLastPage) {
            Stamps().nLastPage = pInfo->m_nCurPage;
            Stamps().pages.push_back(Clock::now());
        }
        CVelmoraView::OnPrepareDC(pDC, pInfo);
    }
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        Stamps().end = Clock::now();
        CVelmoraView::OnEndPrinting(pDC, pInfo);
    }
};

IMPLEMENT_DYNCREATE(CStampedView, CVelmoraView)

// --- The reference -------------------------------------------------------------

// The reference figures and their drawing: bench/BenchFigures.h.
using namespace benchfig;

// The headless host, the application, its main frame, the template and the
// map's document; one for the whole run.
class CDesk {
public:
    CDesk()
    {
        platform::ResetClassLibrary();
        m_pApp = new CBenchApp;
        SetAppServices(m_pApp);
        m_pTemplate = new CMultiDocTemplate(kNoResources, RUNTIME_CLASS(CVelmoraDoc),
                                            RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CStampedView));
        m_pApp->AddDocTemplate(m_pTemplate);
        m_pMain = new CMDIFrameWnd;  // deletes itself with its window
        if (m_pMain->LoadFrame(kNoResources)) {
            m_pApp->m_pMainWnd = m_pMain;
            m_pMain->MoveWindow(0, 0, 1200, 900);
            m_pMain->ShowWindow(SW_SHOWNORMAL);
            m_pMain->SetActiveWindow();
        }
        m_driver.RunUntilIdle();
        OpenMap();
    }
    ~CDesk()
    {
        if (m_pDoc != nullptr) {
            m_pMap.reset();
            m_pDoc->OnCloseDocument();
        }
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
    CDesk(const CDesk&) = delete;
    CDesk& operator=(const CDesk&) = delete;

    platform::CTestDriver& Driver() { return m_driver; }
    CWinApp* App() const { return m_pApp; }
    CVelmoraView* View() const { return m_pView; }
    CVelmoraDoc* Doc() const { return m_pDoc; }
    const std::string& Error() const { return m_strError; }
    // Each sheet's figures in device pixels of the printable area, the
    // paper in device pixels, where the printable area starts on it, dpi.
    const std::vector<Reference>& Sheets() const { return m_sheets; }
    CSize Paper() const { return m_paper; }
    CPoint Offset() const { return m_offset; }
    int Dpi() const { return m_nDpi; }

private:
    void OpenMap()
    {
        m_pDoc = dynamic_cast<CVelmoraDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
        m_driver.RunUntilIdle();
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
        // The page is as many sheets as the document lays on the paper.
        CDRect margins;
        CDPoint paper;
        if (!m_pDoc->GetPrintLayout(&margins, &paper, nullptr, nullptr, TRUE, 1.0)) {
            m_strError = "no paper";
            return;
        }
        const double dWidth = kSheetsAcross * paper.x;
        const double dHeight = kSheetsDown * paper.y;
        CViewContext* pContext = m_pView->GetContext();
        pContext->MakeCurrent();
        CPage* pPage = m_pDoc->GetDrawing()->GetPage(0);
        m_pMap = std::make_unique<CBoxMap>(pPage->GetRootGroup(), pContext, kShapes,
                                           CBoxMap::ColumnsFor(kShapes, dWidth / dHeight), true);
        if (!m_pMap->IsGlued()) {
            m_strError = "the connectors were not glued";
            return;
        }
        // The sheets follow the map's bounds.
        pPage->GetRootGroup()->UpdateBounds();
        m_pDoc->GetDrawing()->SetPageWidth(dWidth);
        m_pDoc->GetDrawing()->SetPageHeight(dHeight);
        m_pView->UpdateScrollSizes();
        m_driver.RunUntilIdle();
        RecordSheets();
    }

    // The sheets as the view prints them, recorded on a metafile with the
    // file printer's metrics and read into figures, before any timing.
    void RecordSheets()
    {
        CDC printer;
        if (!m_pApp->CreatePrinterDC(printer)) {
            m_strError = "no printer DC";
            return;
        }
        m_paper = CSize(printer.GetDeviceCaps(PHYSICALWIDTH), printer.GetDeviceCaps(PHYSICALHEIGHT));
        m_offset = CPoint(printer.GetDeviceCaps(PHYSICALOFFSETX), printer.GetDeviceCaps(PHYSICALOFFSETY));
        m_nDpi = printer.GetDeviceCaps(LOGPIXELSX);
        const int cx = printer.GetDeviceCaps(HORZRES);
        const int cy = printer.GetDeviceCaps(VERTRES);
        std::vector<CPrintSheet>& sheets = m_pDoc->GetPrintPages();
        sheets.clear();
        m_pDoc->PreparePrintPage(1, 1.0);
        const UINT nSheets = static_cast<UINT>(sheets.size());
        CPrintInfo info;
        m_pView->OnBeginPrinting(&printer, &info);
        for (UINT n = 1; n <= nSheets; n++) {
            CMetaFileDC mdc;
            if (!mdc.CreateEnhanced(&printer, nullptr, nullptr, nullptr)) {
                m_strError = "no metafile for the reference";
                break;
            }
            info.m_nCurPage = n;
            info.m_rectDraw.SetRect(0, 0, cx, cy);
            m_pView->OnPrepareDC(&mdc, &info);
            m_pView->OnPrint(&mdc, &info);
            HENHMETAFILE hemf = mdc.CloseEnhanced();
            if (hemf == nullptr) {
                m_strError = "the reference was not recorded";
                break;
            }
            Reference ref;
            CRecordReader reader(ref);
            EnumEnhMetaFile(nullptr, hemf, &CRecordReader::Callback, &reader, nullptr);
            reader.Finish();
            DeleteEnhMetaFile(hemf);
            // Only the figures that meet the sheet: the view draws every
            // shape and leaves the rest to the clip, and the reader joins
            // runs of lines of one pen into one figure, so each path is
            // kept or dropped on its own.
            const CRect rcSheet(0, 0, cx, cy);
            auto meets = [&](const std::vector<CPoint>& path) {
                CRect rc(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
                for (const CPoint& p : path) {
                    rc.left = std::min<LONG>(rc.left, p.x);
                    rc.top = std::min<LONG>(rc.top, p.y);
                    rc.right = std::max<LONG>(rc.right, p.x + 1);
                    rc.bottom = std::max<LONG>(rc.bottom, p.y + 1);
                }
                return rc.right > rcSheet.left && rc.left < rcSheet.right && rc.bottom > rcSheet.top
                    && rc.top < rcSheet.bottom;
            };
            for (Figure& f : ref.figures) {
                size_t nKept = 0;
                for (size_t i = 0; i < f.paths.size(); i++) {
                    if (!meets(f.paths[i]))
                        continue;
                    if (i != nKept) {
                        f.paths[nKept] = std::move(f.paths[i]);
                        if (i < f.closed.size())
                            f.closed[nKept] = f.closed[i];
                    }
                    ++nKept;
                }
                f.paths.resize(nKept);
                f.closed.resize(std::min(f.closed.size(), nKept));
            }
            std::erase_if(ref.figures, [](const Figure& f) { return f.paths.empty(); });
            // A PDF holds vector paths only when drawn with antialiasing;
            // without it Cairo falls back to pictures of the page.
            ref.bAntialias = true;
            m_sheets.push_back(std::move(ref));
        }
        m_pView->OnEndPrinting(&printer, &info);
    }

    platform::CTestDriver m_driver;
    CBenchApp* m_pApp = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;  // owned by the application
    CMDIFrameWnd* m_pMain = nullptr;
    CVelmoraDoc* m_pDoc = nullptr;
    CVelmoraView* m_pView = nullptr;
    std::unique_ptr<CBoxMap> m_pMap;
    std::string m_strError;
    std::vector<Reference> m_sheets;
    CSize m_paper;
    CPoint m_offset;
    int m_nDpi = 300;
};

CDesk& Desk()
{
    static CDesk desk;
    return desk;
}

std::string OutputPath()
{
    static std::string path;
    if (path.empty()) {
        char folder[] = "/tmp/printbench-XXXXXX";
        if (mkdtemp(folder) != nullptr)
            path = std::string(folder) + "/map.pdf";
    }
    return path;
}

long FileSize(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? long(st.st_size) : -1;
}

// What the runs measured: every sheet's time (ms) but the last, the last
// sheet with EndDoc, the whole job, and the file's size.
struct Figures {
    std::vector<double> sheets;
    std::vector<double> lastWithEndDoc;
    std::vector<double> jobs;
    std::vector<double> sizes;
    std::vector<double> queued;  // EndDoc's return until the queue's file holds the job
    std::vector<double> refSheets;
    std::vector<double> refSizes;
    int nSheets = 0;
    size_t nFigures = 0;
    int nUnhandled = 0;
};

Figures& Measured()
{
    static Figures figures;
    return figures;
}

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_DirectPrint(benchmark::State& state)
{
    CDesk& desk = Desk();
    if (!desk.Error().empty()) {
        state.SkipWithError(desk.Error().c_str());
        return;
    }
    const std::string path = OutputPath();
    for (auto _ : state) {
        ::unlink(path.c_str());
        // The file of "Print to File" is the one question of the direct print.
        desk.Driver().AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            ::SetDlgItemText(hDlg, edt1, path.c_str());
            ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
        });
        Stamps().Clear();
        const Clock::time_point start = Clock::now();
        if (!desk.View()->PrintDirect()) {
            state.SkipWithError("the direct print did not start");
            break;
        }
        desk.Driver().RunUntilIdle();
        const Clock::time_point end = Clock::now();
        const PageStamps& stamps = Stamps();
        const long nSize = FileSize(path);
        if (stamps.pages.size() < 2 || nSize <= 0) {
            const std::string strError = std::to_string(stamps.pages.size()) + " sheets, a file of "
                + std::to_string(nSize) + " bytes";
            state.SkipWithError(strError.c_str());
            break;
        }
        Figures& f = Measured();
        f.nSheets = int(stamps.pages.size());
        std::vector<double> sheets;
        for (size_t i = 0; i + 1 < stamps.pages.size(); i++)
            sheets.push_back(Ms(stamps.pages[i + 1] - stamps.pages[i]));
        std::sort(sheets.begin(), sheets.end());
        f.sheets.push_back(sheets[sheets.size() / 2]);
        f.lastWithEndDoc.push_back(Ms(stamps.end - stamps.pages.back()));
        f.jobs.push_back(Ms(end - start));
        f.sizes.push_back(double(nSize));
        state.SetIterationTime(sheets[sheets.size() / 2] / 1000.0);
        state.counters["sheets"] = double(stamps.pages.size());
        state.counters["pdf_bytes"] = double(nSize);
    }
}
BENCHMARK(BM_DirectPrint)->Iterations(1)->Repetitions(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

// Polls (every millisecond) until the file ends as a whole PDF does.
bool WaitForWholePdf(const std::string& path, Clock::duration limit)
{
    const Clock::time_point until = Clock::now() + limit;
    while (Clock::now() < until) {
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char tail[32] = {};
            size_t n = 0;
            if (std::fseek(f, -long(sizeof tail - 1), SEEK_END) == 0)
                n = std::fread(tail, 1, sizeof tail - 1, f);
            std::fclose(f);
            if (n > 0 && std::strstr(tail, "%%EOF") != nullptr)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The direct print to a queue of a scheduler of our own, printed by name as
// the command line's printto does.
void BM_QueuedPrint(benchmark::State& state)
{
    CDesk& desk = Desk();
    if (!desk.Error().empty()) {
        state.SkipWithError(desk.Error().c_str());
        return;
    }
    if (!testsupport::CupsScheduler::Available()) {
        state.SkipWithError("cupsd is not installed");
        return;
    }
    static const char kQueue[] = "Bench";
    testsupport::CupsScheduler scheduler;
    if (!scheduler.Start() || !scheduler.AddQueue(kQueue)) {
        state.SkipWithError("the test scheduler did not start");
        return;
    }
    platform::ResetPrinters();
    const std::string path = scheduler.DeviceFile(kQueue);
    CCommandLineInfo cmdInfo;
    cmdInfo.m_strPrinterName = kQueue;
    CCommandLineInfo* pOldInfo = desk.App()->m_pCmdInfo;
    desk.App()->m_pCmdInfo = &cmdInfo;
    for (auto _ : state) {
        ::unlink(path.c_str());
        Stamps().Clear();
        if (!desk.View()->PrintDirect()) {
            state.SkipWithError("the direct print did not start");
            break;
        }
        desk.Driver().RunUntilIdle();
        const bool bHeld = WaitForWholePdf(path, std::chrono::seconds(60));
        const Clock::time_point held = Clock::now();
        const bool bDone = scheduler.WaitForJobs(kQueue, 60000);  // untimed: the next run starts clean
        const long nSize = FileSize(path);
        if (!bHeld || !bDone || nSize <= 0) {
            state.SkipWithError("the queue's file did not get the job");
            break;
        }
        const double dMs = Ms(held - Stamps().end);
        Measured().queued.push_back(dMs);
        state.SetIterationTime(dMs / 1000.0);
        state.counters["bytes"] = double(nSize);
    }
    desk.App()->m_pCmdInfo = pOldInfo;
    scheduler.Stop();
    platform::ResetPrinters();
}
BENCHMARK(BM_QueuedPrint)->Iterations(1)->Repetitions(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

cairo_status_t CountBytes(void* pClosure, const unsigned char*, unsigned int nLength)
{
    *static_cast<size_t*>(pClosure) += nLength;
    return CAIRO_STATUS_SUCCESS;
}

// The reference: the recorded sheets drawn by Cairo alone on a PDF surface
// of the same paper, each sheet from its first figure to its page's end.
void BM_CairoReference(benchmark::State& state)
{
    CDesk& desk = Desk();
    if (!desk.Error().empty() || desk.Sheets().empty()) {
        state.SkipWithError(desk.Error().empty() ? "no sheets recorded" : desk.Error().c_str());
        return;
    }
    FaceCache faces;
    Figures& f = Measured();
    f.nFigures = 0;
    f.nUnhandled = 0;
    for (const Reference& ref : desk.Sheets()) {
        f.nFigures += ref.figures.size();
        f.nUnhandled += ref.nUnhandledRecords;
    }
    const double dPoints = 72.0 / desk.Dpi();
    for (auto _ : state) {
        size_t nBytes = 0;
        cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(
            CountBytes, &nBytes, desk.Paper().cx * dPoints, desk.Paper().cy * dPoints);
        cairo_t* cr = cairo_create(pdf);
        cairo_scale(cr, dPoints, dPoints);
        cairo_translate(cr, desk.Offset().x, desk.Offset().y);
        std::vector<double> sheets;
        for (const Reference& ref : desk.Sheets()) {
            const Clock::time_point start = Clock::now();
            DrawReference(cr, ref, faces);
            cairo_show_page(cr);
            sheets.push_back(Ms(Clock::now() - start));
        }
        cairo_destroy(cr);
        cairo_surface_finish(pdf);
        cairo_surface_destroy(pdf);
        std::sort(sheets.begin(), sheets.end());
        f.refSheets.push_back(sheets[sheets.size() / 2]);
        f.refSizes.push_back(double(nBytes));
        state.SetIterationTime(sheets[sheets.size() / 2] / 1000.0);
        state.counters["pdf_bytes"] = double(nBytes);
    }
}
BENCHMARK(BM_CairoReference)
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

using bench::UpperMiddle;

void PrintRow(const char* pszName, std::vector<double> values, double dScale, const char* pszUnit)
{
    if (values.empty()) {
        std::printf("  %-28s -\n", pszName);
        return;
    }
    std::sort(values.begin(), values.end());
    std::printf("  %-28s %.3g (%.3g-%.3g) %s\n", pszName, values[values.size() / 2] * dScale,
                values.front() * dScale, values.back() * dScale, pszUnit);
}

}  // namespace

int main(int argc, char** argv)
{
    // No system scheduler: the print goes to the file printer.
    setenv("CUPS_SERVER", "/nonexistent/printbench.sock", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    const Figures& f = Measured();
    std::printf("\nDirect print of %d shapes, %d sheets; median (min-max) of %zu runs:\n", kShapes, f.nSheets,
                f.jobs.size());
    PrintRow("sheet, StartPage..EndPage", f.sheets, 1.0, "ms");
    PrintRow("last sheet with EndDoc", f.lastWithEndDoc, 1.0, "ms");
    PrintRow("whole job", f.jobs, 1.0, "ms");
    PrintRow("PDF size", f.sizes, 1.0 / 1024, "KiB");
    PrintRow("EndDoc to the queue's file", f.queued, 1.0, "ms");
    PrintRow("reference sheet (Cairo)", f.refSheets, 1.0, "ms");
    PrintRow("reference PDF size", f.refSizes, 1.0 / 1024, "KiB");
    std::printf("  reference: %zu figures, %d records left out\n", f.nFigures, f.nUnhandled);
    if (f.sheets.empty() || f.refSheets.empty())
        std::printf("  goals: both benchmarks must run to compare\n");
    else {
        const double dTime = UpperMiddle(f.sheets) / UpperMiddle(f.refSheets);
        const double dSize = UpperMiddle(f.sizes) / UpperMiddle(f.refSizes);
        std::printf("  time per sheet  x%.2f the reference (goal x1.3): %s\n", dTime,
                    dTime <= 1.3 ? "met" : "missed");
        std::printf("  PDF size        x%.2f the reference (goal x1.3): %s\n", dSize,
                    dSize <= 1.3 ? "met" : "missed");
    }
    benchmark::Shutdown();
    return 0;
}
