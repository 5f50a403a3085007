// An Undo or Redo step that puts back or takes out many objects of one
// group: the member list moved once for all of them.
#include <utility>
#include <vector>

#include "document/DocumentBase.h"
#include "document/MapViewBase.h"
#include "document/UndoHistory.h"
#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Group.h"

namespace {

// The glue of a line's end restored or released: it names the target
// through handles and the registry, never by its place in a list.
bool IsGlueRecord(const CUndoRecord& record)
{
    const int nKind = record.GetKind();
    return nKind >= UNDO_KIND_BEGIN_GLUE_RESTORED && nKind <= UNDO_KIND_END_GLUE_RELEASED;
}

}  // namespace

std::vector<bool> CDocumentBase::PlaceObjectsAhead(CUndoTransaction& transaction)
{
    const int nCount = transaction.GetCount();
    std::vector<bool> placed(static_cast<size_t>(nCount), false);
    // Ascending places: each object goes after the ones put back before
    // it, so the place it is recorded with is the one it ends at.
    CGroup* pGroup = nullptr;
    int nLastIndex = -1;
    std::vector<int> records;
    for (int i = 0; i < nCount; ++i) {
        const CUndoRecord* pRecord = transaction.GetAt(i);
        if (pRecord == nullptr || IsGlueRecord(*pRecord))
            continue;
        const CUndoPlacement* pPlacement = pRecord->GetPayloadAs<CUndoPlacement>();
        if (pRecord->GetKind() != UNDO_KIND_OBJECT_DELETED || pPlacement == nullptr || !pRecord->OwnsObject()
            || pRecord->GetObject() == nullptr)
            return placed;
        auto* pParent = dynamic_cast<CGroup*>(pPlacement->m_pParent);
        if (pParent == nullptr || (pGroup != nullptr && pParent != pGroup)
            || pPlacement->m_nIndex <= nLastIndex)
            return placed;
        pGroup = pParent;
        nLastIndex = pPlacement->m_nIndex;
        records.push_back(i);
    }
    if (records.size() < 2)
        return placed;
    std::vector<CGroup::CMemberInsertion> insertions;
    insertions.reserve(records.size());
    for (int i : records) {
        CUndoRecord* pRecord = transaction.GetAt(i);
        insertions.push_back({pRecord->GetPayloadAs<CUndoPlacement>()->m_nIndex, pRecord->ReleaseObject()});
    }
    try {
        pGroup->InsertMembers(insertions);
    } catch (...) {
        // Nothing moved: each record keeps its object.
        for (size_t j = 0; j < records.size(); ++j)
            transaction.GetAt(records[j])->TakeObject(std::move(insertions[j].pShape));
        throw;
    }
    for (int i : records)
        placed[static_cast<size_t>(i)] = true;
    return placed;
}

void CDocumentBase::ApplyPlacedAhead(CUndoRecord& record)
{
    CPaint* pObject = record.GetObject();
    const CUndoPlacement* pPlacement = record.GetPayloadAs<CUndoPlacement>();
    SettleInsertedObject(*static_cast<CGroup*>(pPlacement->m_pParent), *pObject);
    SelectInViews(pObject);
}

std::vector<bool> CDocumentBase::RecordsToRemoveLast(CUndoTransaction& transaction) const
{
    const int nCount = transaction.GetCount();
    std::vector<bool> last(static_cast<size_t>(nCount), false);
    // Descending places: taking an object out moves none of the ones taken
    // out after it, so each inverse finds the place it had.
    const CGroup* pGroup = nullptr;
    int nLastIndex = -1;
    int nRecords = 0;
    for (int i = 0; i < nCount; ++i) {
        const CUndoRecord* pRecord = transaction.GetAt(i);
        if (pRecord == nullptr || IsGlueRecord(*pRecord))
            continue;
        const CUndoShapeRef* pParent = pRecord->GetPayloadAs<CUndoShapeRef>();
        if (pRecord->GetKind() != UNDO_KIND_OBJECT_ADDED || pParent == nullptr
            || pRecord->GetObject() == nullptr)
            return std::vector<bool>(static_cast<size_t>(nCount), false);
        const auto* pMemberOf = dynamic_cast<const CGroup*>(pParent->m_pShape);
        const int nIndex = pMemberOf != nullptr ? pMemberOf->IndexOfMember(pRecord->GetObject()) : -1;
        if (nIndex < 0 || (pGroup != nullptr && pMemberOf != pGroup)
            || (nLastIndex >= 0 && nIndex >= nLastIndex))
            return std::vector<bool>(static_cast<size_t>(nCount), false);
        pGroup = pMemberOf;
        nLastIndex = nIndex;
        last[static_cast<size_t>(i)] = true;
        ++nRecords;
    }
    if (nRecords < 2)
        return std::vector<bool>(static_cast<size_t>(nCount), false);
    return last;
}

void CDocumentBase::RemoveObjectsLast(CPaint* pParent, const std::vector<CRemovedLast>& removals)
{
    if (removals.empty())
        return;
    std::vector<CPaint*> objects;
    objects.reserve(removals.size());
    for (const CRemovedLast& removal : removals)
        objects.push_back(removal.pObject);
    std::vector<std::unique_ptr<CPaint>> removed = RemoveObjects(pParent, objects);
    for (int i = 0; i < GetViewCount(); ++i)
        if (CMapViewBase* pView = GetMapView(i); pView != nullptr && pView->GetRootShape() != nullptr)
            pView->ForgetMultiSelection();
    // Handed over in the order listed, one to each inverse.
    for (size_t j = 0; j < removed.size() && j < removals.size(); ++j) {
        m_pInverseInProgress = removals[j].pInverse;
        HandOver(std::move(removed[j]));
    }
    m_pInverseInProgress = nullptr;
}
