// CDrawingBase: the document's drawing data as the cell engine reaches it:
// the scale cell that formulas name "scale", the drawing scale, the
// measurement unit, the page size and the page list, the document's names
// and the undo recording. CDrawing (document) derives from it.
#pragma once

#include <memory>

#include "engine/cells/CellSnapshot.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CDoubleCell;
class CFillRecord;
class CLineFormat;
class CPageBase;
class CPaintBase;

class CDrawingBase {
public:
    virtual ~CDrawingBase();

    // The scale cell; its address is fixed for the drawing's life.
    virtual CDoubleCell* GetScaleCell() = 0;
    // The drawing scale (the scale cell's value), at least 1e-12.
    virtual double GetDrawingScale() const = 0;
    // The measurement unit, a row of the unit table (UnitTable.h).
    virtual int GetMeasureIndex() const = 0;
    // The page size, page units.
    virtual double GetPageWidth() const = 0;
    virtual double GetPageHeight() const = 0;
    // The line format and fill that new shapes of the drawing take.
    virtual const CLineFormat* GetDefaultLineFormat() const = 0;
    virtual const CFillRecord* GetDefaultFill() const = 0;

    // --- Added for the view context (all-pages mode, shadows) ---
    // The drawing's pages in page order: the count, and page n or null
    // outside the list. The base answers a drawing without pages.
    virtual int GetPageCount() const;
    virtual CPageBase* GetPageAt(int n) const;
    // The offset of shape shadows, page units; the base answers (0, 0).
    virtual double GetShadowOffsetX() const;
    virtual double GetShadowOffsetY() const;
    // --- end of the view context's block ---

    // --- Added for the shape-bound formula functions and undo recording ---
    // The document properties Author, Company and Title; empty in the base.
    virtual CString GetAuthor() const;
    virtual CString GetCompany() const;
    virtual CString GetTitle() const;
    // The owning document's title and its path name (empty for a document
    // never saved); empty in the base.
    virtual CString GetDocumentTitle() const;
    virtual CString GetDocumentPathName() const;
    // The two numbers of the drawing scale "a:b" as texts; empty in the base.
    virtual CString GetScaleLeft() const;
    virtual CString GetScaleRight() const;
    // The page's index in the page list; -1 when it is not one of them.
    int IndexOfPage(const CPageBase* pPage) const;
    // TRUE while the drawing's undo history records a transaction; the base
    // never records.
    virtual BOOL IsUndoTransactionOpen() const;
    // Adds a record of the cell's former state, made for the shape, to the
    // open transaction (the history owns it from then on). Without an open
    // transaction the snapshot is dropped and recording is switched off.
    virtual void RecordCellChange(CPaintBase* pShape, std::unique_ptr<CCellSnapshot> pSnapshot);
    // --- end of the formula functions' block ---
};
