// CDrawingBase: the document's drawing data as the cell engine, the shapes
// and the view context reach it: the scale, the measurement unit and the page
// size, the defaults of new shapes, the palette, layers and fonts, the page
// list, the document's names and the undo recording. A pure interface:
// CDrawing (document) implements it.
#pragma once

#include <memory>

#include "engine/cells/CellSnapshot.h"
#include "engine/render/UndoPayload.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CCharacterRun;
class CDoubleCell;
class CFillRecord;
class CFontFace;
class CLineFormat;
class CPageBase;
class CParagraphRun;
class CProgressSink;
class CTextBlockFormat;
class CCellOwner;
class CEmbeddedItemHost;

// The map layouts the Arrange commands store in the drawing
// (CDrawingBase::GetMapLayout).
enum MapLayout : int {
    MAP_LAYOUT_RADIAL = 0,
    MAP_LAYOUT_LEFT = 1,
    MAP_LAYOUT_RIGHT = 2,
    MAP_LAYOUT_TOP = 3,
    MAP_LAYOUT_BOTTOM = 4,
};

class CDrawingBase {
public:
    virtual ~CDrawingBase() = default;

    // The scale and the page, for formulas, the shapes and the view context.
    // The scale cell, named "scale" in formulas; its address is fixed for
    // the drawing's life.
    virtual CDoubleCell* GetScaleCell() = 0;
    // The drawing scale (the scale cell's value), at least 1e-12.
    virtual double GetDrawingScale() const = 0;
    // The measurement unit, a row of the unit table (UnitTable.h).
    virtual int GetMeasureIndex() const = 0;
    // The page size, page units.
    virtual double GetPageWidth() const = 0;
    virtual double GetPageHeight() const = 0;
    // The offset of shape shadows, page units.
    virtual double GetShadowOffsetX() const = 0;
    virtual double GetShadowOffsetY() const = 0;
    // How near, in screen pixels, a point must come to a shape to snap.
    virtual double GetSnapSensitive() const { return 15.0; }
    // Non-zero while the view shows connection points (on by default).
    virtual int GetShowConnectionPoints() const { return 1; }
    // Non-zero while guides are shown (on by default).
    virtual int GetShowGuides() const { return 1; }
    // The drawing's two glue settings: the connection points shown (above)
    // and the second connection-point switch (off by default). The widest
    // glue search of a line end, over every connection point, centre and
    // side middle of the group's shapes, runs only while both are on.
    virtual int GetConnectionPointMode() const { return 0; }
    BOOL IsWideGlueSearchOn() const
    {
        return GetShowConnectionPoints() != 0 && GetConnectionPointMode() != 0 ? TRUE : FALSE;
    }

    // The line format and fill that new shapes of the drawing take.
    virtual const CLineFormat* GetDefaultLineFormat() const = 0;
    virtual const CFillRecord* GetDefaultFill() const = 0;
    // The character, paragraph and block formats that the text of a newly
    // placed shape takes (the records are the text block's); null when the
    // drawing keeps none.
    virtual const CCharacterRun* GetDefaultCharacterFormat() const { return nullptr; }
    virtual const CParagraphRun* GetDefaultParagraphFormat() const { return nullptr; }
    virtual const CTextBlockFormat* GetDefaultBlockFormat() const { return nullptr; }

