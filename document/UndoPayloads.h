// The payload records of undo records: what a record keeps, beyond a value
// in place, to put its change back. Each derives from CUndoPayload; a
// payload owns (by std::unique_ptr) exactly the rows, sections, elements,
// runs and objects that are out of the document while its record waits, and
// refers to everything else without owning it. Which kinds use which record
// is said beside each; the kinds are in engine/render/UndoKinds.h.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/FormatMap.h"
#include "document/Page.h"
#include "engine/cells/CellSnapshot.h"
#include "engine/cells/DRect.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/UndoPayload.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextRuns.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/base/String.h"

class CMapViewBase;
class CPaint;

// A handle as the view's selection names it: three ints.
struct CHandleTriple {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};

// Kind 15: the drag offset, the dragged handles and each section's closed
// flag.
class CUndoHandleData : public CUndoPayload {
public:
    CDPoint m_Offset;
    std::vector<CHandleTriple> m_Handles;
    std::vector<int32_t> m_SectionClosed;
};

// Kinds 38, 39: the coordinate of the flip axis.
class CUndoAxis : public CUndoPayload {
public:
    explicit CUndoAxis(double dAxis)
        : m_dAxis(dAxis)
    {
    }
    double m_dAxis = 0.0;
};

// Kind 20: the inserted vertex (section, row, second row or -1, the point,
// three values carried through, the vertex's row).
class CUndoMoveData : public CUndoPayload {
public:
    int32_t m_nSection = 0;
    int32_t m_nRow = 0;
    int32_t m_nSecondRow = -1;
    CDPoint m_Point;
    int32_t m_Carried[3] = {-1, -1, -1};
    int32_t m_nVertexRow = 0;
};

// Kind 22: the rows removed with a section change, and the row index.
class CUndoSectionData : public CUndoPayload {
public:
    std::vector<std::unique_ptr<CUndoRowPoints>> m_Rows;
    int32_t m_nRow = 0;
};

// Kind 25: a removed row, owned.
class CUndoRowData : public CUndoPayload {
public:
    std::unique_ptr<CGeometryRow> m_pRow;
};

// Kind 3: the parent, the index of the group in it, and the positions the
// grouped objects had in the parent (one per child of the group, in the
// group's child order).
class CUndoListData : public CUndoPayload {
public:
    CPaint* m_pParent = nullptr;  // not owned
    int32_t m_nIndex = -1;
    std::vector<int32_t> m_Positions;
};

// Kind 2: the objects to put back into the group (in its child order), the
// parent, the group's index in it and its layer. The record owns the group.
class CUndoGroupData : public CUndoPayload {
public:
    std::vector<CPaint*> m_Objects;  // not owned: they are in the parent
    CPaint* m_pParent = nullptr;     // not owned
    int32_t m_nIndex = 0;
    int32_t m_nLayer = -1;
};

// Kind 47: where the deleted object was. The record owns the object.
class CUndoPlacement : public CUndoPayload {
public:
    int32_t m_nIndex = 0;
    CPaint* m_pParent = nullptr;  // not owned
};

// Kind 49: objects with their indexes in the parent. Each object is owned
// while it is out of the document (m_pOwned set) and only referred to while
// it is still in it.
class CUndoPlacementList : public CUndoPayload {
public:
    struct Entry {
        CPaint* pObject = nullptr;
        std::unique_ptr<CPaint> pOwned;  // pObject, while out of the document
        int32_t nIndex = 0;
    };
    std::vector<Entry> m_Entries;
};

// Kind 50: the added objects (not owned).
class CUndoObjectList : public CUndoPayload {
public:
    std::vector<CPaint*> m_Objects;
};

// Kinds 48 (the parent) and 132 (the former owner): a shape the record
// refers to without owning it.
class CUndoShapeRef : public CUndoPayload {
public:
    explicit CUndoShapeRef(CPaint* pShape)
        : m_pShape(pShape)
    {
    }
    CPaint* m_pShape = nullptr;  // not owned
};

// Kinds 5 and 6: a page index and flag, and for kind 6 the page. The page is
// owned only when it was handed over (m_pOwned); a kind 6 made as the inverse
// of a kind 5 refers to a page that stays in the drawing.
class CUndoPageData : public CUndoPayload {
public:
    CPage* m_pPage = nullptr;  // not owned, unless it is m_pOwned
    std::unique_ptr<CPage> m_pOwned;
    int32_t m_nIndex = 0;
    uint8_t m_bFlag = 0;
};

// Kind 135: an embedded object's item as flat bytes (COleClientItem::GetRecord).
class CUndoItemRecord : public CUndoPayload {
public:
    explicit CUndoItemRecord(std::vector<BYTE> record)
        : m_record(std::move(record))
    {
    }
    std::vector<BYTE> m_record;
};

// Kind 131: a copy of the drawing's format map as it was, flags included.
class CUndoFormatMapData : public CUndoPayload {
public:
    explicit CUndoFormatMapData(const CFormatMap& map)
        : m_Map(map)
    {
    }
    CFormatMap m_Map;
};

// Kind 106: a cell's saved state.
class CUndoCellData : public CUndoPayload {
public:
    CCellSnapshot m_Snapshot;
};

// Kind 111: a control index and its Comment text.
class CUndoIndexedText : public CUndoPayload {
public:
    int32_t m_nIndex = 0;
    CString m_strText;
};

// Kind 125: the object's name and note text.
class CUndoTextPair : public CUndoPayload {
public:
    CUndoTextPair(const CString& strName, const CString& strNote)
        : m_strName(strName)
        , m_strNote(strNote)
    {
    }
    CString m_strName;
    CString m_strNote;
};

// Kinds 89, 90: the in-place editor's state to restore.
class CUndoEditorState : public CUndoPayload {
public:
    int32_t m_n1 = 0;
    int32_t m_n2 = 0;
    int16_t m_n3 = 0;
    int16_t m_n4 = 0;
    CMapViewBase* m_pView = nullptr;  // not owned
};
