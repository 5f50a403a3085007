// The recording builder: one line per call, values shown with their given
// flags, formulas and error texts.
#include "tests/support/xml/RecordingXmlBuilder.h"

#include <cstdio>

namespace xmltest {

namespace {

// Puts ", " between the parts and keeps empty ones, so the place of an argument in the line stays
// fixed: the parts "" and "-" give ", -". An empty list gives an empty string. The parts are not
// escaped, so a comma inside a name looks like a separator in the line.
std::string Join(std::initializer_list<std::string> parts)
{
    std::string out;
    for (const std::string& part : parts) {
        // The first part is known by its address, not its text, so a later part equal to the first
        // still gets its separator. This holds only while the loop variable is a reference; a copy
        // would have another address and every part would get one.
        if (&part != parts.begin())
            out += ", ";
        out += part;
    }
    return out;
}

// The string is built from a plain character pointer, so it ends at the first zero byte. No quotes
// are added here; callers that need to tell an empty text from a missing one add them.
std::string Text(const CString& text)
{
    return static_cast<const char*>(text);
}

// Works for any cell type with given, formula and error; the caller passes the value already as
// text, quotes included. The three tests are independent, so a cell that is not given but has the
// formula A1 and the error #REF gives "-=A1!#REF".
template <class Cell>
std::string Decorate(const Cell& cell, std::string value)
{
    // Whatever value the cell holds is dropped here, so a default left in a cell that was not
    // given never reaches the line.
    if (!cell.given)
        value = "-";
    if (!cell.formula.IsEmpty())
        value += "=" + Text(cell.formula);
    // Tests that an error is there, not that it has text: an empty error still leaves a "!" at the
    // end. An empty formula, by contrast, leaves no trace.
    if (cell.error)
        value += "!" + *cell.error;
    return value;
}

}  // namespace

// %g keeps six significant digits and drops trailing zeros: 2.0 gives "2", 0.25 gives "0.25" and
// 1234567 gives "1.23457e+06". Values that differ only past the sixth digit give the same line, so
// expected lines must be written in this form.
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

// The number goes through the double overload first, so a real cell is rounded to six digits like
// a plain double.
std::string Show(const XmlRealCell& cell)
{
    return Decorate(cell, Show(cell.value));
}

// The quotes are part of the value given to Decorate. A given empty text is therefore '' while one
// not given is a bare -, and a formula follows the closing quote, as in 'abc'=A1.
std::string Show(const XmlTextCell& cell)
{
    return Decorate(cell, "'" + Text(cell.value) + "'");
}

std::string Show(const std::optional<int>& value)
{
    return value ? std::to_string(*value) : "-";
}

// The quotes keep a string that is itself a dash, shown as '-', apart from no string at all, shown
// as -.
std::string Show(const std::optional<std::string>& value)
{
    return value ? "'" + *value + "'" : "-";
}

// Returns copies in the order the calls came, whatever the order of the names. An empty list of
// names gives an empty result, and a name that was never called is not an error.
std::vector<std::string> CRecordingXmlBuilder::Calls(std::initializer_list<const char*> names) const
{
    std::vector<std::string> out;
    for (const std::string& call : calls) {
        for (const char* psz : names) {
            const std::string name = psz;
            // The name must be followed at once by the bracket, so "BeginShape" finds
            // "BeginShape(1, -, 0)" but neither "BeginShapes()" nor "BeginShapeFromMaster(...)".
            // The size is tested before the character after the name is read.
            if (call.compare(0, name.size(), name) == 0 && call.size() > name.size()
                && call[name.size()] == '(') {
                out.push_back(call);
                // Stops at the first name that fits, so a call is returned once even when the same
                // name is listed twice.
                break;
            }
        }
    }
    return out;
}

// Every override ends up here, directly or through Answer. The brackets are written even without
// arguments, as in "EndShape()", which Calls relies on to find the end of the name.
void CRecordingXmlBuilder::Record(const char* pszOp, const std::string& args)
{
    // The hook runs before the line is added. If it throws, the exception goes on to the caller
    // and this call leaves no line, so the last entry is the call before it. An empty hook is
    // skipped, since calling one would throw.
    if (hook)
        hook(pszOp);
    calls.push_back(std::string(pszOp) + "(" + args + ")");
}

// The call is recorded whatever the answer is, so a refused operation still has its line. The
// answer is looked up after the hook has run, which lets a hook change the answer to the very call
// it is told about.
bool CRecordingXmlBuilder::Answer(const char* pszOp, const std::string& args)
{
    Record(pszOp, args);
    // Uses find because operator[] would add the missing name with false and turn the default
    // answer into a refusal.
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

// The path is written as received and no file is opened; success or failure comes from the answers
// map alone.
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

// Texts passed as plain CString are written without quotes, since they have no "not given" state:
// an empty title gives "SetTitle()".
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

// Records the string before any parsing, in quotes, so "ParsePageWidth('8.5')" can be told from
// "SetPageWidth(8.5)", where the caller already had a number.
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

// The scale is a cell and can carry a formula or an error; type and custom are plain optional
// strings and are quoted. A value of 2 with type "1" and no custom gives "SetScale(2, '1', -)".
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

// patColor comes before pattern, unlike in ApplyLinePen, where the pattern is first. In
// "ApplyFill(-, 3, 5)" the pattern colour is not given, the pattern is 3 and the colour 5.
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

// The nine cells follow the order of the parameters. A cell that is not given still takes its
// place as "-", so the line has the same number of parts whichever cells the record held.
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

// The name is bare and comes first: an empty name without an id gives "BeginPage(, -)".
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

// Both ids may be missing and then show as "-", while nType is a plain int and shows a number in
// every case: "BeginShape(4, -, 0)".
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

// The bytes go into the line unchanged, not as hex. The string is built from a range, so zero
// bytes are kept, unlike in Text; an expected line that holds such bytes must be built with its
// length.
void CRecordingXmlBuilder::LoadOleData(std::vector<std::uint8_t> data)
{
    Record("LoadOleData", std::string(data.begin(), data.end()));
}

void CRecordingXmlBuilder::SetTextCellFormula(const CString& strFormula)
{
    Record("SetTextCellFormula", Text(strFormula));
}

// The text is recorded as it came, line breaks included, so one entry of calls can span several
// lines when printed.
void CRecordingXmlBuilder::SetText(const std::string& utf8)
{
    Record("SetText", utf8);
}
// (XMLCORE end)

// (XMLELEMS)
namespace {

// Every cell of a record, in order.
template <class Cell, std::size_t n>
std::string All(const std::array<Cell, n>& cells)
{
    std::string out;
    // An empty result stands for "no cell yet". That works because Show never returns an empty
    // string for a cell, not even for one that is not given; Join cannot rely on this and compares
    // addresses.
    for (const Cell& cell : cells)
        out += (out.empty() ? "" : ", ") + Show(cell);
    return out;
}

// Pads to eight upper-case digits, so 255 gives "0x000000FF". That makes ten characters and the
// closing zero, which fits the buffer of 16.
std::string Hex(std::uint32_t value)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "0x%08X", value);
    return sz;
}

// The first four parts are written for every entry. The rest appear only when bDocument is set,
// bAutoParse is cleared or a target page is present, so a line without them tells that none of
// these holds.
std::string ShowEntry(const CXMLBuilder::HyperlinkEntry& entry)
{
    std::string out =
        Join({"'" + Text(entry.strAddress) + "'", Show(entry.index), Show(entry.kind), Show(entry.page)});
    if (entry.bDocument)
        out += ", document";
    if (!entry.bAutoParse)
        out += ", no autoparse";
    // Tests presence, so a target page with an empty name still adds ", page ''".
    if (entry.targetPage)
        out += ", page '" + Text(*entry.targetPage) + "'";
    return out;
}

}  // namespace

