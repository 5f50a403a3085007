// CUndoRecord: one undoable change: a kind number that says what changed
// (engine/render/UndoKinds.h), the object it acts on and the state needed to
// put the change back: a value in place and/or an owned payload record
// (UndoPayloads.h). Records are grouped into transactions of the drawing's
// undo history (UndoHistory.h) and performed by the document's undo engine.
#pragma once

#include <memory>
#include <vector>

#include "engine/cells/CellSnapshot.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/UndoPayload.h"

class CPaint;

// Ownership. A record owns its payload. Kinds 2 and 47 own their object
// while it is out of the document, kind 49 the objects of its list (in the
// payload); the payloads own the rows, sections, elements and runs that are
// out of the document. Applying a record moves what it owns back into the
// document; whatever is still owned when the record is deleted is deleted
// with it. Nothing is ever owned by the document and a record at once.
class CUndoRecord {
public:
    // A record of the kind for the object (null for the kinds that act on
    // the whole document), without payload.
    CUndoRecord(int nKind, CPaint* pObject);
    // A record whose payload is a value stored in place.
    CUndoRecord(int nKind, CPaint* pObject, int nValue);
    // A record with a payload record.
    CUndoRecord(int nKind, CPaint* pObject, std::unique_ptr<CUndoPayload> pPayload);
    CUndoRecord(const CUndoRecord&) = delete;
    CUndoRecord& operator=(const CUndoRecord&) = delete;
    // Frees the payload and an object the record still owns.
    virtual ~CUndoRecord();

    int GetKind() const { return m_nKind; }
    // The object the record acts on.
    CPaint* GetObject() const { return m_pObject; }

    // A value stored in place (an int, a byte, a role code, a string id).
    int GetValue() const { return m_nValue; }
    void SetValue(int nValue) { m_nValue = nValue; }

    // The payload record, or null; GetPayloadAs answers null as well when
    // the payload is of another type than the kind expects.
    CUndoPayload* GetPayload() const { return m_pPayload.get(); }
    template <class TPayload>
    TPayload* GetPayloadAs() const
    {
        return dynamic_cast<TPayload*>(m_pPayload.get());
    }
    void SetPayload(std::unique_ptr<CUndoPayload> pPayload) { m_pPayload = std::move(pPayload); }

    // The payload of kind 106: the cell's saved state; null for other kinds.
    CCellSnapshot* GetSnapshot() const;
    void SetSnapshot(std::unique_ptr<CCellSnapshot> pSnapshot);

    // The object out of the document that the record owns (kinds 2, 47).
    // TakeObject makes the record the object's owner; ReleaseObject hands
    // it back to the caller, who puts it into the document (the record
    // still names it until Detach).
    BOOL OwnsObject() const { return m_pOwned != nullptr ? TRUE : FALSE; }
    void TakeObject(std::unique_ptr<CPaint> pObject);
    std::unique_ptr<CPaint> ReleaseObject();
    // Takes pObject over when the record refers to it as something it
    // owns once it is out of the document: the object of kinds 2 and 47,
    // an object of the list of kind 49. TRUE when it was taken.
    BOOL Adopt(std::unique_ptr<CPaint>& pObject);
    // Adopt for each of the objects in turn, those taken left null; the
    // list of kind 49 is looked up through a map made once, not searched
    // per object.
    void Adopt(std::vector<std::unique_ptr<CPaint>>& objects);
    // Deletes the object the record owns (kinds 2 and 47), if any.
    void DeleteOwnedObject();

    // Gives up the object once the record has been applied. What the record
    // still owns then (an apply that failed) stays its own and is deleted
    // with it.
    void Detach();

private:
    int m_nKind = 0;
    int m_nValue = 0;
    CPaint* m_pObject = nullptr;       // owned only when it is m_pOwned
    std::unique_ptr<CPaint> m_pOwned;  // kinds 2 and 47, out of the document
    std::unique_ptr<CUndoPayload> m_pPayload;
};
