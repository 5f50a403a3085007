// Importing an exchange file (.tvx): the reading benchmark's maps of 1,000
// and 10,000 branches (BenchBranchMap.h), written once by the export, each
// imported whole by CXMLArch::Import into a new document of the application
// started on the headless host: the parse, the document, its frame and view,
// the passes after the parse. Side by side, in the same process, the reading
// benchmark's ParseFile figure: ParseXmlFile on the same file into a builder
// that does nothing. The runs alternate, five of each; each figure is the
// median with minimum and maximum (wall time). The document is closed after
// each import, outside the time. No dialog may open: a message box or a
// result dialog fails the run.
//
// Counters: import_ms, parse_ms, ratio (import / parse), shapes (on the
// imported pages, groups and the page's root included), peak_heap_per_shape
// (bytes: the peak of the C++ heap during the import above what was held
// before it, over the shapes; libxml2's and Cairo's own allocations are not
// counted).
//
// Goals (Release, one core): the import within 3 times ParseFile on the same
// file, same run, medians of five; 10,000 within 12 times 1,000 (import_ms).
// Run: taskset -c 6 build/release/bench/XmlImportBench
//
// Measured (Release, taskset -c 6, load 8 to 11 on 8 cores with builds
// running; median and range of five runs, ms):
//
//                   1,000                 10,000
//   import      109.2 (106.2-241.2)   1,080 (1,063-1,137)
//   ParseFile    61.6 (59.1-121.4)      571 (555-623)
//
// Files of 11.6 and 116.5 MB, 2,002 and 20,002 shapes. The import takes
// 1.77 and 1.89 times ParseFile, and 9.9 times its 1,000 figure at 10,000:
// both goals met. Peak C++ heap 6.9 and 6.5 KB a shape.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/VelmoraApp.h"
#include "bench/BenchBranchMap.h"
#include "bench/CountedHeap.h"
#include "bench/support/BenchFolder.h"
#include "bench/support/BenchStats.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/MessageBox.h"
#include "tests/support/AppFolders.h"
#include "xml/XmlArch.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlImportProgress.h"
#include "xml/XmlLog.h"
#include "xml/XmlParse.h"

namespace {

namespace fs = std::filesystem;

bench::CBenchFolder& Folder()
{
    static bench::CBenchFolder folder("xml-import-bench");
    return folder;
}

// Both maps' files, written before the application starts (the maps are
// built on a context of their own); a path is empty when it cannot be.
const std::string& MapFile(int nBranches)
{
    static const std::map<int, std::string> files = [] {
        std::map<int, std::string> written;
        for (const int n : {1000, 10000}) {
            std::string strPath = Folder().File("map-" + std::to_string(n) + ".tvx");
            benchmap::CBranchMap map(n);
            CXMLArch arch;
            if (!Folder().IsValid() || !arch.Export(&map.Doc(), strPath.c_str()))
                strPath.clear();
            written[n] = strPath;
        }
        return written;
    }();
    static const std::string none;
    const auto it = files.find(nBranches);
    return it != files.end() ? it->second : none;
}

// The application started as the program starts, in folders of its own: no
// start dialog, new maps plain. Every box and result dialog is counted.
struct Session {
    platform::CTestDriver driver;
    CVelmoraApp* pApp = nullptr;
    int nDialogs = 0;