void CRecordingXmlBuilder::ApplyTransform(const std::array<XmlRealCell, 9>& cells)
{
    Record("ApplyTransform", All(cells));
}

void CRecordingXmlBuilder::ApplyEndPoints(const XmlRealCell& beginX, const XmlRealCell& beginY,
                                          const XmlRealCell& endX, const XmlRealCell& endY)
{
    Record("ApplyEndPoints", Join({Show(beginX), Show(beginY), Show(endX), Show(endY)}));
}

void CRecordingXmlBuilder::ApplyConnectInfo(const XmlIntCell& begin, const XmlIntCell& end,
                                            const XmlIntCell& typeBegin, const XmlIntCell& typeEnd)
{
    Record("ApplyConnectInfo", Join({Show(begin), Show(end), Show(typeBegin), Show(typeEnd)}));
}

// The role is labelled because it is not one of the cells: the line ends with "role 2", or with
// "role -" when there is none.
void CRecordingXmlBuilder::ApplyMisc(const std::array<XmlIntCell, 6>& cells, std::optional<int> role)
{
    Record("ApplyMisc", Join({All(cells), "role " + Show(role)}));
}

void CRecordingXmlBuilder::BeginGeometry(std::optional<int> index)
{
    Record("BeginGeometry", Show(index));
}

