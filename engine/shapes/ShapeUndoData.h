// The undo payloads that a shape builds or takes itself: the glue state of a
// one-dimensional end, saved when its target goes away and given back when
// that is undone; moves, turns and resizes; list elements and hyperlinks taken
// out of a shape; the text formats, runs and characters its text block
// replaces or removes. The undo records that hold them live in the document.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/cells/DRect.h"
#include "engine/cells/FormulaNode.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/UndoPayload.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/TextRuns.h"
#include "engine/shapes/geometry/Geometry.h"
#include "platform/base/String.h"

class CMapViewBase;
class CPaint;

// Kinds 11, 12, 42, 43: a centre (rotations) or an offset (moves), an angle,
// and the objects moved or turned together (not owned).
class CUndoRotateData : public CUndoPayload {
public:
    CDPoint m_Point;
    double m_dAngle = 0.0;
    std::vector<CPaint*> m_Objects;  // not owned
};

// Kinds 28, 30, 32, 34: a removed connection point, control, variable or
// action (owned until it is back in its list) and its index.
template <class TElement>
class CUndoListEntry : public CUndoPayload {
public:
    CUndoListEntry() = default;
    CUndoListEntry(std::unique_ptr<TElement> pElement, int nIndex)
        : m_pElement(std::move(pElement))
        , m_nIndex(nIndex)
    {
    }
    std::unique_ptr<TElement> m_pElement;
    int32_t m_nIndex = 0;
};
using CUndoConnectionEntry = CUndoListEntry<CCellPoint>;
using CUndoControlEntry = CUndoListEntry<CShapeControl>;
using CUndoVariableEntry = CUndoListEntry<CShapeVariable>;
using CUndoActionEntry = CUndoListEntry<CShapeAction>;

// Kinds 113 and 114: handles to the target of one end and to the target's
// cells the end's two references held (a handle of a shape or cell deleted
// since resolves to null), and the end's glue type.
class CUndoGlueData : public CUndoPayload {
public:
    FormulaHandle m_hTarget = 0;
    FormulaHandle m_hX = 0;
    FormulaHandle m_hY = 0;
    int m_nType = 0;
};

// Kinds 121 and 122: the hyperlink record a shape held before the change
// (null: none), owned until it is given back to the shape.
class CUndoHyperlinkData : public CUndoPayload {
public:
    CUndoHyperlinkData() = default;
    explicit CUndoHyperlinkData(std::unique_ptr<CHyperlink> pLink)
        : m_pLink(std::move(pLink))
    {
    }
    std::unique_ptr<CHyperlink> m_pLink;
};

// Kinds 13, 14: pin, size and local-pin offset of a shape or a text block.
class CDPointTriple : public CUndoPayload {
public:
    CDPoint m_Pin;
    CDPoint m_Size;
    CDPoint m_Offset;
};

// Kind 81: a character attribute over a range, and the view that edited it
// (the shapes only carry it; the document hands it back to that view).
class CUndoCharFormatData : public CUndoPayload {
public:
    int32_t m_nValue = 0;
    uint32_t m_nMask = 0;
    int32_t m_nFirst = 0;
    int32_t m_nLast = 0;
    CMapViewBase* m_pView = nullptr;  // not owned; may be closed since
};

// Kinds 92 to 98: a paragraph attribute over a range.
class CUndoParaFormatData : public CUndoPayload {
public:
    double m_dValue = 0.0;
    int32_t m_nFirst = 0;
    int32_t m_nLast = 0;
    CMapViewBase* m_pView = nullptr;  // not owned
};

// Kinds 99 to 104: a text block attribute.
class CUndoValueData : public CUndoPayload {
public:
    double m_dValue = 0.0;
    CMapViewBase* m_pView = nullptr;  // not owned
};

