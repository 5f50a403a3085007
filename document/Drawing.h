// CDrawing: everything of one document except its shapes: the colour
// palette, the default formats of new shapes and text, the nine layers, the
// document properties, the page set-up, the drawing scale a:b and its scale
// cell (formula name "scale"), the measurement unit, the font list, the undo
// history, the display and print-sizing switches, and the pages. The
// document holds one; a drawing can also stand alone for off-screen work.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/FormatMap.h"
#include "document/Layer.h"
#include "document/UndoHistory.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/TextRuns.h"
#include "platform/base/String.h"

class CArchive;
class CArchiveEx;
class CDocumentBase;
class CPage;
class CProgressSink;

// The seventeen drawing-scale presets; choosing row i sets the right text to
// the first and the left text to the second of the row.
struct ScalePreset {
    const char* pszFirst;
    const char* pszSecond;
};
constexpr int kScalePresetCount = 17;
// Row i of the preset table; null for a row outside it.
const ScalePreset* GetScalePreset(int nRow);

class CDrawing : public CDrawingBase {
public:
    static constexpr int kPaletteSize = 256;
    static constexpr int kLayerCount = 9;

    // Every member at its default; the page set-up, the snap distance and
    // the print sizing are copied from the process's drawing defaults
    // (DrawingDefaults.h) as they are now. The palette is the default one.
    // The owning document then calls SetDocument and SetMeasureIndex.
    CDrawing();
    // Deletes the pages first (their shapes may still reach the drawing),
    // then the other members in reverse order of declaration.
    ~CDrawing() override;
    CDrawing(const CDrawing&) = delete;
    CDrawing& operator=(const CDrawing&) = delete;

    // The drawing behind the base a view context or a shape holds; null when
    // it is no CDrawing (a test double below the document).
    static CDrawing* FromBase(CDrawingBase* pBase);

    // Scale. The scale reads "right : left"; its value is left / right.
    CDoubleCell* GetScaleCell() override { return &m_Scale; }
    // The scale cell's value, at least 1e-12.
    double GetDrawingScale() const override;
    // Stores a value into the scale cell directly, without recalculation
    // (renderings at scale 1 set it and put the former value back).
    void SetScaleValue(double dValue) { m_Scale.SetResult(dValue); }
    CString GetScaleLeft() const override { return m_ScaleLeft; }
    CString GetScaleRight() const override { return m_ScaleRight; }
    void SetScaleLeft(CString strLeft) { m_ScaleLeft = strLeft; }
    void SetScaleRight(CString strRight) { m_ScaleRight = strRight; }
    int GetScaleType() const { return m_ScaleType; }
    void SetScaleType(int nType) { m_ScaleType = nType; }
    int GetScaleIndex() const { return m_ScaleIndex; }
    void SetScaleIndex(int nIndex) { m_ScaleIndex = nIndex; }
    // Re-derives the scale texts (preset scale type 1), the scale value
    // (left / right, clamped to 1e-12 .. 1e18) and the page size (paper type
    // 1 inches, 2 metric, with the orientation); other paper types and rows
    // outside the tables keep the page size. When the value changed, every
    // page recalculates the cells that read "scale". Returns whether it
    // changed.
    BOOL UpdateScaleAndPaper();

    int GetMeasureIndex() const override { return m_MeasureIndex; }
    void SetMeasureIndex(int nIndex) { m_MeasureIndex = nIndex; }
    // The unit row of paragraph indents in the text-format dialog: rows 2
    // and 3 show indents in row 1, row 5 in row 4, any other row in itself.
    int GetIndentUnitsIndex() const;

