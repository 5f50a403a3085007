// COleDocument's item list and storage, COleLinkingDoc's empty registration,
// and COleServerDoc's embedded item and not-embedded defaults.
#include "platform/ole/OleDocument.h"

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleIPFrameWnd.h"
#include "platform/ole/OleServerItem.h"

// Keeps the items embedded in a document and takes in-place editing down in order when a frame, a
// document or the object itself goes. COleDocument owns the items in its list, numbers them from a
// counter and holds one counted reference to the root storage. COleServerDoc adds the object's
// side: its in-place handlers act only while m_pInPlaceFrame is set, and the two that deactivate
// share m_bDeactivating, so that neither runs inside the other. COleLinkingDoc sits between them
// with a registration that does nothing.
IMPLEMENT_DYNAMIC(COleDocument, CDocument)
IMPLEMENT_DYNAMIC(COleLinkingDoc, COleDocument)
IMPLEMENT_DYNAMIC(COleServerDoc, COleLinkingDoc)

COleDocument::~COleDocument()
{
    // The items go before the root storage is released, since their data may live in its
    // sub-storages.
    COleDocument::DeleteContents();
    SetRootStorage(nullptr);
}

COleClientItem* COleDocument::GetNextClientItem(POSITION& rPosition) const
{
    return static_cast<COleClientItem*>(m_docItemList.GetNext(rPosition));
}

void COleDocument::PreCloseFrame(CFrameWnd* pFrame)
{
    // GetNextClientItem moves pos on before the item is closed, so the walk no longer needs this
    // item's node. With a null pFrame the loop is skipped and only the base class is told.
    for (POSITION pos = GetStartPosition(); pos != nullptr && pFrame != nullptr;) {
        COleClientItem* pItem = GetNextClientItem(pos);
        CView* pView = pItem != nullptr && pItem->IsInPlaceActive() ? pItem->GetActiveView() : nullptr;
        if (pView == nullptr || pView->GetSafeHwnd() == nullptr || pFrame->GetSafeHwnd() == nullptr)
            continue;
        // The view belongs to the closing frame when that is its parent frame or a window further
        // up. Items active in the document's other frames are left alone.
        if (pView->GetParentFrame() != pFrame && !::IsChild(pFrame->m_hWnd, pView->m_hWnd))
            continue;
        pItem->Deactivate();
        pItem->Close();
    }
    CDocument::PreCloseFrame(pFrame);
}

void COleDocument::AddItem(COleClientItem* pItem)
{
    // An item is listed at most once: RemoveItem takes out a single node, and a second one would
    // be left pointing at a deleted item.
    if (pItem != nullptr && m_docItemList.Find(pItem) == nullptr)
        m_docItemList.AddTail(pItem);
}

void COleDocument::RemoveItem(COleClientItem* pItem)
{
    if (POSITION pos = m_docItemList.Find(pItem))
        m_docItemList.RemoveAt(pos);
}

DWORD COleDocument::GetNewItemNumber()
{
    // The first item gets 1, the next 2. Neither RemoveItem nor DeleteContents turns the counter
    // back, so a removed item's number is not handed out again.
    return m_dwNextItemNumber++;
}

void COleDocument::SetRootStorage(IStorage* pStorage)
{
    // The new storage is counted before the old one is released, so setting the current root again
    // cannot drop its last reference.
    if (pStorage != nullptr)
        pStorage->AddRef();
    if (m_lpRootStg != nullptr)
        m_lpRootStg->Release();
    m_lpRootStg = pStorage;
}

COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd*)
{
    return nullptr;
}

void COleDocument::DeleteContents()
{
    // Each item leaves the list as it is deleted.
    while (!m_docItemList.IsEmpty()) {
        auto* pItem = static_cast<COleClientItem*>(m_docItemList.GetHead());
        delete pItem;
        // Only the address is compared, as pItem is already deleted. If the item took itself off
        // the list, the head is now the next item and must stay; if not, it is removed here so
        // that the loop moves on.
        if (!m_docItemList.IsEmpty() && m_docItemList.GetHead() == pItem)
            m_docItemList.RemoveHead();
    }
    CDocument::DeleteContents();
}

