// The search behind Find/Replace on the headless host with the map shown.
//
// Page: a map of 10,000 (and 100,000) shapes from the native-file
// benchmark's generator (boxes with short texts, glued connectors), the word
// only in the text of the unit the walk visits last (the first box's
// "Topic 1": "1" as a whole word is in no other text); Find Next with Whole
// Word on, Match Case off and Include Text Notes on, timed from the press
// to the selection. A variant presses Find Next with a pattern of 100,000
// characters, which matches nowhere (the "No matches found" box answered).
// Goal: under 50 ms at 10,000 shapes; 100,000 within twelve times; the long
// pattern within twice the word's time.
//
// Folder: 200 (and 400) maps of 1,000 shapes each, the word in none; from
// the press to the "No matches found" box (answered by the driver), the
// progress window shown and stepping. Reading and searching are reported
// apart, with the peak heap of the press. Goal: under 5 s at 200 maps; 400
// within 2.2 times.
//
// Medians of 20 fresh searches (the folder: 5), with minimum and maximum.
// Run: taskset -c 7 build/release/bench/FindReplaceBench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchBoxMap.h"
#include "bench/CountedHeap.h"
#include "bench/support/BenchDesk.h"
#include "bench/support/BenchFolder.h"
#include "bench/support/BenchStats.h"
#include "bench/support/BoxMapView.h"
#include "engine/shapes/TextBlock.h"
#include "library/FindReplaceSearch.h"
#include "view/VelmoraView.h"

