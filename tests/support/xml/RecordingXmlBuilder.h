// CRecordingXmlBuilder: a builder of the XML reader that writes every call it
// receives as one line ("SetTitle(Plan)", "ApplyFill(-, 3, 5=A1;B1!#REF)"),
// answers the calls that answer as the test sets, and runs the test's hook
// before each call (to throw from inside the parse).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "xml/XmlBuilder.h"

namespace xmltest {

// A value as the lines show it: "-" when not given, else the value, then
// "=formula" when it has one and "!error" when it has an error text.
std::string Show(const XmlIntCell& cell);
// The number itself is written by the double overload below, with its six significant digits.
std::string Show(const XmlRealCell& cell);
// A given text is put in single quotes, so an empty text ('') differs from one not given (-).
std::string Show(const XmlTextCell& cell);
std::string Show(const std::optional<int>& value);
// Quoted like a text cell, but without any formula or error part.
std::string Show(const std::optional<std::string>& value);
// A plain int passed to Show also lands here, because the conversion to double is preferred over
// building an optional or a cell. Show(1234567) would then give "1.23457e+06", so plain ints are
// written with std::to_string instead.
std::string Show(double dValue);

// The void operations go through Record and those that return bool through Answer. No order of
// calls is checked and no state of the document is kept, so a test may call the operations in any
// order. A virtual added to CXMLBuilder needs its own override here to leave a line.
class CRecordingXmlBuilder : public CXMLBuilder {
public:
    // One entry per call, oldest first. Nothing in the class clears it, so a test that reuses a
    // builder for a second parse must clear it or read on from the old size.
    std::vector<std::string> calls;
    // The answer of the operations that answer, by name (true by default).
    std::map<std::string, bool> answers;
    // Runs before each call is recorded, with the operation's name.
    std::function<void(const std::string& op)> hook;

    // The calls whose line starts with one of the names.
    std::vector<std::string> Calls(std::initializer_list<const char*> names) const;

    // (XMLCORE)
    void ResetTablesDone() override;
    void ShowProgressLine(int nLine) override;
    void CreateNewDocument() override;
    // Returns what the test stored under "CreateDocumentFromFile"; false plays a file that cannot
    // be loaded.
    bool CreateDocumentFromFile(const CString& strPath) override;
    void EndDocument() override;
    void SetSection(int nSection) override;
    void SetTitle(const CString& strText) override;
    void SetSubject(const CString& strText) override;
    void SetAuthor(const CString& strText) override;
    void SetCompany(const CString& strText) override;
    void SetDesc(const CString& strText) override;
    void SetShapeDesc(const CString& strText) override;
    void SetPageSizeType(int nType) override;
    // Takes the unparsed string, which may be missing; SetPageWidth takes the finished number. The
    // two are recorded under different names, so a test sees which way the width came.
    void ParsePageWidth(const std::optional<std::string>& str) override;
    void ParsePageHeight(const std::optional<std::string>& str) override;
    void SetPageWidth(double dValue) override;
    void SetPageHeight(double dValue) override;
    void SetPageOrientation(int nValue) override;
    void SetUnits(int nUnits) override;
    void SetScale(const XmlRealCell& value, const std::optional<std::string>& type,
                  const std::optional<std::string>& custom) override;
    void SetUndoDepth(int nDepth) override;
    void SetSnapSettings(double dValue) override;
    void ApplyLinePen(const XmlIntCell& pattern, const XmlIntCell& weight, const XmlIntCell& color) override;
    // The first three cells are those of ApplyLinePen, in the same order; the line ends follow.
    void ApplyLineProperties(const XmlIntCell& pattern, const XmlIntCell& weight, const XmlIntCell& color,
                             const XmlIntCell& begin, const XmlIntCell& end,
                             const XmlIntCell& endSize) override;
    // The colour of the pattern comes first here and in ApplyShadow, the pattern second. All three
    // are int cells, so swapped arguments would compile and show only in the recorded line.
    void ApplyFill(const XmlIntCell& patColor, const XmlIntCell& pattern, const XmlIntCell& color) override;
    void ApplyShadow(const XmlIntCell& patColor, const XmlIntCell& pattern, const XmlIntCell& color) override;
    void AdvanceParagraphRun(int nChars) override;
    void ApplyParagraph(const XmlIntCell& hAlign, const XmlRealCell& leftInd, const XmlRealCell& rightInd,
                        const XmlRealCell& firstInd, const XmlRealCell& before, const XmlRealCell& after,
                        const XmlRealCell& lineSpacing, const XmlIntCell& bullet,
                        const XmlTextCell& bulletStr) override;
    void AdvanceCharacterRun(int nChars) override;
    void ApplyCharacter(const XmlIntCell& font, const XmlIntCell& size, const XmlIntCell& color,
                        const XmlIntCell& charStyle, const XmlIntCell& language, const XmlIntCell& pos,
                        const XmlRealCell& spacing, const XmlIntCell& hyperlink) override;
    void ApplyTextBlock(const XmlIntCell& vAlign, const XmlRealCell& top, const XmlRealCell& bottom,
                        const XmlIntCell& textBkgnd, const XmlRealCell& left,
                        const XmlRealCell& right) override;
    void BeginPage(const CString& strName, std::optional<int> id) override;
    void BeginShapes() override;
    void EndShapes() override;
    // Has its own key in answers, apart from BeginShapeFromMaster: refusing one leaves the other
    // at true. After a refusal, calls that still arrive are recorded as usual.
    bool BeginShape(std::optional<int> id, std::optional<int> subId, int nType) override;
    bool BeginShapeFromMaster(const CString& strMaster, const CString& strLibrary,
                              std::optional<int> id) override;
    void SetShapeName(const CString& strName) override;
    void SetLayerIndex(int nLayer) override;
    void EndShape() override;
    void LoadOleData(std::vector<std::uint8_t> data) override;
    void SetTextCellFormula(const CString& strFormula) override;
    // Takes a std::string, not a CString, and is recorded at its full length, zero bytes included.
    void SetText(const std::string& utf8) override;
    // (XMLCORE end)

