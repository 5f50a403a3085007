// The undo record: construction, ownership of its payload and detaching.
#include "document/UndoRecord.h"

CUndoRecord::CUndoRecord(int nKind, CPaint* pObject)
    : m_nKind(nKind)
    , m_pObject(pObject)
{
}

CUndoRecord::CUndoRecord(int nKind, CPaint* pObject, int nValue)
    : m_nKind(nKind)
    , m_pObject(pObject)
    , m_nValue(nValue)
{
}

CUndoRecord::~CUndoRecord() = default;

void CUndoRecord::Detach()
{
    // The snapshot is the record's own copy of a state, never a part of the
    // document, so it stays with the record.
    m_pObject = nullptr;
}
