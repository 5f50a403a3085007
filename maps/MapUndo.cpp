// Undo transactions of the map operations.
#include "maps/MapUndo.h"

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "maps/MapViewRole.h"

namespace map_undo {

namespace {

CDocumentBase* DocumentOf(const CMapViewRole& view)
{
    CVelmoraDoc* pDoc = view.GetMapDocument();
    return pDoc != nullptr ? static_cast<CDocumentBase*>(pDoc) : nullptr;
}

}  // namespace

// The document's history is preferred. Without a document, the cast gives null when the context's
// drawing is not a CDrawing, so callers must be ready for a null history.
CUndoHistory* History(const CMapViewRole& view)
{
    if (CDocumentBase* pDoc = DocumentOf(view))
        return pDoc->GetUndoHistory();
    CViewContext* pContext = view.GetMapContext();
    CDrawing* pDrawing = pContext != nullptr ? dynamic_cast<CDrawing*>(pContext->GetDrawing()) : nullptr;
    return pDrawing != nullptr ? pDrawing->GetUndoHistory() : nullptr;
}

void Begin(CMapViewRole& view)
{
    // Returns after the document opened the transaction: falling through would open a second one
    // on the same history.
    if (CDocumentBase* pDoc = DocumentOf(view)) {
        pDoc->BeginUndoTransaction();
        return;
    }
    if (CUndoHistory* pHistory = History(view))
        pHistory->BeginTransaction();
}

int End(CMapViewRole& view)
{
    if (CDocumentBase* pDoc = DocumentOf(view))
        return pDoc->EndUndoTransaction();
    CUndoHistory* pHistory = History(view);
    return pHistory != nullptr ? pHistory->CommitTransaction() : 0;
}

std::vector<CPaint*> Selection(const CMapViewRole& view)
{
    std::vector<CPaint*> objects;
    // Null entries are skipped, so the result can be shorter than the selection count.
    for (int i = 0; i < view.GetMapSelectionCount(); ++i)
        if (CPaint* pObject = view.GetMapSelected(i))
            objects.push_back(pObject);
    return objects;
}

int EndWithSelection(CMapViewRole& view, const std::vector<CPaint*>& before)
{
    const CUndoHistory* pHistory = History(view);
    // The selections must be handed over before End, which closes the transaction they belong to.
    // With none open they are dropped, and End still runs.
    if (CUndoTransaction* pOpen = pHistory != nullptr ? pHistory->GetOpenTransaction() : nullptr)
        pOpen->KeepSelections(before, Selection(view));
    return End(view);
}

void Add(CMapViewRole& view, std::unique_ptr<CUndoRecord> pRecord)
{
    if (CUndoHistory* pHistory = History(view))
        pHistory->AddRecord(std::move(pRecord));
}

void AddValue(CMapViewRole& view, int nKind, int nValue)
{
    Add(view, std::make_unique<CUndoRecord>(nKind, nullptr, nValue));
}

BOOL IsRecording(const CMapViewRole& view)
{
    const CUndoHistory* pHistory = History(view);
    return pHistory != nullptr && pHistory->GetOpenTransaction() != nullptr ? TRUE : FALSE;
}

void TakeBack(CMapViewRole& view)
{
    CVelmoraDoc* pDoc = view.GetMapDocument();
    if (pDoc == nullptr)
        return;
    // Call this only after End answered 1: an empty transaction adds nothing, so the undo would
    // reach the step before it.
    pDoc->OnEditUndo();
    if (CUndoHistory* pHistory = History(view)) {
        // The undo stepped back past the cancelled transaction; stepping forward makes it current
        // again, so that it is the one deleted.
        pHistory->StepForward();
        pHistory->DeleteCurrent();
    }
    pDoc->UpdateUndoMenu();
}

CRecordingOff::CRecordingOff(const CMapViewRole& view)
    : m_pHistory(History(view))
{
    if (m_pHistory != nullptr) {
        // Read before recording goes off; the destructor hands this value back, so recording
        // resumes only if a transaction was open here. The history is held by raw pointer and must
        // outlive this object.
        m_bWas = m_pHistory->IsTransactionOpen();
        m_pHistory->SetRecording(FALSE);
    }
}

CRecordingOff::~CRecordingOff()
{
    if (m_pHistory != nullptr)
        m_pHistory->SetRecording(m_bWas);
}

}  // namespace map_undo
