// CDrawingClipRecord: the shapes a map view copied or dragged, read back
// from the program's private clipboard formats ("Tavolen Drawing" and
// "Tavolen Library Object"). The record is read whole and checked before
// any caller changes anything: a truncated or damaged record, or one of a
// newer program, reads as nothing.
#pragma once

#include <memory>

#include "engine/cells/DRect.h"
#include "engine/render/FontTable.h"
#include "platform/base/WinTypes.h"
#include "platform/ole/DataObject.h"

class CDocument;
class CGroup;
class CIconRecord;
class COleDataObject;
class CViewContext;

class CDrawingClipRecord {
public:
    CDrawingClipRecord();
    // Embedded objects still in the group (not taken by the caller) are
    // deleted from their host.
    ~CDrawingClipRecord();
    CDrawingClipRecord(const CDrawingClipRecord&) = delete;
    CDrawingClipRecord& operator=(const CDrawingClipRecord&) = delete;

    // Flag bits of the record's first field.
    static constexpr int kHasObject = 1;  // an embedded object at some depth
    static constexpr int kHasOffset = 2;  // the position follows

    // Reads the record of the data's format cf (or of a memory block);
    // FALSE leaves the record empty. The whole record is always checked;
    // bWithPosition also keeps the library item's icon record and the
    // position (Paste in Place). Embedded objects are made by pDocument
    // (the document pasted into); without one a record holding any reads
    // as FALSE. Unknown flag bits, shape kinds or fields after the last
    // one read as FALSE, as a newer program's record.
    BOOL Read(COleDataObject* pData, CLIPFORMAT cf, BOOL bWithPosition, CDocument* pDocument = nullptr);
    BOOL Read(const BYTE* pBytes, size_t nLength, BOOL bWithPosition, CDocument* pDocument = nullptr);
    // Empties the record, deleting embedded objects not taken.
    void Clear();

    int m_nFlags = 0;
    // The copied objects as the members of a transfer group at drawing
    // scale 1 whose box starts at (0, 0).
    std::unique_ptr<CGroup> m_pGroup;
    CFontTable m_fonts;
    BOOL m_bLibraryItem = FALSE;
    std::unique_ptr<CIconRecord> m_pIcon;
    // The copied group's pin divided by its page's drawing scale; only when
    // read with the position and not a library item.
    BOOL m_bHasPosition = FALSE;
    CDPoint m_position;
};
