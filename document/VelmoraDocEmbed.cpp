// The document as a server of containers, and its ties to its frames.
#include "document/VelmoraDoc.h"

void CVelmoraDoc::UpdateFrameCounts()
{
    COleServerDoc::UpdateFrameCounts();
}

BOOL CVelmoraDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    return COleServerDoc::CanCloseFrame(pFrame);
}

BOOL CVelmoraDoc::SaveModified()
{
    return COleServerDoc::SaveModified();
}

void CVelmoraDoc::PreCloseFrame(CFrameWnd* pFrame)
{
    COleServerDoc::PreCloseFrame(pFrame);
}

COleClientItem* CVelmoraDoc::GetInPlaceActiveItem(CWnd* pWnd)
{
    return COleServerDoc::GetInPlaceActiveItem(pWnd);
}

COleServerItem* CVelmoraDoc::OnGetEmbeddedItem()
{
    return COleServerDoc::OnGetEmbeddedItem();
}

void CVelmoraDoc::OnSetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    COleServerDoc::OnSetItemRects(lpPosRect, lpClipRect);
}

void CVelmoraDoc::OnDeactivate()
{
    COleServerDoc::OnDeactivate();
}

void CVelmoraDoc::OnDeactivateUI(BOOL bUndoable)
{
    COleServerDoc::OnDeactivateUI(bUndoable);
}

void CVelmoraDoc::OnFrameWindowActivate(BOOL bActivate)
{
    COleServerDoc::OnFrameWindowActivate(bActivate);
}

void CVelmoraDoc::OnShowControlBars(CFrameWnd* pFrameWnd, BOOL bShow)
{
    COleServerDoc::OnShowControlBars(pFrameWnd, bShow);
}

void CVelmoraDoc::OnResizeBorder(LPCRECT lpRectBorder, void* lpUIWindow, BOOL bFrame)
{
    COleServerDoc::OnResizeBorder(lpRectBorder, lpUIWindow, bFrame);
}

void CVelmoraDoc::FinishTextEditInFrame(CFrameWnd* pFrame)
{
    (void)pFrame;
}

void CVelmoraDoc::SetPageFromOpeningItem(CVelmSrvrItem* pItem)
{
    (void)pItem;
}

CPaint* CVelmoraDoc::FindObjectOfItem(COleClientItem* pItem)
{
    (void)pItem;
    return nullptr;
}
