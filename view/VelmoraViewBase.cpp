// CVelmoraView as the document and its undo engine reach it (CMapViewBase).
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "view/VelmoraView.h"

CPaint* CVelmoraView::GetRootShape() const
{
    return m_pPageGroup;
}

BOOL CVelmoraView::IsSelected(const CPaint* pObject) const
{
    return FindInSelection(pObject) >= 0;
}

void CVelmoraView::SelectShape(CPaint* pObject)
{
    SelectShape(pObject, FALSE);
}

void CVelmoraView::DeselectAll()
{
    DeselectAll(-1);
}

void CVelmoraView::AddSelectedHandle(CPaint*, const CHandleTriple&)
{
}

void CVelmoraView::ForgetMultiSelection()
{
}

void CVelmoraView::RecheckHandles(CPaint*)
{
}

void CVelmoraView::RevalidateSelection()
{
}

BOOL CVelmoraView::IsTextModified() const
{
    return FALSE;
}

void CVelmoraView::CommitTextEdit()
{
}

void CVelmoraView::EndTextEdit()
{
}

void CVelmoraView::SyncEditorCharFormat(int, DWORD, int, int)
{
}

void CVelmoraView::SyncEditorParagraphFormat(int, double, int, int)
{
}

void CVelmoraView::SyncEditorBlockFormat(int, double)
{
}

void CVelmoraView::SyncEditorText(int, int, const CString&)
{
}

void CVelmoraView::OnEditorUndoMark(int, int)
{
}

void CVelmoraView::OnEditorRedoMark(CPaint*, int, int, int, int)
{
}

void CVelmoraView::CloseWindow()
{
}

void CVelmoraView::ShowPage(int nPage)
{
    AttachPage(nPage);
}

void CVelmoraView::SetRootShape(CPaint*)
{
}

double CVelmoraView::GetPageWidth() const
{
    return m_pContext->GetPageWidth();
}

double CVelmoraView::GetPageHeight() const
{
    return m_pContext->GetPageHeight();
}

void CVelmoraView::RedrawSelectionMarks()
{
}

void CVelmoraView::MarkSheetRefit()
{
}

void CVelmoraView::UpdateZoomRange()
{
}

void CVelmoraView::GetFileViewSettings(CLoadedViewSettings&) const
{
}
