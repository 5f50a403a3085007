// Text layout through the screen's real fonts: 10,000 two-line text blocks of
// path shapes, each with two character runs in two faces of the drawing's
// font table (Liberation Sans 10 pt, Liberation Serif 12 pt), each measured
// for the formula functions: MeasureTextHeight at a width that holds the
// lines, and MeasureTextWidth at a width that breaks them. Goal: all 10,000
// under 100 ms on one core (Release). The reference measures the same
// pieces straight through the metrics source: each run's font selected,
// then every piece and space of the text measured, twice.
//
// Figures (Release, pinned to one core of the 8-core development machine
// while other builds ran; CPU time, median of 3):
//   BM_MeasureTextBlocks    10,000 blocks: 27.5 ms (35 ms wall)
//   BM_MeasurePiecesOnly    10,000 blocks: 11.5 ms (15 ms wall)
// Before the layout kept its units per pixel and each font's overhang, and
// the metrics source its fonts, the layout took 59 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchPage.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextMetrics.h"
#include "platform/gdi/GdiText.h"

namespace {

constexpr int kBlocks = 10000;
constexpr int kFirstRunEnd = 19;  // "First line, block " in the first face

class CTextBenchPage : public CBenchPage {
public:
    CTextBenchPage()
    {
        std::vector<CFontFace>* pFonts = m_Drawing.GetFontList();
        pFonts->resize(2);
        (*pFonts)[0].Set("Liberation Sans", 0, 0);
        (*pFonts)[1].Set("Liberation Serif", 0, 0);
        for (int i = 0; i < kBlocks; ++i) {
            auto pShape = std::make_unique<CShape>();
            Place(pShape.get(), 400.0, 200.0, 300.0 + i % 100, 300.0 + i / 100);
            CShape* pRaw = pShape.get();
            Add(GetRoot(), std::move(pShape));
            CTextBlock* pBlock = pRaw->GetTextBlock(0);
            const std::string text = "First line, block " + std::to_string(i) + "\nthe second line of text";
            pBlock->SetText(text.c_str(), nullptr);
            pBlock->GetCharacterRun(0)->Font.SetValue(0);
            pBlock->GetCharacterRun(0)->Size.SetValue(10);
            auto pRun = std::make_unique<CCharacterRun>();
            pRun->Font.SetValue(1);
            pRun->Size.SetValue(12);
            pBlock->InsertCharacterRun(std::move(pRun), 1, kFirstRunEnd);
            pBlock->SetCharacterRunEnd(1, static_cast<int32_t>(text.size()));
            m_Blocks.push_back(pBlock);
        }
    }

    std::vector<CTextBlock*> m_Blocks;
};

CTextBenchPage& Page()
{
    static CTextBenchPage* pPage = new CTextBenchPage;
    return *pPage;
}

void BM_MeasureTextBlocks(benchmark::State& state)
{
    CTextBenchPage& page = Page();
    for (auto _ : state) {
        double dSum = 0.0;
        for (CTextBlock* pBlock : page.m_Blocks) {
            const CString& strText = pBlock->GetText();
            dSum += pBlock->MeasureTextHeight(strText, 2000.0);
            dSum += pBlock->MeasureTextWidth(strText, 150.0, 1);
        }
        benchmark::DoNotOptimize(dSum);
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_MeasureTextBlocks)->Unit(benchmark::kMillisecond);

// The runs' fonts and the text's pieces, measured without a layout.
void BM_MeasurePiecesOnly(benchmark::State& state)
{
    CTextBenchPage& page = Page();
    CTextMetricsSource& source = GetTextMetricsSource();
    for (auto _ : state) {
        long long nSum = 0;
        for (CTextBlock* pBlock : page.m_Blocks) {
            const CString& strText = pBlock->GetText();
            LPCTSTR psz = strText;
            for (int nPass = 0; nPass < 2; ++nPass) {
                int nStart = 0;
                for (int nRun = 0; nRun < 2; ++nRun) {
                    const CCharacterRun& run = *pBlock->GetCharacterRun(nRun);
                    LOGFONT font;
                    CTextBlock::ClearLogFont(font);
                    pBlock->MakeLogFont(font, run);
                    font.lfHeight = -static_cast<LONG>(0.4 * run.Size.GetValue() * 254.0 / 72.0 + 0.5);
                    source.SelectFont(font);
                    TEXTMETRIC metrics;
                    source.GetMetrics(metrics);
                    nSum += metrics.tmAscent;
                    const int nEnd = nRun == 0 ? kFirstRunEnd : strText.GetLength();
                    int nPiece = nStart;
                    for (int i = nStart; i <= nEnd; ++i) {
                        if (i < nEnd && psz[i] != ' ' && psz[i] != '\n')
                            continue;
                        if (i > nPiece)
                            nSum += source.GetExtent(psz + nPiece, i - nPiece).cx;
                        if (i < nEnd)
                            nSum += source.GetExtent(psz + i, 1).cx;
                        nPiece = i + 1;
                    }
                    nStart = nEnd;
                }
            }
        }
        benchmark::DoNotOptimize(nSum);
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_MeasurePiecesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
