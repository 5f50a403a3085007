// The text of a block converted run by run.
#include <algorithm>

#include "document/Drawing.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "platform/base/CodePage.h"
#include "xml/XmlBuilder.h"

namespace {

// An index outside the font table, negative ones included, falls back to the process's ANSI code
// page instead of reaching GetFontFace.
UINT CodePageOfFont(const CDrawing& drawing, int nFont)
{
    if (nFont < 0 || nFont >= static_cast<int>(drawing.GetFontList()->size()))
        return GetACP();
    return platform::CharsetToCodePage(drawing.GetFontFace(nFont).GetCharSet());
}

// Where char is signed, a byte such as 0xE9 is negative and would pass the test without the cast.
bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string CXMLBuilder::GetRunsText(const CTextBlock& block, const CDrawing& drawing)
{
    const std::string& text = block.GetText().str();
    if (text.empty())
        return std::string();
    // Every code page of the model keeps ASCII as it is.
    if (IsAscii(text))
        return text;
    std::string out;
    const int nLength = static_cast<int>(text.size());
    int nStart = 0;
    UINT nCodePage = GetACP();
    // The cast is there only to reach the runs; the loop just reads them.
    auto& runs = const_cast<CTextBlock&>(block).GetCharacterRuns();
    for (const auto& pRun : runs) {
        nCodePage = CodePageOfFont(drawing, pRun->Font.GetValue());
        // Ends are exclusive byte offsets, cut to the text: with 10 bytes and runs ending at 4 and
        // 15, the pieces are 0 to 4 and 4 to 10.
        const int nEnd = std::min(pRun->m_nEnd, nLength);
        // A run that does not move past nStart adds nothing, yet its code page still counts for
        // the tail.
        if (nEnd > nStart) {
            out +=
                platform::AnsiToUtf8(std::string_view(text).substr(static_cast<std::size_t>(nStart),
                                                                   static_cast<std::size_t>(nEnd - nStart)),
                                     nCodePage);
            nStart = nEnd;
        }
    }
    if (nStart < nLength)
        out +=
            platform::AnsiToUtf8(std::string_view(text).substr(static_cast<std::size_t>(nStart)), nCodePage);
    return out;
}
