// The document's walks over its map views: selections, handles, windows that
// show objects leaving the document, update rectangles, redraws, refreshes,
// scroll bars and page-break refits, the contexts of a shared page root, and
// the page an object lies on.
#include <algorithm>

#include "document/DocumentBase.h"
#include "document/Drawing.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "document/UndoPayloads.h"
#include "engine/render/PageBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "platform/mfc/View.h"

namespace {

// Whether pShape is pObject or lies inside it.
bool IsWithin(const CPaint* pShape, const CPaint* pObject)
{
    for (const CPaint* p = pShape; p != nullptr; p = p->GetParent())
        if (p == pObject)
            return true;
    return false;
}

}  // namespace

void CDocumentBase::DeselectAllInViews(int)
{
    for (int i = 0; i < GetViewCount(); ++i) {
        if (CMapViewBase* pView = GetMapView(i)) {
            pView->DeselectAll();
            pView->InvalidateView();
        }
    }
}

void CDocumentBase::DeselectInAllViews(CPaint* pObject)
{
    for (int i = 0; i < GetViewCount(); ++i)
        if (CMapViewBase* pView = GetMapView(i))
            pView->DeselectShape(pObject);
}

void CDocumentBase::ReplaceInSelections(CPaint* pOld, CPaint* pNew)
{
    for (int i = 0; i < GetViewCount(); ++i)
        if (CMapViewBase* pView = GetMapView(i))
            pView->ReplaceInSelection(pOld, pNew);
}

void CDocumentBase::SelectInViews(CPaint* pObject, const std::vector<CHandleTriple>* pHandles)
{
    if (pObject == nullptr)
        return;
    // A step that runs after the object's removal in the same transaction
    // names an object the page no longer holds: its marks would stand on
    // nothing and later commands act on it.
    const auto* pParent = dynamic_cast<const CGroup*>(pObject->GetParent());
    if (pParent == nullptr || pParent->IndexOfMember(pObject) == -1)
        return;
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView == nullptr || pView->GetRootShape() != pObject->GetParent() || pView->IsSelected(pObject))
            continue;
        pView->SelectShape(pObject);
        if (pHandles != nullptr)
            for (const CHandleTriple& handle : *pHandles)
                pView->AddSelectedHandle(pObject, handle);
    }
}

void CDocumentBase::CollectViewsShowing(CPaint* pObject)
{
    if (pObject == nullptr)
        return;
    // Every road by which an object leaves its page passes here first: no
    // view keeps editing its text.
    for (int i = 0; i < GetViewCount(); ++i)
        if (CMapViewBase* pView = GetMapView(i))
            pView->EndEditOfLeavingObject(pObject);
    // A step that runs after the object's removal in the same transaction
    // names an object the page no longer holds: its marks would stand on
    // nothing and later commands act on it.
    const auto* pParent = dynamic_cast<const CGroup*>(pObject->GetParent());
    if (pParent == nullptr || pParent->IndexOfMember(pObject) == -1)
        return;
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView != nullptr && pView->GetRootShape() != nullptr && IsWithin(pView->GetRootShape(), pObject))
            m_ViewsToClose.push_back(pView);
    }
}

void CDocumentBase::CloseCollectedViews()
{
    std::vector<CMapViewBase*> views;
    views.swap(m_ViewsToClose);
    std::sort(views.begin(), views.end());
    views.erase(std::unique(views.begin(), views.end()), views.end());
    // A view may be gone by the time its turn comes (closing one window
    // can close others).
    for (CMapViewBase* pView : views)
        if (IsOwnView(pView))
            pView->CloseWindow();
}

void CDocumentBase::CloseAllViews()
{
    std::vector<CMapViewBase*> views;
    for (int i = 0; i < GetViewCount(); ++i)
        if (CMapViewBase* pView = GetMapView(i))
            views.push_back(pView);
    for (CMapViewBase* pView : views)
        if (IsOwnView(pView))
            pView->CloseWindow();
}

BOOL CDocumentBase::IsOwnView(const CMapViewBase* pView) const
{
    if (pView == nullptr)
        return FALSE;
    for (int i = 0; i < GetViewCount(); ++i)
        if (GetMapView(i) == pView)
            return TRUE;
    return FALSE;
}