void CRecordingXmlBuilder::ApplyGeometryFlags(const XmlIntCell& visible, const XmlIntCell& filled)
{
    Record("ApplyGeometryFlags", Join({Show(visible), Show(filled)}));
}

bool CRecordingXmlBuilder::AddStartRow(std::optional<int> index, const XmlRealCell& x, const XmlRealCell& y)
{
    return Answer("AddStartRow", Join({Show(index), Show(x), Show(y)}));
}

bool CRecordingXmlBuilder::AddLineToRow(std::optional<int> index, const XmlRealCell& x, const XmlRealCell& y)
{
    return Answer("AddLineToRow", Join({Show(index), Show(x), Show(y)}));
}

bool CRecordingXmlBuilder::AddArcToRow(std::optional<int> index, const XmlRealCell& x, const XmlRealCell& y,
                                       const XmlRealCell& a, const XmlRealCell& b)
{
    return Answer("AddArcToRow", Join({Show(index), Show(x), Show(y), Show(a), Show(b)}));
}

// All returns its cells already joined, so the line is one flat list: the index, then the six
// cells, seven parts in all. The two spline rows are built the same way.
bool CRecordingXmlBuilder::AddEllipseToRow(std::optional<int> index, const std::array<XmlRealCell, 6>& cells)
{
    return Answer("AddEllipseToRow", Join({Show(index), All(cells)}));
}

bool CRecordingXmlBuilder::AddSplineStartRow(std::optional<int> index,
                                             const std::array<XmlRealCell, 4>& cells)
{
    return Answer("AddSplineStartRow", Join({Show(index), All(cells)}));
}

bool CRecordingXmlBuilder::AddSplineKnotRow(std::optional<int> index, const std::array<XmlRealCell, 6>& cells)
{
    return Answer("AddSplineKnotRow", Join({Show(index), All(cells)}));
}

void CRecordingXmlBuilder::ApplyProtection(const std::array<XmlIntCell, 13>& locks)
{
    Record("ApplyProtection", All(locks));
}

void CRecordingXmlBuilder::BeginText()
{
    Record("BeginText");
}

void CRecordingXmlBuilder::EndText()
{
    Record("EndText");
}

void CRecordingXmlBuilder::SetPictureResource(int nResource)
{
    Record("SetPictureResource", std::to_string(nResource));
}

void CRecordingXmlBuilder::AddHyperlinkReference(int nIndex)
{
    Record("AddHyperlinkReference", std::to_string(nIndex));
}

void CRecordingXmlBuilder::BeginAction(std::optional<int> index)
{
    Record("BeginAction", Show(index));
}

void CRecordingXmlBuilder::ApplyAction(const XmlIntCell& action, const XmlTextCell& menu,
                                       const XmlTextCell& prompt, const XmlIntCell& checked,
                                       const XmlIntCell& disabled)
{
    Record("ApplyAction", Join({Show(action), Show(menu), Show(prompt), Show(checked), Show(disabled)}));
}

void CRecordingXmlBuilder::BeginControl(std::optional<int> index)
{
    Record("BeginControl", Show(index));
}

void CRecordingXmlBuilder::ApplyControl(const XmlRealCell& x, const XmlRealCell& y, const XmlRealCell& xDyn,
                                        const XmlRealCell& yDyn, const XmlIntCell& xBehaviour,
                                        const XmlIntCell& yBehaviour, const XmlTextCell& comment)
{
    Record(
        "ApplyControl",
        Join({Show(x), Show(y), Show(xDyn), Show(yDyn), Show(xBehaviour), Show(yBehaviour), Show(comment)}));
}

void CRecordingXmlBuilder::BeginVariable(std::optional<int> index)
{
    Record("BeginVariable", Show(index));
}