    // Page set-up.
    double GetPageWidth() const override { return m_PageWidth; }
    double GetPageHeight() const override { return m_PageHeight; }
    void SetPageWidth(double dWidth) { m_PageWidth = dWidth; }
    void SetPageHeight(double dHeight) { m_PageHeight = dHeight; }
    int GetPageOrientation() const { return m_PageOrientation; }
    void SetPageOrientation(int n) { m_PageOrientation = n; }
    int GetPageSizeType() const { return m_PageSizeType; }
    void SetPageSizeType(int n) { m_PageSizeType = n; }
    int GetCasePageSize() const { return m_CasePageSize; }
    void SetCasePageSize(int n) { m_CasePageSize = n; }
    double GetShadowOffsetX() const override { return m_ShadowOffsetX; }
    double GetShadowOffsetY() const override { return m_ShadowOffsetY; }
    void SetShadowOffsetX(double d) { m_ShadowOffsetX = d; }
    void SetShadowOffsetY(double d) { m_ShadowOffsetY = d; }
    // Snap distance, device pixels.
    double GetSnapSensitive() const override { return m_SnapSensitive; }
    void SetSnapSensitive(double d) { m_SnapSensitive = d; }

    // Print sizing: 0 actual size, any other value fit to pages; the
    // page-count row (0-4: 1, 2, 4, 8, 16 pages).
    int GetPrintSize() const { return m_PrintSize; }
    void SetPrintSize(int n) { m_PrintSize = static_cast<BYTE>(n); }
    int GetPrintSizeCount() const { return m_PrintSizeCount; }
    void SetPrintSizeCount(int n) { m_PrintSizeCount = static_cast<BYTE>(n); }

    // Display switches.
    int GetShowGuides() const override { return m_ShowGuides; }
    void SetShowGuides(int n) { m_ShowGuides = n; }
    int GetShowConnectionPoints() const override { return m_ShowConnectionPoints; }
    void SetShowConnectionPoints(int n) { m_ShowConnectionPoints = n; }
    int GetConnectionPointMode() const override { return m_ConnectionPointMode; }
    void SetConnectionPointMode(int n) { m_ConnectionPointMode = n; }
    // The map layout the Arrange commands chose (MapLayout, DrawingBase.h).
    int GetMapLayout() const override { return m_MapLayout; }
    void SetMapLayout(int n) override { m_MapLayout = n; }

    // The progress dialog of a loaded document being prepared (not owned);
    // null otherwise.
    CProgressSink* GetProgressDlg() const override { return m_pProgressDlg; }
    void SetProgressDlg(CProgressSink* pSink) { m_pProgressDlg = pSink; }

    // Palette: 256 colours, which every colour of the shapes indexes.
    COLORREF* GetPalette() { return m_Palette.data(); }
    // Entry n; black for an index outside 0..255.
    COLORREF GetPaletteColor(int n) const override;
    // Writes the default palette.
    void ResetColorPalette();
    // The index of the entry nearest to the colour (an exact match gives
    // its first occurrence); never -1.
    int FindColor(COLORREF color) const;

    // Layers. New shapes go on the active one. A layer index outside 0..8
    // (a shape's -1 among them) answers as a visible, unlocked, uncoloured
    // layer with colour 0.
    int GetActiveLayer() const override { return m_ActiveLayer; }
    void SetActiveLayer(int n) { m_ActiveLayer = n; }
    // Layer n, or null outside 0..8.
    CLayer* GetLayer(int n);
    BOOL IsLayerVisible(int n) const override;
    BOOL IsLayerLocked(int n) const override;
    BOOL IsLayerColored(int n) const override;
    COLORREF GetLayerColor(int n) const override;

    // Fonts. A character run's Font cell indexes the font list; an index
    // outside the list is looked up by id in the second table (not owned,
    // may be null), and failing that gives the default face "Arial".
    std::vector<CFontFace>* GetFontList() { return &m_Fonts; }
    const std::vector<CFontFace>* GetFontList() const { return &m_Fonts; }
    CFontTable* GetFontTable() const { return m_pFontTable; }
    void SetFontTable(CFontTable* pTable) { m_pFontTable = pTable; }
    const CFontFace& GetFontFace(int n) const override;
    // The same for the PostScript output of text: list entries marked as
    // not installed (a non-zero pitch-and-family byte) are passed over.
    const CFontFace& GetOutputFontFace(int n) const;
    // The index of the first entry with the charset and exactly the name
    // (case counts); -1 when none.
    int FindFont(const CString& strName, BYTE nCharSet) const override;
    int AppendFont(const CFontFace& face) override;

