// The document's undo engine: recording transactions, the undo depth, and
// the Edit menu's Undo and Redo, which turn a transaction into its inverses
// and back.
#include "document/DocumentBase.h"

#include "document/Drawing.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "document/UndoPayloads.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"

namespace {

// The wait cursor for the length of an Undo or Redo step.
class CWaitCursorScope {
public:
    explicit CWaitCursorScope(CDocumentBase& document)
        : m_Document(document)
    {
        m_Document.BeginWaitCursor();
    }
    ~CWaitCursorScope() { m_Document.EndWaitCursor(); }
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;

private:
    CDocumentBase& m_Document;
};

}  // namespace

CDocumentBase::~CDocumentBase() = default;

CUndoHistory* CDocumentBase::GetUndoHistory() const
{
    CDrawing* pDrawing = GetDrawing();
    return pDrawing != nullptr ? pDrawing->GetUndoHistory() : nullptr;
}

CUndoTransaction* CDocumentBase::BeginUndoTransaction()
{
    // The text edit records a transaction of its own, which the new one
    // must not swallow.
    CommitTextEdit();
    CUndoHistory* pHistory = GetUndoHistory();
    return pHistory != nullptr ? pHistory->BeginTransaction() : nullptr;
}

int CDocumentBase::CommitTextEdit()
{
    // Every view's pending step, not only the active one's: a step left
    // pending would be written back later, into a history that has moved.
    int nCommitted = 0;
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView != nullptr && pView->IsEditingText() && pView->IsTextModified()) {
            pView->CommitTextEdit(FALSE, TRUE);
            ++nCommitted;
        }
    }
    return nCommitted;
}

void CDocumentBase::AddUndoRecord(std::unique_ptr<CUndoRecord> pRecord)
{
    if (CUndoHistory* pHistory = GetUndoHistory())
        pHistory->AddRecord(std::move(pRecord));
}

int CDocumentBase::EndUndoTransaction()
{
    CUndoHistory* pHistory = GetUndoHistory();
    if (pHistory == nullptr || pHistory->CommitTransaction() == 0)
        return 0;
    UpdateUndoMenu();
    SetModifiedFlag(TRUE);
    return 1;
}

void CDocumentBase::CancelUndoTransaction()
{
    if (CUndoHistory* pHistory = GetUndoHistory())
        pHistory->CancelTransaction();
}

BOOL CDocumentBase::SetUndoDepth(int nDepth)
{
    CUndoHistory* pHistory = GetUndoHistory();
    if (pHistory == nullptr || nDepth < CUndoHistory::kMinDepth || nDepth > CUndoHistory::kMaxDepth)
        return FALSE;
    if (nDepth < pHistory->GetMaxDepth())
        pHistory->RemoveAll();
    pHistory->SetMaxDepth(nDepth);
    UpdateUndoMenu();
    return TRUE;
}

void CDocumentBase::OnShapesDestroyedWithoutUndo()
{
    CUndoHistory* pHistory = GetUndoHistory();
    if (pHistory == nullptr)
        return;
    // A record still naming the shape would reach freed memory at the next
    // Undo; the open transaction may hold such records as well.
    pHistory->RemoveAll();
    if (pHistory->GetOpenTransaction() != nullptr)
        pHistory->CancelTransaction();
    UpdateUndoMenu();
}

CMapViewBase* CDocumentBase::FirstMapViewWithPage() const
{
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView != nullptr && pView->GetRootShape() != nullptr && pView->GetViewContext() != nullptr)
            return pView;
    }
    return nullptr;
}

void CDocumentBase::BeginUndoRedo()
{
    m_pBatchView = FirstMapViewWithPage();
    if (m_pBatchView == nullptr)
        return;
    // The records of one transaction may touch every page: the one view's
    // context batches the recalculation of all of them.
    if (CDrawing* pDrawing = GetDrawing())
        for (int i = 0; i < pDrawing->GetPageCount(); ++i)
            pDrawing->GetPage(i)->SetAllPagesPending(1);
    CViewContext* pContext = m_pBatchView->GetViewContext();
    pContext->SetAllPagesMode(1);
    pContext->BeginRecalc();
}

void CDocumentBase::FinishUndoRedo()
{
    CMapViewBase* pView = m_pBatchView;
    m_pBatchView = nullptr;
    if (pView != nullptr && IsOwnView(pView)) {
        CViewContext* pContext = pView->GetViewContext();
        try {
            pContext->EndRecalc();
        } catch (...) {
            pContext->SetAllPagesMode(0);
            throw;
        }
        pContext->SetAllPagesMode(0);
    }
    CDrawing* pDrawing = GetDrawing();
    if (pDrawing == nullptr)
        return;
    for (int i = 0; i < pDrawing->GetPageCount(); ++i) {
        CPage* pPage = pDrawing->GetPage(i);
        pPage->SetAllPagesPending(0);
        // Undo and Redo put glue formulas back without telling the
        // registry: the branch tree is read from them again. Only a page
        // whose shapes reach it through their context has a registry to
        // fill; a page never shown is read when it is first shown.
        CGroup* pRoot = pPage->GetRootGroup();
        const CViewContext* pContext = pRoot != nullptr ? pRoot->GetViewContext() : nullptr;
        if (pContext != nullptr && pContext->GetPage() == pPage)
            pRoot->UpdateParentLink();
        pPage->UpdateChanged();
    }
}

