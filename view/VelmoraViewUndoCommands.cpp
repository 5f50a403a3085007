// Undo and Redo from the view's Edit menu and toolbar: a running text edit
// is settled first, then the document steps through its history. Neither
// runs while a mouse gesture holds its transaction open.
#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/CmdUI.h"
#include "view/VelmoraView.h"

namespace {

CUndoHistory* HistoryOf(const CVelmoraView& view)
{
    CVelmoraDoc* pDoc = view.GetDocument();
    return pDoc != nullptr ? pDoc->GetUndoHistory() : nullptr;
}

}  // namespace

void CVelmoraView::OnEditUndo()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || IsGestureRunning())
        return;
    // A modified edit becomes a step of its own, which this Undo then takes
    // back; an unmodified one simply ends and the last step is undone.
    if (IsEditingText()) {
        if (IsTextModified())
            CommitTextEdit(FALSE, TRUE);
        else
            EndTextEdit(TRUE);
    }
    pDoc->OnEditUndo();
}

void CVelmoraView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    const CUndoHistory* pHistory = HistoryOf(*this);
    pCmdUI->Enable(
        !IsGestureRunning()
        && ((IsEditingText() && IsTextModified()) || (pHistory != nullptr && pHistory->CanUndo())));
}

void CVelmoraView::OnEditRedo()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || IsGestureRunning())
        return;
    if (IsEditingText())
        EndTextEdit(TRUE);
    pDoc->OnEditRedo();
}

void CVelmoraView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    const CUndoHistory* pHistory = HistoryOf(*this);
    pCmdUI->Enable(!IsGestureRunning() && pHistory != nullptr && pHistory->CanRedo());
}
