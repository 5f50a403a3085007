// The map view's formatting commands and picture insertion on the headless
// host: a child frame with its scroll-bar bars and the map view at 1600 x
// 1000 client pixels, showing the map view benchmark's page (boxes with a
// two-word text and the connectors between them, bench/BenchBoxMap.h) at N
// shapes, everything selected. Each figure runs from the command's dispatch
// (WM_COMMAND to the view) to the end of the paint it causes (the queue
// settled, the window painted and presented); the dialogs are answered by
// the host's driver inside that time.
// Figures (ms):
//   line_style        Line style item "2" (pattern 2);
//   line_width        Line width item "8";
//   fill_hatch        Fill pattern item "2" on solid boxes (the colours swap);
//   line_dialog       Line (Ctrl+K): style, width and end arrowhead changed, OK;
//   text_sheet        Text (Ctrl+Shift+T): a size typed and Bold ticked, OK;
//   *_undo            Undo of each of the above;
// and with no page to speak of (N = 1,000 only):
//   picture_insert    InsertPictureFile of a 4000 x 3000 PNG the benchmark
//                     wrote, up to the picture on screen, then Undo untimed;
//   png_decode        the project's PNG reader decoding that file alone.
// Each figure is the median of 15 repetitions after one untimed warm-up,
// with the minimum and maximum. After the runs a table gives each figure
// against its goal.
//
// Goals at 10,000: the picker commands and each Undo under 100 ms, the Line
// dialog under 150 ms, the Text sheet under 300 ms; each 10,000 figure within
// 11 times its 1,000 figure; picture_insert within 1.5 times png_decode.
// Run: taskset -c 7 build/release/bench/FormatBench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchBoxMap.h"
#include "bench/support/BenchDesk.h"
#include "bench/support/BenchFolder.h"
#include "bench/support/BenchMapSlot.h"
#include "bench/support/BenchStats.h"
#include "bench/support/BoxMapView.h"
#include "engine/render/PngFile.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "platform/base/GlobalMemory.h"
#include "platform/host/TestDriver.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "resources/KestravIds.h"
#include "resources/PellomarIds.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kClientWidth = bench::kMapViewWidth;
constexpr int kClientHeight = bench::kMapViewHeight;
constexpr int kPictureWidth = 4000;
constexpr int kPictureHeight = 3000;

// The commands, by the program's ids.
constexpr UINT kSelectAll = 0xE12A;
constexpr UINT kUndo = 0xE12B;
constexpr UINT kLineProperties = 32850;
constexpr UINT kFormatText = 32926;

bench::CBenchDesk& Desk()
{
    return bench::MapViewDesk();
}

void Settle()
{
    Desk().Settle();
}

// A document of the map in the view at Whole Page.
class CStyledMap {
public:
    explicit CStyledMap(int n)
        : m_n(n)
        , m_view(Desk(), kClientWidth, kClientHeight)
    {
        if (m_view.View() != nullptr)
            m_view.Show(
                std::make_unique<CBoxMap>(m_view.Root(), m_view.View()->GetContext(), n,
                                          CBoxMap::ColumnsFor(n, double(kClientWidth) / kClientHeight)));
    }

    const std::string& Error() const { return m_view.Error(); }
    CVelmoraView* View() const { return m_view.View(); }
    CGroup* Root() const { return m_view.Root(); }
    const std::vector<CShape*>& Boxes() const { return m_view.Map()->GetBoxes(); }
    int N() const { return m_n; }

private:
    int m_n;
    bench::CBoxMapView m_view;
};

// --- The figures ---------------------------------------------------------------

using bench::Clock;
using bench::Maximum;
using bench::Median;
using bench::Millis;
using bench::Minimum;

using bench::ErrorOfRun;
using bench::Samples;

// The command dispatched and what it caused painted and presented.
double Run(CVelmoraView* pView, UINT nID)
{
    const auto t0 = Clock::now();
    pView->SendMessage(WM_COMMAND, nID, 0);
    Settle();
    return Millis(t0);
}