    // Default formats of new shapes and new text.
    const CLineFormat* GetDefaultLineFormat() const override { return &m_DefaultLine; }
    const CFillRecord* GetDefaultFill() const override { return &m_DefaultFill; }
    CLineFormat* GetDefaultLine() { return &m_DefaultLine; }
    CFillRecord* GetDefaultFillRecord() { return &m_DefaultFill; }
    CCharacterRun* GetDefaultCharacter() { return &m_DefaultCharacter; }
    CParagraphRun* GetDefaultParagraph() { return &m_DefaultParagraph; }
    CTextBlockFormat* GetDefaultTextBlock() { return &m_DefaultTextBlock; }
    const CCharacterRun* GetDefaultCharacterFormat() const override { return &m_DefaultCharacter; }
    const CParagraphRun* GetDefaultParagraphFormat() const override { return &m_DefaultParagraph; }
    const CTextBlockFormat* GetDefaultBlockFormat() const override { return &m_DefaultTextBlock; }

    // Pages, in page order; the drawing owns them.
    int GetPageCount() const override { return static_cast<int>(m_Pages.size()); }
    // Page n, or null outside the list.
    CPage* GetPage(int n) const;
    CPageBase* GetPageAt(int n) const override;
    // Appends the page; returns its index.
    int AddPage(std::unique_ptr<CPage> pPage);
    // Destroys every page with its shapes; no page is current afterwards.
    void DeleteAllPages();
    // The page's index, -1 when it is not one of the drawing's.
    int FindPage(const CPage* pPage) const;
    // The index of the first page with the id, -1 when none; the page, or null.
    int FindPageByID(int nID) const override;
    CPage* GetPageByID(int nID) const;
    // The id of page n; -1 outside the list.
    int GetPageID(int n) const;
    // The name of page n for lists, menus and exports: its own name, or
    // "Page-<number + 1>" for an unnamed page; empty outside the list.
    CString GetPageName(int n) const;
    // A new page id (the first is 0).
    int32_t NewPageID() { return m_NextPageID++; }
    int32_t GetNextPageID() const { return m_NextPageID; }
    void SetNextPageID(int32_t nID) { m_NextPageID = nID; }
    CPage* GetCurrentPage() const { return m_pCurrentPage; }
    void SetCurrentPage(CPage* pPage) { m_pCurrentPage = pPage; }

    // Document properties.
    CString GetTitle() const override { return m_Title; }
    CString GetAuthor() const override { return m_Author; }
    CString GetCompany() const override { return m_Company; }
    CString GetSubject() const { return m_Subject; }
    CString GetDesc() const { return m_Desc; }
    void SetTitle(CString strTitle) { m_Title = strTitle; }
    void SetAuthor(CString strAuthor) { m_Author = strAuthor; }
    void SetCompany(CString strCompany) { m_Company = strCompany; }
    void SetSubject(CString strSubject) { m_Subject = strSubject; }
    void SetDesc(CString strDesc) { m_Desc = strDesc; }
    // The owning document's title and path name; the document sets them
    // when it is made new and whenever its title or path changes (opening
    // and saving set the path).
    CString GetDocumentTitle() const override { return m_DocumentTitle; }
    CString GetDocumentPathName() const override { return m_DocumentPathName; }
    void SetDocumentNames(const CString& strTitle, const CString& strPathName);

    // The drawing's undo history.
    CUndoHistory* GetUndoHistory() { return &m_UndoHistory; }
    BOOL IsUndoTransactionOpen() const override { return m_UndoHistory.IsTransactionOpen(); }
    // A kind-106 record for the shape with the snapshot as its payload.
    void RecordCellChange(CCellOwner* pShape, std::unique_ptr<CCellSnapshot> pSnapshot) override;