// The text block's run and text records. Kinds 84 and 85: a removed
// character or paragraph run (owned until it is back in the text block), its
// index and the end the run before it had before it took the removed run's
// end over (0 for index 0).
template <class TRun>
class CUndoRunData : public CUndoPayload {
public:
    std::unique_ptr<TRun> m_pRun;
    int32_t m_nIndex = 0;
    int32_t m_nPrevious = 0;
};
using CUndoCharRunData = CUndoRunData<CCharacterRun>;
using CUndoParaRunData = CUndoRunData<CParagraphRun>;

// Kind 91: the text that was in a range, where it began, the end of the
// text that replaced it.
class CUndoTextRange : public CUndoPayload {
public:
    CString m_strText;
    int32_t m_nFirst = 0;
    int32_t m_nLast = 0;
    CMapViewBase* m_pView = nullptr;  // not owned
};

// Kinds 18 (index: 0 begin, 1 end), 19 (connection point), 112 (control), 37
// (the pin; index unused): a page point and an index. A branch records its
// control 2 itself when control 1 carries it along.
class CUndoPointIndex : public CUndoPayload {
public:
    CUndoPointIndex() = default;
    CUndoPointIndex(const CDPoint& point, int nIndex)
        : m_Point(point)
        , m_nIndex(nIndex)
    {
    }
    CDPoint m_Point;
    int32_t m_nIndex = 0;
};

// The payloads a path shape records for its row and section edits.
// Kinds 16 (section, row, row kind), 23 (section, row, row count), 68
// (action, target: m_n1, m_n2), 88 (run index, position), 108 to 110
// (control index, value): two or three ints.
class CUndoInts : public CUndoPayload {
public:
    CUndoInts() = default;
    CUndoInts(int n1, int n2, int n3 = 0)
        : m_n1(n1)
        , m_n2(n2)
        , m_n3(n3)
    {
    }
    int32_t m_n1 = 0;
    int32_t m_n2 = 0;
    int32_t m_n3 = 0;
};

// Kind 17: a row's A and B moved by an offset (the offset's x and y).
class CUndoPointData : public CUndoPayload {
public:
    CUndoPointData() = default;
    CUndoPointData(int nSection, int nRow, const CDPoint& offset)
        : m_nSection(nSection)
        , m_nRow(nRow)
        , m_Offset(offset)
    {
    }
    int32_t m_nSection = 0;
    int32_t m_nRow = 0;
    CDPoint m_Offset;
};

// Kind 26: a removed section (owned) at its index, with the shape's frame:
// Width and Height, GPinX and GPinY, the local pin cache and the local
// origin in parent coordinates.
class CUndoRowQuad : public CUndoPayload {
public:
    std::unique_ptr<CGeometry> m_pSection;
    int32_t m_nIndex = 0;
    CDPoint m_Size;
    CDPoint m_Pin;
    CDPoint m_Offset;
    CDPoint m_ParentPoint;
};

// Kind 21 (and the list of kind 22): one or two rows taken out of a section,
// owned until they are back in it, with the shape's frame when they left.
// A path shape's vertex deletion and trims fill it; its restore reads it.
class CUndoRowPoints : public CUndoPayload {
public:
    CUndoRowPoints() = default;
    // Every value of the source (frame, saved vertex, indexes, flags), but
    // not its rows: those have one owner, so the copy holds none.
    void CopyFrom(const CUndoRowPoints& source);

    std::unique_ptr<CGeometryRow> m_pRow;
    std::unique_ptr<CGeometryRow> m_pSecondRow;  // may be null: a spline start taken with its knot
    int32_t m_nSection = 0;
    CDPoint m_Size;         // Width, Height
    CDPoint m_Pin;          // PinX, PinY
    CDPoint m_Offset;       // the local pin cache
    CDPoint m_ParentPoint;  // the local origin in parent coordinates
    CDPoint m_MovePoint;    // the saved vertex position
    // The saved vertex's row, the row bound to the first vertex by the
    // change, the row whose closing formulas it removed (-1: none).
    int32_t m_Carried[3] = {-1, -1, -1};
    uint8_t m_bClosed = 0;
    uint8_t m_bSecondFlag = 0;  // the section's Filled
    int32_t m_nRow = 0;         // the row whose deletion was asked for
};
