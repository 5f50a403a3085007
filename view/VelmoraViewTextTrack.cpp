// CVelmoraView: the editor's changes classified and gathered into steps,
// each written back into the text block as one undo transaction, and the
// editor kept in step while Undo and Redo replay such a transaction.
#include "view/VelmoraView.h"

#include <algorithm>
#include <cstdlib>

#include "document/UndoHistory.h"
#include "document/UndoPayloads.h"
#include "document/VelmoraDoc.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"

namespace {

// The kinds of change the bookkeeping tells apart.
constexpr int kChangeOther = 1;
constexpr int kChangeTyping = 2;
constexpr int kChangeDeleting = 3;

// The kind of an EN_PROTECTED change by the message that asks for it; 0
// for a change the editor never makes itself (cut and paste go through
// the view's commands).
int ClassifyChange(const ENPROTECTED& en)
{
    switch (en.msg) {
    case WM_CUT:
    case WM_PASTE:
        return 0;
    case WM_CLEAR:
        return kChangeDeleting;
    case WM_CHAR:
        return kChangeTyping;
    case WM_SETTEXT:
    case EM_REPLACESEL: {
        // Text going into an empty range is always some: only a range
        // replaced can be replaced by nothing. (The wide EM_REPLACESEL is
        // announced under the same message; its text is read by its first
        // byte here, which only the kind depends on.)
        if (en.chrg.cpMin == en.chrg.cpMax)
            return kChangeTyping;
        const auto* pText = reinterpret_cast<LPCTSTR>(en.lParam);
        return pText == nullptr || pText[0] == '\0' ? kChangeDeleting : kChangeTyping;
    }
    case WM_KEYDOWN:
        return en.wParam == VK_BACK || en.wParam == VK_DELETE ? kChangeDeleting : kChangeOther;
    default:
        return kChangeOther;
    }
}

// The one-record transaction a step shows in the Edit menu while it is
// typed: a kind-91 record without payload.
bool IsMarkerTransaction(const CUndoTransaction* pTransaction)
{
    if (pTransaction == nullptr || pTransaction->GetCount() != 1)
        return false;
    const CUndoRecord* pRecord = pTransaction->GetAt(0);
    return pRecord != nullptr && pRecord->GetKind() == UNDO_KIND_TEXT && pRecord->GetPayload() == nullptr;
}

// Sets m_bBusy for its life and gives it its earlier value back.
class CBusyScope {
public:
    explicit CBusyScope(CTextEditCtrl& editor)
        : m_Editor(editor)
        , m_bWas(editor.m_bBusy)
    {
        m_Editor.m_bBusy = 1;
    }
    ~CBusyScope() { m_Editor.m_bBusy = m_bWas; }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    CTextEditCtrl& m_Editor;
    int m_bWas;
};

}  // namespace

