// The cases of the text kinds: character, paragraph and text block formats
// (81, 92 to 104), with the in-place editor of the view that recorded them
// following the change, the editor's own marks (89, 90), the runs taken out,
// put back and moved (84 to 88) and replaced characters (91).
#include "document/DocumentBase.h"
#include "document/MapViewBase.h"
#include "document/UndoPayloads.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"

namespace {

// Kinds 84 and 85: the run goes back at its index, the run before it taking
// its old end back. A run the index no longer fits stays the record's.
template <class TRun, class FInsert>
int GiveRunBack(CUndoRunData<TRun>* pData, int nCount, FInsert insert)
{
    if (pData == nullptr || !pData->m_pRun || pData->m_nIndex < 0 || pData->m_nIndex > nCount)
        return 0;
    return insert(std::move(pData->m_pRun), pData->m_nIndex, pData->m_nPrevious);
}

// Kinds 86 and 87: the run taken out goes to the inverse being built, which
// puts it back; without one it is deleted.
template <class TRun>
int HandRunOver(std::unique_ptr<TRun> pRun, CUndoRecord* pInverse)
{
    if (!pRun)
        return 0;
    if (auto* pData = pInverse != nullptr ? pInverse->GetPayloadAs<CUndoRunData<TRun>>() : nullptr)
        pData->m_pRun = std::move(pRun);
    return 1;
}

}  // namespace

int CDocumentBase::ApplyText(CUndoRecord& record, int bSelect)
{
    CPaint* pObject = record.GetObject();
    if (pObject == nullptr)
        return 0;
    const int nKind = record.GetKind();
    auto select = [&] {
        if (bSelect)
            SelectInViews(pObject);
    };
    // The editor follows only while the view that recorded the change is
    // still one of the document's.
    auto editor = [this](CMapViewBase* pView) { return IsOwnView(pView) ? pView : nullptr; };
    if (nKind == UNDO_KIND_CHAR_FORMAT) {
        // A range for which no run was found left no payload: nothing to do.
        const CUndoCharFormatData* pData = record.GetPayloadAs<CUndoCharFormatData>();
        if (pData != nullptr) {
            pObject->ApplyTextFormat(pData->m_nValue, pData->m_nMask, pData->m_nFirst, pData->m_nLast);
            if (CMapViewBase* pView = editor(pData->m_pView))
                pView->SyncEditorCharFormat(pData->m_nValue, pData->m_nMask, pData->m_nFirst, pData->m_nLast);
        }
        select();
        return 1;
    }
    if (nKind >= UNDO_KIND_PARA_HALIGN && nKind <= UNDO_KIND_PARA_SPACING_BETWEEN) {
        const CUndoParaFormatData* pData = record.GetPayloadAs<CUndoParaFormatData>();
        if (pData != nullptr) {
            pObject->ApplyParagraphFormat(nKind, pData->m_dValue, pData->m_nFirst, pData->m_nLast);
            if (CMapViewBase* pView = editor(pData->m_pView))
                pView->SyncEditorParagraphFormat(nKind, pData->m_dValue, pData->m_nFirst, pData->m_nLast);
        }
        select();
        return 1;
    }
    if (nKind >= UNDO_KIND_BLOCK_VALIGN && nKind <= UNDO_KIND_BLOCK_BACKGROUND) {
        const CUndoValueData* pData = record.GetPayloadAs<CUndoValueData>();
        if (pData == nullptr)
            return 0;
        pObject->ApplyTextBlockFormat(nKind, pData->m_dValue);
        select();
        if (CMapViewBase* pView = editor(pData->m_pView))
            pView->SyncEditorBlockFormat(nKind, pData->m_dValue);
        return 1;
    }
    if (nKind == UNDO_KIND_EDITOR_UNDO_MARK || nKind == UNDO_KIND_EDITOR_REDO_MARK) {
        const CUndoEditorState* pState = record.GetPayloadAs<CUndoEditorState>();
        if (pState == nullptr)
            return 0;
        if (CMapViewBase* pView = editor(pState->m_pView)) {
            if (nKind == UNDO_KIND_EDITOR_UNDO_MARK)
                pView->OnEditorUndoMark(pState->m_n1, pState->m_n2);
            else
                pView->OnEditorRedoMark(pObject, pState->m_n1, pState->m_n2, pState->m_n3, pState->m_n4);
        }
        return 1;
    }
    CTextBlock* pText = pObject->GetTextBlock(0);
    if (pText == nullptr) {
        if (nKind != UNDO_KIND_TEXT)
            return 0;
        select();
        return 1;
    }
    switch (nKind) {
    case UNDO_KIND_CHAR_RUN_REMOVED:
        return GiveRunBack(record.GetPayloadAs<CUndoCharRunData>(), pText->GetCharRunCount(),
                           [pText](auto pRun, int nIndex, int32_t nEnd) {
                               return pText->InsertCharacterRun(std::move(pRun), nIndex, nEnd, 1);
                           });
    case UNDO_KIND_PARA_RUN_REMOVED:
        return GiveRunBack(record.GetPayloadAs<CUndoParaRunData>(), pText->GetParaRunCount(),
                           [pText](auto pRun, int nIndex, int32_t nEnd) {
                               return pText->InsertParagraphRun(std::move(pRun), nIndex, nEnd, 1);
                           });
    case UNDO_KIND_CHAR_RUN_INSERTED:
        return HandRunOver(pText->TakeCharacterRun(record.GetValue()), m_pInverseInProgress);
    case UNDO_KIND_PARA_RUN_INSERTED:
        return HandRunOver(pText->TakeParagraphRun(record.GetValue()), m_pInverseInProgress);
    case UNDO_KIND_CHAR_RUN_START: {
        const CUndoInts* pData = record.GetPayloadAs<CUndoInts>();
        return pData != nullptr ? pText->SetCharacterRunEnd(pData->m_n1, pData->m_n2) : 0;
    }
    case UNDO_KIND_TEXT: {
        const CUndoTextRange* pData = record.GetPayloadAs<CUndoTextRange>();
        if (pData != nullptr) {
            CTextReplace request;
            request.m_strText = pData->m_strText;
            request.m_nFirst = pData->m_nFirst;
            request.m_nLast = pData->m_nLast;
            request.m_pView = pData->m_pView;
            pText->ReplaceText(request, 1);
        }
        select();
        if (CMapViewBase* pView = pData != nullptr ? editor(pData->m_pView) : nullptr)
            pView->SyncEditorText(pData->m_nFirst, pData->m_nLast, pData->m_strText);
        return 1;
    }
    default:
        return 0;
    }
}
