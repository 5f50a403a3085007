// Outline import on the mind-map benchmarks' tree shape (bench/
// BenchMindTree.h: "Node i", the theme with 8 main branches, every other
// node up to 5 children), written as a text outline with tab indents and a
// ">>Note: " and a ">>Link: " line on every tenth item, of 5,000 and 50,000
// lines of items. BM_ImportOutline/N: ImportOutlineFile on that file into a
// new document shown by the map view on the headless host, timed from the
// call to its return: reading, cutting, the levels, the shapes and the map's
// generation with its arrangement.
//
// Counters: read_ms (the file read and cut into maps: up to the new
// document), shapes_ms (the items cut, their levels, the shapes copied and
// filled: up to the generation's progress window), generate_ms (generation
// and arrangement: the progress window's life), the rest is the document's
// creation; peak_heap_mb (the program's heap at its peak during the call,
// above what it held before), items (branches on the page afterwards).
// BM_OutlineWriters/N: the three writers on the imported page's maps (no
// goal).
//
// Goals (Release, one core), on reading, cutting, the levels and the shapes
// (read_ms + shapes_ms; generation and arranging are reported, their goals
// are the mind-map operations'): 50,000 under 1 s, and within 11 times the
// 5,000 figure.
//
// Every size runs once per process; take medians of five fresh processes:
//   for i in 1 2 3 4 5; do
//     taskset -c 7 build/release/bench/OutlineImportBench --benchmark_filter='BM_ImportOutline/50000/'
//   done
//
// Measured (Release, taskset -c 7 on a shared machine with other builds
// running; medians of five processes, range in brackets):
//
//                           5,000                 50,000
//   reading + shapes     74 (57-132) ms        718 (669-962) ms
//     of it reading      0.6 (0.6-1.0) ms      5 (3-8) ms
//   generation+arrange  639 (505-797) ms     7,332 (6,076-8,245) ms
//   whole call          717 (568-937) ms     8,209 (6,776-9,215) ms
//   peak heap            58 MB                587 MB
//   writers (no goal)    16 (13-19) ms        409 (332-539) ms
//
// Both goals met: 50,000 reads and builds its shapes in 718 ms, 9.7 times
// the 5,000 figure. The shapes are nearly all of it (a copy of a branch
// master with its text block, note and link, about 14 us an item); cutting
// and the levels are linear and take a few milliseconds. Generation and
// arranging, the mind-map operations' part, are about 90 % of the call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/BenchMindTree.h"
#include "bench/CountedHeap.h"
#include "document/AppServices.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/ProgressSink.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/OutlineExport.h"
#include "maps/OutlineImport.h"
#include "maps/OutlineImportFile.h"
#include "maps/OutlineWriter.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "tools/minddata/masters/MindMasters.h"
#include "view/ScrollBarBar.h"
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
constexpr UINT kNoResources = 7752;

// The progress window, played: it counts its steps, and the time between
// its creation and its destruction is the layout's.
class CTimedProgress : public CProgressSink {
public:
    void StepIt() override { m_nSteps++; }

    Clock::time_point m_Start;
    long long m_nSteps = 0;
};

// The application: services answering as a program with no printer, no
// combo and nothing to open, with a progress window that only measures.
class COutlineBenchApp : public CWinApp, public CAppServices {
public:
    int GetMeasureIndex() const override { return 0; }
    BOOL GetPrinterMetrics(CPrinterMetrics&) const override { return FALSE; }
    BOOL IsLoadingDocument() const override { return FALSE; }
    void AddOpenDocument(CVelmoraDoc*) override {}
    void RemoveOpenDocument(CVelmoraDoc*) override {}
    CFontCombo* GetFontNameCombo() const override { return nullptr; }
    BOOL GetPrintOutsidePage() const override { return FALSE; }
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
    CVelmoraDoc* OpenFileByType(const CString&, int, int) override { return nullptr; }
    void SetCreationHint(UINT, const RECT&) override {}
    void AddRestoredFrame(CFrameWnd*, int) override {}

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

// The child frame with its two scroll-bar bars, as the program's.
class COutlineBenchFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(COutlineBenchFrame)
public:
    CScrollBar* GetScrollBarCtrl(int nBar) const override
    {
        auto* pThis = const_cast<COutlineBenchFrame*>(this);
        CScrollBarBar* pBar = nBar == SB_HORZ ? &pThis->m_wndHorzBar
            : nBar == SB_VERT                 ? &pThis->m_wndVertBar
                                              : nullptr;
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
            return nullptr;
        return pBar->GetScrollBar();
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CMDIChildWnd::OnCreate(lpcs) == -1)
            return -1;
        if (!m_wndHorzBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, 102)
            || !m_wndVertBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT, 101))
            return -1;
        RecalcLayout();
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    CScrollBarBar m_wndHorzBar;
    CScrollBarBar m_wndVertBar;
};

