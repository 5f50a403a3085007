// (stubs: the document level; replaced as it is built)
#include "xml/XmlImportBuilder.h"

void CXMLImportBuilder::SetTitle(const CString& /*strText*/)
{
}

void CXMLImportBuilder::SetSubject(const CString& /*strText*/)
{
}

void CXMLImportBuilder::SetAuthor(const CString& /*strText*/)
{
}

void CXMLImportBuilder::SetCompany(const CString& /*strText*/)
{
}

void CXMLImportBuilder::SetDesc(const CString& /*strText*/)
{
}

void CXMLImportBuilder::SetPageSizeType(int /*nType*/)
{
}

void CXMLImportBuilder::ParsePageWidth(const std::optional<std::string>& /*str*/)
{
}

void CXMLImportBuilder::ParsePageHeight(const std::optional<std::string>& /*str*/)
{
}

void CXMLImportBuilder::SetPageWidth(double /*dValue*/)
{
}

void CXMLImportBuilder::SetPageHeight(double /*dValue*/)
{
}

void CXMLImportBuilder::SetPageOrientation(int /*nValue*/)
{
}

void CXMLImportBuilder::SetUnits(int /*nUnits*/)
{
}

void CXMLImportBuilder::SetScale(const XmlRealCell& /*value*/, const std::optional<std::string>& /*type*/,
                                 const std::optional<std::string>& /*custom*/)
{
}

void CXMLImportBuilder::SetUndoDepth(int /*nDepth*/)
{
}

void CXMLImportBuilder::SetSnapSettings(double /*dValue*/)
{
}

void CXMLImportBuilder::SetShadowOffset(double /*dX*/, double /*dY*/)
{
}

void CXMLImportBuilder::BeginPage(const CString& /*strName*/, std::optional<int> /*id*/)
{
}

void CXMLImportBuilder::SetPaletteEntry(int /*nIndex*/, std::uint32_t /*colour*/)
{
}

void CXMLImportBuilder::BeginFontTable()
{
}

void CXMLImportBuilder::AddFontEntry(int /*nIndex*/, const CString& /*strFace*/)
{
}

void CXMLImportBuilder::BeginHyperlinkTable()
{
}

void CXMLImportBuilder::AddHyperlinkEntry(const HyperlinkEntry& /*entry*/)
{
}

void CXMLImportBuilder::EndTable()
{
}

void CXMLImportBuilder::BeginLayer(int /*nLayer*/, int /*nLocked*/, int /*nVisible*/)
{
}

void CXMLImportBuilder::SetLayerColor(int /*nColour*/)
{
}

void CXMLImportBuilder::SetLayerName(const CString& /*strName*/)
{
}

void CXMLImportBuilder::AdvanceParagraphRun(int /*nChars*/)
{
}

void CXMLImportBuilder::ApplyParagraph(const XmlIntCell& /*hAlign*/, const XmlRealCell& /*leftInd*/,
                                       const XmlRealCell& /*rightInd*/, const XmlRealCell& /*firstInd*/,
                                       const XmlRealCell& /*before*/, const XmlRealCell& /*after*/,
                                       const XmlRealCell& /*lineSpacing*/, const XmlIntCell& /*bullet*/,
                                       const XmlTextCell& /*bulletStr*/)
{
}

void CXMLImportBuilder::AdvanceCharacterRun(int /*nChars*/)
{
}

void CXMLImportBuilder::ApplyCharacter(const XmlIntCell& /*font*/, const XmlIntCell& /*size*/,
                                       const XmlIntCell& /*color*/, const XmlIntCell& /*charStyle*/,
                                       const XmlIntCell& /*language*/, const XmlIntCell& /*pos*/,
                                       const XmlRealCell& /*spacing*/, const XmlIntCell& /*hyperlink*/)
{
}

void CXMLImportBuilder::ApplyTextBlock(const XmlIntCell& /*vAlign*/, const XmlRealCell& /*top*/,
                                       const XmlRealCell& /*bottom*/, const XmlIntCell& /*textBkgnd*/,
                                       const XmlRealCell& /*left*/, const XmlRealCell& /*right*/)
{
}

void CXMLImportBuilder::BeginText()
{
}

void CXMLImportBuilder::EndText()
{
}

void CXMLImportBuilder::SetTextCellFormula(const CString& /*strFormula*/)
{
}

void CXMLImportBuilder::SetText(const std::string& /*utf8*/)
{
}

void CXMLImportBuilder::ApplyTab(const XmlIntCell& /*align*/, const XmlRealCell& /*position*/)
{
}

void CXMLImportBuilder::SetColor(int /*nColour*/, BYTE* /*pTarget*/, BYTE /*nDefault*/)
{
}

void CXMLImportBuilder::ResolveColors()
{
}

void CXMLImportBuilder::ResolveHyperlinks()
{
}

void CXMLImportBuilder::ResolveFonts()
{
}

void CXMLImportBuilder::ResolveGlue()
{
}
