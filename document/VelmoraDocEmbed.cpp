// The document as a server of containers, and its ties to its frames.
#include <algorithm>
#include <cstring>

#include "document/AppServices.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "document/VelmCntrItem.h"
#include "document/VelmSrvrItem.h"
#include "document/VelmoraDoc.h"
#include "engine/render/EmbeddedItem.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/OleObj.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/user/Paint.h"

namespace {

// The embedded-object shape's type (CPaint::GetType).
constexpr int kTypeEmbeddedObject = 6;

// The name must match exactly: an object of a derived class does not count, unlike with IsKindOf.
// A null object gives false, so callers may pass GetParentFrame's result unchecked.
bool IsOfClass(const CObject* pObject, const char* pszName)
{
    return pObject != nullptr && std::strcmp(pObject->GetRuntimeClass()->m_lpszClassName, pszName) == 0;
}

}  // namespace

void CVelmoraDoc::UpdateFrameCounts()
{
    // Every frame shows the plain title: no window numbers after it.
    CAppServices* pApp = GetAppServices();
    // The document's name is left out of the title while the application is still loading a
    // document; without application services it is added.
    const BOOL bAddToTitle = pApp == nullptr || !pApp->IsLoadingDocument();
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        CView* pView = GetNextView(pos);
        // GetNextView has already moved pos on, so skipping a view here cannot stall the loop.
        // Views without a window, or hidden ones, have no title to refresh.
        if (pView == nullptr || pView->GetSafeHwnd() == nullptr || !pView->IsWindowVisible())
            continue;
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(bAddToTitle);
    }
    // The Undo and Redo texts are refreshed along with the titles, even when no view was visible.
    UpdateUndoMenu();
}

BOOL CVelmoraDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    // Only the last child frame showing the document asks to save; an
    // in-place or open-in-window frame never asks here.
    if (!IsOfClass(pFrame, "CChildFrame"))
        return TRUE;
    // The frame being closed is still in the count. With two child windows of one view each,
    // closing the first finds 2 and asks nothing; closing the second finds 1 and goes on to
    // SaveModified.
    int nChildFrames = 0;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        CView* pView = GetNextView(pos);
        if (pView != nullptr && IsOfClass(pView->GetParentFrame(), "CChildFrame"))
            ++nChildFrames;
    }
    if (nChildFrames > 1)
        return TRUE;
    return SaveModified();
}

BOOL CVelmoraDoc::SaveModified()
{
    // The null sender leaves no item out: all of the document's server items hear of the content
    // before the base class decides whether to ask for a save.
    UpdateAllItems(nullptr, 0, nullptr, DVASPECT_CONTENT);
    return COleServerDoc::SaveModified();
}

void CVelmoraDoc::PreCloseFrame(CFrameWnd* pFrame)
{
    // An open text edit is committed first, while the frame still has its active view; the base
    // class then goes on with the closing.
    FinishTextEditInFrame(pFrame);
    COleServerDoc::PreCloseFrame(pFrame);
}

COleClientItem* CVelmoraDoc::GetInPlaceActiveItem(CWnd* pWnd)
{
    // Only the first selected object is looked at. Each failed step, from a window that is not a
    // map view to a shape without a client item, gives null, which the framework takes as no
    // active item.
    auto* pView = dynamic_cast<CMapViewBase*>(pWnd);
    if (pView == nullptr || pView->GetSelectionCount() == 0)
        return nullptr;
    CPaint* pObject = pView->GetSelectedObject(0);
    if (pObject == nullptr || pObject->GetType() != kTypeEmbeddedObject)
        return nullptr;
    auto* pOleObj = dynamic_cast<COleObj*>(pObject);
    if (pOleObj == nullptr)
        return nullptr;
    return dynamic_cast<COleClientItem*>(pOleObj->GetClientItem());
}

