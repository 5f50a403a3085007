// The in-place frame: placement, bars in the container, merged menu, accelerators.
#include "platform/ole/OleIPFrameWnd.h"

IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)

COleIPFrameWnd::COleIPFrameWnd() = default;

COleIPFrameWnd::~COleIPFrameWnd() = default;

BOOL COleIPFrameWnd::CreateInPlace(COleServerDoc* pDoc, CView* pContainerView, UINT nIDResource)
{
    (void)pDoc;
    (void)pContainerView;
    (void)nIDResource;
    return FALSE;
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc)
{
    (void)pWndFrame;
    (void)pWndDoc;
    return TRUE;
}

void COleIPFrameWnd::OnShowControlBars(BOOL bShow)
{
    (void)bShow;
}

void COleIPFrameWnd::RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    (void)lpPosRect;
    (void)lpClipRect;
}

BOOL COleIPFrameWnd::MergeMenus(HMENU hMenuContainerGroups, HMENU hMenuServer)
{
    (void)hMenuContainerGroups;
    (void)hMenuServer;
    return FALSE;
}

void COleIPFrameWnd::RemoveMergedMenu()
{
}

BOOL COleIPFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    return CFrameWnd::PreTranslateMessage(pMsg);
}