void CVelmoraView::OnTextEditProtected(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    *pResult = 0;
    CTextEditCtrl* pEditor = m_pTextEdit.get();
    if (pEditor == nullptr || pEditor->m_bBusy || m_pTextEditShape == nullptr)
        return;
    const auto& en = *reinterpret_cast<const ENPROTECTED*>(pNotifyStruct);
    const int nKind = ClassifyChange(en);
    if (nKind == 0) {
        *pResult = 1;
        return;
    }
    CHARRANGE range = en.chrg;
    if (range.cpMin > range.cpMax)
        std::swap(range.cpMin, range.cpMax);
    if (nKind == kChangeTyping && en.msg == WM_CHAR && !pEditor->m_bInsertMode && range.cpMin == range.cpMax
        && en.wParam != '\n' && en.wParam != '\r') {
        // Overwriting: the character replaces the one after the caret, but
        // never a line break nor the end of the text.
        if (range.cpMax < pEditor->GetTextLength()) {
            CBusyScope busy(*pEditor);
            CHARRANGE sel{};
            pEditor->GetSel(sel);
            const CString strNext = pEditor->GetTextRange(range.cpMax, range.cpMax + 1);
            pEditor->SetSel(sel);
            if (strNext != "\n")
                ++range.cpMax;
        }
    }
    if (nKind == kChangeOther) {
        pEditor->m_nLastChangeKind = kChangeOther;
        return;
    }
    if ((pEditor->GetEditFlags() & CTextEditCtrl::kReadOnlyText) != 0
        || (nKind == kChangeDeleting && range.cpMin == range.cpMax)) {
        *pResult = 1;
        return;
    }

    const BOOL bPending = pEditor->GetModify();
    BOOL bMerged = FALSE;
    BOOL bKeepReplaced = FALSE;
    if (bPending && nKind == pEditor->m_nLastChangeKind) {
        const CHARRANGE& last = pEditor->m_LastRange;
        if (nKind == kChangeDeleting) {
            if (range.cpMax == last.cpMin && range.cpMin < last.cpMin) {
                // Backspace after Backspace.
                range.cpMax = last.cpMax;
                bMerged = TRUE;
            } else if (range.cpMin == last.cpMin) {
                // Delete after Delete (or after Backspace at the same caret).
                range.cpMax = last.cpMax + (range.cpMax - range.cpMin);
                bMerged = TRUE;
            }
        } else if (range.cpMin == range.cpMax && range.cpMax == pEditor->m_ChangeRange.cpMax) {
            range.cpMin = pEditor->m_ChangeRange.cpMin;
            bMerged = TRUE;
            bKeepReplaced = TRUE;
        }
    }
    if (!bMerged) {
        if (bPending)
            CommitTextEdit(FALSE, TRUE);
        PushTextEditMarker();
        if (!bPending)
            if (CVelmoraDoc* pDoc = GetDocument())
                pDoc->SetModifiedFlag(TRUE);
    }
    pEditor->m_LastRange = range;
    if (!bKeepReplaced)
        pEditor->m_nReplacedLength = range.cpMax - range.cpMin;
    pEditor->m_nLastChangeKind = nKind;

    // What is typed carries the charset of the active input language. Only
    // the format at the caret is set: the control keeps any other change
    // out while it announces this one.
    if (nKind == kChangeTyping && pEditor->m_nCharSet != m_nInputCharSet) {
        m_nInputCharSet = pEditor->m_nCharSet;
        CHARRANGE sel{};
        pEditor->GetSel(sel);
        if (sel.cpMin != sel.cpMax)
            return;
        CBusyScope busy(*pEditor);
        CHARFORMAT cf{};
        cf.cbSize = sizeof(cf);
        cf.dwMask = CFM_CHARSET;
        cf.bCharSet = m_nInputCharSet;
        pEditor->SetSelectionCharFormat(cf);
    }
}

void CVelmoraView::OnTextEditChange()
{
    CTextEditCtrl* pEditor = m_pTextEdit.get();
    if (pEditor == nullptr || pEditor->m_bBusy || m_pTextEditShape == nullptr)
        return;
    long nSelStart = 0;
    long nSelEnd = 0;
    pEditor->GetSel(nSelStart, nSelEnd);
    const long nStart = pEditor->m_LastRange.cpMin;
    long nEnd = std::max(nSelStart, nSelEnd);
    // The step's end in the editor follows from the lengths: the block
    // still holds the text from before the step, so a replacement that
    // leaves the caret elsewhere (a whole new text) is still measured
    // right.
    if (CTextBlock* pText = m_pTextEditShape->GetTextBlock(0)) {
        const long nDelta = pEditor->GetTextLength() - pText->GetText().GetLength();
        const long nByLength = nStart + pEditor->m_nReplacedLength + nDelta;
        if (nByLength >= nStart && nByLength <= pEditor->GetTextLength())
            nEnd = nByLength;
    }
    pEditor->m_ChangeRange = CHARRANGE{static_cast<LONG>(nStart), static_cast<LONG>(std::max(nStart, nEnd))};
    if (pEditor->m_nLastChangeKind == kChangeOther)
        pEditor->SetModify(FALSE);
    if (m_bTextResized) {
        if (pEditor->GetModify()) {
            m_pTextEditShape->Invalidate();
            CommitTextEdit(TRUE, TRUE);
            InvalidateChanged();
        }
        m_bTextResized = 0;
    }
    if (pEditor->m_nReplacedLength > 0 && m_pTextEditShape != nullptr) {
        // The caret is drawn afresh where the replaced text stood.
        CBusyScope busy(*pEditor);
        CHARRANGE sel{};
        pEditor->GetSel(sel);
        if (sel.cpMin == 0 && sel.cpMax == 0)
            pEditor->SetSel(0, std::min(2L, pEditor->GetTextLength()));
        else
            pEditor->SetSel(0, 0);
        pEditor->SetSel(sel);
    }
}

