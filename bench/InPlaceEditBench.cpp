// In-place text editing on the headless host: a child frame with the map
// view at 1600 x 1000 client pixels and zoom 100 %, one box 120 mm wide
// whose text has N characters in N/100 character runs (two faces, three
// sizes, bold on every other run) and N/1,000 paragraphs.
// Figures (ms):
//   begin      BeginTextEdit with the caret in the middle, until the editor
//              is painted (the edit then ended untimed);
//   letter     one letter typed through the control and the view (its
//              announcement, classification, change, selection and the
//              caret kept in view) until painted;
//   writeback  the write-back of a step of 100 typed letters (records,
//              formats, recalculation, redraw); where the letters change
//              the text's height, each change has already written back
//              the letters before it, and the figure is the last step's;
//   undo       Undo of that step with the editor open, until painted.
// Each figure is the median of 15 repetitions after one untimed warm-up
// (200 repetitions for the letter), with the minimum and maximum. After the
// runs a table gives each figure against its goal.
//
// Goals at 10,000: begin 50 ms, letter 3 ms, writeback 15 ms, undo 20 ms;
// at 100,000 the letter within 1.5 times its 10,000 figure, the others
// within 11 times.
// Run: taskset -c 7 build/release/bench/InPlaceEditBench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchBoxMap.h"
#include "bench/support/BenchDesk.h"
#include "bench/support/BenchMapSlot.h"
#include "bench/support/BenchStats.h"
#include "bench/support/BoxMapView.h"
#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextChange.h"
#include "engine/shapes/TextRuns.h"
#include "platform/host/TestDriver.h"
#include "platform/user/Messages.h"
#include "resources/ViewIds.h"
#include "view/VelmoraView.h"

namespace {

constexpr int kClientWidth = bench::kMapViewWidth;
constexpr int kClientHeight = bench::kMapViewHeight;
constexpr UINT kUndo = 0xE12B;
constexpr int kStepLetters = 100;
// The box: 120 mm wide on a page of 200 x 300 mm.
constexpr double kBoxWidth = 1200.0;
constexpr double kPageWidth = 2000.0;
constexpr double kPageHeight = 3000.0;

bench::CBenchDesk& Desk()
{
    return bench::MapViewDesk();
}

void Settle()
{
    Desk().Settle();
}

platform::CTestDriver& Driver()
{
    return Desk().Driver();
}

// The text: words of letters, a line break ending every thousandth
// character but the last.
CString MakeText(int n)
{
    std::string str(static_cast<size_t>(n), 'a');
    for (int i = 0; i < n; ++i) {
        if ((i + 1) % 1000 == 0 && i + 1 < n)
            str[static_cast<size_t>(i)] = '\n';
        else if (i % 7 == 6)
            str[static_cast<size_t>(i)] = ' ';
        else
            str[static_cast<size_t>(i)] = static_cast<char>('a' + i % 26);
    }
    return CString(str.c_str());
}

// One box with the text, its runs and paragraphs, shown at 100 %.
class CEditedMap {
public:
    explicit CEditedMap(int n)
        : m_n(n)
        , m_view(Desk(), kClientWidth, kClientHeight)
    {
        CVelmoraView* pView = m_view.View();
        if (pView == nullptr)
            return;
        m_view.Show(std::make_unique<CBoxMap>(m_view.Root(), pView->GetContext(), 1, 1,
                                              std::vector<std::pair<int, int>>{}));
        m_pBox = m_view.Map()->GetBoxes().front();
        CDrawing* pDrawing = m_view.Doc()->GetDrawing();
        pDrawing->SetPageWidth(kPageWidth);
        pDrawing->SetPageHeight(kPageHeight);
        CTransformCells* t = m_pBox->GetTransformCells();
        t->Width.SetValue(kBoxWidth);
        t->LocPinX.SetValue(kBoxWidth / 2);
        t->PinX.SetValue(kPageWidth / 2);
        m_view.Root()->Recalculate(pView->GetContext(), nullptr);
        CTextBlock* pText = m_pBox->GetTextBlock(0);
        if (pText == nullptr) {
            m_view.SetError("the box has no text");
            return;
        }
        // The text box is the box's own.
        pText->TextWidth.SetValue(kBoxWidth);
        pText->TextHeight.SetValue(t->Height.GetValue());
        CTextReplace replace;
        replace.m_strText = MakeText(n);
        replace.m_nFirst = 0;
        replace.m_nLast = pText->GetText().GetLength();
        pText->ReplaceText(replace, 0);
        const int nSerif = m_view.Doc()->FindOrAddFont("Liberation Serif", 0);
        const int sizes[] = {10, 12, 14};
        for (int i = 0; i < n / 100; ++i) {
            CTextChange change;
            change.m_nFirst = i * 100;
            change.m_nLast = (i + 1) * 100;
            change.m_nMask = CFM_FACE | CFM_CHARSET;
            change.m_nValue = i % 2 == 0 ? 0 : nSerif;
            pText->SetCharacterFormat(change, 0, 0);
            change.m_nMask = CFM_SIZE;
            change.m_nValue = sizes[i % 3];
            pText->SetCharacterFormat(change, 0, 0);
            change.m_nMask = CFE_BOLD;
            change.m_nValue = i % 2 == 0 ? CFE_BOLD : 0;
            pText->SetCharacterFormat(change, 0, 0);
        }
        int nIndex = 1;
        for (int i = 999; i < n - 1; i += 1000) {
            auto pRun = std::make_unique<CParagraphRun>();
            pRun->Copy(*pText->GetParagraphRun(pText->GetParaRunCount() - 1));
            pText->InsertParagraphRun(std::move(pRun), nIndex++, i + 1);
        }
        pView->UpdateScrollSizes();
        pView->SendMessage(WM_COMMAND, ID_ZOOM_100, 0);
        Settle();
        if (pText->GetCharRunCount() < n / 100 || pText->GetParaRunCount() != n / 1000)
            m_view.SetError("the text's runs were not made");
    }

