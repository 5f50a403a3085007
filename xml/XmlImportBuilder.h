// CXMLImportBuilder: the import's builder. The reader calls one operation per
// element it has read; each applies the element to the document being built
// at once, and what refers forward (colours, fonts, hyperlinks, glue, cell
// values read later, pictures) is recorded and resolved at the end of the
// document or after the parse. One builder serves one import.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlImportState.h"

class CCell;
class CDrawing;
class CFillRecord;
class CGeometry;
class CLineFormat;
class CGeometryRow;
class CGroup;
class CLibrary;
class CPaint;
class CShapeVariable;
class CTextBlock;
class CShapeAction;
class CShapeControl;

class CXMLImportBuilder : public CXMLBuilder {
public:
    explicit CXMLImportBuilder(CXMLImportState& state);
    ~CXMLImportBuilder() override;
    CXMLImportBuilder(const CXMLImportBuilder&) = delete;
    CXMLImportBuilder& operator=(const CXMLImportBuilder&) = delete;

    CXMLImportState& State() { return m_st; }

    // The formula text goes to the cell; without one the cell holds a
    // plain value (its formula dropped, its value kept).
    static void SetCellFormula(CCell& cell, const CString* pFormula);
    static void SetCellFormula(CCell& cell, const CString& strFormula, bool bGiven);

    CPaint* GetCurrentShape() const { return m_st.pShape; }
    // The container new shapes join (in merge mode the current shape's own
    // parent when it has one).
    CGroup* GetCurrentParent() const;
    CDrawing* GetDrawing() const;

    // (CORE) the document element and the parse, XmlImport*.cpp
    void ResetTablesDone() override;
    void ShowProgressLine(int nLine) override;
    void CreateNewDocument() override;
    bool CreateDocumentFromFile(const CString& strPath) override;
    void EndDocument() override;
    void SetSection(int nSection) override;
    // (CORE end)

    // (DOC) document settings, pages, layers, tables, text runs,
    // XmlImportDocument.cpp, XmlImportTables.cpp, XmlImportText.cpp,
    // XmlImportResolve.cpp
    void SetTitle(const CString& strText) override;
    void SetSubject(const CString& strText) override;
    void SetAuthor(const CString& strText) override;
    void SetCompany(const CString& strText) override;
    void SetDesc(const CString& strText) override;
    void SetPageSizeType(int nType) override;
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
    void SetShadowOffset(double dX, double dY) override;
    void BeginPage(const CString& strName, std::optional<int> id) override;
    void SetPaletteEntry(int nIndex, std::uint32_t colour) override;
    void BeginFontTable() override;
    void AddFontEntry(int nIndex, const CString& strFace) override;
    void BeginHyperlinkTable() override;
    void AddHyperlinkEntry(const HyperlinkEntry& entry) override;
    void EndTable() override;
    void BeginLayer(int nLayer, int nLocked, int nVisible) override;
    void SetLayerColor(int nColour) override;
    void SetLayerName(const CString& strName) override;
    void SetLayerColored(int nColored) override;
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
    void BeginText() override;
    void EndText() override;
    void SetTextCellFormula(const CString& strFormula) override;
    void SetText(const std::string& utf8) override;
    void ApplyTab(const XmlIntCell& align, const XmlRealCell& position) override;

    // A colour as the reader gives it into the byte: an RGB value is matched
    // to the palette at the end of the document, a palette reference taken
    // now, an invalid colour gives the default.
    void SetColor(int nColour, BYTE* pTarget, BYTE nDefault);
    // The resolution at the end of the document (EndDocument).
    void ResolveColors();
    void ResolveHyperlinks();
    void ResolveFonts();
    void ResolveGlue();
    // The run's font is entry n of the file's Fonts table until the end of
    // the document.
    void AddFontReference(CIntCell& font, int nCharSet);
    // The ids a one-dimensional shape's ends are glued to (0: that end free).
    void AddGlueReference(CPaint& shape, int nBeginID, int nEndID);
    // Records a block whose text is still the file's UTF-8 (once per block).
    void AddTextBlock(CTextBlock& block);
    // Each run's text goes to its font's code page (after ResolveFonts).
    void ConvertTextBlocks();
    // A shape (with its members) about to be deleted: nothing recorded for
    // the end of the document may reach it any more.
    void ForgetShapeReferences(const CPaint& shape);
    // The same for the runs of the block after its first.
    void ForgetRunReferences(CTextBlock& block);
    // The page made for the file's page ID, or null.
    CPage* FindFilePage(int nFileID) const;
    // (DOC end)

