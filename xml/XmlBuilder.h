// CXMLBuilder: the import's operations on the document being built, one call
// per element the reader has read. The reader calls them; the import
// implements them, and the reader's tests record them. The writer shares the
// text conversion.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/String.h"
#include "xml/XmlCell.h"

class CDrawing;
class CTextBlock;
class CXMLReader;

class CXMLBuilder {
public:
    virtual ~CXMLBuilder() = default;

    // The block's text as UTF-8, each run's characters converted from the
    // code page of its font's character set. Characters after the last
    // run's end take the last run's code page (the process's when the block
    // has no run), so no character is lost. Not escaped.
    static std::string GetRunsText(const CTextBlock& block, const CDrawing& drawing);

    // The reader of the parse under way, set by the reader for its life:
    // what the builder warns of goes to that parse's warnings and log.
    void AttachReader(CXMLReader* pReader) { m_pReader = pReader; }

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
    // The file's flag: non-zero for landscape.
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
    // Shape cell records, in slot order: Width, Height, Angle, GPinX, GPinY,
    // FlipX, FlipY, LocPinX, LocPinY (lengths in page units, angles in
    // radians). Inside a shape's text they apply to its text block.
    virtual void ApplyTransform(const std::array<XmlRealCell, 9>& /*cells*/) {}
    virtual void ApplyEndPoints(const XmlRealCell& /*beginX*/, const XmlRealCell& /*beginY*/,
                                const XmlRealCell& /*endX*/, const XmlRealCell& /*endY*/)
    {
    }
    virtual void ApplyConnectInfo(const XmlIntCell& /*begin*/, const XmlIntCell& /*end*/,
                                  const XmlIntCell& /*typeBegin*/, const XmlIntCell& /*typeEnd*/)
    {
    }
    // ShowShapeHandles, ShowControlHandles, ShowAlignBox, ShowText,
    // NonPrinting, ResizeBehaviour; and the shape's mind-map role.
    virtual void ApplyMisc(const std::array<XmlIntCell, 6>& /*cells*/, std::optional<int> /*role*/) {}

    // Geometry: the section of the 1-based index (absent: a new one), its
    // flags, and its rows; a row answers false when it cannot be built.
    virtual void BeginGeometry(std::optional<int> /*index*/) {}
    virtual void ApplyGeometryFlags(const XmlIntCell& /*visible*/, const XmlIntCell& /*filled*/) {}
    virtual bool AddStartRow(std::optional<int> /*index*/, const XmlRealCell& /*x*/, const XmlRealCell& /*y*/)
    {
        return true;
    }
    virtual bool AddLineToRow(std::optional<int> /*index*/, const XmlRealCell& /*x*/,
                              const XmlRealCell& /*y*/)
    {
        return true;
    }
    virtual bool AddArcToRow(std::optional<int> /*index*/, const XmlRealCell& /*x*/, const XmlRealCell& /*y*/,
                             const XmlRealCell& /*a*/, const XmlRealCell& /*b*/)
    {
        return true;
    }
    virtual bool AddEllipseToRow(std::optional<int> /*index*/, const std::array<XmlRealCell, 6>& /*cells*/)
    {
        return true;
    }
    virtual bool AddSplineStartRow(std::optional<int> /*index*/, const std::array<XmlRealCell, 4>& /*cells*/)
    {
        return true;
    }
    // A knot's cells X, Y, A, B and its outgoing handle C, D.
    virtual bool AddSplineKnotRow(std::optional<int> /*index*/, const std::array<XmlRealCell, 6>& /*cells*/)
    {
        return true;
    }

    // The 13 locks in the order LockWidth, LockHeight, LockMoveX, LockMoveY,
    // LockBegin, LockEnd, LockVertex, LockFlipX, LockFlipY, LockRotate,
    // LockDelete, LockAspect, LockCalcWH.
    virtual void ApplyProtection(const std::array<XmlIntCell, 13>& /*locks*/) {}
    // The shape's text element: its Transform applies to the text block.
    virtual void BeginText() {}
    virtual void EndText() {}
    // The shape's picture is the resource of the 1-based number.
    virtual void SetPictureResource(int /*nResource*/) {}
    // The shape's hyperlink is entry n (0-based) of the hyperlink table.
    virtual void AddHyperlinkReference(int /*nIndex*/) {}

