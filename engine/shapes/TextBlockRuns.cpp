// CTextBlock: the run lists as lists: inserting, removing and finding runs,
// a character run's end, with the undo records of each, and the references
// every cell of the block and of its runs lets go of.
#include <memory>
#include <vector>

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextBlockCells.h"

namespace {

// The cell drops its formula's references through the owner and leaves the
// registry of the owner's view context.
void DropCell(CPaint* pOwner, CCell& cell, int nFreeze)
{
    if (pOwner == nullptr)
        return;
    pOwner->DropCellReference(&cell);
    if (CViewContext* pContext = pOwner->GetViewContext())
        pContext->RemoveCellDependency(&cell, nFreeze);
}

template <class TRun>
void DropRun(CPaint* pOwner, TRun& run, int nFreeze)
{
    for (CCell* pCell : RunCells(run))
        DropCell(pOwner, *pCell, nFreeze);
}

template <class TRun>
int InsertRun(std::vector<std::unique_ptr<TRun>>& runs, std::unique_ptr<TRun> pRun, int nIndex, int32_t nEnd)
{
    if (nIndex < 0 || nIndex > static_cast<int>(runs.size()))
        return 0;
    if (nIndex > 0)
        runs[static_cast<size_t>(nIndex - 1)]->m_nEnd = nEnd;
    runs.insert(runs.begin() + nIndex, std::move(pRun));
    return 1;
}

// Takes run nIndex out of the list; with bPassEnd the run before it ends
// where the taken run ended. rPrevious: that run's end before, 0 for the
// first run. The run's cells have let go of their references.
template <class TRun>
std::unique_ptr<TRun> TakeRun(std::vector<std::unique_ptr<TRun>>& runs, int nIndex, bool bPassEnd,
                              CPaint* pOwner, int32_t& rPrevious)
{
    rPrevious = 0;
    if (nIndex < 0 || nIndex >= static_cast<int>(runs.size()))
        return nullptr;
    std::unique_ptr<TRun> pRun = std::move(runs[static_cast<size_t>(nIndex)]);
    runs.erase(runs.begin() + nIndex);
    if (nIndex > 0 && runs[static_cast<size_t>(nIndex - 1)] != nullptr) {
        TRun& previous = *runs[static_cast<size_t>(nIndex - 1)];
        rPrevious = previous.m_nEnd;
        if (bPassEnd && pRun != nullptr)
            previous.m_nEnd = pRun->m_nEnd;
    }
    if (pRun != nullptr)
        DropRun(pOwner, *pRun, 0);
    return pRun;
}

// RemoveCharacterRun and RemoveParagraphRun: the record, while the drawing
// records, takes the run; else it is deleted here.
template <class TRun>
int RemoveRun(std::vector<std::unique_ptr<TRun>>& runs, int nIndex, bool bPassEnd, CPaint* pOwner,
              CDrawingBase* pDrawing, int nKind)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(runs.size()))
        return 0;
    int32_t nPrevious = 0;
    std::unique_ptr<TRun> pRun = TakeRun(runs, nIndex, bPassEnd, pOwner, nPrevious);
    if (pDrawing != nullptr) {
        auto pData = std::make_unique<CUndoRunData<TRun>>();
        pData->m_pRun = std::move(pRun);
        pData->m_nIndex = nIndex;
        pData->m_nPrevious = nPrevious;
        pDrawing->AddUndoRecord(nKind, pOwner, 0, std::move(pData));
    }
    return 1;
}

}  // namespace

CDrawingBase* CTextBlock::GetRecordingDrawing() const
{
    if (m_Owner == nullptr || !m_Owner->IsUndoRecording())
        return nullptr;
    return m_Owner->GetViewContext()->GetDrawing();
}

int CTextBlock::InsertCharacterRun(std::unique_ptr<CCharacterRun> pRun, int nIndex, int32_t nEnd, int bRecord)
{
    if (!InsertRun(m_Character, std::move(pRun), nIndex, nEnd))
        return 0;
    if (CDrawingBase* pDrawing = bRecord ? GetRecordingDrawing() : nullptr)
        pDrawing->AddUndoRecord(UNDO_KIND_CHAR_RUN_INSERTED, m_Owner, nIndex, nullptr);
    return 1;
}

