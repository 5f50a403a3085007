// The text block fixture of TextRunsFixture.h.
#include "tests/support/shapes/TextRunsFixture.h"

#include <functional>
#include <memory>

namespace {

// Fills a text block with known runs and reads its runs back as lists of integers. The four list
// functions pass a small reader through ReadChar or ReadPara to the one loop in Read.
// TextRunsState gathers those lists and the text when it is constructed, so it keeps the old state
// while the block is edited; its comparison and PrintTo cover the same five values.
template <class TRun>
std::vector<int> Read(int nCount, const std::function<const TRun*(int)>& runAt,
                      const std::function<int(const TRun&)>& read)
{
    std::vector<int> values;
    for (int i = 0; i < nCount; ++i)
        values.push_back(read(*runAt(i)));
    return values;
}

std::vector<int> ReadChar(const CTextBlock& block, const std::function<int(const CCharacterRun&)>& read)
{
    // The run type is named because it cannot be deduced from a lambda passed as a std::function.
    return Read<CCharacterRun>(
        block.GetCharRunCount(), [&block](int i) { return block.GetCharacterRun(i); }, read);
}

std::vector<int> ReadPara(const CTextBlock& block, const std::function<int(const CParagraphRun&)>& read)
{
    return Read<CParagraphRun>(
        block.GetParaRunCount(), [&block](int i) { return block.GetParagraphRun(i); }, read);
}

}  // namespace

void FillHelloWorld(CTextBlock& block)
{
    block.SetText("Hello world", nullptr);
    // Cleared after SetText, so that the lists hold just the runs pushed below.
    block.RemoveAllCharacterRuns();
    block.RemoveAllParagraphRuns();
    int nSize = 10;
    // An end is the position after the run's last character: 5, 8 and 11 cut the text into
    // "Hello", " wo" and "rld". The runs are pushed straight into the list, so the ends must rise
    // and the last must be the text's length.
    for (int32_t nEnd : {5, 8, 11}) {
        auto pRun = std::make_unique<CCharacterRun>();
        pRun->Size.SetValue(nSize);
        pRun->m_nEnd = nEnd;
        block.GetCharacterRuns().push_back(std::move(pRun));
        nSize += 2;
    }
    for (int32_t nEnd : {6, 11}) {
        auto pRun = std::make_unique<CParagraphRun>();
        pRun->HAlign.SetValue(nEnd == 6 ? 0 : 2);
        pRun->m_nEnd = nEnd;
        block.GetParagraphRuns().push_back(std::move(pRun));
    }
}

std::vector<int> CharEnds(const CTextBlock& block)
{
    return ReadChar(block, [](const CCharacterRun& run) { return run.m_nEnd; });
}

std::vector<int> CharSizes(const CTextBlock& block)
{
    return ReadChar(block, [](const CCharacterRun& run) { return run.Size.GetValue(); });
}

std::vector<int> ParaEnds(const CTextBlock& block)
{
    return ReadPara(block, [](const CParagraphRun& run) { return run.m_nEnd; });
}

std::vector<int> ParaAligns(const CTextBlock& block)
{
    return ReadPara(block, [](const CParagraphRun& run) { return static_cast<int>(run.HAlign.GetValue()); });
}

TextRunsState::TextRunsState(const CTextBlock& block)
    : strText(block.GetText())
    , charEnds(CharEnds(block))
    , charSizes(CharSizes(block))
    , paraEnds(ParaEnds(block))
    , paraAligns(ParaAligns(block))
{
}

bool TextRunsState::operator==(const TextRunsState& other) const
{
    // The lists differ in length when a run is split, so two runs of size 10 in place of one count
    // as a change even though the text looks the same.
    return strText == other.strText && charEnds == other.charEnds && charSizes == other.charSizes
        && paraEnds == other.paraEnds && paraAligns == other.paraAligns;
}

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// TextRunsState.
void PrintTo(const TextRunsState& state, std::ostream* pOut)
{
    auto list = [pOut](const char* pszName, const std::vector<int>& values) {
        *pOut << ' ' << pszName << " {";
        for (int n : values)
            *pOut << ' ' << n;
        *pOut << " }";
    };
    *pOut << '"' << static_cast<LPCTSTR>(state.strText) << '"';
    list("char ends", state.charEnds);
    list("sizes", state.charSizes);
    list("para ends", state.paraEnds);
    list("aligns", state.paraAligns);
}
