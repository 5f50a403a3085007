// A shape's text as the import builds it: the runs from their character
// counts, the formats of runs and blocks (or of the document's defaults),
// the text itself, and its conversion from the file's UTF-8 once the fonts,
// and with them each run's code page, are known.
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "document/Drawing.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "platform/base/CodePage.h"
#include "resources/XmlIds.h"
#include "xml/XmlArch.h"
#include "xml/XmlImportBuilder.h"

namespace {

// A value into a cell unless the file gave none or the cell is locked; the
// formula rule follows for a shape's cells.
template <class Cell, class Value, class Convert>
void ApplyValue(Cell& cell, const XmlCellValue<Value>& value, bool bFormulas, Convert convert)
{
    if (!value.given)
        return;
    if (!cell.IsLocked())
        cell.SetValue(convert(value.value));
    if (bFormulas)
        CXMLImportBuilder::SetCellFormula(cell, value.formula, !value.formula.IsEmpty());
}

BYTE ToByte(int n)
{
    return static_cast<BYTE>(n);
}

double Same(double d)
{
    return d;
}

int SameInt(int n)
{
    return n;
}

// Characters of UTF-8 text: every byte that does not continue a sequence.
int CountCharacters(std::string_view utf8)
{
    return static_cast<int>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A run position moved by a count of the file: never back, never past the
// largest position.
int AddCount(int nPos, int nChars)
{
    const long long nSum = static_cast<long long>(nPos) + std::max(nChars, 0);
    return static_cast<int>(std::min<long long>(nSum, std::numeric_limits<int>::max()));
}

// Moves the byte offset forward until nChars characters lie before it (or
// the text ends); nAt counts the characters before the offset. Runs come in
// order, so a whole text is walked once.
void AdvanceCharacters(std::string_view utf8, std::size_t& nOffset, int& nAt, int nChars)
{
    while (nOffset < utf8.size() && nAt < nChars) {
        ++nOffset;
        while (nOffset < utf8.size() && (static_cast<unsigned char>(utf8[nOffset]) & 0xC0) == 0x80)
            ++nOffset;
        ++nAt;
    }
}

UINT CodePageOfFont(const CDrawing* pDrawing, int nFont)
{
    if (pDrawing == nullptr || nFont < 0 || nFont >= static_cast<int>(pDrawing->GetFontList()->size()))
        return GetACP();
    return platform::CharsetToCodePage(pDrawing->GetFontFace(nFont).GetCharSet());
}

// No run ends past the text; the last character run reaches its end.
void FitRunsToText(CTextBlock& block, int nLength)
{
    for (auto& pRun : block.GetParagraphRuns())
        pRun->m_nEnd = std::min(pRun->m_nEnd, nLength);
    auto& chars = block.GetCharacterRuns();
    for (auto& pRun : chars)
        pRun->m_nEnd = std::min(pRun->m_nEnd, nLength);
    if (!chars.empty() && chars.back()->m_nEnd < nLength)
        chars.back()->m_nEnd = nLength;
    auto& paras = block.GetParagraphRuns();
    if (!paras.empty() && paras.back()->m_nEnd < nLength)
        paras.back()->m_nEnd = nLength;
}

[[noreturn]] void ThrowBadSection()
{
    CString text;
    text.LoadString(IDS_XML_PARAGRAPH_SECTION);
    throw CXMLArch::ErrBadSection(text, IDS_XML_PARAGRAPH_SECTION);
}

}  // namespace

void CXMLImportBuilder::ForgetRunReferences(CTextBlock& block)
{
    // The runs after the first go: what was recorded into them (a second
    // Text of one shape) must not be written at the end of the document.
    const auto& chars = block.GetCharacterRuns();
    auto inRemoved = [&](const void* pTarget) {
        for (std::size_t i = 1; i < chars.size(); ++i) {
            CCharacterRun* pRun = chars[i].get();
            if (pTarget == &pRun->Font || pTarget == pRun->Color.GetValueAddress())
                return true;
        }
        return false;
    };
    std::erase_if(m_st.fontRefs, [&](const auto& ref) { return inRemoved(ref.pTarget); });
    std::erase_if(m_st.colorRefs, [&](const auto& ref) { return inRemoved(ref.pTarget); });
}

void CXMLImportBuilder::BeginText()
{
    m_st.bInText = true;
    m_st.pTextBlock = nullptr;
    m_st.nParaPos = 0;
    m_st.nCharPos = 0;
    // The file's runs are the text's runs: the first of each fills the run
    // the block has, the others go (a merged shape's old runs among them).
    CTextBlock* pBlock = m_st.pShape != nullptr ? m_st.pShape->GetTextBlock(1) : nullptr;
    m_st.bReuseFirstParaRun = false;
    m_st.bReuseFirstCharRun = false;
    if (pBlock == nullptr)
        return;
    ForgetRunReferences(*pBlock);
    auto& paras = pBlock->GetParagraphRuns();
    if (!paras.empty()) {
        paras.resize(1);
        m_st.bReuseFirstParaRun = true;
    }
    auto& chars = pBlock->GetCharacterRuns();
    if (!chars.empty()) {
        chars.resize(1);
        m_st.bReuseFirstCharRun = true;
    }
}

void CXMLImportBuilder::EndText()
{
    m_st.bInText = false;
}

void CXMLImportBuilder::AdvanceParagraphRun(int nChars)
{
    m_st.nParaPos = AddCount(m_st.nParaPos, nChars);
}

void CXMLImportBuilder::AdvanceCharacterRun(int nChars)
{
    m_st.nCharPos = AddCount(m_st.nCharPos, nChars);
}

void CXMLImportBuilder::ApplyParagraph(const XmlIntCell& hAlign, const XmlRealCell& leftInd,
                                       const XmlRealCell& rightInd, const XmlRealCell& firstInd,
                                       const XmlRealCell& /*before*/, const XmlRealCell& /*after*/,
                                       const XmlRealCell& /*lineSpacing*/, const XmlIntCell& /*bullet*/,
                                       const XmlTextCell& /*bulletStr*/)
{
    CParagraphRun* pRun = nullptr;
    bool bFormulas = false;
    if (m_st.nSection == kXmlSectionDefaults) {
        CDrawing* pDrawing = GetDrawing();
        pRun = pDrawing != nullptr ? pDrawing->GetDefaultParagraph() : nullptr;
    } else if (m_st.nSection == kXmlSectionShapes) {
        CTextBlock* pBlock = m_st.pShape != nullptr ? m_st.pShape->GetTextBlock(1) : nullptr;
        if (pBlock == nullptr)
            return;
        auto& runs = pBlock->GetParagraphRuns();
        if (m_st.bReuseFirstParaRun && !runs.empty()) {
            m_st.bReuseFirstParaRun = false;
        } else {
            runs.push_back(std::make_unique<CParagraphRun>());
        }
        pRun = runs.back().get();
        pRun->m_nEnd = m_st.nParaPos;
        bFormulas = true;
    } else {
        ThrowBadSection();
    }
    if (pRun == nullptr)
        return;
    ApplyValue(pRun->HAlign, hAlign, bFormulas, ToByte);
    ApplyValue(pRun->LeftInd, leftInd, bFormulas, Same);
    ApplyValue(pRun->RightInd, rightInd, bFormulas, Same);
    ApplyValue(pRun->FirstInd, firstInd, bFormulas, Same);
}

void CXMLImportBuilder::ApplyCharacter(const XmlIntCell& font, const XmlIntCell& size,
                                       const XmlIntCell& color, const XmlIntCell& charStyle,
                                       const XmlIntCell& language, const XmlIntCell& /*pos*/,
                                       const XmlRealCell& /*spacing*/, const XmlIntCell& /*hyperlink*/)
{
    CCharacterRun* pRun = nullptr;
    bool bFormulas = false;
    if (m_st.nSection == kXmlSectionDefaults) {
        CDrawing* pDrawing = GetDrawing();
        pRun = pDrawing != nullptr ? pDrawing->GetDefaultCharacter() : nullptr;
    } else if (m_st.nSection == kXmlSectionShapes) {
        CTextBlock* pBlock = m_st.pShape != nullptr ? m_st.pShape->GetTextBlock(1) : nullptr;
        if (pBlock == nullptr)
            return;
        auto& runs = pBlock->GetCharacterRuns();
        if (m_st.bReuseFirstCharRun && !runs.empty()) {
            m_st.bReuseFirstCharRun = false;
        } else {
            runs.push_back(std::make_unique<CCharacterRun>());
        }
        pRun = runs.back().get();
        pRun->m_nEnd = m_st.nCharPos;
        bFormulas = true;
    } else {
        ThrowBadSection();
    }
    if (pRun == nullptr)
        return;
    // The file's font is an entry of its Fonts table; the drawing's font of
    // that face and character set replaces it when the document ends. A
    // locked font keeps the drawing's own index and needs no look-up.
    if (font.given && !pRun->Font.IsLocked()) {
        ApplyValue(pRun->Font, font, bFormulas, SameInt);
        AddFontReference(pRun->Font, language.given ? language.value : ANSI_CHARSET);
    } else if (font.given && bFormulas) {
        SetCellFormula(pRun->Font, font.formula, !font.formula.IsEmpty());
    }
    ApplyValue(pRun->Size, size, bFormulas, SameInt);
    if (color.given) {
        if (!pRun->Color.IsLocked())
            SetColor(color.value, static_cast<BYTE*>(pRun->Color.GetValueAddress()), 0);
        if (bFormulas)
            SetCellFormula(pRun->Color, color.formula, !color.formula.IsEmpty());
    }
    ApplyValue(pRun->CharStyle, charStyle, bFormulas, ToByte);
}

void CXMLImportBuilder::ApplyTextBlock(const XmlIntCell& vAlign, const XmlRealCell& top,
                                       const XmlRealCell& bottom, const XmlIntCell& textBkgnd,
                                       const XmlRealCell& left, const XmlRealCell& right)
{
    CTextBlockFormat* pFormat = nullptr;
    bool bFormulas = false;
    if (m_st.nSection == kXmlSectionDefaults) {
        CDrawing* pDrawing = GetDrawing();
        pFormat = pDrawing != nullptr ? pDrawing->GetDefaultTextBlock() : nullptr;
    } else if (m_st.nSection == kXmlSectionShapes) {
        CTextBlock* pBlock = m_st.pShape != nullptr ? m_st.pShape->GetTextBlock(1) : nullptr;
        pFormat = pBlock != nullptr ? pBlock->GetFormat() : nullptr;
        bFormulas = true;
    } else {
        ThrowBadSection();
    }
    if (pFormat == nullptr)
        return;
    ApplyValue(pFormat->VerticalAlign, vAlign, bFormulas, ToByte);
    ApplyValue(pFormat->TopMargin, top, bFormulas, Same);
    ApplyValue(pFormat->BottomMargin, bottom, bFormulas, Same);
    ApplyValue(pFormat->LeftMargin, left, bFormulas, Same);
    ApplyValue(pFormat->RightMargin, right, bFormulas, Same);
    if (textBkgnd.given && !bFormulas) {
        // The defaults hold the stored byte as it is, which the reader took
        // for a colour number (one more than the colour): give it back.
        const auto colour = static_cast<std::uint32_t>(textBkgnd.value);
        if ((colour >> 28) == 2 && !pFormat->TextBkgnd.IsLocked())
            pFormat->TextBkgnd.SetValue((colour & 0x1FF) == 0 ? 0 : static_cast<BYTE>((colour & 0xFF) - 1));
    } else if (textBkgnd.given) {
        if (!pFormat->TextBkgnd.IsLocked())
            SetColor(textBkgnd.value, static_cast<BYTE*>(pFormat->TextBkgnd.GetValueAddress()), 0);
        if (bFormulas)
            SetCellFormula(pFormat->TextBkgnd, textBkgnd.formula, !textBkgnd.formula.IsEmpty());
    }
}

void CXMLImportBuilder::ApplyTab(const XmlIntCell& /*align*/, const XmlRealCell& /*position*/)
{
    // A text block keeps no tab stops.
}

void CXMLImportBuilder::SetTextCellFormula(const CString& strFormula)
{
    CTextBlock* pBlock = m_st.pShape != nullptr ? m_st.pShape->GetTextBlock(1) : nullptr;
    if (pBlock != nullptr)
        pBlock->GetTextCell()->SetFormulaText(strFormula);
}

void CXMLImportBuilder::SetText(const std::string& utf8)
{
    CTextBlock* pBlock = m_st.pShape != nullptr ? m_st.pShape->GetTextBlock(1) : nullptr;
    m_st.pTextBlock = pBlock;
    if (pBlock == nullptr)
        return;
    CStringCell& cell = *pBlock->GetTextCell();
    if (!utf8.empty())
        AddDeferredValue(cell, *m_st.pShape, 0.0, true);
    if (cell.IsLocked())
        return;
    // Still the file's UTF-8: each run's characters go to the code page of
    // its font once the fonts are resolved.
    cell.SetString(CString(std::string_view(utf8)));
    FitRunsToText(*pBlock, CountCharacters(utf8));
    if (!utf8.empty())
        AddTextBlock(*pBlock);
}

void CXMLImportBuilder::AddFontReference(CIntCell& font, int nCharSet)
{
    m_st.fontRefs.push_back({&font, nCharSet, m_st.nSection == kXmlSectionShapes ? m_st.pShape : nullptr});
}

void CXMLImportBuilder::AddTextBlock(CTextBlock& block)
{
    m_st.utf8Blocks.push_back({&block, m_st.pShape});
}

void CXMLImportBuilder::ConvertTextBlocks()
{
    const CDrawing* pDrawing = GetDrawing();
    // A block recorded twice would be converted twice, its converted text
    // read as UTF-8 again. Blocks recorded for other reasons (a master's
    // text, a merged shape's own) hold the program's text and stay.
    std::vector<CTextBlock*> blocks;
    for (const auto& entry : m_st.utf8Blocks)
        blocks.push_back(entry.pBlock);
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    for (CTextBlock* pBlock : blocks) {
        CStringCell& cell = *pBlock->GetTextCell();
        if (cell.IsLocked() || cell.GetValue().IsEmpty())
            continue;
        const std::string utf8 = cell.GetValue().str();
        std::string out;
        std::size_t nFrom = 0;
        std::size_t nOffset = 0;
        int nAt = 0;
        UINT nCodePage = GetACP();
        auto convert = [&](std::size_t nTo) {
            if (nTo <= nFrom)
                return;
            std::string piece;
            // A character without a form in the code page becomes '?': the
            // rest of the text stays.
            platform::Utf8ToAnsi(std::string_view(utf8).substr(nFrom, nTo - nFrom), piece, nCodePage);
            out += piece;
            nFrom = nTo;
        };
        for (const auto& pRun : pBlock->GetCharacterRuns()) {
            nCodePage = CodePageOfFont(pDrawing, pRun->Font.GetValue());
            AdvanceCharacters(utf8, nOffset, nAt, pRun->m_nEnd);
            convert(nOffset);
        }
        convert(utf8.size());
        cell.SetString(CString(std::string_view(out)));
        FitRunsToText(*pBlock, static_cast<int>(out.size()));
    }
    m_st.utf8Blocks.clear();
    m_st.textBlocks.clear();
}