    // The colour of a palette index (shapes store colours as indexes 0-255);
    // black for an index outside the palette.
    virtual COLORREF GetPaletteColor(int n) const = 0;
    // Layer n's switches (layers 0-8). Any other index, a shape's -1 among
    // them, answers as a visible and unlocked layer.
    virtual BOOL IsLayerVisible(int n) const = 0;
    virtual BOOL IsLayerLocked(int n) const = 0;
    // Whether layer n gives the outlines and line ends of its shapes its own
    // colour, and that colour; no layer is coloured unless the drawing says
    // so.
    virtual BOOL IsLayerColored(int) const { return FALSE; }
    virtual COLORREF GetLayerColor(int) const { return 0; }
    // The face of a character run's font index; the default face ("Arial")
    // for an index the drawing does not know.
    virtual const CFontFace& GetFontFace(int n) const = 0;
    // Text runs: the index of the first font of the drawing's list with the
    // charset and exactly the name; -1 when none (and for a drawing without
    // a list).
    virtual int FindFont(const CString& /*strName*/, BYTE /*nCharSet*/) const { return -1; }
    // Appends a face to the drawing's font list and answers its index; -1
    // for a drawing without a list.
    virtual int AppendFont(const CFontFace& /*face*/) { return -1; }
    // The layer new shapes go on.
    virtual int GetActiveLayer() const { return 0; }

    // The pages in page order, for the view context's all-pages mode and the
    // page functions: the count, and page n or null outside the list.
    virtual int GetPageCount() const = 0;
    virtual CPageBase* GetPageAt(int n) const = 0;
    // The page's index in the page list; -1 when it is not one of them.
    int IndexOfPage(const CPageBase* pPage) const;
    // Pages by id, for the links to pages of the document: the index of the
    // first page with the id, -1 when none.
    virtual int FindPageByID(int nID) const = 0;
    // The progress dialog shown while a loaded document is prepared: every
    // shape prepared steps it. Null (the default) when none is shown.
    virtual CProgressSink* GetProgressDlg() const { return nullptr; }
    // The map layout (MapLayout above) that new branches are placed by;
    // radial unless the drawing keeps another.
    virtual int GetMapLayout() const { return MAP_LAYOUT_RADIAL; }
    // A drawing that keeps no layout ignores it.
    virtual void SetMapLayout(int /*nLayout*/) {}

    // What the document-text functions read: the document properties
    // Author, Company and Title, the owning document's title and path name
    // (empty for a document never saved), and the two numbers of the drawing
    // scale "a:b" as texts.
    virtual CString GetAuthor() const = 0;
    virtual CString GetCompany() const = 0;
    virtual CString GetTitle() const = 0;
    virtual CString GetDocumentTitle() const = 0;
    virtual CString GetDocumentPathName() const = 0;
    virtual CString GetScaleLeft() const = 0;
    virtual CString GetScaleRight() const = 0;

    // Undo recording of cell changes made by formulas and shapes.
    // TRUE while the drawing's undo history records a transaction.
    virtual BOOL IsUndoTransactionOpen() const = 0;
    // Adds a record of the cell's former state, made for the shape, to the
    // open transaction (the history owns it from then on). Without an open
    // transaction the snapshot is dropped and recording is switched off.
    virtual void RecordCellChange(CCellOwner* pShape, std::unique_ptr<CCellSnapshot> pSnapshot) = 0;

    // --- Undo records made below the document (kinds: UndoKinds.h) ---
    // Adds a record of the kind for the object (null for the whole
    // document) with a value in place and an optional payload to the open
    // transaction; the history owns both from then on. Without an open
    // transaction both are dropped and recording is switched off.
    virtual void AddUndoRecord(int nKind, CCellOwner* pObject, int nValue,
                               std::unique_ptr<CUndoPayload> pPayload) = 0;
    // The current page.
    virtual CPageBase* GetCurrentPageBase() const = 0;
    virtual void SetCurrentPageBase(CPageBase* pPage) = 0;
    // --- end of the undo records block ---

    // The undo history's lock, held while a warning is shown (see
    // CUndoHistory::Lock); a drawing without a history has nothing to lock.
    virtual void LockUndoHistory() {}
    virtual void UnlockUndoHistory() {}

    // --- Embedded objects ---
    // The document that keeps the drawing's embedded items (it makes them
    // from stored data and opens the undo steps their servers cause); null
    // for a drawing without one.
    virtual CEmbeddedItemHost* GetItemHost() const { return nullptr; }
};
