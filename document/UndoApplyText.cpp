// The cases of the text kinds: character, paragraph and text block formats
// (81, 92 to 104), with the in-place editor of the view that recorded them
// following the change, and the editor's own marks (89, 90).
#include "document/DocumentBase.h"
#include "document/MapViewBase.h"
#include "document/UndoPayloads.h"
#include "engine/shapes/Paint.h"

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
    // FIXME: the run kinds (84 to 88) and the text kind (91) come with the
    // text block's run and text editing.
    return 0;
}