    // (SHAPES) shapes, their properties and rows, XmlImportShapes.cpp,
    // XmlImportProperties.cpp, XmlImportRows.cpp
    void BeginShapes() override;
    void EndShapes() override;
    bool BeginShape(std::optional<int> id, std::optional<int> subId, int nType) override;
    bool BeginShapeFromMaster(const CString& strMaster, const CString& strLibrary,
                              std::optional<int> id) override;
    void BeginGuide(std::optional<int> id) override;
    void SetShapeName(const CString& strName) override;
    void SetLayerIndex(int nLayer) override;
    void EndShape() override;
    void SetShapeDesc(const CString& strText) override;
    void ApplyLinePen(const XmlIntCell& pattern, const XmlIntCell& weight, const XmlIntCell& color) override;
    void ApplyLineProperties(const XmlIntCell& pattern, const XmlIntCell& weight, const XmlIntCell& color,
                             const XmlIntCell& begin, const XmlIntCell& end,
                             const XmlIntCell& endSize) override;
    void ApplyFill(const XmlIntCell& patColor, const XmlIntCell& pattern, const XmlIntCell& color) override;
    void ApplyShadow(const XmlIntCell& patColor, const XmlIntCell& pattern, const XmlIntCell& color) override;
    void ApplyTransform(const std::array<XmlRealCell, 9>& cells) override;
    void ApplyEndPoints(const XmlRealCell& beginX, const XmlRealCell& beginY, const XmlRealCell& endX,
                        const XmlRealCell& endY) override;
    void ApplyConnectInfo(const XmlIntCell& begin, const XmlIntCell& end, const XmlIntCell& typeBegin,
                          const XmlIntCell& typeEnd) override;
    void ApplyMisc(const std::array<XmlIntCell, 6>& cells, std::optional<int> role) override;
    void ApplyProtection(const std::array<XmlIntCell, 13>& locks) override;
    void AddHyperlinkReference(int nIndex) override;
    void SetDblClick(int nAction, const CString& strFormula,
                     const std::optional<std::string>& error) override;
    void SetGuideValue(int nValue) override;
    void SetGuidePosition(int nX, int nY) override;
    void BeginGeometry(std::optional<int> index) override;
    void ApplyGeometryFlags(const XmlIntCell& visible, const XmlIntCell& filled) override;
    bool AddStartRow(std::optional<int> index, const XmlRealCell& x, const XmlRealCell& y) override;
    bool AddLineToRow(std::optional<int> index, const XmlRealCell& x, const XmlRealCell& y) override;
    bool AddArcToRow(std::optional<int> index, const XmlRealCell& x, const XmlRealCell& y,
                     const XmlRealCell& a, const XmlRealCell& b) override;
    bool AddEllipseToRow(std::optional<int> index, const std::array<XmlRealCell, 6>& cells) override;
    bool AddSplineStartRow(std::optional<int> index, const std::array<XmlRealCell, 4>& cells) override;
    bool AddSplineKnotRow(std::optional<int> index, const std::array<XmlRealCell, 6>& cells) override;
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

    // A value applied again after the parse, or (bRecalcOnly) only
    // recalculated then.
    void AddDeferredValue(CCell& cell, CPaint& shape, double dValue, bool bRecalcOnly = false);