void Untimed(CVelmoraView* pView, UINT nID)
{
    pView->SendMessage(WM_COMMAND, nID, 0);
    Settle();
}

void SelectAllUntimed(CVelmoraView* pView)
{
    pView->DeselectAll();
    Untimed(pView, kSelectAll);
}

platform::CTestDriver& Driver()
{
    return Desk().Driver();
}

// A key pressed in one of the dialog's lists, as the user does it.
void KeyInList(HWND hDlg, int nID, UINT nKey)
{
    ::SetFocus(Driver().Get({.id = nID, .hwndParent = hDlg}));
    Driver().PressKey(nKey);
    Driver().RunUntilIdle();
}

void PressOk()
{
    Driver().PressKey(VK_RETURN);
    Driver().RunUntilIdle();
}

// The Line dialog's answer: the next style, width and end arrowhead, OK.
void AnswerLineDialog()
{
    Driver().AnswerModal(platform::ModalKind::Dialog, [](HWND hDlg) {
        KeyInList(hDlg, IDC_LINE_STYLE, VK_DOWN);
        KeyInList(hDlg, IDC_LINE_WIDTH, VK_DOWN);
        KeyInList(hDlg, IDC_ARROW_END, VK_DOWN);
        PressOk();
    });
}

// A click in the middle of a window of the dialog.
void ClickOn(HWND hwnd)
{
    RECT rc{};
    ::GetClientRect(hwnd, &rc);
    Driver().Click(hwnd, POINT{rc.right / 2, rc.bottom / 2});
    Driver().RunUntilIdle();
}

// The Text sheet's answer: Bold ticked and size 14 typed into the font
// page's size box, then OK clicked.
void AnswerTextSheet()
{
    Driver().AnswerModal(platform::ModalKind::Dialog, [](HWND hSheet) {
        ClickOn(Driver().Get({.id = IDC_FONT_BOLD, .hwndParent = hSheet}));
        const HWND hSize = Driver().Get({.id = IDC_FONT_SIZE, .hwndParent = hSheet});
        const HWND hEdit = Driver().Get({.className = CString("Edit"), .hwndParent = hSize});
        ::SetFocus(hEdit);
        ::SendMessage(hEdit, EM_SETSEL, 0, -1);
        Driver().PressKey(VK_DELETE);
        Driver().TypeText("14");
        Driver().RunUntilIdle();
        ClickOn(Driver().Get({.id = IDOK, .hwndParent = hSheet}));
    });
}

// One repetition of a figure group: the timed figures by name.
using Repetition = std::map<std::string, double> (*)(CStyledMap& map);

std::map<std::string, double> PickersOnce(CStyledMap& map)
{
    // Undo leaves nothing selected: each command starts from everything
    // selected again.
    CVelmoraView* pView = map.View();
    std::map<std::string, double> figures;
    SelectAllUntimed(pView);
    figures["line_style"] = Run(pView, ID_LINE_STYLE_2);
    figures["line_style_undo"] = Run(pView, kUndo);
    SelectAllUntimed(pView);
    figures["line_width"] = Run(pView, ID_LINE_WIDTH_8);
    figures["line_width_undo"] = Run(pView, kUndo);
    SelectAllUntimed(pView);
    figures["fill_hatch"] = Run(pView, ID_PATTERN_2);
    figures["fill_hatch_undo"] = Run(pView, kUndo);
    return figures;
}

