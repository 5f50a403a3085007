// Cell elements, the text section, the geometry section and base64
// payloads.
#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryNames.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "xml/Base64.h"
#include "xml/XmlArch.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlNumbers.h"
#include "xml/XmlText.h"

namespace {

// The prefix of a relative value by the element's unit code.
const char* UnitPrefix(int nUnit)
{
    // Widths and heights each have several codes that share a prefix: 6 and 0 both give "Width*",
    // 7 and 1 both give "Height*". A code outside 0 to 11 gives an empty string rather than null,
    // so the caller can pass the result on unchecked.
    switch (nUnit) {
    case 0:
    case 2:
    case 4:
    case 6:
    case 10:
        return "Width*";
    case 1:
    case 3:
    case 5:
    case 7:
    case 11:
        return "Height*";
    case 8:
        return "TextWidth*";
    case 9:
        return "TextHeight*";
    default:
        return "";
    }
}

// The bytes of a payload line: 80, which encode to 108 characters.
constexpr std::size_t kPayloadLine = 80;

}  // namespace

// Appends to a start tag that is still open, so it has to run after ValueStart and before the '>'
// is written. A plain value adds nothing, which leaves the attribute to cells that hold more than
// their value.
void CXMLArch::WriteFormulaAttribute(const CCell& cell, int nUnit)
{
    if (cell.IsPlainValue())
        return;
    // A relative cell is spelled with the prefix of its unit code, so code 7 puts "Height*" into
    // the text; other cells give their formula as it stands.
    const CString strFormula = cell.IsRelative() ? cell.GetRelativeText(UnitPrefix(nUnit))
                                                 : cell.GetFormulaText();
    if (strFormula.IsEmpty())
        return;
    // The length is noted before the attribute opens so that the whole of it can be taken back.
    // The conversion appends straight to the output, and only the length afterwards tells whether
    // anything came out.
    const std::size_t nMark = m_pOut->size();
    *m_pOut += " F='";
    const std::size_t nValue = m_pOut->size();
    ToXmlTextAppend(*m_pOut, strFormula);
    if (m_pOut->size() == nValue)
        m_pOut->resize(nMark);  // nothing left after the conversion
    else
        *m_pOut += '\'';
}

// The value goes out exactly as given, so the caller must hand over text that is already fit for
// XML. WriteCell converts string cells first; the font numbers and object ids passed by other
// callers are plain digits.
void CXMLArch::WriteCellWithValue(const char* pszName, const CCell& cell, int nUnit, std::string_view value)
{
    ValueStart(pszName);
    WriteFormulaAttribute(cell, nUnit);
    // An invalid cell is only flagged: its formula before this and its value after it are still
    // written.
    if (!cell.IsValid())
        *m_pOut += " Err='#ERROR!'";
    *m_pOut += '>';
    *m_pOut += value;
    ValueEnd(pszName);
}

void CXMLArch::WriteCell(const char* pszName, const CCell& cell, int nUnit)
{
    std::string value = FormatCellValue(cell);
    // Only string cells can hold free text, so only their value goes through the XML conversion;
    // what FormatCellValue gives for the other kinds is written unchanged.
    if (dynamic_cast<const CStringCell*>(&cell) != nullptr)
        value = ToXmlText(CString(std::string_view(value)));
    WriteCellWithValue(pszName, cell, nUnit, value);
}

// Gives the one-based number of a font in the file's own face list. m_FontMap leads from a
// document font index to a position in m_Faces, with -1 for an index not yet used. Faces are added
// on first use, so the order in which writers call this decides the numbers, and a face no one
// asks for gets none.
int CXMLArch::FontNumber(int nFont)
{
    const auto nIndex = static_cast<std::size_t>(nFont);
    if (nFont >= 0 && nIndex < m_FontMap.size() && m_FontMap[nIndex] >= 0)
        return m_FontMap[nIndex] + 1;
    // A face the document lists more than once (one entry per character
    // set) is written once: the nearest mapped entry of the same name, below
    // then above, gives the number.
    const std::vector<CFontFace>& fonts = *m_pDrawing->GetFontList();
    const int nFonts = static_cast<int>(fonts.size());
    const CString strFace = m_pDrawing->GetFontFace(nFont).GetName();
    if (nFont >= 0 && nFont < nFonts) {
        // The walk stops at the first entry with another name, so only neighbours in one unbroken
        // run share a number. With the faces A, A, B, A, the last A does not reach the first two
        // and gets an entry of its own.
        for (int i = nFont - 1; i >= 0 && fonts[static_cast<std::size_t>(i)].GetName() == strFace; --i) {
            if (static_cast<std::size_t>(i) < m_FontMap.size() && m_FontMap[static_cast<std::size_t>(i)] >= 0)
                return m_FontMap[static_cast<std::size_t>(i)] + 1;
        }
        for (int i = nFont + 1; i < nFonts && fonts[static_cast<std::size_t>(i)].GetName() == strFace; ++i) {
            if (static_cast<std::size_t>(i) < m_FontMap.size() && m_FontMap[static_cast<std::size_t>(i)] >= 0)
                return m_FontMap[static_cast<std::size_t>(i)] + 1;
        }
    }
    // Taken before the push, this is the zero-based slot the new face will fill; the number
    // returned is one more.
    const int nPosition = static_cast<int>(m_Faces.size());
    m_Faces.push_back(strFace);
    if (nFont >= 0) {
        // Indexes skipped by the growth are filled with -1 and stay unmapped. If font 3 is the
        // first one used, the map becomes -1, -1, -1, 0 and the number returned is 1.
        if (m_FontMap.size() <= nIndex)
            m_FontMap.resize(nIndex + 1, -1);
        m_FontMap[nIndex] = nPosition;
    }
    return nPosition + 1;
}