    const std::string& Error() const { return m_view.Error(); }
    CVelmoraView* View() const { return m_view.View(); }
    CShape* Box() const { return m_pBox; }
    int N() const { return m_n; }

private:
    int m_n;
    bench::CBoxMapView m_view;
    CShape* m_pBox = nullptr;
};

// --- The figures ---------------------------------------------------------------

using bench::Clock;
using bench::Maximum;
using bench::Median;
using bench::Millis;
using bench::Minimum;

using bench::ErrorOfRun;
using bench::Samples;

BOOL Begin(CEditedMap& map)
{
    CHARRANGE caret{map.N() / 2, map.N() / 2};
    return map.View()->BeginTextEdit(map.Box(), &caret, TRUE);
}

void TypeLetter()
{
    Driver().TypeText("x");
    Settle();
}

// Each change of the text's height writes the pending step back at once
// (a new line, or a word moved between lines of different sizes), so the
// letters are kept in several steps: the earlier ones are taken back too,
// untimed.
void UndoEarlierSteps(CEditedMap& map)
{
    for (int i = 0; i < 250 && map.Box()->GetTextBlock(0)->GetText().GetLength() > map.N(); ++i) {
        map.View()->SendMessage(WM_COMMAND, kUndo, 0);
        Settle();
    }
}

// An edit of the box that ends with the text as it was: the step undone,
// then ended.
void EndAndCheck(CEditedMap& map)
{
    map.View()->EndTextEdit(TRUE);
    Settle();
    if (map.Box()->GetTextBlock(0)->GetText().GetLength() != map.N())
        ErrorOfRun() = "the text was not given back";
}

void BM_Begin(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CEditedMap* pMap = bench::MapOrSkip<CEditedMap, &CEditedMap::N>(state, n);
    if (pMap == nullptr)
        return;
    Begin(*pMap);
    EndAndCheck(*pMap);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const BOOL bStarted = Begin(*pMap);
        Settle();
        const double dMs = Millis(t0);
        if (!bStarted)
            ErrorOfRun() = "no edit started";
        Samples()["begin"][n].push_back(dMs);
        state.SetIterationTime(dMs / 1000.0);
        EndAndCheck(*pMap);
    }
    if (!ErrorOfRun().empty())
        state.SkipWithError(ErrorOfRun().c_str());
}

