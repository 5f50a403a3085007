// CPreviewView: pages, zoom, scrolling and the preview bar's commands.
#include "platform/mfc/PreviewView.h"

#include "platform/mfc/DC.h"

IMPLEMENT_DYNCREATE(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() = default;

BOOL CPreviewView::SetPrintView(CView* /*pPrintView*/)
{
    return FALSE;
}

void CPreviewView::SetZoomState(UINT /*nNewState*/, UINT /*nPage*/, CPoint /*point*/)
{
}

void CPreviewView::SetCurrentPage(UINT /*nPage*/, BOOL /*bClearRatios*/)
{
}

void CPreviewView::SetPages(UINT /*nPages*/)
{
}

UINT CPreviewView::FindPageRect(CPoint& /*point*/) const
{
    return 0;
}

void CPreviewView::ClosePreview()
{
}

void CPreviewView::OnDraw(CDC* /*pDC*/)
{
}

void CPreviewView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CPreviewView::OnPreviewClose()
{
}

void CPreviewView::OnNextPage()
{
}

void CPreviewView::OnPrevPage()
{
}

void CPreviewView::OnPreviewPrint()
{
}

void CPreviewView::OnNumPageChange()
{
}

void CPreviewView::OnZoomIn()
{
}

void CPreviewView::OnZoomOut()
{
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* /*pCmdUI*/)
{
}

void CPreviewView::OnUpdateNextPage(CCmdUI* /*pCmdUI*/)
{
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* /*pCmdUI*/)
{
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* /*pCmdUI*/)
{
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* /*pCmdUI*/)
{
}

void CPreviewView::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
}

void CPreviewView::OnMButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
}

BOOL CPreviewView::OnMouseWheel(UINT /*nFlags*/, short /*zDelta*/, CPoint /*pt*/)
{
    return FALSE;
}

void CPreviewView::OnHScroll(UINT /*nSBCode*/, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
}

void CPreviewView::OnVScroll(UINT /*nSBCode*/, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
}

void CPreviewView::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
}

BOOL CPreviewView::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}