int CTextBlock::InsertParagraphRun(std::unique_ptr<CParagraphRun> pRun, int nIndex, int32_t nEnd, int bRecord)
{
    // The run before the new one gets a new end: the record keeps the old
    // one, so that taking the run out again gives the paragraphs back.
    const CParagraphRun* pBefore = nIndex > 0 && nIndex <= GetParaRunCount()
        ? m_Paragraf[static_cast<size_t>(nIndex - 1)].get()
        : nullptr;
    const int32_t nPrevious = pBefore != nullptr ? pBefore->m_nEnd : 0;
    if (!InsertRun(m_Paragraf, std::move(pRun), nIndex, nEnd))
        return 0;
    if (CDrawingBase* pDrawing = bRecord ? GetRecordingDrawing() : nullptr)
        pDrawing->AddUndoRecord(UNDO_KIND_PARA_RUN_INSERTED, m_Owner, nIndex,
                                nIndex > 0 ? std::make_unique<CUndoInts>(nIndex, nPrevious) : nullptr);
    return 1;
}

int CTextBlock::SetCharacterRunEnd(int nIndex, int32_t nEnd)
{
    if (nIndex < 0 || nIndex >= GetCharRunCount())
        return 0;
    CCharacterRun& run = *m_Character[static_cast<size_t>(nIndex)];
    if (run.m_nEnd != nEnd) {
        if (CDrawingBase* pDrawing = GetRecordingDrawing())
            pDrawing->AddUndoRecord(UNDO_KIND_CHAR_RUN_START, m_Owner, 0,
                                    std::make_unique<CUndoInts>(nIndex, run.m_nEnd));
    }
    run.m_nEnd = nEnd;
    return 1;
}

int32_t CTextBlock::GetCharacterStart(int nIndex) const
{
    if (nIndex <= 0 || nIndex > GetCharRunCount())
        return 0;
    return m_Character[static_cast<size_t>(nIndex - 1)]->m_nEnd;
}

int CTextBlock::FindCharacterRuns(int nFirst, int nLast, int& rLast) const
{
    const int nCount = GetCharRunCount();
    if (nLast < nFirst || nCount == 0)
        return -1;
    if (nCount == 1) {
        rLast = 0;
        return 0;
    }
    int nResult = 0;
    while (nResult < nCount - 1 && m_Character[static_cast<size_t>(nResult)]->m_nEnd <= nFirst)
        ++nResult;
    rLast = nResult;
    while (rLast < nCount - 1 && m_Character[static_cast<size_t>(rLast)]->m_nEnd < nLast)
        ++rLast;
    return nResult;
}

int CTextBlock::RemoveCharacterRun(int nIndex)
{
    return RemoveRun(m_Character, nIndex, true, m_Owner, GetRecordingDrawing(), UNDO_KIND_CHAR_RUN_REMOVED);
}

int CTextBlock::RemoveParagraphRun(int nIndex)
{
    return RemoveRun(m_Paragraf, nIndex, false, m_Owner, GetRecordingDrawing(), UNDO_KIND_PARA_RUN_REMOVED);
}

std::unique_ptr<CCharacterRun> CTextBlock::TakeCharacterRun(int nIndex)
{
    int32_t nPrevious = 0;
    return TakeRun(m_Character, nIndex, true, m_Owner, nPrevious);
}

std::unique_ptr<CParagraphRun> CTextBlock::TakeParagraphRun(int nIndex)
{
    // The list still ends at the text's end when its last run goes.
    int32_t nPrevious = 0;
    return TakeRun(m_Paragraf, nIndex, nIndex == GetParaRunCount() - 1, m_Owner, nPrevious);
}

void CTextBlock::DropReferences(int nFreeze)
{
    // The order does not matter: each cell lets go of its own references.
    for (CCell* pCell : BlockCells(*this))
        DropCell(m_Owner, *pCell, nFreeze);
    DropCell(m_Owner, TheText, nFreeze);
    for (const auto& pRun : m_Character)
        if (pRun != nullptr)
            DropRun(m_Owner, *pRun, nFreeze);
    for (const auto& pRun : m_Paragraf)
        if (pRun != nullptr)
            DropRun(m_Owner, *pRun, nFreeze);
}
