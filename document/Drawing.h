// CDrawing: everything of one document except its shapes, as far as the
// cell engine and the shapes' identity need it now: the default formats of
// new shapes, the page set-up, the drawing scale a:b and its scale cell
// (formula name "scale"), the measurement unit, the pages and the current
// page. The document holds one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/UndoHistory.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/DrawingBase.h"
#include "engine/shapes/TextRuns.h"
#include "platform/base/String.h"

class CDocumentBase;
class CPage;

// The seventeen drawing-scale presets; choosing row i sets the right text to
// the first and the left text to the second of the row.
struct ScalePreset {
    const char* pszFirst;
    const char* pszSecond;
};
constexpr int kScalePresetCount = 17;
// Row i of the preset table; null for a row outside it.
const ScalePreset* GetScalePreset(int nRow);

// FIXME: the palette, layers, the other document properties, fonts, the
// undo menu texts, format map, display and print switches and the stored
// forms come with the document's later work; the page set-up defaults come
// from the application settings once they exist (the built-in defaults are
// used until then).
class CDrawing : public CDrawingBase {
public:
    CDrawing();
    // Deletes the pages first, then the rest.
    ~CDrawing() override;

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
    // 1 inches, 2 metric, with the orientation); other paper types keep the
    // page size. Returns whether the scale value changed.
    BOOL UpdateScaleAndPaper();

    int GetMeasureIndex() const override { return m_MeasureIndex; }
    void SetMeasureIndex(int nIndex) { m_MeasureIndex = nIndex; }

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

    // Default formats of new shapes and new text.
    const CLineFormat* GetDefaultLineFormat() const override { return &m_DefaultLine; }
    const CFillRecord* GetDefaultFill() const override { return &m_DefaultFill; }
    CLineFormat* GetDefaultLine() { return &m_DefaultLine; }
    CFillRecord* GetDefaultFillRecord() { return &m_DefaultFill; }
    CCharacterRun* GetDefaultCharacter() { return &m_DefaultCharacter; }
    CParagraphRun* GetDefaultParagraph() { return &m_DefaultParagraph; }
    CTextBlockFormat* GetDefaultTextBlock() { return &m_DefaultTextBlock; }

    // Pages, in page order; the drawing owns them.
    int GetPageCount() const override { return static_cast<int>(m_Pages.size()); }
    // Page n, or null outside the list.
    CPage* GetPage(int n) const;
    CPageBase* GetPageAt(int n) const override;
    // Appends the page; returns its index.
    int AddPage(std::unique_ptr<CPage> pPage);
    // The page's index, -1 when it is not one of the drawing's.
    int FindPage(const CPage* pPage) const;
    // The index of the first page with the id, -1 when none; the page, or null.
    int FindPageByID(int nID) const;
    CPage* GetPageByID(int nID) const;
    // The id of page n; -1 outside the list.
    int GetPageID(int n) const;
    // A new page id (the first is 0).
    int32_t NewPageID() { return m_NextPageID++; }
    void SetNextPageID(int32_t nID) { m_NextPageID = nID; }
    CPage* GetCurrentPage() const { return m_pCurrentPage; }
    void SetCurrentPage(CPage* pPage) { m_pCurrentPage = pPage; }

    // --- Added for the shape-bound formula functions and undo recording ---
    // The document properties Title, Author and Company.
    CString GetTitle() const override { return m_Title; }
    CString GetAuthor() const override { return m_Author; }
    CString GetCompany() const override { return m_Company; }
    void SetTitle(const CString& strTitle) { m_Title = strTitle; }
    void SetAuthor(const CString& strAuthor) { m_Author = strAuthor; }
    void SetCompany(const CString& strCompany) { m_Company = strCompany; }
    // The owning document's title and path name. FIXME: the document class
    // sets them when it opens or saves a file; until it exists they are
    // whatever was set here.
    CString GetDocumentTitle() const override { return m_DocumentTitle; }
    CString GetDocumentPathName() const override { return m_DocumentPathName; }
    void SetDocumentNames(const CString& strTitle, const CString& strPathName);
    // The drawing's undo history.
    CUndoHistory* GetUndoHistory() { return &m_UndoHistory; }
    BOOL IsUndoTransactionOpen() const override { return m_UndoHistory.IsTransactionOpen(); }
    // A kind-106 record for the shape with the snapshot as its payload.
    void RecordCellChange(CCellOwner* pShape, std::unique_ptr<CCellSnapshot> pSnapshot) override;
    // --- end of the formula functions' block ---

    // --- Undo records made below the document (UndoKinds.h) ---
    void AddUndoRecord(int nKind, CCellOwner* pObject, int nValue,
                       std::unique_ptr<CUndoPayload> pPayload) override;
    CPageBase* GetCurrentPageBase() const override;
    // A page that is not one of the drawing's is refused.
    void SetCurrentPageBase(CPageBase* pPage) override;
    void AddCurrentPageRecord(CPageBase* pOldPage) override;
    // The document the drawing belongs to (its views, scroll bars and print
    // layout); null for a drawing without one.
    CDocumentBase* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocumentBase* pDocument) { m_pDocument = pDocument; }
    // --- end of the undo records block ---

private:
    CString m_Title;
    CString m_Author;
    CString m_Company;
    CString m_DocumentTitle;
    CString m_DocumentPathName;
    CUndoHistory m_UndoHistory;
    CDocumentBase* m_pDocument = nullptr;  // not owned
    CFillRecord m_DefaultFill;
    CLineFormat m_DefaultLine;
    CCharacterRun m_DefaultCharacter;
    CParagraphRun m_DefaultParagraph;
    CTextBlockFormat m_DefaultTextBlock;
    CPage* m_pCurrentPage = nullptr;  // one of m_Pages; not owned
    int32_t m_PageOrientation = 2;
    int32_t m_PageSizeType = 2;
    int32_t m_CasePageSize = 1;
    double m_PageWidth = 0.0;
    double m_PageHeight = 0.0;
    double m_ShadowOffsetY = 20.0;
    double m_ShadowOffsetX = 20.0;
    CString m_ScaleLeft;
    CString m_ScaleRight;
    CDoubleCell m_Scale;
    int32_t m_ScaleType = 1;
    int32_t m_ScaleIndex = 11;
    int32_t m_MeasureIndex = 0;
    std::vector<std::unique_ptr<CPage>> m_Pages;
    int32_t m_NextPageID = 0;
};