    // Rows of a shape: the 1-based index selects a row, absent appends.
    virtual void BeginAction(std::optional<int> /*index*/) {}
    virtual void ApplyAction(const XmlIntCell& /*action*/, const XmlTextCell& /*menu*/,
                             const XmlTextCell& /*prompt*/, const XmlIntCell& /*checked*/,
                             const XmlIntCell& /*disabled*/)
    {
    }
    virtual void BeginControl(std::optional<int> /*index*/) {}
    virtual void ApplyControl(const XmlRealCell& /*x*/, const XmlRealCell& /*y*/, const XmlRealCell& /*xDyn*/,
                              const XmlRealCell& /*yDyn*/, const XmlIntCell& /*xBehaviour*/,
                              const XmlIntCell& /*yBehaviour*/, const XmlTextCell& /*comment*/)
    {
    }
    virtual void BeginVariable(std::optional<int> /*index*/) {}
    virtual void ApplyVariable(const XmlRealCell& /*x*/, const XmlRealCell& /*y*/) {}
    // The formula texts keep their commas.
    virtual void AddConnectionPoint(const XmlRealCell& /*x*/, const XmlRealCell& /*y*/) {}
    // A tab stop of a text block: its alignment and position.
    virtual void ApplyTab(const XmlIntCell& /*align*/, const XmlRealCell& /*position*/) {}
    // The double-click action (the program's action code); the formula
    // keeps its commas.
    virtual void SetDblClick(int /*nAction*/, const CString& /*strFormula*/,
                             const std::optional<std::string>& /*error*/)
    {
    }

    // The document's shadow offset.
    virtual void SetShadowOffset(double /*dX*/, double /*dY*/) {}
    // The current guide: vertical (0) or horizontal (1), and its position.
    virtual void SetGuideValue(int /*nValue*/) {}
    virtual void BeginGuide(std::optional<int> /*id*/) {}
    virtual void SetGuidePosition(int /*nX*/, int /*nY*/) {}

    // The document's tables. A colour is 0x00BBGGRR.
    virtual void SetPaletteEntry(int /*nIndex*/, std::uint32_t /*colour*/) {}
    virtual void BeginFontTable() {}
    virtual void AddFontEntry(int /*nIndex*/, const CString& /*strFace*/) {}
    virtual void BeginHyperlinkTable() {}
    struct HyperlinkEntry {
        CString strAddress;
        std::optional<int> index;  // 0-based
        std::optional<int> kind;   // 0 none, 1 file, 2 URL, 3 page
        std::optional<int> page;   // 0-based
        bool bDocument = false;    // a map of this program, not any file
        bool bAutoParse = true;
        std::optional<CString> targetPage;
    };
    virtual void AddHyperlinkEntry(const HyperlinkEntry& /*entry*/) {}
    virtual void EndTable() {}

    // Layer n (1-based) of the document.
    virtual void BeginLayer(int /*nLayer*/, int /*nLocked*/, int /*nVisible*/) {}
    // Whether the current layer's shapes take its colour.
    virtual void SetLayerColored(int /*nColored*/) {}
    virtual void SetLayerColor(int /*nColour*/) {}
    virtual void SetLayerName(const CString& /*strName*/) {}

    // Resources: kinds 1 raster, 2 metafile, 3 and 4 other vector forms; an
    // absent id appends. The bytes go to the last resource opened.
    virtual void BeginResource(std::optional<int> /*id*/, int /*nKind*/) {}
    virtual void SetRasterResource(std::vector<std::uint8_t> /*bitmap*/) {}
    virtual void SetMetafileResource(std::vector<std::uint8_t> /*bits*/) {}
    // (XMLELEMS end)

protected:
    // A warning of the parse under way (counted, in the warning text and
    // the log with the line); nothing outside a parse.
    void Warn(UINT nId);
    // One ignored or invalid object of the parse under way.
    void AddInvalidObject();

private:
    CXMLReader* m_pReader = nullptr;
};
