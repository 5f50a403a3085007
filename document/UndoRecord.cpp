// The undo record: construction, the ownership of its object and payload,
// adoption of objects that leave the document, and detaching.
#include "document/UndoRecord.h"

#include <cstdint>
#include <unordered_map>

#include "document/UndoPayloads.h"
#include "engine/shapes/Paint.h"

CUndoRecord::CUndoRecord(int nKind, CPaint* pObject)
    : m_nKind(nKind)
    , m_pObject(pObject)
{
}

CUndoRecord::CUndoRecord(int nKind, CPaint* pObject, int nValue)
    : m_nKind(nKind)
    , m_nValue(nValue)
    , m_pObject(pObject)
{
}

CUndoRecord::CUndoRecord(int nKind, CPaint* pObject, std::unique_ptr<CUndoPayload> pPayload)
    : m_nKind(nKind)
    , m_pObject(pObject)
    , m_pPayload(std::move(pPayload))
{
}

// The payload goes first: it may refer to the owned object (a group's data
// names the group's former children), never the other way round.
CUndoRecord::~CUndoRecord()
{
    m_pPayload.reset();
    DeleteOwnedObject();
}

CCellSnapshot* CUndoRecord::GetSnapshot() const
{
    CUndoCellData* pData = GetPayloadAs<CUndoCellData>();
    return pData != nullptr ? &pData->m_Snapshot : nullptr;
}

void CUndoRecord::SetSnapshot(std::unique_ptr<CCellSnapshot> pSnapshot)
{
    if (!pSnapshot) {
        m_pPayload.reset();
        return;
    }
    auto pData = std::make_unique<CUndoCellData>();
    pData->m_Snapshot = std::move(*pSnapshot);
    m_pPayload = std::move(pData);
}

void CUndoRecord::TakeObject(std::unique_ptr<CPaint> pObject)
{
    m_pOwned = std::move(pObject);
    if (m_pOwned)
        m_pObject = m_pOwned.get();
}

std::unique_ptr<CPaint> CUndoRecord::ReleaseObject()
{
    return std::move(m_pOwned);
}

BOOL CUndoRecord::Adopt(std::unique_ptr<CPaint>& pObject)
{
    if (!pObject)
        return FALSE;
    if ((m_nKind == UNDO_KIND_REGROUP || m_nKind == UNDO_KIND_OBJECT_DELETED) && pObject.get() == m_pObject
        && !m_pOwned) {
        m_pOwned = std::move(pObject);
        return TRUE;
    }
    if (m_nKind == UNDO_KIND_OBJECTS_DELETED) {
        if (CUndoPlacementList* pList = GetPayloadAs<CUndoPlacementList>()) {
            for (CUndoPlacementList::Entry& entry : pList->m_Entries) {
                if (entry.pObject == pObject.get() && !entry.pOwned) {
                    entry.pOwned = std::move(pObject);
                    return TRUE;
                }
            }
        }
    }
    return FALSE;
}

void CUndoRecord::Adopt(std::vector<std::unique_ptr<CPaint>>& objects)
{
    CUndoPlacementList* pList = m_nKind == UNDO_KIND_OBJECTS_DELETED ? GetPayloadAs<CUndoPlacementList>()
                                                                     : nullptr;
    if (pList == nullptr) {
        for (std::unique_ptr<CPaint>& pObject : objects)
            Adopt(pObject);
        return;
    }
    // Each object's first entry that owns nothing yet, and for each entry
    // the next one of the same object: the order in which Adopt of one
    // object at a time would fill them.
    std::vector<CUndoPlacementList::Entry>& entries = pList->m_Entries;
    constexpr size_t kNone = SIZE_MAX;
    std::unordered_map<const CPaint*, size_t> first;
    std::vector<size_t> next(entries.size(), kNone);
    first.reserve(entries.size());
    for (size_t i = entries.size(); i-- > 0;) {
        if (entries[i].pOwned)
            continue;
        auto [it, bNew] = first.emplace(entries[i].pObject, i);
        if (!bNew) {
            next[i] = it->second;
            it->second = i;
        }
    }
    for (std::unique_ptr<CPaint>& pObject : objects) {
        if (!pObject)
            continue;
        auto it = first.find(pObject.get());
        if (it == first.end())
            continue;
        const size_t i = it->second;
        if (next[i] == kNone)
            first.erase(it);
        else
            it->second = next[i];
        entries[i].pOwned = std::move(pObject);
    }
}

void CUndoRecord::DeleteOwnedObject()
{
    if (m_pOwned && m_pObject == m_pOwned.get())
        m_pObject = nullptr;
    m_pOwned.reset();
}

void CUndoRecord::Detach()
{
    m_pObject = nullptr;
}