std::map<std::string, double> DialogsOnce(CStyledMap& map)
{
    CVelmoraView* pView = map.View();
    std::map<std::string, double> figures;
    SelectAllUntimed(pView);
    AnswerLineDialog();
    figures["line_dialog"] = Run(pView, kLineProperties);
    figures["line_dialog_undo"] = Run(pView, kUndo);
    SelectAllUntimed(pView);
    AnswerTextSheet();
    figures["text_sheet"] = Run(pView, kFormatText);
    // A sheet that changed nothing measured nothing.
    const CTextBlock* pText = map.Boxes().empty() ? nullptr : map.Boxes().front()->GetTextBlock(0);
    if (pText == nullptr || pText->GetCharRunCount() == 0 || !pText->GetCharacterRun(0)->IsBold())
        ErrorOfRun() = "the Text sheet changed nothing";
    figures["text_sheet_undo"] = Run(pView, kUndo);
    return figures;
}

// The page's top-level objects before and after a repetition: a command
// that did nothing, or left something behind, measured nothing.
void RunFigures(benchmark::State& state, Repetition pRepetition)
{
    const int n = static_cast<int>(state.range(0));
    CStyledMap* pMap = bench::MapOrSkip<CStyledMap, &CStyledMap::N>(state, n);
    if (pMap == nullptr)
        return;
    const int nBefore = pMap->Root()->GetMemberCount();
    pRepetition(*pMap);  // warm-up
    for (auto _ : state) {
        const std::map<std::string, double> figures = pRepetition(*pMap);
        double dTotal = 0;
        for (const auto& [strFigure, dMs] : figures) {
            Samples()[strFigure][n].push_back(dMs);
            dTotal += dMs;
        }
        state.SetIterationTime(dTotal / 1000.0);
    }
    if (pMap->Root()->GetMemberCount() != nBefore)
        state.SkipWithError("the page's objects were not put back");
    else if (!ErrorOfRun().empty())
        state.SkipWithError(ErrorOfRun().c_str());
}

void BM_Pickers(benchmark::State& state)
{
    RunFigures(state, PickersOnce);
}

void BM_Dialogs(benchmark::State& state)
{
    RunFigures(state, DialogsOnce);
}

// --- The picture ---------------------------------------------------------------

bench::CBenchFolder& Folder()
{
    static bench::CBenchFolder folder("kestrav-format-bench");
    return folder;
}

// A 24-bit picture with smooth bands and some grain, as a photograph's
// compression would leave it, written once as PNG.
const std::string& PicturePath()
{
    static const std::string strPath = [] {
        const std::string path = Folder().File("picture.png");
        const int nStride = (kPictureWidth * 3 + 3) & ~3;
        const size_t cbBits = size_t(nStride) * kPictureHeight;
        HGLOBAL hDib = GlobalAlloc(GMEM_FIXED, sizeof(BITMAPINFOHEADER) + cbBits);
        if (hDib == nullptr)
            return std::string();
        auto* pHeader = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDib));
        *pHeader = BITMAPINFOHEADER{};
        pHeader->biSize = sizeof(BITMAPINFOHEADER);
        pHeader->biWidth = kPictureWidth;
        pHeader->biHeight = kPictureHeight;
        pHeader->biPlanes = 1;
        pHeader->biBitCount = 24;
        pHeader->biSizeImage = static_cast<DWORD>(cbBits);
        BYTE* pBits = reinterpret_cast<BYTE*>(pHeader + 1);
        unsigned nSeed = 12345;
        for (int y = 0; y < kPictureHeight; ++y) {
            BYTE* pRow = pBits + size_t(y) * nStride;
            for (int x = 0; x < kPictureWidth; ++x) {
                nSeed = nSeed * 1103515245u + 12345u;
                const int nGrain = int((nSeed >> 16) & 7);
                pRow[x * 3] = BYTE((x / 16 + nGrain) & 0xFF);
                pRow[x * 3 + 1] = BYTE((y / 12 + nGrain) & 0xFF);
                pRow[x * 3 + 2] = BYTE(((x + y) / 28) & 0xFF);
            }
        }
        bool bWritten = false;
        if (FILE* file = std::fopen(path.c_str(), "wb")) {
            bWritten = WritePNGFile(pHeader, file);
            bWritten = std::fclose(file) == 0 && bWritten;
        }
        GlobalUnlock(hDib);
        GlobalFree(hDib);
        return bWritten ? path : std::string();
    }();
    return strPath;
}