IMPLEMENT_DYNCREATE(COutlineBenchFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(COutlineBenchFrame, CMDIChildWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

// The headless host, the application, its main frame and the template.
class CDesk {
public:
    CDesk()
    {
        platform::ResetClassLibrary();
        m_pApp = new COutlineBenchApp;
        SetAppServices(m_pApp);
        m_pTemplate = new CMultiDocTemplate(kNoResources, RUNTIME_CLASS(CVelmoraDoc),
                                            RUNTIME_CLASS(COutlineBenchFrame), RUNTIME_CLASS(CVelmoraView));
        m_pApp->AddDocTemplate(m_pTemplate);
        auto* pMain = new CMDIFrameWnd;  // deletes itself with its window
        if (pMain->LoadFrame(kNoResources)) {
            m_pApp->m_pMainWnd = pMain;
            pMain->MoveWindow(0, 0, kClientWidth + 300, kClientHeight + 300);
            pMain->ShowWindow(SW_SHOWNORMAL);
            pMain->SetActiveWindow();
        }
        m_driver.RunUntilIdle();
    }
    ~CDesk()
    {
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

    // Dispatches what is queued, paints, presents.
    void Settle()
    {
        m_driver.RunUntilIdle();
        m_driver.Host().ClearPresented();
    }
    CMultiDocTemplate* Template() { return m_pTemplate; }
    COutlineBenchApp* App() { return m_pApp; }

private:
    platform::CTestDriver m_driver;
    COutlineBenchApp* m_pApp = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;  // owned by the application
};

// --- The outline ------------------------------------------------------------------

// The tree of nLines items written as a text outline: depth first, "Node i"
// (i breadth first), one tab per level, every tenth item with a note and a
// link line.
std::string MakeOutline(int nLines)
{
    const std::vector<int> counts = benchtree::ChildCounts(nLines);
    // Children of node i are the next counts[i] indices breadth first.
    std::vector<int> first(counts.size(), 0);
    int nNext = 1;
    for (size_t i = 0; i < counts.size(); ++i) {
        first[i] = nNext;
        nNext += counts[i];
    }
    std::string out;
    std::vector<std::pair<int, int>> stack = {{0, 0}};
    int nWritten = 0;
    while (!stack.empty()) {
        const auto [node, level] = stack.back();
        stack.pop_back();
        out.append(static_cast<size_t>(level), '\t');
        out += "Node " + std::to_string(node) + "\r\n";
        if (nWritten++ % 10 == 9) {
            out += ">>Note: note of node " + std::to_string(node) + "\r\n";
            out += ">>Link: http://example.org/" + std::to_string(node) + "\r\n";
        }
        for (int c = counts[static_cast<size_t>(node)] - 1; c >= 0; --c)
            stack.emplace_back(first[static_cast<size_t>(node)] + c, level + 1);
    }
    return out;
}

// The application's side of the import, timed: new documents from the
// template, maps built from the minddata masters.
class CBenchImportHost : public COutlineImportHost {
public:
    CBenchImportHost(CDesk& desk, const COutlineMasters& masters)
        : m_desk(desk)
        , m_masters(masters)
    {
    }
    bool NewMap() override
    {
        m_tRead = Clock::now();
        m_pDoc = dynamic_cast<CVelmoraDoc*>(m_desk.Template()->OpenDocumentFile(nullptr));
        m_tDocument = Clock::now();
        return m_pDoc != nullptr;
    }
    void SetMapTitle(const CString& strTitle) override { m_pDoc->SetTitle(strTitle); }
    void BuildMap(std::string_view text) override
    {
        POSITION pos = m_pDoc->GetFirstViewPosition();
        auto* pView = pos != nullptr ? dynamic_cast<CVelmoraView*>(m_pDoc->GetNextView(pos)) : nullptr;
        if (pView == nullptr)
            return;
        pView->GetContext()->MakeCurrent();
        ImportOutlineText(*pView, text, m_masters);
    }
    void CloseMap() override {}
    void RememberFirstFrame() override {}
    void BringFirstFrameToTop() override {}
    void GiveFtpOrigin() override {}
    void Report(const CString& strText) override { m_strReport = static_cast<LPCTSTR>(strText); }

    CDesk& m_desk;
    const COutlineMasters& m_masters;
    CVelmoraDoc* m_pDoc = nullptr;
    Clock::time_point m_tRead;
    Clock::time_point m_tDocument;
    std::string m_strReport;
};

struct COutlineFile {
    explicit COutlineFile(int nLines)
    {
        path = std::filesystem::temp_directory_path()
            / ("outline_bench_" + std::to_string(::getpid()) + "_" + std::to_string(nLines) + ".txt");
        std::ofstream(path, std::ios::binary) << MakeOutline(nLines);
    }
    ~COutlineFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

struct CMasters {
    CMasters()
    {
        masters.pTheme = theme.get();
        masters.pMain = main.get();
        masters.pSub = sub.get();
    }
    std::unique_ptr<CPaint> theme = minddata::NewCentralTheme();
    std::unique_ptr<CPaint> main = minddata::NewBranchMaster(ROLE_MAIN_CURVED);
    std::unique_ptr<CPaint> sub = minddata::NewBranchMaster(ROLE_SUB_CURVED);
    COutlineMasters masters;
};

void BM_ImportOutline(benchmark::State& state)
{
    const int nLines = static_cast<int>(state.range(0));
    const COutlineFile file(nLines);
    const CMasters masters;
    CDesk desk;
    for (auto _ : state) {
        CBenchImportHost host(desk, masters.masters);
        desk.App()->StartMeasuring();
        const long long nBefore = g_nHeld.load();
        g_nPeak = nBefore;
        const auto start = Clock::now();
        ImportOutlineFile(host, CString(file.path.c_str()));
        const double dTime = Seconds(start);
        const long long nPeak = g_nPeak.load() - nBefore;
        desk.App()->StopMeasuring();
        state.SetIterationTime(dTime);
        if (host.m_pDoc == nullptr || !host.m_strReport.empty()) {
            state.SkipWithError(host.m_strReport.empty() ? "no document" : host.m_strReport.c_str());
            return;
        }
        const double dRead = std::chrono::duration<double>(host.m_tRead - start).count();
        const double dDocument = std::chrono::duration<double>(host.m_tDocument - host.m_tRead).count();
        const double dGenerate = desk.App()->m_dLayout;
        const double dShapes = dTime - dRead - dDocument - dGenerate;
        CGroup* pRoot = host.m_pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
        int nItems = 0;
        for (int i = 0; i < pRoot->GetMemberCount(); ++i)
            if (pRoot->GetMember(i)->GetRole() == ROLE_MAIN_CURVED
                || pRoot->GetMember(i)->GetRole() == ROLE_SUB_CURVED)
                ++nItems;
        state.counters["read_ms"] = dRead * 1e3;
        state.counters["document_ms"] = dDocument * 1e3;
        state.counters["shapes_ms"] = dShapes * 1e3;
        state.counters["read_shapes_ms"] = (dRead + dShapes) * 1e3;
        state.counters["generate_ms"] = dGenerate * 1e3;
        state.counters["peak_heap_mb"] = static_cast<double>(nPeak) / (1024.0 * 1024.0);
        state.counters["items"] = nItems;

        // The writers on the result, once (no goal).
        POSITION pos = host.m_pDoc->GetFirstViewPosition();
        auto* pView = pos != nullptr ? dynamic_cast<CVelmoraView*>(host.m_pDoc->GetNextView(pos)) : nullptr;
        if (pView != nullptr) {
            COutlineOptions options;
            const auto w = Clock::now();
            const COutlineDocument doc = CollectOutlineMaps(*pView);
            const std::string text = FormatOutlineText(doc, options);
            const std::string html = FormatOutlineHtml(doc, options, nullptr);
            const std::string rtf = FormatOutlineRtf(doc, options, nullptr, COutlineTime{});
            state.counters["writers_ms"] = Seconds(w) * 1e3;
            state.counters["text_mb"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
        }
        host.m_pDoc->OnCloseDocument();
        desk.Settle();
        ResetCurrentViewContext();
    }
}

}  // namespace

BENCHMARK(BM_ImportOutline)
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
