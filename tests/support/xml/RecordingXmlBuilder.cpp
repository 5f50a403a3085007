// The recording builder: one line per call, values shown with their given
// flags, formulas and error texts.
#include "tests/support/xml/RecordingXmlBuilder.h"

#include <cstdio>

namespace xmltest {

namespace {

std::string Join(std::initializer_list<std::string> parts)
{
    std::string out;
    for (const std::string& part : parts) {
        if (&part != parts.begin())
            out += ", ";
        out += part;
    }
    return out;
}

std::string Text(const CString& text)
{
    return static_cast<const char*>(text);
}

template <class Cell>
std::string Decorate(const Cell& cell, std::string value)
{
    if (!cell.given)
        value = "-";
    if (!cell.formula.IsEmpty())
        value += "=" + Text(cell.formula);
    if (cell.error)
        value += "!" + *cell.error;
    return value;
}

}  // namespace

std::string Show(double dValue)
{
    char sz[64];
    std::snprintf(sz, sizeof sz, "%g", dValue);
    return sz;
}

std::string Show(const XmlIntCell& cell)
{
    return Decorate(cell, std::to_string(cell.value));
}

std::string Show(const XmlRealCell& cell)
{
    return Decorate(cell, Show(cell.value));
}

std::string Show(const XmlTextCell& cell)
{
    return Decorate(cell, "'" + Text(cell.value) + "'");
}

std::string Show(const std::optional<int>& value)
{
    return value ? std::to_string(*value) : "-";
}

std::string Show(const std::optional<std::string>& value)
{
    return value ? "'" + *value + "'" : "-";
}

std::vector<std::string> CRecordingXmlBuilder::Calls(std::initializer_list<const char*> names) const
{
    std::vector<std::string> out;
    for (const std::string& call : calls) {
        for (const char* psz : names) {
            const std::string name = psz;
            if (call.compare(0, name.size(), name) == 0 && call.size() > name.size()
                && call[name.size()] == '(') {
                out.push_back(call);
                break;
            }
        }
    }
    return out;
}

void CRecordingXmlBuilder::Record(const char* pszOp, const std::string& args)
{
    if (hook)
        hook(pszOp);
    calls.push_back(std::string(pszOp) + "(" + args + ")");
}

bool CRecordingXmlBuilder::Answer(const char* pszOp, const std::string& args)
{
    Record(pszOp, args);
    const auto it = answers.find(pszOp);
    return it == answers.end() || it->second;
}

// (XMLCORE)
void CRecordingXmlBuilder::ResetTablesDone()
{
    Record("ResetTablesDone");
}

void CRecordingXmlBuilder::ShowProgressLine(int nLine)
{
    Record("ShowProgressLine", std::to_string(nLine));
}

void CRecordingXmlBuilder::CreateNewDocument()
{
    Record("CreateNewDocument");
}

bool CRecordingXmlBuilder::CreateDocumentFromFile(const CString& strPath)
{
    return Answer("CreateDocumentFromFile", Text(strPath));
}

void CRecordingXmlBuilder::EndDocument()
{
    Record("EndDocument");
}

void CRecordingXmlBuilder::SetSection(int nSection)
{
    Record("SetSection", std::to_string(nSection));
}

void CRecordingXmlBuilder::SetTitle(const CString& strText)
{
    Record("SetTitle", Text(strText));
}

void CRecordingXmlBuilder::SetSubject(const CString& strText)
{
    Record("SetSubject", Text(strText));
}

void CRecordingXmlBuilder::SetAuthor(const CString& strText)
{
    Record("SetAuthor", Text(strText));
}

void CRecordingXmlBuilder::SetCompany(const CString& strText)
{
    Record("SetCompany", Text(strText));
}

void CRecordingXmlBuilder::SetDesc(const CString& strText)
{
    Record("SetDesc", Text(strText));
}

void CRecordingXmlBuilder::SetShapeDesc(const CString& strText)
{
    Record("SetShapeDesc", Text(strText));
}

void CRecordingXmlBuilder::SetPageSizeType(int nType)
{
    Record("SetPageSizeType", std::to_string(nType));
}

void CRecordingXmlBuilder::ParsePageWidth(const std::optional<std::string>& str)
{
    Record("ParsePageWidth", Show(str));
}

void CRecordingXmlBuilder::ParsePageHeight(const std::optional<std::string>& str)
{
    Record("ParsePageHeight", Show(str));
}

void CRecordingXmlBuilder::SetPageWidth(double dValue)
{
    Record("SetPageWidth", Show(dValue));
}

void CRecordingXmlBuilder::SetPageHeight(double dValue)
{
    Record("SetPageHeight", Show(dValue));
}

void CRecordingXmlBuilder::SetPageOrientation(int nValue)
{
    Record("SetPageOrientation", std::to_string(nValue));
}

void CRecordingXmlBuilder::SetUnits(int nUnits)
{
    Record("SetUnits", std::to_string(nUnits));
}

void CRecordingXmlBuilder::SetScale(const XmlRealCell& value, const std::optional<std::string>& type,
                                    const std::optional<std::string>& custom)
{
    Record("SetScale", Join({Show(value), Show(type), Show(custom)}));
}

void CRecordingXmlBuilder::SetUndoDepth(int nDepth)
{
    Record("SetUndoDepth", std::to_string(nDepth));
}

void CRecordingXmlBuilder::SetSnapSettings(double dValue)
{
    Record("SetSnapSettings", Show(dValue));
}

void CRecordingXmlBuilder::ApplyLinePen(const XmlIntCell& pattern, const XmlIntCell& weight,
                                        const XmlIntCell& color)
{
    Record("ApplyLinePen", Join({Show(pattern), Show(weight), Show(color)}));
}

void CRecordingXmlBuilder::ApplyLineProperties(const XmlIntCell& pattern, const XmlIntCell& weight,
                                               const XmlIntCell& color, const XmlIntCell& begin,
                                               const XmlIntCell& end, const XmlIntCell& endSize)
{
    Record("ApplyLineProperties",
           Join({Show(pattern), Show(weight), Show(color), Show(begin), Show(end), Show(endSize)}));
}

void CRecordingXmlBuilder::ApplyFill(const XmlIntCell& patColor, const XmlIntCell& pattern,
                                     const XmlIntCell& color)
{
    Record("ApplyFill", Join({Show(patColor), Show(pattern), Show(color)}));
}

void CRecordingXmlBuilder::ApplyShadow(const XmlIntCell& patColor, const XmlIntCell& pattern,
                                       const XmlIntCell& color)
{
    Record("ApplyShadow", Join({Show(patColor), Show(pattern), Show(color)}));
}

void CRecordingXmlBuilder::AdvanceParagraphRun(int nChars)
{
    Record("AdvanceParagraphRun", std::to_string(nChars));
}

void CRecordingXmlBuilder::ApplyParagraph(const XmlIntCell& hAlign, const XmlRealCell& leftInd,
                                          const XmlRealCell& rightInd, const XmlRealCell& firstInd,
                                          const XmlRealCell& before, const XmlRealCell& after,
                                          const XmlRealCell& lineSpacing, const XmlIntCell& bullet,
                                          const XmlTextCell& bulletStr)
{
    Record("ApplyParagraph",
           Join({Show(hAlign), Show(leftInd), Show(rightInd), Show(firstInd), Show(before), Show(after),
                 Show(lineSpacing), Show(bullet), Show(bulletStr)}));
}

void CRecordingXmlBuilder::AdvanceCharacterRun(int nChars)
{
    Record("AdvanceCharacterRun", std::to_string(nChars));
}

void CRecordingXmlBuilder::ApplyCharacter(const XmlIntCell& font, const XmlIntCell& size,
                                          const XmlIntCell& color, const XmlIntCell& charStyle,
                                          const XmlIntCell& language, const XmlIntCell& pos,
                                          const XmlRealCell& spacing, const XmlIntCell& hyperlink)
{
    Record("ApplyCharacter",
           Join({Show(font), Show(size), Show(color), Show(charStyle), Show(language), Show(pos),
                 Show(spacing), Show(hyperlink)}));
}

void CRecordingXmlBuilder::ApplyTextBlock(const XmlIntCell& vAlign, const XmlRealCell& top,
                                          const XmlRealCell& bottom, const XmlIntCell& textBkgnd,
                                          const XmlRealCell& left, const XmlRealCell& right)
{
    Record("ApplyTextBlock",
           Join({Show(vAlign), Show(top), Show(bottom), Show(textBkgnd), Show(left), Show(right)}));
}

void CRecordingXmlBuilder::BeginPage(const CString& strName, std::optional<int> id)
{
    Record("BeginPage", Join({Text(strName), Show(id)}));
}

void CRecordingXmlBuilder::BeginShapes()
{
    Record("BeginShapes");
}

void CRecordingXmlBuilder::EndShapes()
{
    Record("EndShapes");
}

bool CRecordingXmlBuilder::BeginShape(std::optional<int> id, std::optional<int> subId, int nType)
{
    return Answer("BeginShape", Join({Show(id), Show(subId), std::to_string(nType)}));
}

bool CRecordingXmlBuilder::BeginShapeFromMaster(const CString& strMaster, const CString& strLibrary,
                                                std::optional<int> id)
{
    return Answer("BeginShapeFromMaster", Join({Text(strMaster), Text(strLibrary), Show(id)}));
}

void CRecordingXmlBuilder::SetShapeName(const CString& strName)
{
    Record("SetShapeName", Text(strName));
}

void CRecordingXmlBuilder::SetLayerIndex(int nLayer)
{
    Record("SetLayerIndex", std::to_string(nLayer));
}

void CRecordingXmlBuilder::EndShape()
{
    Record("EndShape");
}

void CRecordingXmlBuilder::LoadOleData(std::vector<std::uint8_t> data)
{
    Record("LoadOleData", std::string(data.begin(), data.end()));
}

void CRecordingXmlBuilder::SetTextCellFormula(const CString& strFormula)
{
    Record("SetTextCellFormula", Text(strFormula));
}

void CRecordingXmlBuilder::SetText(const std::string& utf8)
{
    Record("SetText", utf8);
}
// (XMLCORE end)

// (XMLELEMS)
// (XMLELEMS end)

}  // namespace xmltest