    Session()
    {
        const std::string program = testenv::MakeAppFolders(Folder().File("app"));

        driver.AnswerEveryMessageBox([this](const CString&, const CString&, UINT) {
            ++nDialogs;
            return IDOK;
        });
        SetImportResultHook([this](const CXMLImportReport&, const CString&) { ++nDialogs; });
        pApp = new CVelmoraApp;
        pApp->m_pszExeName = strdup("kestrav");
        pApp->m_strProgramFolder = program.c_str();
        platform::SetCommandLineArguments({"kestrav"});
        if (!pApp->InitApplication() || !pApp->InitInstance()) {
            delete pApp;
            pApp = nullptr;
            return;
        }
        driver.RunUntilIdle();
        pApp->CloseAllDocuments(TRUE);
        driver.RunUntilIdle();
    }
    ~Session()
    {
        SetImportResultHook({});
        if (pApp == nullptr)
            return;
        pApp->CloseAllDocuments(TRUE);
        if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->GetSafeHwnd() != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        driver.RunUntilIdle();
        pApp->ExitInstance();
        delete pApp;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::vector<CVelmoraDoc*> Documents() const
    {
        std::vector<CVelmoraDoc*> docs;
        POSITION posTemplate = pApp->GetFirstDocTemplatePosition();
        while (posTemplate != nullptr) {
            CDocTemplate* pTemplate = pApp->GetNextDocTemplate(posTemplate);
            POSITION pos = pTemplate->GetFirstDocPosition();
            while (pos != nullptr) {
                if (auto* pDoc = dynamic_cast<CVelmoraDoc*>(pTemplate->GetNextDoc(pos)))
                    docs.push_back(pDoc);
            }
        }
        return docs;
    }
};

Session& App()
{
    static Session session;
    return session;
}

int CountShapes(const CPaint* pShape)
{
    int nShapes = 1;
    for (int n = 0; n < pShape->GetMemberCount(); ++n) {
        if (const CPaint* pMember = pShape->GetMember(n))
            nShapes += CountShapes(pMember);
    }
    return nShapes;
}

int CountShapes(const CVelmoraDoc& doc)
{
    int nShapes = 0;
    const CDrawing* pDrawing = doc.GetDrawing();
    for (int n = 0; n < pDrawing->GetPageCount(); ++n) {
        const CPage* pPage = pDrawing->GetPage(n);
        if (pPage != nullptr && pPage->GetRootGroup() != nullptr)
            nShapes += CountShapes(pPage->GetRootGroup());
    }
    return nShapes;
}

double RunParse(const std::string& strPath, bool& bOk)
{
    CXMLBuilder builder;
    const auto start = bench::Clock::now();
    const XmlParseResult result = ParseXmlFile(strPath.c_str(), builder, CXMLLog::Get());
    const double dMillis = bench::Millis(start);
    bOk = result.bOk && result.nWarnings == 0;
    return dMillis;
}

struct ImportRun {
    double dMillis = 0;
    bool bOk = false;
    int nShapes = 0;
    long long nPeak = 0;  // bytes above what was held before
};

ImportRun RunImport(Session& session, const std::string& strPath)
{
    ImportRun run;
    const int nDialogs = session.nDialogs;
    const long long nBefore = g_nHeld.load();
    g_nPeak = nBefore;
    const auto start = bench::Clock::now();
    {
        CXMLArch arch;
        run.bOk = arch.Import(session.pApp, CString(strPath.c_str()));
    }
    run.dMillis = bench::Millis(start);
    run.nPeak = g_nPeak.load() - nBefore;
    session.driver.RunUntilIdle();
    const std::vector<CVelmoraDoc*> docs = session.Documents();
    run.bOk = run.bOk && docs.size() == 1 && session.nDialogs == nDialogs;
    if (!docs.empty())
        run.nShapes = CountShapes(*docs.front());
    session.pApp->CloseAllDocuments(TRUE);
    session.driver.RunUntilIdle();
    return run;
}

std::map<int, double> g_importMedians;

// One benchmark run: five imports and five parses, alternating.
void BM_Import(benchmark::State& state)
{
    const int nBranches = static_cast<int>(state.range(0));
    const std::string& strPath = MapFile(nBranches);
    if (strPath.empty()) {
        state.SkipWithError("the map's file could not be written");
        return;
    }
    Session& session = App();
    if (session.pApp == nullptr) {
        state.SkipWithError("the application did not start");
        return;
    }
    std::vector<double> imports;
    std::vector<double> parses;
    long long nPeak = 0;
    int nShapes = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            const ImportRun run = RunImport(session, strPath);
            if (!run.bOk) {
                state.SkipWithError("the import failed, warned or left no single document");
                return;
            }
            imports.push_back(run.dMillis);
            nPeak = std::max(nPeak, run.nPeak);
            nShapes = run.nShapes;
            bool bOk = false;
            parses.push_back(RunParse(strPath, bOk));
            if (!bOk) {
                state.SkipWithError("the reader failed or warned on the export's file");
                return;
            }
        }
        state.SetIterationTime(bench::Median(imports) / 1e3);
    }
    const double dImport = bench::Median(imports);
    const double dParse = bench::Median(parses);
    g_importMedians[nBranches] = dImport;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(strPath)) / 1e6;
    state.counters["import_ms"] = dImport;
    state.counters["parse_ms"] = dParse;
    state.counters["ratio"] = dImport / dParse;
    state.counters["shapes"] = nShapes;
    state.counters["peak_heap_per_shape"] = nShapes > 0 ? static_cast<double>(nPeak) / nShapes : 0.0;
    std::printf(
        "%6d branches  import %s  ParseFile %s  (ms)  ratio %.2f  %d shapes  peak heap %.0f B a shape\n",
        nBranches, bench::SampleCell(imports).c_str(), bench::SampleCell(parses).c_str(), dImport / dParse,
        nShapes, nShapes > 0 ? static_cast<double>(nPeak) / nShapes : 0.0);
    if (nBranches == 10000 && g_importMedians.count(1000) != 0)
        std::printf("10,000 branches take %.2f times 1,000\n", dImport / g_importMedians[1000]);
}

BENCHMARK(BM_Import)->Arg(1000)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
