// CStandInDrawing: a drawing for the tests and benchmarks below the
// document: scale 1 with a scale cell, unit 0, no page size, pages, default
// formats, document names or shadow offset, an all-black palette, visible
// unlocked layers, only the default font face, and no undo history. Test
// doubles override what they need.
#pragma once

#include "engine/cells/TypedCells.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/FontTable.h"
#include "engine/render/UndoPayload.h"

class CStandInDrawing : public CDrawingBase {
public:
    CDoubleCell* GetScaleCell() override { return &m_Scale; }
    double GetDrawingScale() const override { return 1.0; }
    int GetMeasureIndex() const override { return 0; }
    double GetPageWidth() const override { return 0.0; }
    double GetPageHeight() const override { return 0.0; }
    double GetShadowOffsetX() const override { return 0.0; }
    double GetShadowOffsetY() const override { return 0.0; }
    const CLineFormat* GetDefaultLineFormat() const override { return nullptr; }
    const CFillRecord* GetDefaultFill() const override { return nullptr; }
    COLORREF GetPaletteColor(int) const override { return 0; }
    BOOL IsLayerVisible(int) const override { return TRUE; }
    BOOL IsLayerLocked(int) const override { return FALSE; }
    const CFontFace& GetFontFace(int) const override { return GetDefaultFontFace(); }
    int GetPageCount() const override { return 0; }
    CPageBase* GetPageAt(int) const override { return nullptr; }
    int FindPageByID(int) const override { return -1; }
    CString GetAuthor() const override { return CString(); }
    CString GetCompany() const override { return CString(); }
    CString GetTitle() const override { return CString(); }
    CString GetDocumentTitle() const override { return CString(); }
    CString GetDocumentPathName() const override { return CString(); }
    CString GetScaleLeft() const override { return CString(); }
    CString GetScaleRight() const override { return CString(); }
    BOOL IsUndoTransactionOpen() const override { return FALSE; }
    // Never records: the snapshot is dropped.
    void RecordCellChange(CCellOwner*, std::unique_ptr<CCellSnapshot>) override {}
    void AddUndoRecord(int, CCellOwner*, int, std::unique_ptr<CUndoPayload>) override {}
    // The current page is whatever the test set; no record is kept.
    CPageBase* GetCurrentPageBase() const override { return m_pCurrentPage; }
    void SetCurrentPageBase(CPageBase* pPage) override { m_pCurrentPage = pPage; }

    CDoubleCell m_Scale;
    CPageBase* m_pCurrentPage = nullptr;  // not owned
};
