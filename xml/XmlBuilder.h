// CXMLBuilder: the import's operations on the document being built, one call
// per element the reader has read. The reader calls them; the import
// implements them, and the reader's tests record them. The writer shares the
// text conversion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/String.h"
#include "xml/XmlCell.h"

class CDrawing;
class CTextBlock;

class CXMLBuilder {
public:
    virtual ~CXMLBuilder() = default;

    // The block's text as UTF-8, each run's characters converted from the
    // code page of its font's character set. Characters after the last
    // run's end take the last run's code page (the process's when the block
    // has no run), so no character is lost. Not escaped.
    static std::string GetRunsText(const CTextBlock& block, const CDrawing& drawing);

    // Texts reach the builder converted to the program's code page unless
    // said otherwise; a value that the file did not give is absent.

    // (XMLCORE)
    // The parse begins: no table of the document has ended yet.
    virtual void ResetTablesDone() {}
    // The parse has reached the line (at most once per 1000 lines).
    virtual void ShowProgressLine(int /*nLine*/) {}

    // The document element.
    virtual void CreateNewDocument() {}
    // False when the template or document cannot be opened (the builder has
    // then made a new blank document).
    virtual bool CreateDocumentFromFile(const CString& /*strPath*/) { return true; }
    virtual void EndDocument() {}

    // 1: the document's defaults, 7: the current shape.
    virtual void SetSection(int /*nSection*/) {}

    virtual void SetTitle(const CString& /*strText*/) {}
    virtual void SetSubject(const CString& /*strText*/) {}
    virtual void SetAuthor(const CString& /*strText*/) {}
    virtual void SetCompany(const CString& /*strText*/) {}
    virtual void SetDesc(const CString& /*strText*/) {}
    // A shape's or guide's note.
    virtual void SetShapeDesc(const CString& /*strText*/) {}

    virtual void SetPageSizeType(int /*nType*/) {}
    // The "Str" attribute of the page's width or height, raw.
    virtual void ParsePageWidth(const std::optional<std::string>& /*str*/) {}
    virtual void ParsePageHeight(const std::optional<std::string>& /*str*/) {}
    virtual void SetPageWidth(double /*dValue*/) {}
    virtual void SetPageHeight(double /*dValue*/) {}
    virtual void SetPageOrientation(int /*nValue*/) {}
    // The position of the unit's name in the units table (0 Yard .. 13 Radian).
    virtual void SetUnits(int /*nUnits*/) {}
    // The scale's value with its "Type" and "Custom" attributes (raw).
    virtual void SetScale(const XmlRealCell& /*value*/, const std::optional<std::string>& /*type*/,
                          const std::optional<std::string>& /*custom*/)
    {
    }
    virtual void SetUndoDepth(int /*nDepth*/) {}
    virtual void SetSnapSettings(double /*dValue*/) {}

    // Style records: the document's defaults in section 1, the current
    // shape's in section 7.
    virtual void ApplyLinePen(const XmlIntCell& /*pattern*/, const XmlIntCell& /*weight*/,
                              const XmlIntCell& /*color*/)
    {
    }
    virtual void ApplyLineProperties(const XmlIntCell& /*pattern*/, const XmlIntCell& /*weight*/,
                                     const XmlIntCell& /*color*/, const XmlIntCell& /*begin*/,
                                     const XmlIntCell& /*end*/, const XmlIntCell& /*endSize*/)
    {
    }
    virtual void ApplyFill(const XmlIntCell& /*patColor*/, const XmlIntCell& /*pattern*/,
                           const XmlIntCell& /*color*/)
    {
    }
    virtual void ApplyShadow(const XmlIntCell& /*patColor*/, const XmlIntCell& /*pattern*/,
                             const XmlIntCell& /*color*/)
    {
    }
    virtual void AdvanceParagraphRun(int /*nChars*/) {}
    virtual void ApplyParagraph(const XmlIntCell& /*hAlign*/, const XmlRealCell& /*leftInd*/,
                                const XmlRealCell& /*rightInd*/, const XmlRealCell& /*firstInd*/,
                                const XmlRealCell& /*before*/, const XmlRealCell& /*after*/,
                                const XmlRealCell& /*lineSpacing*/, const XmlIntCell& /*bullet*/,
                                const XmlTextCell& /*bulletStr*/)
    {
    }
    virtual void AdvanceCharacterRun(int /*nChars*/) {}
    virtual void ApplyCharacter(const XmlIntCell& /*font*/, const XmlIntCell& /*size*/,
                                const XmlIntCell& /*color*/, const XmlIntCell& /*charStyle*/,
                                const XmlIntCell& /*language*/, const XmlIntCell& /*pos*/,
                                const XmlRealCell& /*spacing*/, const XmlIntCell& /*hyperlink*/)
    {
    }
    virtual void ApplyTextBlock(const XmlIntCell& /*vAlign*/, const XmlRealCell& /*top*/,
                                const XmlRealCell& /*bottom*/, const XmlIntCell& /*textBkgnd*/,
                                const XmlRealCell& /*left*/, const XmlRealCell& /*right*/)
    {
    }

    // Pages and shapes.
    virtual void BeginPage(const CString& /*strName*/, std::optional<int> /*id*/) {}
    virtual void BeginShapes() {}
    virtual void EndShapes() {}
    // Type codes: 1 group, 2 shape, 3 raster picture, 5 smart connector,
    // 6 embedded object, 7 vector picture. False: the shape is refused.
    virtual bool BeginShape(std::optional<int> /*id*/, std::optional<int> /*subId*/, int /*nType*/)
    {
        return true;
    }
    // A copy of the library's master; false when either is not found.
    virtual bool BeginShapeFromMaster(const CString& /*strMaster*/, const CString& /*strLibrary*/,
                                      std::optional<int> /*id*/)
    {
        return true;
    }
    virtual void SetShapeName(const CString& /*strName*/) {}
    // 1-based; 0 or less selects the first layer.
    virtual void SetLayerIndex(int /*nLayer*/) {}
    virtual void EndShape() {}
    // The embedded object's native record.
    virtual void LoadOleData(std::vector<std::uint8_t> /*data*/) {}
    virtual void SetTextCellFormula(const CString& /*strFormula*/) {}
    // The shape's text as the file has it (UTF-8).
    virtual void SetText(const std::string& /*utf8*/) {}
    // (XMLCORE end)

    // (XMLELEMS)
    // (XMLELEMS end)
};