namespace {

using bench::Clock;
using bench::Millis;

// The search with its reading of maps timed apart.
class CBenchSearch : public CFindReplaceSearch {
public:
    using CFindReplaceSearch::CFindReplaceSearch;
    BOOL LoadSearchDocument(CSearchDoc& doc, CString& strReason) override
    {
        const auto start = Clock::now();
        const BOOL bRead = CFindReplaceSearch::LoadSearchDocument(doc, strReason);
        m_dReadMs += Millis(start);
        return bRead;
    }
    double m_dReadMs = 0;
};

void SetWordOptions(CFindReplaceSearch& search, const std::string& strFind)
{
    search.m_strFind = strFind.c_str();
    search.m_bWholeWord = 1;
    search.m_bMatchCase = 0;
    search.m_bTextNotes = 1;
}

// The shown maps by size; closed by main before the program ends, while
// the windows they registered still exist.
std::map<int, std::unique_ptr<bench::CBoxMapView>>& PageViews()
{
    static std::map<int, std::unique_ptr<bench::CBoxMapView>> views;
    return views;
}

// The shown map of n shapes, made once per size.
bench::CBoxMapView* PageView(int nShapes)
{
    auto& pView = PageViews()[nShapes];
    if (pView == nullptr) {
        pView = std::make_unique<bench::CBoxMapView>(bench::MapViewDesk(), bench::kMapViewWidth,
                                                     bench::kMapViewHeight);
        if (pView->View() == nullptr)
            return pView.get();
        pView->Show(std::make_unique<CBoxMap>(pView->Root(), pView->View()->GetContext(), nShapes,
                                              CBoxMap::ColumnsFor(nShapes, 1.6)));
    }
    return pView.get();
}

void BM_FindNextOnPage(benchmark::State& state)
{
    const int nShapes = static_cast<int>(state.range(0));
    const bool bLongPattern = state.range(1) != 0;
    bench::CBoxMapView* pShown = PageView(nShapes);
    if (pShown == nullptr || pShown->View() == nullptr) {
        state.SkipWithError("no map view");
        return;
    }
    bench::CBenchDesk& desk = bench::MapViewDesk();
    CVelmoraView* pView = pShown->View();
    CPaint* pTarget = pShown->Map()->GetBoxes().front();
    int nBoxes = 0;
    desk.Driver().AnswerEveryMessageBox([&nBoxes](const CString&, const CString&, UINT) {
        ++nBoxes;
        return IDOK;
    });
    for (auto _ : state) {
        CBenchSearch search(pView);
        SetWordOptions(search, bLongPattern ? std::string(100000, '1') : std::string("1"));
        search.AddCurrentDocument();
        const auto start = Clock::now();
        search.RunSearch(1, 0);
        state.SetIterationTime(Millis(start) / 1e3);
        const bool bFound = pView->GetSelectionCount() == 1 && pView->GetSelectedObject(0) == pTarget;
        if (bFound == bLongPattern) {
            state.SkipWithError("the press did not end where the word is");
            return;
        }
        pView->DeselectAll();
    }
    state.counters["no_match_boxes"] = nBoxes;
}

// A folder of n copies of one saved map of 1,000 shapes.
std::string MapFolder(int nMaps)
{
    static std::map<int, std::unique_ptr<bench::CBenchFolder>> folders;
    auto& pFolder = folders[nMaps];
    if (pFolder != nullptr)
        return pFolder->IsValid() ? pFolder->File("") : std::string();
    pFolder = std::make_unique<bench::CBenchFolder>("findreplacebench");
    if (!pFolder->IsValid())
        return std::string();
    {
        bench::CBoxMapView shown(bench::MapViewDesk(), 800, 600);
        if (shown.View() == nullptr)
            return std::string();
        shown.Show(std::make_unique<CBoxMap>(shown.Root(), shown.View()->GetContext(), 1000,
                                             CBoxMap::ColumnsFor(1000, 1.6)));
        if (!shown.Doc()->OnSaveDocument(pFolder->File("map-0.tvd").c_str()))
            return std::string();
    }
    for (int i = 1; i < nMaps; ++i)
        std::filesystem::copy_file(pFolder->File("map-0.tvd"),
                                   pFolder->File("map-" + std::to_string(i) + ".tvd"));
    return pFolder->File("");
}

void BM_FindNextInFolder(benchmark::State& state)
{
    const int nMaps = static_cast<int>(state.range(0));
    const std::string folder = MapFolder(nMaps);
    if (folder.empty()) {
        state.SkipWithError("the folder of maps could not be made");
        return;
    }
    bench::CBenchDesk& desk = bench::MapViewDesk();
    Clock::time_point answered;
    std::string strMessage;
    desk.Driver().AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
        answered = Clock::now();
        strMessage = static_cast<LPCTSTR>(text);
        return IDOK;
    });
    double dRead = 0;
    double dSearch = 0;
    double dPeak = 0;
    for (auto _ : state) {
        CBenchSearch search(nullptr);
        SetWordOptions(search, "target");
        search.m_bInFolder = 1;
        search.m_strPath = folder.c_str();
        strMessage.clear();
        const long long nHeldBefore = g_nHeld.load();
        g_nPeak = nHeldBefore;
        const auto start = Clock::now();
        search.RunSearch(1, 0);
        const double dTotal = std::chrono::duration<double, std::milli>(answered - start).count();
        state.SetIterationTime(dTotal / 1e3);
        dPeak = static_cast<double>(g_nPeak.load() - nHeldBefore);
        dRead = search.m_dReadMs;
        dSearch = dTotal - dRead;
        if (strMessage != "No matches found" || static_cast<int>(search.m_arrDocs.size()) != nMaps) {
            state.SkipWithError(("the press did not search every map to its end: " + strMessage).c_str());
            return;
        }
    }
    state.counters["read_ms"] = dRead;
    state.counters["search_ms"] = dSearch;
    state.counters["peak_heap_MB"] = dPeak / (1024.0 * 1024.0);
}

}  // namespace

BENCHMARK(BM_FindNextOnPage)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Apply(bench::RepeatedManualTimes<20>);
BENCHMARK(BM_FindNextInFolder)->Arg(200)->Arg(400)->Apply(bench::RepeatedManualTimes<5>);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    PageViews().clear();
    benchmark::Shutdown();
    return 0;
}
