// CVelmoraView: a step of the editor written into the text block (text,
// paragraphs and character formats, each with undo), and plain text from
// the clipboard or a drop put into the edit, a shape or a new text object.
#include <memory>

#include "document/UndoPayloads.h"
#include "document/VelmoraDoc.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/FontTable.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "platform/user/Paint.h"
#include "view/VelmoraView.h"

namespace {

// The index of the drawing's font of the face in the charset; a face the
// list lacks in that charset joins it, so that no run is left without a
// font. -1 only without a drawing.
int FontOfFace(CDrawingBase* pDrawing, const CString& strFace, BYTE nCharSet, BYTE nPitchAndFamily)
{
    if (pDrawing == nullptr)
        return -1;
    const int nFont = pDrawing->FindFont(strFace, nCharSet);
    if (nFont >= 0)
        return nFont;
    CFontFace face;
    face.Set(strFace, nCharSet, nPitchAndFamily);
    return pDrawing->AppendFont(face);
}

std::unique_ptr<CUndoEditorState> EditorState(int nFirst, int nEnd, int nPage, CMapViewBase* pView)
{
    auto pState = std::make_unique<CUndoEditorState>();
    pState->m_n1 = nFirst;
    pState->m_n2 = nEnd;
    pState->m_n3 = 1;
    pState->m_n4 = static_cast<int16_t>(nPage);
    pState->m_pView = pView;
    return pState;
}

}  // namespace