// The root of the page the view's context shows, or the view's own root
// when the context has no page.
CPaint* PageRootOf(CMapViewBase* pView)
{
    if (CViewContext* pContext = pView->GetViewContext())
        if (CPageBase* pPage = pContext->GetPage())
            if (CPaint* pRoot = CPaint::FromOwner(pPage->GetRootGroup()))
                return pRoot;
    return pView->GetRootShape();
}

void CDocumentBase::InvalidateRectInViews(CPaint* pObject, const CDRect& rect)
{
    if (pObject == nullptr)
        return;
    const int nID = pObject->ObjID();
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView == nullptr || pView->GetRootShape() == nullptr)
            continue;
        CPaint* pRoot = PageRootOf(pView);
        if (pRoot != pObject && pRoot->FindByID(nID) == nullptr)
            continue;
        if (CViewContext* pContext = pView->GetViewContext())
            pContext->SetInvalidRect(rect);
        pView->RedrawPage();
    }
}

void CDocumentBase::RedrawAllViews()
{
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView != nullptr && pView->GetRootShape() != nullptr)
            pView->RedrawSelectionMarks();
    }
}

void CDocumentBase::RecheckHandlesInViews(CPaint* pObject)
{
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView != nullptr && pView->GetRootShape() != nullptr)
            pView->RecheckHandles(pObject);
    }
}

void CDocumentBase::RemovePickedPointInViews(int nPoint, CPaint* pObject, int nKind)
{
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView != nullptr && pView->GetRootShape() != nullptr)
            pView->RemovePickedPoint(nPoint, pObject, nKind);
    }
}

void CDocumentBase::InsertPickedPointInViews(const CHandleTriple& point, CPaint* pObject, int nKind,
                                             BOOL bPick)
{
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView != nullptr && pView->GetRootShape() != nullptr)
            pView->InsertPickedPoint(point, pObject, nKind, bPick);
    }
}

void CDocumentBase::UpdateAllScrollBars()
{
    const CDrawing* pDrawing = GetDrawing();
    const bool bRefit = IsShowingPageBreaks() && pDrawing != nullptr && pDrawing->GetPrintSize() != 0;
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView == nullptr || pView->GetRootShape() == nullptr)
            continue;
        pView->UpdateScrollBars();
        if (bRefit)
            pView->MarkSheetRefit();
    }
}

void CDocumentBase::RefreshAllViews(int bRedraw, int)
{
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView == nullptr || pView->GetRootShape() == nullptr)
            continue;
        pView->InvalidateView();
        pView->GetRootShape()->UpdateTextLayout();
        CViewContext* pContext = pView->GetViewContext();
        if (!bRedraw || pContext == nullptr)
            continue;
        // A view without a window has no client area to add.
        if (CView* pWindow = pView->GetViewWindow()) {
            CRect rcClient;
            pWindow->GetClientRect(&rcClient);
            pContext->SetInvalidRect(pContext->DeviceToPageRect(rcClient));
        }
        pView->RedrawPage();
    }
}

void CDocumentBase::RebindOtherViews(const CMapViewBase* pView)
{
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pOther = GetMapView(i);
        if (pOther != nullptr && pOther != pView && pOther->GetRootShape() != nullptr)
            PageRootOf(pOther)->SetViewContext(pOther->GetViewContext());
    }
}

void CDocumentBase::RevalidateSelections()
{
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView != nullptr && pView->GetRootShape() != nullptr)
            pView->RevalidateSelection();
    }
}

CPage* CDocumentBase::PageOfObject(const CPaint* pObject) const
{
    CDrawing* pDrawing = GetDrawing();
    if (pObject == nullptr || pDrawing == nullptr)
        return nullptr;
    const CPaint* pTop = pObject;
    while (pTop->GetParent() != nullptr)
        pTop = pTop->GetParent();
    for (int i = 0; i < pDrawing->GetPageCount(); ++i)
        if (pDrawing->GetPage(i)->GetRootGroup() == pTop)
            return pDrawing->GetPage(i);
    return nullptr;
}

int CDocumentBase::GetPageIndexOfObject(const CPaint* pObject) const
{
    CPage* pPage = PageOfObject(pObject);
    return pPage != nullptr ? GetDrawing()->FindPage(pPage) : -1;
}