void CDocumentBase::ApplyTransaction(CUndoTransaction& transaction)
{
    const int nCount = transaction.GetCount();
    std::vector<std::unique_ptr<CUndoRecord>> inverses;
    inverses.reserve(static_cast<size_t>(nCount));
    m_bInStep = true;
    try {
        const std::vector<bool> placed = PlaceObjectsAhead(transaction);
        const std::vector<bool> removedLast = RecordsToRemoveLast(transaction);
        std::vector<CRemovedLast> removals;
        CPaint* pRemovedFrom = nullptr;
        for (int i = 0; i < nCount; ++i) {
            CUndoRecord* pRecord = transaction.GetAt(i);
            if (pRecord == nullptr) {
                inverses.push_back(nullptr);
                continue;
            }
            // The inverse captures the state the record is about to
            // replace, and receives what its apply takes out of the
            // document. The apply's result is not examined.
            inverses.push_back(MakeInverseRecord(*pRecord));
            if (placed[static_cast<size_t>(i)]) {
                ApplyPlacedAhead(*pRecord);
            } else if (removedLast[static_cast<size_t>(i)]) {
                removals.push_back({pRecord->GetObject(), inverses.back().get()});
                pRemovedFrom = pRecord->GetPayloadAs<CUndoShapeRef>()->m_pShape;
            } else {
                m_pInverseInProgress = inverses.back().get();
                ApplyUndoRecord(*pRecord, 1);
                m_pInverseInProgress = nullptr;
            }
            // What went back into the document is the document's now.
            pRecord->Detach();
        }
        RemoveObjectsLast(pRemovedFrom, removals);
        RefreshNotedGroups();
        m_bInStep = false;
        FinishUndoRedo();
    } catch (...) {
        m_GroupsToRefresh.clear();
        // The document is now partly changed: the history no longer
        // matches it and goes. The inverses free what they took out of the
        // document; the records not yet applied free what they held.
        m_pInverseInProgress = nullptr;
        m_bInStep = false;
        if (m_pBatchView != nullptr && IsOwnView(m_pBatchView))
            m_pBatchView->GetViewContext()->SetAllPagesMode(0);
        m_pBatchView = nullptr;
        if (CDrawing* pDrawing = GetDrawing()) {
            for (int i = 0; i < pDrawing->GetPageCount(); ++i) {
                pDrawing->GetPage(i)->SetAllPagesPending(0);
                pDrawing->GetPage(i)->BeginRecalc();
            }
        }
        if (CUndoHistory* pHistory = GetUndoHistory())
            pHistory->RemoveAll();
        UpdateUndoMenu();
        throw;
    }
    // The inverse of the oldest record comes first: the order in which the
    // opposite step applies them.
    for (int i = 0; i < nCount; ++i)
        transaction.Replace(i, std::move(inverses[static_cast<size_t>(nCount - 1 - i)]));
}

BOOL CDocumentBase::OnEditUndo()
{
    return StepThroughHistory(false);
}

BOOL CDocumentBase::OnEditRedo()
{
    return StepThroughHistory(true);
}

// Undo and Redo differ only in the direction they step: each applies the
// transaction it reaches, which the apply turns into its own opposite.
BOOL CDocumentBase::StepThroughHistory(bool bForward)
{
    // Pending text steps become steps of their own first, so that no
    // write-back runs inside the step (ending an edit there would).
    if (m_pInverseInProgress == nullptr && !m_bInStep)
        CommitTextEdit();
    CUndoHistory* pHistory = GetUndoHistory();
    if (pHistory == nullptr || !(bForward ? pHistory->CanRedo() : pHistory->CanUndo()))
        return FALSE;
    CWaitCursorScope wait(*this);
    CUndoTransaction* pTransaction = bForward ? pHistory->StepForward() : pHistory->StepBack();
    if (pTransaction == nullptr)
        return FALSE;
    DeselectAllInViews(-1);
    BeginUndoRedo();
    ApplyTransaction(*pTransaction);
    if (pTransaction->KeepsSelections()) {
        DeselectAllInViews(-1);
        for (CPaint* pObject : pTransaction->TakeSelection())
            SelectInViews(pObject);
    }
    SetModifiedFlag(TRUE);
    if (CMapViewBase* pActive = GetActiveMapView()) {
        if (CPaint* pRoot = pActive->GetRootShape())
            pRoot->SetViewContext(pActive->GetViewContext());
    }
    UpdateUndoMenu();
    UpdateAllScrollBars();
    RefreshAllViews();
    return TRUE;
}

void CDocumentBase::HandOver(std::unique_ptr<CPaint> pObject)
{
    if (!pObject)
        return;
    if (m_pInverseInProgress != nullptr && m_pInverseInProgress->Adopt(pObject))
        return;
    // Nobody keeps the shape: it is deleted, and outside an Undo or Redo
    // step records that may still name it go with the history. (Within a
    // step every removal has an inverse that takes what it removes.)
    pObject.reset();
    if (!m_bInStep)
        OnShapesDestroyedWithoutUndo();
}

void CDocumentBase::HandOver(std::vector<std::unique_ptr<CPaint>> objects)
{
    if (m_pInverseInProgress != nullptr)
        m_pInverseInProgress->Adopt(objects);
    bool bDestroyed = false;
    for (std::unique_ptr<CPaint>& pObject : objects) {
        if (!pObject)
            continue;
        pObject.reset();
        bDestroyed = true;
    }
    if (bDestroyed && !m_bInStep)
        OnShapesDestroyedWithoutUndo();
}