    // (XMLELEMS)
    void ApplyTransform(const std::array<XmlRealCell, 9>& cells) override;
    void ApplyEndPoints(const XmlRealCell& beginX, const XmlRealCell& beginY, const XmlRealCell& endX,
                        const XmlRealCell& endY) override;
    void ApplyConnectInfo(const XmlIntCell& begin, const XmlIntCell& end, const XmlIntCell& typeBegin,
                          const XmlIntCell& typeEnd) override;
    // The role is not a cell, so it has no formula or error; it is either a number or missing.
    void ApplyMisc(const std::array<XmlIntCell, 6>& cells, std::optional<int> role) override;
    void BeginGeometry(std::optional<int> index) override;
    void ApplyGeometryFlags(const XmlIntCell& visible, const XmlIntCell& filled) override;
    // This and the five row operations below return an answer, each looked up under its own name,
    // so a test can refuse one kind of row and accept the others.
    bool AddStartRow(std::optional<int> index, const XmlRealCell& x, const XmlRealCell& y) override;
    bool AddLineToRow(std::optional<int> index, const XmlRealCell& x, const XmlRealCell& y) override;
    bool AddArcToRow(std::optional<int> index, const XmlRealCell& x, const XmlRealCell& y,
                     const XmlRealCell& a, const XmlRealCell& b) override;
    bool AddEllipseToRow(std::optional<int> index, const std::array<XmlRealCell, 6>& cells) override;
    bool AddSplineStartRow(std::optional<int> index, const std::array<XmlRealCell, 4>& cells) override;
    bool AddSplineKnotRow(std::optional<int> index, const std::array<XmlRealCell, 6>& cells) override;
    // The number of cells is part of the type, so an override with another count does not compile.
    // The line shows all 13, given or not.
    void ApplyProtection(const std::array<XmlIntCell, 13>& locks) override;
    void BeginText() override;
    void EndText() override;
    void SetPictureResource(int nResource) override;
    void AddHyperlinkReference(int nIndex) override;
    void BeginAction(std::optional<int> index) override;
    void ApplyAction(const XmlIntCell& action, const XmlTextCell& menu, const XmlTextCell& prompt,
                     const XmlIntCell& checked, const XmlIntCell& disabled) override;
    void BeginControl(std::optional<int> index) override;
    void ApplyControl(const XmlRealCell& x, const XmlRealCell& y, const XmlRealCell& xDyn,
                      const XmlRealCell& yDyn, const XmlIntCell& xBehaviour, const XmlIntCell& yBehaviour,
                      const XmlTextCell& comment) override;
    void BeginVariable(std::optional<int> index) override;
    void ApplyVariable(const XmlRealCell& x, const XmlRealCell& y) override;
    void AddConnectionPoint(const XmlRealCell& x, const XmlRealCell& y) override;
    void ApplyTab(const XmlIntCell& align, const XmlRealCell& position) override;
    // The error is a separate optional string here, since the action is a plain int and not a
    // cell.
    void SetDblClick(int nAction, const CString& strFormula,
                     const std::optional<std::string>& error) override;
    void SetShadowOffset(double dX, double dY) override;
    void SetGuideValue(int nValue) override;
    void BeginGuide(std::optional<int> id) override;
    void SetGuidePosition(int nX, int nY) override;
    // The colour is unsigned here and a signed int in SetLayerColor, but both are recorded as
    // eight hex digits.
    void SetPaletteEntry(int nIndex, std::uint32_t colour) override;
    void BeginFontTable() override;
    void AddFontEntry(int nIndex, const CString& strFace) override;
    void BeginHyperlinkTable() override;
    void AddHyperlinkEntry(const HyperlinkEntry& entry) override;
    void EndTable() override;
    // The locked value comes before the visible one: "BeginLayer(2, 0, 1)" has nLocked 0 and
    // nVisible 1.
    void BeginLayer(int nLayer, int nLocked, int nVisible) override;
    void SetLayerColored(int nColored) override;
    void SetLayerColor(int nColour) override;
    void SetLayerName(const CString& strName) override;
    void BeginResource(std::optional<int> id, int nKind) override;
    void SetRasterResource(std::vector<std::uint8_t> bitmap) override;
    void SetMetafileResource(std::vector<std::uint8_t> bits) override;
    // (XMLELEMS end)

protected:
    // Runs the hook and records the line "op(args)".
    void Record(const char* pszOp, const std::string& args = {});
    // Records like Record, then returns the entry of answers under the same name, or true when
    // there is none. pszOp must therefore be spelled exactly as the test's key; a key that matches
    // no operation is silently ignored.
    bool Answer(const char* pszOp, const std::string& args = {});
};

}  // namespace xmltest