BOOL CVelmoraView::WriteBackEditedText(int nStart, int nOldEnd, int nNewEnd, BOOL bFinalRecord)
{
    CTextEditCtrl* pEditor = m_pTextEdit.get();
    CTextBlock* pText = m_pTextEditShape != nullptr ? m_pTextEditShape->GetTextBlock(0) : nullptr;
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    if (pEditor == nullptr || pText == nullptr || pDrawing == nullptr)
        return FALSE;
    pDrawing->AddUndoRecord(UNDO_KIND_EDITOR_REDO_MARK, m_pTextEditShape, 0,
                            EditorState(nStart, nOldEnd, m_nCurPage, this));

    const int bWasBusy = pEditor->m_bBusy;
    pEditor->m_bBusy = 1;
    CHARRANGE sel{};
    pEditor->GetSel(sel);
    const BOOL bCaretFormat = (pEditor->GetEditFlags() & CTextEditCtrl::kCaretFormatPending) != 0;
    if (bCaretFormat) {
        m_charFormat.cbSize = sizeof(m_charFormat);
        pEditor->GetSelectionCharFormat(m_charFormat);
    }
    pEditor->HideSelection(TRUE, FALSE);
    const CString strText = pEditor->GetTextRange(nStart, nNewEnd);

    CTextReplace request;
    request.m_strText = strText;
    request.m_nFirst = nStart;
    request.m_nLast = nOldEnd;
    request.m_pView = this;
    pText->ReplaceText(request, 1);
    if (nNewEnd > nStart)
        ApplyEditorFormatsToBlock(nStart, nNewEnd, strText);
    if (bFinalRecord)
        pDrawing->AddUndoRecord(UNDO_KIND_EDITOR_UNDO_MARK, m_pTextEditShape, 0,
                                EditorState(nStart, -nNewEnd, m_nCurPage, this));

    pEditor->SetSel(sel);
    if (bCaretFormat)
        pEditor->SetSelectionCharFormat(m_charFormat);
    pEditor->HideSelection(FALSE, FALSE);
    pEditor->m_bBusy = bWasBusy;
    pEditor->SetModify(FALSE);
    if (CVelmoraDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}

BOOL CVelmoraView::ApplyEditorFormatsToBlock(int nStart, int nEnd, const CString& strText)
{
    CTextBlock* pText = m_pTextEditShape != nullptr ? m_pTextEditShape->GetTextBlock(0) : nullptr;
    CTextEditCtrl* pEditor = m_pTextEdit.get();
    if (pText == nullptr || pEditor == nullptr)
        return FALSE;

    // Each line break typed splits the paragraph it went into: the new
    // paragraph takes the format of the one it was typed into.
    int nParaLast = 0;
    int j = pText->FindParagraphRuns(nStart, nEnd, nParaLast);
    for (int i = 0; j >= 0 && i < strText.GetLength(); ++i) {
        if (strText[i] != '\n')
            continue;
        auto pCopy = std::make_unique<CParagraphRun>();
        pCopy->Copy(*pText->GetParagraphRun(j));
        if (!pText->InsertParagraphRun(std::move(pCopy), j + 1, nStart + i + 1, 1))
            break;
        ++j;
    }

    int nCharLast = 0;
    const int k = pText->FindCharacterRuns(nStart, nEnd, nCharLast);
    if (k < 0)
        return FALSE;
    // The run that holds the first new character: the new text is set only
    // where the editor shows it otherwise.
    CCharacterRun reference;
    reference.Copy(*pText->GetCharacterRun(k));
    if (reference.Size.GetValue() < 1)
        reference.Size.SetValue(1);
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    for (long p = nStart; p < nEnd;) {
        CHARFORMAT cf{};
        cf.cbSize = sizeof(cf);
        const long q = pEditor->FindUniformEnd(cf, p, nEnd);
        CCharacterRun work;
        work.Copy(reference);
        CharFormatToRun(&work, cf);
        if (cf.dwMask & CFM_SIZE)
            work.Size.SetValue(m_pContext->TwipsToFontSize(work.Size.GetValue()));
        if ((cf.dwMask & CFM_FACE) && (cf.dwMask & CFM_CHARSET) && work.Font.GetValue() < 0) {
            // A charset the font list lacks for the face (typed in another
            // input language): the face in that charset joins the list.
            const int nFont = FontOfFace(pDrawing, cf.szFaceName, cf.bCharSet, cf.bPitchAndFamily);
            work.Font.SetValue(nFont >= 0 ? nFont : reference.Font.GetValue());
        }
        CTextChange change;
        change.m_nFirst = static_cast<int32_t>(p);
        change.m_nLast = static_cast<int32_t>(q);
        change.m_pView = this;
        pText->ApplyCharacterFormat(reference, work, change);
        p = q > p ? q : p + 1;
    }
    return TRUE;
}

BOOL CVelmoraView::InsertPlainText(const CString& strGiven, BYTE nCharSet, CPoint point)
{
    CString strText = strGiven;
    strText.Remove('\r');
    CTextEditCtrl* pEditor = m_pTextEdit.get();
    if (m_pTextEditShape != nullptr && pEditor != nullptr) {
        m_charFormat.cbSize = sizeof(m_charFormat);
        pEditor->GetSelectionCharFormat(m_charFormat);
        if (!(m_charFormat.dwMask & CFM_CHARSET) || m_charFormat.bCharSet != nCharSet) {
            // The text is read in the code page of its own charset.
            const BOOL bModified = pEditor->GetModify();
            const int bWasBusy = pEditor->m_bBusy;
            pEditor->m_bBusy = 1;
            CHARFORMAT cf{};
            cf.cbSize = sizeof(cf);
            cf.dwMask = CFM_CHARSET;
            cf.bCharSet = nCharSet;
            pEditor->SetSelectionCharFormat(cf);
            pEditor->m_bBusy = bWasBusy;
            pEditor->SetModify(bModified);
            pEditor->m_nCharSet = nCharSet;
        }
        // A step of its own, never joined to what was typed before it.
        pEditor->m_nLastChangeKind = 6;
        pEditor->ReplaceSel(strText, FALSE);
        ::RedrawWindow(pEditor->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return TRUE;
    }

    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || m_pPageGroup == nullptr)
        return FALSE;
    CTextBlock* pText = nullptr;
    int nFirst = -1;
    if (CountSelectedNonGuides(&nFirst) > 0 && nFirst >= 0) {
        const CSelItem& item = *m_selection[static_cast<size_t>(nFirst)];
        CPaint* pObject = item.m_pSubShape != nullptr ? item.m_pSubShape : item.m_pShape;
        pText = pObject != nullptr ? pObject->GetTextBlock(0) : nullptr;
    }
    CPaint* pTarget = nullptr;
    if (pText != nullptr) {
        pDoc->BeginUndoTransaction();
        ReplaceShapeText(pText, strText, nCharSet);
        pTarget = pText->GetOwner();
    } else {
        CDPoint ptPage(point.x, point.y);
        m_pContext->DeviceToPagePoint(ptPage);
        std::unique_ptr<CShape> pShape = CreateDroppedTextShape(ptPage, strText, nullptr, &nCharSet);
        if (pShape == nullptr)
            return FALSE;
        pDoc->BeginUndoTransaction();
        pTarget = AddNewObject(std::move(pShape), TRUE);
    }
    AutoLinkText(pTarget);
    pDoc->EndUndoTransaction();
    return TRUE;
}

void CVelmoraView::ReplaceShapeText(CTextBlock* pText, const CString& strText, BYTE nCharSet)
{
    if (pText == nullptr)
        return;
    m_pContext->BeginRecalc();
    CTextReplace request;
    request.m_strText = strText;
    request.m_nFirst = 0;
    request.m_nLast = pText->GetText().GetLength();
    pText->ReplaceText(request, 1);
    const CCharacterRun* pRun = pText->GetCharacterRun(0);
    if (pRun != nullptr) {
        const CFontFace& face = m_pContext->GetFontEntry(pRun->Font.GetValue());
        if (face.GetCharSet() != nCharSet) {
            // The face of the text in the charset it came in, added to the
            // font list when the list lacks it.
            const int nFont =
                FontOfFace(m_pContext->GetDrawing(), face.GetName(), nCharSet, face.GetPitchAndFamily());
            if (nFont >= 0) {
                CTextChange change;
                change.m_nValue = nFont;
                change.m_nMask = TEXT_MASK_FACE;
                change.m_nFirst = 0;
                change.m_nLast = -1;
                pText->SetCharacterFormat(change, 1, 1);
            }
        }
    }
    m_pContext->EndRecalc();
    InvalidateChanged();
}