std::map<std::string, double> PictureOnce(CStyledMap& map)
{
    CVelmoraView* pView = map.View();
    pView->DeselectAll();
    Settle();
    std::map<std::string, double> figures;
    const CString strPath(PicturePath().c_str());
    auto t0 = Clock::now();
    pView->InsertPictureFile(strPath, 9, nullptr);
    Settle();
    figures["picture_insert"] = Millis(t0);
    Untimed(pView, kUndo);

    t0 = Clock::now();
    if (FILE* file = std::fopen(PicturePath().c_str(), "rb")) {
        BITMAPINFOHEADER* pDib = ReadPNGFile(file);
        std::fclose(file);
        if (pDib != nullptr)
            GlobalFree(GlobalHandle(pDib));
    }
    figures["png_decode"] = Millis(t0);
    return figures;
}

void BM_Picture(benchmark::State& state)
{
    if (PicturePath().empty()) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    RunFigures(state, PictureOnce);
}

BENCHMARK(BM_Pickers)->Arg(1000)->Arg(10000)->Apply(bench::RepeatedManualTimes<15>);
BENCHMARK(BM_Dialogs)->Arg(1000)->Arg(10000)->Apply(bench::RepeatedManualTimes<15>);
BENCHMARK(BM_Picture)->Arg(1000)->Apply(bench::RepeatedManualTimes<15>);

void PrintGoals()
{
    struct Goal {
        const char* pszFigure;
        double dGoalMs;
    };
    const Goal goals[] = {
        {"line_style", 100}, {"line_style_undo", 100}, {"line_width", 100},  {"line_width_undo", 100},
        {"fill_hatch", 100}, {"fill_hatch_undo", 100}, {"line_dialog", 150}, {"line_dialog_undo", 100},
        {"text_sheet", 300}, {"text_sheet_undo", 100},
    };
    std::printf("\n%-17s %-26s %-26s %-16s %s\n", "figure (ms)", "1,000: median (min-max)",
                "10,000: median (min-max)", "goal at 10,000", "10,000/1,000 (goal <= 11)");
    for (const Goal& g : goals) {
        const std::vector<double>& small = Samples()[g.pszFigure][1000];
        const std::vector<double>& large = Samples()[g.pszFigure][10000];
        const double dLarge = Median(large);
        char szGoal[40] = "-";
        if (!large.empty())
            std::snprintf(szGoal, sizeof szGoal, "< %.0f %s", g.dGoalMs,
                          dLarge < g.dGoalMs ? "met" : "MISSED");
        char szRatio[40] = "-";
        if (!small.empty() && !large.empty() && Median(small) > 0) {
            const double dRatio = dLarge / Median(small);
            std::snprintf(szRatio, sizeof szRatio, "%.2f %s", dRatio, dRatio <= 11 ? "met" : "MISSED");
        }
        std::printf("%-17s %-26s %-26s %-16s %s\n", g.pszFigure, bench::SampleCell(small).c_str(),
                    bench::SampleCell(large).c_str(), szGoal, szRatio);
    }
    const std::vector<double>& insert = Samples()["picture_insert"][1000];
    const std::vector<double>& decode = Samples()["png_decode"][1000];
    std::printf("\n%-17s %s\n%-17s %s\n", "picture_insert", bench::SampleCell(insert).c_str(), "png_decode",
                bench::SampleCell(decode).c_str());
    if (!insert.empty() && !decode.empty() && Median(decode) > 0) {
        const double dRatio = Median(insert) / Median(decode);
        std::printf("insert/decode: %.2f (goal <= 1.5) %s\n", dRatio, dRatio <= 1.5 ? "met" : "MISSED");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks<CStyledMap>(argc, argv, PrintGoals);
}