void CVelmoraView::PushTextEditMarker()
{
    CVelmoraDoc* pDoc = GetDocument();
    CUndoHistory* pHistory = pDoc != nullptr ? pDoc->GetUndoHistory() : nullptr;
    if (pHistory == nullptr || m_pTextEditShape == nullptr || pHistory->IsTransactionOpen())
        return;
    pHistory->BeginTransaction();
    pHistory->AddRecord(std::make_unique<CUndoRecord>(UNDO_KIND_TEXT, m_pTextEditShape));
    pHistory->CommitTransaction();
    pDoc->UpdateUndoMenu();
}

void CVelmoraView::CommitTextEdit(BOOL bNotify, BOOL bOwnTransaction)
{
    CTextEditCtrl* pEditor = m_pTextEdit.get();
    CVelmoraDoc* pDoc = GetDocument();
    CUndoHistory* pHistory = pDoc != nullptr ? pDoc->GetUndoHistory() : nullptr;
    if (pEditor == nullptr || m_pTextEditShape == nullptr || pHistory == nullptr
        || m_pTextEditShape->GetTextBlock(0) == nullptr)
        return;
    if (IsMarkerTransaction(pHistory->GetCurrent()))
        pHistory->DeleteCurrent();
    const int nStart = pEditor->m_ChangeRange.cpMin;
    const int nOldEnd = nStart + pEditor->m_nReplacedLength;
    const int nNewEnd = pEditor->m_ChangeRange.cpMax;
    if (nOldEnd == nStart && nNewEnd == nStart) {
        // Nothing was replaced and nothing typed: no step to keep.
        pEditor->SetModify(FALSE);
        pDoc->UpdateUndoMenu();
        return;
    }
    for (int i = 0; i < pDoc->GetViewCount(); ++i)
        if (CMapViewBase* pView = pDoc->GetMapView(i))
            pView->InvalidateView();
    if (pHistory->IsTransactionOpen())
        bOwnTransaction = FALSE;
    else
        pHistory->BeginTransaction();
    m_pContext->BeginRecalc();
    WriteBackEditedText(nStart, nOldEnd, nNewEnd, bOwnTransaction);
    if (bNotify)
        AutoLinkText(m_pTextEditShape);
    m_pContext->EndRecalc();
    if (bOwnTransaction)
        pDoc->EndUndoTransaction();
    pEditor->m_LastRange = CHARRANGE{nNewEnd, nNewEnd};
    pEditor->m_ChangeRange = CHARRANGE{nNewEnd, nNewEnd};
    pEditor->m_nReplacedLength = 0;
}

void CVelmoraView::EndEditOfLeavingObject(const CPaint* pObject)
{
    // The object is leaving the page: the edit ends before it goes, and
    // nothing is written into an object on its way out.
    if (m_pTextEditShape == nullptr || pObject == nullptr)
        return;
    for (const CPaint* p = m_pTextEditShape; p != nullptr; p = p->GetParent()) {
        if (p == pObject) {
            m_pNewBranch = nullptr;
            if (m_pTextEdit != nullptr)
                m_pTextEdit->SetModify(FALSE);
            EndTextEdit(TRUE);
            m_pTextEditShape = nullptr;
            return;
        }
    }
}