    // A new empty shape of the type code (1 to 7), null for another code.
    static std::unique_ptr<CPaint> CreateShapeOfType(int nType);
    // The shape holding the id on the current page (the page's id index),
    // or null.
    CPaint* FindShapeByID(int nID) const;
    // The member whose position number is nSubID - 1, or null.
    static CPaint* FindChildBySubID(const CGroup& group, int nSubID);
    // Each member's index becomes its position number; with bRecurse the
    // members of member groups are numbered inside them too.
    static void NumberChildren(const CGroup& group, bool bRecurse);
    // pNew takes old's place in old's parent; old is deleted. The new shape,
    // or null (and pNew deleted) when old has no parent.
    CPaint* ReplaceChild(CPaint& old, std::unique_ptr<CPaint> pNew);
    // An id no shape of the current page holds.
    int NewShapeID();
    // The current page's counter rises to the id.
    void NoteShapeID(int nID);
    // Releases what the shapes' part of an import holds (the libraries of
    // masters, the glue ids, the indexes); called by FreeImportLists.
    void FreeShapeLists();
    CGeometry* GetCurrentGeometry() const;
    CShapeControl* GetCurrentControl() const;
    CShapeAction* GetCurrentAction() const;
    CShapeVariable* GetCurrentVariable() const;
    // The row a row element fills: the provisional row taken over, an
    // existing row of the same kind at the index, or a new row put there or
    // appended; null when the kind cannot follow the section's last row.
    CGeometryRow* GetOrCreateRow(int nKind, std::optional<int> index);
    // A row back on the first vertex of a section of 3 rows or more is
    // bound to it by formula, and the section is filled.
    void CloseToFirstVertex(CGeometryRow& first, CGeometryRow& row);

private:
    // A shape of the opened file that this import has not touched, not
    // holding the current container: it may be replaced.
    bool MayReplace(const CPaint& shape) const;
    bool IsInMasterCopy(const CPaint* pShape) const;
    void NoteImported(const CPaint& shape);
    // The shape joins the container with the id.
    CPaint* AddNewShape(std::unique_ptr<CPaint> pShape, int nID, CGroup* pParent);
    // The container a guide joins: the group whose Services are being read,
    // else the current one.
    CGroup* GetGuideContainer() const;
    // The library of the name, located and loaded at its first use.
    CLibrary* GetMasterLibrary(const CString& strLibrary);
    // The default text formulas of a block whose height nothing gave.
    void SetDefaultTextFormulas(CPaint& shape, CTextBlock& block);

public:
    // Where a style record applies: the defaults' in their section, else the
    // current shape's (null without one).
    CFillRecord* TargetFillRecord() const;
    CLineFormat* TargetLineFormat() const;
    // (SHAPES end)

    // (DRIVER) resources, embedded objects and the passes after the parse,
    // XmlImportResources.cpp, XmlImportPasses.cpp
    void LoadOleData(std::vector<std::uint8_t> data) override;
    void BeginResource(std::optional<int> id, int nKind) override;
    void SetRasterResource(std::vector<std::uint8_t> bitmap) override;
    void SetMetafileResource(std::vector<std::uint8_t> bits) override;
    void SetPictureResource(int nResource) override;

    // The lists of one import: made as it starts, emptied on every path
    // (a second call does nothing).
    void CreateLists();
    void FreeImportLists();
    // After the parse, in this order: the connectors' control points kept,
    // every picture given its resource's image, the master groups' ids,
    // the control points put back, the deferred values written.
    void SaveConnectorGeometry();
    void ProcessResources();
    void BindResource(CPaint& shape, int nResource);
    void RenumberMasterGroups();
    void RestoreConnectorGeometry();
    void ApplyDeferredValues();

private:
    // The application documents are made through (the state's, else the
    // running one).
    CVelmoraApp* GetApp() const;
    // The import goes on in this new document.
    void AdoptDocument(CVelmoraDoc* pDoc);

public:
    // (DRIVER end)

private:
    CXMLImportState& m_st;
};
