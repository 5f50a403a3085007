// CViewDropTarget: the calls go to the view of the window; a window that is
// no view takes nothing.
#include "view/ViewDropTarget.h"

#include "platform/mfc/View.h"

namespace {

// The dynamic_cast gives null for a null pWnd as well as for a window of another class, so one
// test in each handler covers both. The view is looked up again on each call and nothing is kept
// between calls.
CView* ViewOf(CWnd* pWnd)
{
    return dynamic_cast<CView*>(pWnd);
}

}  // namespace

DROPEFFECT CViewDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                        CPoint point)
{
    CView* pView = ViewOf(pWnd);
    return pView != nullptr ? pView->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CViewDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                       CPoint point)
{
    CView* pView = ViewOf(pWnd);
    return pView != nullptr ? pView->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void CViewDropTarget::OnDragLeave(CWnd* pWnd)
{
    if (CView* pView = ViewOf(pWnd))
        pView->OnDragLeave();
}

BOOL CViewDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    CView* pView = ViewOf(pWnd);
    return pView != nullptr ? pView->OnDrop(pDataObject, dropEffect, point) : FALSE;
}

DROPEFFECT CViewDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                     DROPEFFECT dropList, CPoint point)
{
    CView* pView = ViewOf(pWnd);
    // In MFC's protocol -1 from OnDropEx means "not handled" and sends the drop on to OnDrop,
    // which answers FALSE for the same window. DROPEFFECT_NONE would instead count as a handled
    // drop without effect. DROPEFFECT is unsigned, hence the cast.
    return pView != nullptr ? pView->OnDropEx(pDataObject, dropDefault, dropList, point)
                            : static_cast<DROPEFFECT>(-1);
}

DROPEFFECT CViewDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    CView* pView = ViewOf(pWnd);
    return pView != nullptr ? pView->OnDragScroll(dwKeyState, point) : DROPEFFECT_NONE;
}
