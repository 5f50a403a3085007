// The whole HTML export of a map of 5 and of 50 pages on the headless host:
// each page holds 1,000 shapes (the map-view benchmark's boxes with a
// two-word text and as many connectors), the boxes (half the shapes) with
// an Internet link; PNG pictures of the whole page at original size, the
// image map and the navigation on, no linked documents, a folder of its
// own with the link beside it. A run is ExportHTML from the options dialog
// (answered: PNG, whole page) to the result dialog (answered: OK), in a
// fresh folder. Five runs of each; the table at the end gives the median
// with the minimum and maximum.
// Goal: 50 pages within 11 times the time of 5.
//
// Measured (Release, one core of a shared machine under a load of about
// 10; median (min-max) of 5 runs):
//    5 pages   1039 (866-1281) ms, 208 ms a page
//   50 pages   9587 (8865-10985) ms, 192 ms a page
//   50 pages x9.22 the time of 5, goal x11: met
// Each page costs about the same: its picture, its image map and its file
// are its own, and what is done once (the dialogs, the buttons, the folder
// and the link) is shared by the 5 and the 50 pages alike.
// Run: taskset -c 7 build/release/bench/ExportHtmlBench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchBoxMap.h"
#include "bench/support/BenchStats.h"
#include "document/AppServices.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Dialog.h"
#include "resources/PellomarIds.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kShapesPerPage = 1000;
constexpr int kRuns = 5;
// The template's and the main frame's resource id: nothing of the modules
// has it, so the frames load no menu, icon or keys.
constexpr UINT kNoResources = 7751;

using Clock = std::chrono::steady_clock;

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
// map document of nPages pages.
class CDesk {
public:
    explicit CDesk(int nPages)
    {
        platform::ResetClassLibrary();
        m_pApp = new CBenchApp;
        SetAppServices(m_pApp);
        m_pTemplate = new CMultiDocTemplate(kNoResources, RUNTIME_CLASS(CVelmoraDoc),
                                            RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CVelmoraView));
        m_pApp->AddDocTemplate(m_pTemplate);
        m_pMain = new CMDIFrameWnd;  // deletes itself with its window
        if (m_pMain->LoadFrame(kNoResources)) {
            m_pApp->m_pMainWnd = m_pMain;
            m_pMain->MoveWindow(0, 0, 1200, 900);
            m_pMain->ShowWindow(SW_SHOWNORMAL);
        }
        m_driver.RunUntilIdle();
        OpenMap(nPages);
    }
    ~CDesk()
    {
        m_maps.clear();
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

    const std::string& Error() const { return m_strError; }

    // One whole export into a new folder; the files written, or -1 when the
    // export showed no result.
    int Export(const std::string& folder)
    {
        std::filesystem::create_directories(folder);
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this](HWND hDlg) {
            Click(hDlg, IDC_HTML_PNG);
            Click(hDlg, IDC_HTML_WHOLE_PAGE);
            Click(hDlg, IDC_HTML_LINKED_DOCS);
            Click(hDlg, IDOK);
        });
        int nFiles = -1;
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, &nFiles](HWND hDlg) {
            char szText[65536] = {};
            ::GetDlgItemText(hDlg, IDC_HTML_RESULT_FILES, szText, sizeof szText);
            nFiles = szText[0] != '\0' ? 1 : 0;
            for (const char* p = szText; *p != '\0'; ++p)
                nFiles += *p == '\n' ? 1 : 0;
            Click(hDlg, IDC_HTML_RESULT_OK);
        });
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_strError = std::string("message: ") + static_cast<LPCTSTR>(text);
            return IDOK;
        });
        m_pDoc->ExportHTML((folder + "/map.html").c_str());
        m_driver.AnswerEveryMessageBox({});
        return nFiles;
    }