void CVelmoraView::FreezeTextEditor(int, int)
{
    if (m_pTextEditShape == nullptr || m_pTextEdit == nullptr)
        return;
    m_pTextEdit->m_bBusy = 1;
    m_pTextEdit->HideSelection(TRUE, FALSE);
}

void CVelmoraView::MirrorTextReplace(int nFirst, int nLast, const CString& strText)
{
    CTextEditCtrl* pEditor = m_pTextEdit.get();
    CTextBlock* pText = m_pTextEditShape != nullptr ? m_pTextEditShape->GetTextBlock(0) : nullptr;
    if (pEditor == nullptr || pText == nullptr)
        return;
    CBusyScope busy(*pEditor);
    // The replacement's characters go in run by run, each read in the code
    // page of the charset the block gives it.
    pEditor->SetSel(nFirst, nLast);
    pEditor->ReplaceSel("", FALSE);
    const int nEnd = nFirst + strText.GetLength();
    int nRunStart = 0;
    for (int i = 0; i < pText->GetCharRunCount() && nRunStart < nEnd; ++i) {
        const CCharacterRun* pRun = pText->GetCharacterRun(i);
        const int nFrom = std::max(nRunStart, nFirst);
        const int nTo = std::min<int>(pRun->m_nEnd, nEnd);
        nRunStart = std::max<int>(nRunStart, pRun->m_nEnd);
        if (nTo <= nFrom)
            continue;
        CHARFORMAT cf{};
        MakeCharFormat(cf, pRun);
        pEditor->ReplaceRange(strText.Mid(nFrom - nFirst, nTo - nFrom), cf, nFrom, nFrom);
    }
    if (nRunStart < nEnd) {
        // Characters past the last run's end keep the format around them.
        const int nFrom = std::max(nRunStart, nFirst);
        pEditor->SetSel(nFrom, nFrom);
        pEditor->ReplaceSel(strText.Mid(nFrom - nFirst), FALSE);
    }
}

void CVelmoraView::RestoreTextEditor(CPaint* pObject, int nStart, int nEnd, int nReapply, int nPage)
{
    CHARRANGE sel{nStart, nEnd};
    if (nReapply && nEnd < 0)
        sel = CHARRANGE{-nEnd, -nEnd};
    CTextEditCtrl* pEditor = m_pTextEdit.get();
    if (pEditor == nullptr)
        return;
    if (m_pTextEditShape != nullptr) {
        CTextBlock* pText = m_pTextEditShape->GetTextBlock(0);
        if (nReapply && pText != nullptr) {
            // The runs after the one holding the start, up to the one in
            // which the range ends, take their formats again.
            const int nLast = std::abs(nEnd);
            int nRunLast = 0;
            const int nFirstRun = pText->FindCharacterRuns(nStart, nLast, nRunLast);
            for (int i = nFirstRun + 1; nFirstRun >= 0 && i <= nRunLast; ++i) {
                const CCharacterRun* pRun = pText->GetCharacterRun(i);
                MakeCharFormat(m_charFormat, pRun);
                pEditor->SetSel(pText->GetCharacterStart(i), pRun->m_nEnd);
                pEditor->SetSelectionCharFormat(m_charFormat);
            }
        }
        pEditor->m_bBusy = 0;
        pEditor->SetModify(FALSE);
        pEditor->SetSel(sel);
        pEditor->HideSelection(FALSE, FALSE);
        return;
    }
    if (pObject == nullptr || nPage != m_nCurPage)
        return;
    if (CVelmoraDoc* pDoc = GetDocument())
        pDoc->FinishUndoRedo();
    BeginTextEdit(pObject, &sel, TRUE);
}
