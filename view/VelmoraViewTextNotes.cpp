// The text notes of map nodes as the view handles them: the main frame's
// note bar shown and bound to the first selected node (a new note starts
// with the user's nick name), the bar toggled by F7, a note deleted as one
// undo step, and the menu states.
#include <memory>

#include "document/UndoPayloads.h"
#include "document/VelmoraDoc.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Paint.h"
#include "platform/mfc/CmdUI.h"
#include "resources/DocumentIds.h"
#include "resources/ViewIds.h"
#include "view/MapViewServices.h"
#include "view/VelmoraView.h"

namespace {

CTextNoteLink* NoteBar()
{
    CMapViewServices* pServices = GetMapViewServices();
    return pServices != nullptr ? pServices->GetTextNoteBar() : nullptr;
}

// The nick name as it opens a note: kept as typed, but on one line (line
// breaks and other control characters become spaces), so that the note's
// first line names its author.
CString NoteAuthor()
{
    CMapViewServices* pServices = GetMapViewServices();
    CString strNick = pServices != nullptr ? pServices->GetNickName() : CString();
    for (int i = 0; i < strNick.GetLength(); ++i) {
        const auto ch = static_cast<unsigned char>(strNick.GetAt(i));
        if (ch < 0x20 || ch == 0x7F)
            strNick.SetAt(i, ' ');
    }
    return strNick;
}

// The item's text: the string up to its first line break.
CString ItemText(UINT nID)
{
    CString strText;
    strText.LoadString(nID);
    const int nBreak = strText.Find('\n');
    return nBreak >= 0 ? strText.Left(nBreak) : strText;
}

}  // namespace

CPaint* CVelmoraView::GetFirstNoteOwner() const
{
    if (m_selection.empty())
        return nullptr;
    CPaint* pObject = m_selection.front()->m_pShape;
    return pObject != nullptr && pObject->IsMapNode() ? pObject : nullptr;
}

int CVelmoraView::ShowTextNote(BOOL bFocus)
{
    // The bar is the main frame's, made with it; without one there is
    // nothing to show.
    CTextNoteLink* pBar = NoteBar();
    if (pBar == nullptr)
        return 0;
    if (!pBar->IsShown())
        pBar->ShowBar();
    CPaint* pNode = nullptr;
    for (const auto& pItem : m_selection) {
        if (pItem->m_pShape != nullptr && pItem->m_pShape->IsMapNode()) {
            pNode = pItem->m_pShape;
            break;
        }
    }
    if (pNode == nullptr)
        return 1;
    CString strText = pNode->GetDesc();
    if (strText.IsEmpty()) {
        const CString strAuthor = NoteAuthor();
        if (!strAuthor.IsEmpty())
            strText = strAuthor + ": ";
    }
    pBar->BindShape(this, pNode, &strText, bFocus);
    return 1;
}

void CVelmoraView::DeleteTextNote()
{
    CPaint* pNode = GetFirstNoteOwner();
    CVelmoraDoc* pDoc = GetDocument();
    if (pNode == nullptr || pNode->GetDesc().IsEmpty() || pDoc == nullptr)
        return;
    pDoc->BeginUndoTransaction();
    pDoc->AddUndoRecord(std::make_unique<CUndoRecord>(
        UNDO_KIND_INFO_TEXTS, pNode, std::make_unique<CUndoTextPair>(pNode->GetName(), pNode->GetDesc())));
    pDoc->AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_NAME, nullptr, IDS_ACTION_REMOVE_TEXT_NOTE));
    pNode->Invalidate();
    pNode->SetDesc(CString());
    pDoc->EndUndoTransaction();
    if (CTextNoteLink* pBar = NoteBar(); pBar != nullptr && pBar->IsShown()) {
        // Unbound first: the edit losing the focus as the bar hides would
        // otherwise write the old text back into the emptied note.
        if (pBar->IsBoundTo(this))
            pBar->Unbind();
        pBar->HideBar();
    }
    InvalidateChanged();
}

void CVelmoraView::OnEditTextNote()
{
    if (IsGestureRunning())
        return;
    ShowTextNote(TRUE);
}

void CVelmoraView::OnUpdateEditTextNote(CCmdUI* pCmdUI)
{
    const CPaint* pNode = GetFirstNoteOwner();
    if (pNode == nullptr || IsGestureRunning() || NoteBar() == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(ItemText(pNode->GetDesc().IsEmpty() ? ID_ADD_TEXT_NOTE : IDS_ACTION_EDIT_TEXT_NOTE));
}

void CVelmoraView::OnTextNoteWindow()
{
    CTextNoteLink* pBar = NoteBar();
    if (pBar == nullptr || IsGestureRunning())
        return;
    if (pBar->IsBarWindowVisible())
        pBar->CommitAndHide();
    else
        ShowTextNote(TRUE);
}

void CVelmoraView::OnUpdateTextNoteWindow(CCmdUI* pCmdUI)
{
    CTextNoteLink* pBar = NoteBar();
    if (pBar == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->SetCheck(pBar->IsBarWindowVisible() ? 1 : 0);
    pBar->SaveState();
    // Committing a note opens a transaction of its own beside a gesture's.
    pCmdUI->Enable(IsGestureRunning() ? FALSE : TRUE);
}

void CVelmoraView::OnDeleteTextNote()
{
    if (IsGestureRunning())
        return;
    DeleteTextNote();
}

void CVelmoraView::OnUpdateDeleteTextNote(CCmdUI* pCmdUI)
{
    const CPaint* pNode = GetFirstNoteOwner();
    pCmdUI->Enable(pNode != nullptr && !pNode->GetDesc().IsEmpty() && !IsGestureRunning());
}