void BM_Letter(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CEditedMap* pMap = bench::MapOrSkip<CEditedMap, &CEditedMap::N>(state, n);
    if (pMap == nullptr)
        return;
    Begin(*pMap);
    Settle();
    TypeLetter();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        TypeLetter();
        const double dMs = Millis(t0);
        Samples()["letter"][n].push_back(dMs);
        state.SetIterationTime(dMs / 1000.0);
    }
    // The letters are one step: written back, then undone.
    CString strTyped;
    pMap->View()->GetTextEditor()->GetWindowText(strTyped);
    if (strTyped.GetLength() <= n)
        ErrorOfRun() = "the letters did not reach the editor";
    pMap->View()->SendMessage(WM_COMMAND, kUndo, 0);
    Settle();
    UndoEarlierSteps(*pMap);
    EndAndCheck(*pMap);
    if (!ErrorOfRun().empty())
        state.SkipWithError(ErrorOfRun().c_str());
}

// One repetition: 100 letters typed untimed, their write-back and its Undo
// timed, with the editor open throughout.
void StepOnce(CEditedMap& map, int n, bool bRecord)
{
    Begin(map);
    Settle();
    for (int i = 0; i < kStepLetters; ++i)
        TypeLetter();
    auto t0 = Clock::now();
    map.View()->CommitTextEdit(TRUE, TRUE);
    Settle();
    const double dWriteBack = Millis(t0);
    if (map.Box()->GetTextBlock(0)->GetText().GetLength() != n + kStepLetters)
        ErrorOfRun() = "the letters were not written back";
    t0 = Clock::now();
    map.View()->SendMessage(WM_COMMAND, kUndo, 0);
    Settle();
    const double dUndo = Millis(t0);
    if (!map.View()->IsEditingText())
        ErrorOfRun() = "Undo closed the editor";
    UndoEarlierSteps(map);
    EndAndCheck(map);
    if (bRecord) {
        Samples()["writeback"][n].push_back(dWriteBack);
        Samples()["undo"][n].push_back(dUndo);
    }
}

void BM_Step(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CEditedMap* pMap = bench::MapOrSkip<CEditedMap, &CEditedMap::N>(state, n);
    if (pMap == nullptr)
        return;
    StepOnce(*pMap, n, false);
    for (auto _ : state) {
        const size_t nBefore = Samples()["writeback"][n].size();
        StepOnce(*pMap, n, true);
        state.SetIterationTime((Samples()["writeback"][n][nBefore] + Samples()["undo"][n][nBefore]) / 1000.0);
    }
    if (!ErrorOfRun().empty())
        state.SkipWithError(ErrorOfRun().c_str());
}

BENCHMARK(BM_Begin)->Arg(10000)->Arg(100000)->Apply(bench::RepeatedManualTimes<15>);
// The letters are typed one after another into one edit, as a user types.
BENCHMARK(BM_Letter)->Arg(10000)->Arg(100000)->Iterations(200)->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_Step)->Arg(10000)->Arg(100000)->Apply(bench::RepeatedManualTimes<15>);

void PrintGoals()
{
    struct Goal {
        const char* pszFigure;
        double dGoalMs;
        double dRatio;
    };
    const Goal goals[] = {
        {"begin", 50, 11},
        {"letter", 3, 1.5},
        {"writeback", 15, 11},
        {"undo", 20, 11},
    };
    std::printf("\n%-10s %-26s %-26s %-16s %s\n", "figure (ms)", "10,000: median (min-max)",
                "100,000: median (min-max)", "goal at 10,000", "100,000/10,000");
    for (const Goal& g : goals) {
        const std::vector<double>& small = Samples()[g.pszFigure][10000];
        const std::vector<double>& large = Samples()[g.pszFigure][100000];
        const double dSmall = Median(small);
        char szGoal[40] = "-";
        if (!small.empty())
            std::snprintf(szGoal, sizeof szGoal, "< %.0f %s", g.dGoalMs,
                          dSmall < g.dGoalMs ? "met" : "MISSED");
        char szRatio[48] = "-";
        if (!small.empty() && !large.empty() && dSmall > 0) {
            const double dRatio = Median(large) / dSmall;
            std::snprintf(szRatio, sizeof szRatio, "%.2f (goal <= %.1f) %s", dRatio, g.dRatio,
                          dRatio <= g.dRatio ? "met" : "MISSED");
        }
        std::printf("%-10s %-26s %-26s %-16s %s\n", g.pszFigure, bench::SampleCell(small).c_str(),
                    bench::SampleCell(large).c_str(), szGoal, szRatio);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks<CEditedMap>(argc, argv, PrintGoals);
}
