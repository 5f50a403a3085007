// The in-place frame: its bars in the container's frame, its popups and the library.
#include "app/InPlaceFrame.h"

IMPLEMENT_DYNCREATE(CInPlaceFrame, COleIPFrameWnd)

BEGIN_MESSAGE_MAP(CInPlaceFrame, COleIPFrameWnd)
END_MESSAGE_MAP()

CInPlaceFrame::CInPlaceFrame()
    : m_popups(this)
{
}

CInPlaceFrame::~CInPlaceFrame() = default;

BOOL CInPlaceFrame::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc)
{
    (void)pWndFrame;
    (void)pWndDoc;
    return FALSE;
}

int CInPlaceFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    (void)lpCreateStruct;
    return -1;
}

void CInPlaceFrame::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    (void)nIDCtl;
    (void)lpDrawItemStruct;
}

void CInPlaceFrame::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    (void)nIDCtl;
    (void)lpMeasureItemStruct;
}

LRESULT CInPlaceFrame::OnExitMenuLoop(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CInPlaceFrame::OnClosePopup(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CInPlaceFrame::OnPopupToolbar(WPARAM, LPARAM)
{
    return 0;
}

void CInPlaceFrame::OnOpenLibrary()
{
}

void CInPlaceFrame::OnUpdateOpenLibrary(CCmdUI* pCmdUI)
{
    (void)pCmdUI;
}
