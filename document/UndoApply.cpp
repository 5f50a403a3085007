// Undo and redo steps over the history's transactions and the cases of the
// record kinds recorded so far.
#include "document/UndoApply.h"

#include <vector>

#include "engine/cells/Cell.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"

// FIXME: the cases of the other kinds (structure, geometry, properties,
// text) and their inverses come with the undo engine.
std::unique_ptr<CUndoRecord> MakeInverseRecord(const CUndoRecord& record)
{
    switch (record.GetKind()) {
    case UNDO_KIND_CELL: {
        const CCellSnapshot* pSaved = record.GetSnapshot();
        if (pSaved == nullptr)
            return nullptr;
        auto pInverse = std::make_unique<CUndoRecord>(UNDO_KIND_CELL, record.GetObject());
        pInverse->SetSnapshot(MakeCellSnapshot(pSaved->m_pCell, pSaved->m_bReserved));
        return pInverse;
    }
    default:
        return nullptr;
    }
}

int ApplyUndoRecord(CUndoRecord& record)
{
    const int nKind = record.GetKind();
    if (nKind < UNDO_KIND_FIRST || nKind > UNDO_KIND_LAST)
        return 0;
    switch (nKind) {
    case UNDO_KIND_CELL: {
        CPaint* pShape = record.GetObject();
        const CCellSnapshot* pSnapshot = record.GetSnapshot();
        if (pShape == nullptr || pSnapshot == nullptr)
            return 0;
        return pShape->RestoreCellSnapshot(*pSnapshot);
    }
    default:
        return 0;
    }
}

namespace {

void ApplyTransaction(CUndoTransaction& transaction, CViewContext* pContext)
{
    if (pContext != nullptr)
        pContext->BeginRecalc();
    const int nCount = transaction.GetCount();
    std::vector<std::unique_ptr<CUndoRecord>> inverses;
    inverses.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        CUndoRecord* pRecord = transaction.GetAt(i);
        if (pRecord == nullptr) {
            // A kind without an inverse left a hole on the last step.
            inverses.push_back(nullptr);
            continue;
        }
        // The inverse captures the state the record is about to replace.
        inverses.push_back(MakeInverseRecord(*pRecord));
        ApplyUndoRecord(*pRecord);
    }
    if (pContext != nullptr)
        pContext->EndRecalc();
    // The inverse of the oldest record comes first: the order in which the
    // opposite step must apply them.
    for (int i = 0; i < nCount; ++i) {
        if (CUndoRecord* pRecord = transaction.GetAt(i))
            pRecord->Detach();
        transaction.Replace(i, std::move(inverses[static_cast<size_t>(nCount - 1 - i)]));
    }
}

}  // namespace

BOOL UndoTransaction(CUndoHistory& history, CViewContext* pContext)
{
    if (!history.CanUndo())
        return FALSE;
    CUndoTransaction* pTransaction = history.StepBack();
    if (pTransaction == nullptr)
        return FALSE;
    ApplyTransaction(*pTransaction, pContext);
    return TRUE;
}

BOOL RedoTransaction(CUndoHistory& history, CViewContext* pContext)
{
    if (!history.CanRedo())
        return FALSE;
    CUndoTransaction* pTransaction = history.StepForward();
    if (pTransaction == nullptr)
        return FALSE;
    ApplyTransaction(*pTransaction, pContext);
    return TRUE;
}