void CXMLArch::WriteCharacterRun(CCharacterRun& run)
{
    WriteCell("Size", run.Size, kNoUnit);
    MarkColorUsed(run.Color.GetValue());
    WriteCell("Color", run.Color, kNoUnit);
    WriteCell("CharStyle", run.CharStyle, kNoUnit);
    const int nFont = run.Font.GetValue();
    // A run without a font index writes neither "Font" nor "Language", and no face is registered
    // for it.
    if (nFont < 0)
        return;
    const int nNumber = FontNumber(nFont);
    std::string value;
    xmlform::AppendInt(value, run.Font.IsLocked() ? nFont : nNumber);
    WriteCellWithValue("Font", run.Font, kNoUnit, value);
    ValueInt("Language", m_pDrawing->GetFontFace(nFont).GetCharSet());
}

void CXMLArch::WriteText(CTextBlock& block)
{
    OpenStart("Text");
    CloseStart();

    OpenStart("Transform");
    CloseStart();
    WriteCell("Width", *block.GetTextWidthCell(), 6);
    WriteCell("Height", *block.GetTextHeightCell(), 7);
    WriteCell("Angle", *block.GetTextAngleCell(), kNoUnit);
    WriteCell("GPinX", *block.GetTextOriginXCell(), 6);
    WriteCell("GPinY", *block.GetTextOriginYCell(), 7);
    // The local pin lies within the text box, so it is relative to the text's own width and height
    // (codes 8 and 9), while the cells above refer to the shape's size (6 and 7).
    WriteCell("LocPinX", *block.GetTextPinXCell(), 8);
    WriteCell("LocPinY", *block.GetTextPinYCell(), 9);
    EndContainer("Transform");

    int nIndex = 0;
    int32_t nPrevious = 0;
    for (const auto& pRun : block.GetParagraphRuns()) {
        ++nIndex;
        OpenStart("Paragraph");
        AttributeInt("IX", nIndex);
        // A run stores where it ends, not how long it is, so the count is the distance from the
        // previous end. Ends of 5 and 12 give counts of 5 and 7. The subtraction is done in a
        // wider type so that extreme values cannot overflow.
        AttributeInt("CharCount", static_cast<long long>(pRun->m_nEnd) - nPrevious);
        CloseStart();
        nPrevious = pRun->m_nEnd;
        WriteCell("HAlign", pRun->HAlign, kNoUnit);
        WriteCell("LeftInd", pRun->LeftInd, kNoUnit);
        WriteCell("RightInd", pRun->RightInd, kNoUnit);
        WriteCell("FirstInd", pRun->FirstInd, kNoUnit);
        EndContainer("Paragraph");
    }
    // Character runs divide the same text independently of the paragraphs, so numbering and the
    // previous end start over.
    nIndex = 0;
    nPrevious = 0;
    for (const auto& pRun : block.GetCharacterRuns()) {
        ++nIndex;
        OpenStart("Character");
        AttributeInt("IX", nIndex);
        AttributeInt("CharCount", static_cast<long long>(pRun->m_nEnd) - nPrevious);
        CloseStart();
        nPrevious = pRun->m_nEnd;
        WriteCharacterRun(*pRun);
        EndContainer("Character");
    }

    OpenStart("TextBlock");
    CloseStart();
    CTextBlockFormat& format = *block.GetFormat();
    WriteCell("VAlign", format.VerticalAlign, kNoUnit);
    WriteCell("TopMargin", format.TopMargin, kNoUnit);
    WriteCell("BottomMargin", format.BottomMargin, kNoUnit);
    // The background: 0 (none) as "0, 1", a colour n + 1 as n.
    ValueStart("TextBkgnd");
    // Written by hand because the value in the file differs from the one in the cell; WriteCell
    // would put out the cell's own value.
    WriteFormulaAttribute(format.TextBkgnd, kNoUnit);
    *m_pOut += '>';
    const int nBackground = format.TextBkgnd.GetValue();
    if (nBackground == 0)
        *m_pOut += "0, 1";
    else
        xmlform::AppendInt(*m_pOut, nBackground - 1);
    ValueEnd("TextBkgnd");
    WriteCell("LeftMargin", format.LeftMargin, kNoUnit);
    WriteCell("RightMargin", format.RightMargin, kNoUnit);
    EndContainer("TextBlock");

    ValueStart("TheText");
    const CString& strFormula = block.GetTextCell()->GetFormulaText();
    if (!strFormula.IsEmpty()) {
        // Converted before the test, since a formula with characters in it may still convert to
        // nothing, and then no "F" is written.
        const std::string formula = ToXmlText(strFormula);
        if (!formula.empty())
            Attribute("F", formula);
    }
    *m_pOut += '>';
    XmlEscapeAppend(*m_pOut, CXMLBuilder::GetRunsText(block, *m_pDrawing));
    ValueEnd("TheText");

    EndContainer("Text");
}