COleServerItem* CVelmoraDoc::OnGetEmbeddedItem()
{
    CPage* pPage = m_Drawing.GetPageCount() > 0 ? m_Drawing.GetPage(0) : nullptr;
    if (pPage == nullptr || pPage->GetRootGroup() == nullptr)
        return nullptr;
    // The framework keeps the returned item as m_pEmbeddedItem, where OnSetItemRects finds it
    // again. The item stands for the first page's root group, so without that group there is
    // nothing to embed.
    auto* pItem = new CVelmSrvrItem(this, pPage->GetRootGroup());
    // A document loaded from a file keeps the flag at 0, and with it the file commands that
    // OnUpdateFileCommand would grey.
    if (m_bLoadedFromFile == 0)
        m_bEmbeddedDoc = 1;
    return pItem;
}

void CVelmoraDoc::OnSetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    COleServerDoc::OnSetItemRects(lpPosRect, lpClipRect);
    auto* pItem = dynamic_cast<CVelmSrvrItem*>(m_pEmbeddedItem);
    if (pItem == nullptr || lpPosRect == nullptr)
        return;
    const LONG cx = lpPosRect->right - lpPosRect->left;
    const LONG cy = lpPosRect->bottom - lpPosRect->top;
    // An empty or inverted rectangle leaves the item's former extent as it is.
    if (cx <= 0 || cy <= 0)
        return;
    // The container gives pixels, but the item's extent is kept in 0.01 mm, the unit
    // SetPageFromOpeningItem counts on when it divides by 10.
    const SIZE extent = ScreenPixelsToHimetric(cx, cy);
    pItem->SetExtentRect(CRect(0, 0, extent.cx, extent.cy));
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
    if (pFrame == nullptr)
        return;
    // A frame without an active view gives null here too, since a dynamic_cast of null is null.
    auto* pView = dynamic_cast<CMapViewBase*>(pFrame->GetActiveView());
    if (pView != nullptr && pView->IsEditingText())
        pView->CommitTextEdit(FALSE, TRUE);
}

void CVelmoraDoc::SetPageFromOpeningItem(CVelmSrvrItem* pItem)
{
    // A document loaded from a file keeps its own page size; only a new one takes the size of the
    // item it is opened for.
    if (m_bLoadedFromFile != 0 || pItem == nullptr)
        return;
    m_pOpeningItem = pItem;
    // Page units are 0.1 mm; a side under one unit keeps the page's own.
    const CRect& extent = pItem->GetExtentRect();
    // The division drops the remainder. An extent of 10500 by 5 gives cx = 1050, a page 105 mm
    // wide, and cy = 0, so the page height stays unchanged.
    const LONG cx = extent.Width() / 10;
    const LONG cy = extent.Height() / 10;
    if (cx > 0)
        m_Drawing.SetPageWidth(cx);
    if (cy > 0)
        m_Drawing.SetPageHeight(cy);
    // The first map view is attached to page 0 only after the new size is set. Its window may not
    // exist yet, and then there is nothing to invalidate.
    if (CMapViewBase* pView = GetMapView(0)) {
        pView->AttachPage(0);
        if (CView* pWnd = pView->GetViewWindow(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->Invalidate(TRUE);
    }
}

// The way back from GetInPlaceActiveItem: from a client item to the shape that shows it.
CPaint* CVelmoraDoc::FindObjectOfItem(COleClientItem* pItem)
{
    // The shapes know their item by the interface they hold.
    auto* pKey = dynamic_cast<CEmbeddedItem*>(pItem);
    if (pKey == nullptr)
        return nullptr;
    // The pages are searched in order and the first match wins; a page without a root group is
    // passed over, and null means that no page holds the item.
    for (int n = 0; n < m_Drawing.GetPageCount(); ++n) {
        CPage* pPage = m_Drawing.GetPage(n);
        CGroup* pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
        if (pRoot == nullptr)
            continue;
        if (CPaint* pFound = pRoot->FindByObjectKey(pKey))
            return pFound;
    }
    return nullptr;
}