    // --- Undo records made below the document (UndoKinds.h) ---
    void AddUndoRecord(int nKind, CCellOwner* pObject, int nValue,
                       std::unique_ptr<CUndoPayload> pPayload) override;
    CPageBase* GetCurrentPageBase() const override;
    // A page that is not one of the drawing's is refused.
    void SetCurrentPageBase(CPageBase* pPage) override;
    // The undo history's lock while a warning is shown.
    void LockUndoHistory() override { m_UndoHistory.Lock(); }
    void UnlockUndoHistory() override { m_UndoHistory.Unlock(); }
    // The document the drawing belongs to (its views, scroll bars and print
    // layout); null for a drawing without one.
    CDocumentBase* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocumentBase* pDocument) { m_pDocument = pDocument; }
    // --- end of the undo records block ---

    // Embedded objects: the document is the items' host. (EmbeddedItems.cpp)
    CEmbeddedItemHost* GetItemHost() const override;

    // The mind map's format map: the formats new branches take.
    CFormatMap& GetFormatMap() { return m_FormatMap; }
    const CFormatMap& GetFormatMap() const { return m_FormatMap; }

    // The settings record (DrawingRecord.cpp). SerializeSettings: the form
    // of native files, at the file's version, with the font map the caller
    // fills (storing) or that receives the stored one (loading) and the
    // header's colour format. Serialize: the class library's form.
    void SerializeSettings(CArchiveEx& ar, int nVersion, CFontTable& fontMap, int nColorFormat);
    virtual void Serialize(CArchive& ar, int nVersion, CFontTable& fontMap);

private:
    // Fields 2 to 21 of the settings record, which both forms share.
    template <typename Archive>
    void SerializePageFields(Archive& ar);

    // The second table's entry with the id n, else the default face.
    const CFontFace& GetTableFontFace(int n) const;

    std::array<COLORREF, kPaletteSize> m_Palette{};
    CFillRecord m_DefaultFill;
    CLineFormat m_DefaultLine;
    CCharacterRun m_DefaultCharacter;
    CParagraphRun m_DefaultParagraph;
    CTextBlockFormat m_DefaultTextBlock;
    CPage* m_pCurrentPage = nullptr;          // one of m_Pages; not owned
    CProgressSink* m_pProgressDlg = nullptr;  // not owned
    double m_SnapSensitive = 15.0;
    CUndoHistory m_UndoHistory;
    int32_t m_ActiveLayer = 0;
    std::array<CLayer, kLayerCount> m_Layers;
    CString m_Author;
    CString m_Company;
    CString m_Desc;
    CString m_Subject;
    CString m_Title;
    int32_t m_PageOrientation = 2;
    int32_t m_PageSizeType = 2;
    int32_t m_CasePageSize = 1;
    double m_PageWidth = 2970.0;
    double m_PageHeight = 2100.0;
    double m_ShadowOffsetY = 20.0;
    double m_ShadowOffsetX = 20.0;
    CString m_ScaleLeft = "1";
    CString m_ScaleRight = "1";
    CDoubleCell m_Scale;
    int32_t m_ScaleType = 1;
    int32_t m_ScaleIndex = 11;
    int32_t m_MeasureIndex = 0;
    std::vector<CFontFace> m_Fonts;
    CFontTable* m_pFontTable = nullptr;  // not owned
    int32_t m_ShowGuides = 1;
    CDocumentBase* m_pDocument = nullptr;  // not owned
    BYTE m_PrintSize = 0;
    BYTE m_PrintSizeCount = 0;
    std::vector<std::unique_ptr<CPage>> m_Pages;
    int32_t m_ShowConnectionPoints = 1;
    int32_t m_ConnectionPointMode = 0;
    int32_t m_MapLayout = MAP_LAYOUT_RADIAL;
    int32_t m_NextPageID = 0;
    CString m_DocumentTitle;
    CString m_DocumentPathName;
    CFormatMap m_FormatMap;
};