void CRecordingXmlBuilder::ApplyVariable(const XmlRealCell& x, const XmlRealCell& y)
{
    Record("ApplyVariable", Join({Show(x), Show(y)}));
}

void CRecordingXmlBuilder::AddConnectionPoint(const XmlRealCell& x, const XmlRealCell& y)
{
    Record("AddConnectionPoint", Join({Show(x), Show(y)}));
}

void CRecordingXmlBuilder::ApplyTab(const XmlIntCell& align, const XmlRealCell& position)
{
    Record("ApplyTab", Join({Show(align), Show(position)}));
}

// Here the formula and the error are separate arguments, not the "=" and "!" of a cell. An empty
// formula leaves an empty place, as in "SetDblClick(1, , -)", and an error is shown in quotes.
void CRecordingXmlBuilder::SetDblClick(int nAction, const CString& strFormula,
                                       const std::optional<std::string>& error)
{
    Record("SetDblClick", Join({std::to_string(nAction), Text(strFormula), Show(error)}));
}

void CRecordingXmlBuilder::SetShadowOffset(double dX, double dY)
{
    Record("SetShadowOffset", Join({Show(dX), Show(dY)}));
}

void CRecordingXmlBuilder::SetGuideValue(int nValue)
{
    Record("SetGuideValue", std::to_string(nValue));
}

void CRecordingXmlBuilder::BeginGuide(std::optional<int> id)
{
    Record("BeginGuide", Show(id));
}

void CRecordingXmlBuilder::SetGuidePosition(int nX, int nY)
{
    Record("SetGuidePosition", Join({std::to_string(nX), std::to_string(nY)}));
}

// The index is decimal and the colour hex: entry 3 with colour 255 gives "SetPaletteEntry(3,
// 0x000000FF)".
void CRecordingXmlBuilder::SetPaletteEntry(int nIndex, std::uint32_t colour)
{
    Record("SetPaletteEntry", Join({std::to_string(nIndex), Hex(colour)}));
}

void CRecordingXmlBuilder::BeginFontTable()
{
    Record("BeginFontTable");
}

void CRecordingXmlBuilder::AddFontEntry(int nIndex, const CString& strFace)
{
    Record("AddFontEntry", Join({std::to_string(nIndex), Text(strFace)}));
}

void CRecordingXmlBuilder::BeginHyperlinkTable()
{
    Record("BeginHyperlinkTable");
}

void CRecordingXmlBuilder::AddHyperlinkEntry(const HyperlinkEntry& entry)
{
    Record("AddHyperlinkEntry", ShowEntry(entry));
}

// The line is the same for the font table and the hyperlink table; only the lines before it tell
// which one was open.
void CRecordingXmlBuilder::EndTable()
{
    Record("EndTable");
}

void CRecordingXmlBuilder::BeginLayer(int nLayer, int nLocked, int nVisible)
{
    Record("BeginLayer", Join({std::to_string(nLayer), std::to_string(nLocked), std::to_string(nVisible)}));
}

void CRecordingXmlBuilder::SetLayerColored(int nColored)
{
    Record("SetLayerColored", std::to_string(nColored));
}

// The cast makes a negative colour show as its 32-bit pattern: -1 gives "0xFFFFFFFF".
void CRecordingXmlBuilder::SetLayerColor(int nColour)
{
    Record("SetLayerColor", Hex(static_cast<std::uint32_t>(nColour)));
}

void CRecordingXmlBuilder::SetLayerName(const CString& strName)
{
    Record("SetLayerName", Text(strName));
}

void CRecordingXmlBuilder::BeginResource(std::optional<int> id, int nKind)
{
    Record("BeginResource", Join({Show(id), std::to_string(nKind)}));
}

// Raw bytes, recorded as in LoadOleData; the same goes for the metafile bits below.
void CRecordingXmlBuilder::SetRasterResource(std::vector<std::uint8_t> bitmap)
{
    Record("SetRasterResource", std::string(bitmap.begin(), bitmap.end()));
}

void CRecordingXmlBuilder::SetMetafileResource(std::vector<std::uint8_t> bits)
{
    Record("SetMetafileResource", std::string(bits.begin(), bits.end()));
}
// (XMLELEMS end)

}  // namespace xmltest