BOOL COleLinkingDoc::Register(COleObjectFactory*, LPCTSTR)
{
    return TRUE;
}

void COleLinkingDoc::Revoke()
{
}

void COleLinkingDoc::OnCloseDocument()
{
    Revoke();
    // May delete this document.
    COleDocument::OnCloseDocument();
}

COleServerDoc::~COleServerDoc()
{
    // The container's item must not keep a server that is gone.
    if (m_pContainerItem != nullptr && m_pContainerItem->GetServerDoc() == this)
        m_pContainerItem->SetServerDoc(nullptr);
    delete m_pEmbeddedItem;
}

COleServerItem* COleServerDoc::GetEmbeddedItem()
{
    // A null answer is not remembered: OnGetEmbeddedItem is asked again at the next call.
    if (m_pEmbeddedItem == nullptr)
        m_pEmbeddedItem = OnGetEmbeddedItem();
    return m_pEmbeddedItem;
}

COleServerItem* COleServerDoc::OnGetEmbeddedItem()
{
    return nullptr;
}

void COleServerDoc::OnDeactivate()
{
    if (m_pInPlaceFrame == nullptr || m_bDeactivating)
        return;
    // Leaving in-place editing puts the object's changes into the container.
    m_bDeactivating = TRUE;
    // Saving comes first, while the in-place frame still exists. A call to OnDeactivate or
    // OnDeactivateUI that arrives during these steps returns at once because of the flag.
    if (IsModified())
        SaveEmbedding();
    DeactivateInPlace();
    m_bDeactivating = FALSE;
}

void COleServerDoc::OnDeactivateUI(BOOL bUndoable)
{
    if (m_pInPlaceFrame == nullptr || m_bDeactivating)
        return;
    // The object's tools go; the container decides whether the object stays
    // active without them.
    m_bDeactivating = TRUE;
    m_pInPlaceFrame->OnShowControlBars(FALSE);
    m_pInPlaceFrame->RemoveMergedMenu();
    if (m_pContainerItem != nullptr) {
        // The state is lowered before the container is called, so its handler already sees the
        // item as active without tools. Any other state is kept.
        if (m_pContainerItem->m_nItemState == COleClientItem::activeUIState)
            m_pContainerItem->m_nItemState = COleClientItem::activeState;
        m_pContainerItem->OnDeactivateUI(bUndoable);
    }
    m_bDeactivating = FALSE;
}

void COleServerDoc::OnSetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    if (m_pInPlaceFrame != nullptr)
        m_pInPlaceFrame->RepositionFrame(lpPosRect, lpClipRect);
}

void COleServerDoc::OnFrameWindowActivate(BOOL bActivate)
{
    // The active object's view takes the keyboard when its container's
    // frame comes to the front.
    if (m_pInPlaceFrame == nullptr || !bActivate)
        return;
    if (CView* pView = m_pInPlaceFrame->GetActiveView())
        pView->SetFocus();
}

void COleServerDoc::OnShowControlBars(CFrameWnd* pFrameWnd, BOOL bShow)
{
    if (m_pInPlaceFrame == nullptr || pFrameWnd == nullptr)
        return;
    if (pFrameWnd == m_pInPlaceFrame->GetContainerFrame()
        || pFrameWnd == m_pInPlaceFrame->GetContainerDocFrame())
        m_pInPlaceFrame->OnShowControlBars(bShow);
}

void COleServerDoc::OnResizeBorder(LPCRECT lpRectBorder, void* lpUIWindow, BOOL bFrame)
{
    (void)lpRectBorder;
    (void)lpUIWindow;
    if (m_pInPlaceFrame == nullptr)
        return;
    // The object's bars live in the container's frames: lay them out again.
    CFrameWnd* pFrame = bFrame ? m_pInPlaceFrame->GetContainerFrame()
                               : m_pInPlaceFrame->GetContainerDocFrame();
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->RecalcLayout();
}

BOOL COleServerDoc::SaveModified()
{
    if (IsEmbedded())
        return TRUE;
    return COleLinkingDoc::SaveModified();
}