private:
    void Click(HWND hDlg, int nID)
    {
        const HWND hItem = ::GetDlgItem(hDlg, nID);
        RECT rc{};
        ::GetClientRect(hItem, &rc);
        m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
    }

    void OpenMap(int nPages)
    {
        m_pDoc = dynamic_cast<CVelmoraDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
        m_driver.RunUntilIdle();
        POSITION pos = m_pDoc != nullptr ? m_pDoc->GetFirstViewPosition() : nullptr;
        auto* pView = pos != nullptr ? dynamic_cast<CVelmoraView*>(m_pDoc->GetNextView(pos)) : nullptr;
        if (pView == nullptr || pView->GetContext() == nullptr || m_pDoc->GetDrawing()->GetPageCount() < 1) {
            m_strError = "no map view";
            return;
        }
        CViewContext* pContext = pView->GetContext();
        pContext->MakeCurrent();
        CDrawing* pDrawing = m_pDoc->GetDrawing();
        m_pDoc->SetTitle("map.tvd");
        while (pDrawing->GetPageCount() < nPages) {
            auto pPage = std::make_unique<CPage>();
            pPage->SetRootGroup(std::make_unique<CGroup>());
            pPage->SetPageNumber(pDrawing->GetPageCount());
            pDrawing->AddPage(std::move(pPage));
        }
        const int nColumns = CBoxMap::ColumnsFor(kShapesPerPage, 4.0 / 3.0);
        for (int n = 0; n < nPages; ++n) {
            CGroup* pRoot = pDrawing->GetPage(n)->GetRootGroup();
            // The shapes are built through the view's context, as on the
            // page the view shows.
            pRoot->SetViewContext(pContext);
            m_maps.push_back(std::make_unique<CBoxMap>(pRoot, pContext, kShapesPerPage, nColumns));
            for (CShape* pBox : m_maps.back()->GetBoxes()) {
                auto pLink = std::make_unique<CHyperlink>();
                pLink->m_nLinkType = LINK_INTERNET;
                pLink->m_strAddress = ("www.example.org/topics?page=" + std::to_string(n)).c_str();
                pBox->ReplaceHyperlink(std::move(pLink));
            }
            pRoot->UpdateBounds();
        }
        const CDPoint size = m_maps.front()->GetPageSize();
        pDrawing->SetPageWidth(size.x);
        pDrawing->SetPageHeight(size.y);
        m_driver.RunUntilIdle();
    }

    platform::CTestDriver m_driver;
    CBenchApp* m_pApp = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;  // owned by the application
    CMDIFrameWnd* m_pMain = nullptr;
    CVelmoraDoc* m_pDoc = nullptr;
    std::vector<std::unique_ptr<CBoxMap>> m_maps;
    std::string m_strError;
};

std::map<int, std::vector<double>>& Times()
{
    static std::map<int, std::vector<double>> times;
    return times;
}

void BM_ExportHtml(benchmark::State& state)
{
    const int nPages = static_cast<int>(state.range(0));
    CDesk desk(nPages);
    if (!desk.Error().empty()) {
        state.SkipWithError(desk.Error().c_str());
        return;
    }
    const std::string root =
        std::filesystem::temp_directory_path().string() + "/exporthtmlbench-" + std::to_string(::getpid());
    int nRun = 0;
    for (auto _ : state) {
        const std::string folder = root + "/" + std::to_string(nPages) + "-" + std::to_string(nRun++);
        const auto start = Clock::now();
        const int nFiles = desk.Export(folder);
        const double dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(dSeconds);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        // Pages and pictures, the two buttons and the link.
        if (nFiles != 2 * nPages + 3 || !desk.Error().empty()) {
            state.SkipWithError(
                ("export incomplete: " + std::to_string(nFiles) + " files " + desk.Error()).c_str());
            break;
        }
        Times()[nPages].push_back(dSeconds * 1000.0);
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_ExportHtml)
    ->Arg(5)
    ->Arg(50)
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

using bench::UpperMiddle;

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nHTML export of pages of %d shapes; median (min-max) of the runs:\n", kShapesPerPage);
    for (auto& [nPages, times] : Times()) {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        std::printf("  %2d pages  %.0f (%.0f-%.0f) ms, %.1f ms a page\n", nPages, UpperMiddle(times),
                    sorted.front(), sorted.back(), UpperMiddle(times) / nPages);
    }
    if (Times().count(5) != 0 && Times().count(50) != 0) {
        const double dRatio = UpperMiddle(Times()[50]) / UpperMiddle(Times()[5]);
        std::printf("  50 pages x%.2f the time of 5 (goal x11): %s\n", dRatio,
                    dRatio <= 11.0 ? "met" : "missed");
    }
    benchmark::Shutdown();
    return 0;
}
