// The outline export's text writers: one text block of 1 MB (and of 10 MB)
// in 1,000 character runs of every style, six faces (one with characters
// that HTML escapes) and eight colours, half of them in the export's colour
// list, with a newline every 80 characters and both formats' special
// characters ('<', '>', '&', '"', '{', '}', '\', a tab, '%', bytes above 127)
// in the text, written to a file by WriteHtml and by WriteRtf, the stream
// flushed. The goal: 1 MB under 20 ms each, 10 MB within 11 times that.
//
// Measured (Release, CPU time, medians of five runs on 8 cores loaded with
// 11 to 17 runnable jobs): WriteHtml 1 MB 2.2 to 3.6 ms, 10 MB 17 to 29 ms;
// WriteRtf 1 MB 1.8 to 3.6 ms, 10 MB 18 to 31 ms; 10 MB took 5 to 10 times
// the 1 MB time in every run. Escaping first wrote character by character
// (RTF 1 MB 5 ms, 10 MB 59 ms); plain stretches now go to the buffer whole.
// The 10 MB times vary most: neither the text nor the file's pages fit in
// the caches any more.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchPage.h"
#include "engine/shapes/TextBlock.h"

namespace {

constexpr int kRuns = 1000;

class CWritersPage : public CBenchPage {
public:
    explicit CWritersPage(size_t nBytes)
    {
        const char* faces[] = {"Arial",  "Times New Roman", "Helvetica",
                               "Geneva", "Courier New",     "Q&A \"Mono\""};
        std::vector<CFontFace>* pFonts = m_Drawing.GetFontList();
        pFonts->clear();
        for (const char* pszFace : faces) {
            CFontFace face;
            face.Set(pszFace, 0, 0);
            pFonts->push_back(face);
        }
        for (int i = 0; i < 8; i += 2)
            m_Colors.push_back(m_Drawing.GetPaletteColor(i));

        auto pShape = std::make_unique<CShape>();
        Place(pShape.get(), 200.0, 100.0, 500.0, 500.0);
        CShape* pRaw = pShape.get();
        Add(GetRoot(), std::move(pShape));
        m_pBlock = pRaw->GetTextBlock(0);

        static const char kWords[] = "Plan <draft> & \"review\" {scope} C:\\maps 100% caf\xe9\tna\xefve ";
        std::string text;
        text.reserve(nBytes);
        for (size_t i = 0; i < nBytes; i++)
            text += (i % 80 == 79) ? '\n' : kWords[i % (sizeof(kWords) - 1)];
        m_pBlock->SetText(CString(std::string_view(text)), nullptr);
        m_pBlock->RemoveAllCharacterRuns();
        for (int i = 0; i < kRuns; i++) {
            auto pRun = std::make_unique<CCharacterRun>();
            pRun->m_nEnd = static_cast<int32_t>(nBytes * static_cast<size_t>(i + 1) / kRuns);
            pRun->Font.SetValue(i % 6);
            pRun->Size.SetValue(6 + i % 30);
            pRun->CharStyle.SetValue(static_cast<BYTE>(i % 16));
            pRun->Color.SetValue(static_cast<BYTE>(i % 8));
            m_pBlock->GetCharacterRuns().push_back(std::move(pRun));
        }
    }

    CTextBlock* m_pBlock = nullptr;
    std::vector<COLORREF> m_Colors;
};

template <typename Write>
void RunWriter(benchmark::State& state, Write write)
{
    const size_t nBytes = static_cast<size_t>(state.range(0)) * 1000 * 1000;
    CWritersPage page(nBytes);
    FILE* pFile = tmpfile();
    if (pFile == nullptr) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        rewind(pFile);
        if (write(*page.m_pBlock, pFile, page.m_Colors) != 1 || fflush(pFile) != 0) {
            state.SkipWithError("the writer failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(nBytes));
    state.counters["out_bytes"] = static_cast<double>(ftell(pFile));
    fclose(pFile);
}

void BM_WriteHtml(benchmark::State& state)
{
    RunWriter(state, [](CTextBlock& block, FILE* pFile, const std::vector<COLORREF>&) {
        return block.WriteHtml(pFile);
    });
}

void BM_WriteRtf(benchmark::State& state)
{
    RunWriter(state, [](CTextBlock& block, FILE* pFile, const std::vector<COLORREF>& colors) {
        return block.WriteRtf(pFile, 0, colors);
    });
}

}  // namespace

BENCHMARK(BM_WriteHtml)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRtf)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