void CXMLArch::WriteGeometries(CPaint& shape)
{
    OpenStart(kGeometriesElement);
    CloseStart();
    for (int s = 0; s < shape.GetSectionCount(); ++s) {
        CGeometry* pSection = shape.GetSection(s);
        if (pSection == nullptr)
            continue;
        OpenStart(kGeomElement);
        // Numbers follow the position in the shape, not a count of what was written, so skipped
        // entries leave gaps: with the second of three sections null, the file has 1 and 3. Rows
        // are numbered the same way.
        AttributeInt(kRowIndexAttribute, s + 1);
        CloseStart();
        WriteCell(kVisibleElement, pSection->Visible, kNoUnit);
        WriteCell(kFilledElement, pSection->Filled, kNoUnit);
        for (int r = 0; r < pSection->GetRowCount(); ++r) {
            CGeometryRow* pRow = pSection->GetRow(r);
            if (pRow == nullptr)
                continue;
            // A row of a kind the format has no element for is left out.
            const char* pszElement = GetRowElementName(pRow->GetKind());
            if (pszElement == nullptr)
                continue;
            OpenStart(pszElement);
            AttributeInt(kRowIndexAttribute, r + 1);
            CloseStart();
            const int nCells = GetRowElementCellCount(pRow->GetKind());
            for (int c = 0; c < nCells; ++c) {
                // Cells alternate between x and y, so c % 2 gives unit code 0 (width) for cells 0,
                // 2, 4 and 1 (height) for cells 1, 3, 5. A cell the row does not have is left out.
                if (const CCell* pCell = pRow->GetCell(c))
                    WriteCell(GetRowCellName(c), *pCell, c % 2);
            }
            EndContainer(pszElement);
        }
        EndContainer(kGeomElement);
    }
    EndContainer(kGeometriesElement);
}

void CXMLArch::AppendBase64Lines(std::string& out, const uint8_t* pBytes, std::size_t nBytes, int nLevel)
{
    CBase64 coder;
    char line[CBase64::EncodedSize(kPayloadLine)];
    // Each line is encoded by itself from up to 80 bytes, so 200 bytes make lines of 80, 80 and
    // 40, and no bytes make no line at all. As 80 is not a multiple of three, a full line does not
    // end on a whole three-byte group.
    for (std::size_t nDone = 0; nDone < nBytes; nDone += kPayloadLine) {
        const std::size_t n = std::min(kPayloadLine, nBytes - nDone);
        const std::size_t nChars = coder.Encode(pBytes + nDone, line, n);
        // Four spaces per level. A negative level is raised to 0 first, because the cast would
        // turn it into an enormous count.
        out.append(static_cast<std::size_t>(std::max(nLevel, 0)) * 4, ' ');
        out.append(line, nChars);
        out += "\r\n";
    }
}

void CXMLArch::WriteBase64(const uint8_t* pBytes, std::size_t nBytes)
{
    // The payload is indented one level deeper than the current one.
    AppendBase64Lines(*m_pOut, pBytes, nBytes, m_nLevel + 1);
}
