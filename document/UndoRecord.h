// CUndoRecord: one undoable change: a kind number that says what changed,
// the object it acts on and the state needed to put the change back. The
// undo kinds are defined here, once. Records are grouped into transactions
// of the drawing's undo history (UndoHistory.h).
#pragma once

#include <memory>

#include "engine/cells/CellSnapshot.h"

class CPaint;

// Undo kinds (2 to 134). Only the kinds recorded so far are named; the other
// numbers are reserved for the families that come with the undo engine.
enum UndoKind : int {
    UNDO_KIND_FIRST = 2,
    UNDO_KIND_CELL = 106,          // a cell's value or formula ("Set Formula or Name")
    UNDO_KIND_CHILD_INDEX = 118,   // a shape's place in its group's member list
    UNDO_KIND_CURRENT_PAGE = 130,  // the drawing's current page
    UNDO_KIND_LAST = 134,
};

// FIXME: the payload records of the other kinds (placements, row points,
// sections, runs, glue, hyperlinks...) and the objects that kinds 2, 6, 47
// and 49 own while they wait in the history come with the undo engine.
class CUndoRecord {
public:
    // A record of the kind for the object (null for the kinds that act on
    // the whole document), without payload.
    CUndoRecord(int nKind, CPaint* pObject);
    // A record whose payload is a value stored in place.
    CUndoRecord(int nKind, CPaint* pObject, int nValue);
    CUndoRecord(const CUndoRecord&) = delete;
    CUndoRecord& operator=(const CUndoRecord&) = delete;
    // Frees what the record owns: for kind 106 its cell snapshot.
    virtual ~CUndoRecord();

    int GetKind() const { return m_nKind; }
    // The object the record acts on; not owned by any kind recorded so far.
    CPaint* GetObject() const { return m_pObject; }

    // A value stored in place (kinds 118, 130 and the value kinds).
    int GetValue() const { return m_nValue; }
    void SetValue(int nValue) { m_nValue = nValue; }

    // The payload of kind 106: the cell's saved state, owned by the record.
    CCellSnapshot* GetSnapshot() const { return m_pSnapshot.get(); }
    void SetSnapshot(std::unique_ptr<CCellSnapshot> pSnapshot) { m_pSnapshot = std::move(pSnapshot); }

    // Gives up the object and whatever of the payload is part of the
    // document again once the record has been applied; the record is then
    // deleted without touching them.
    void Detach();

private:
    int m_nKind = 0;
    CPaint* m_pObject = nullptr;  // not owned
    int m_nValue = 0;
    std::unique_ptr<CCellSnapshot> m_pSnapshot;
};
