// CVelmoraView: the editor's changes classified and gathered into steps,
// each written back into the text block as one undo transaction.
#include "view/VelmoraView.h"

void CVelmoraView::CommitTextEdit(BOOL, BOOL)
{
    // FIXME(in-place edit): the pending step written back.
}

void CVelmoraView::MirrorTextReplace(int, int, const CString&)
{
}

void CVelmoraView::FreezeTextEditor(int, int)
{
}

void CVelmoraView::RestoreTextEditor(CPaint*, int, int, int, int)
{
}
