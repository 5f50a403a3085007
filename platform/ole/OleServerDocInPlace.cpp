// The server document active in place in a container view.
#include <vector>

#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleIPFrameWnd.h"

namespace {

// The documents active in place in this process: one per container frame.
std::vector<COleServerDoc*>& ActiveInPlace()
{
    // Built on the first call and returned by reference, so callers change the one list. A
    // document is added once its in-place frame is stored and is removed at the start of
    // DeactivateInPlace.
    static std::vector<COleServerDoc*> docs;
    return docs;
}

CWnd* TopLevelOf(CView* pView)
{
    return pView != nullptr && pView->GetSafeHwnd() != nullptr ? pView->GetTopLevelParent() : nullptr;
}

}  // namespace

// Works in two stages: the first makes the frame and its view and brings the item to activeState,
// the second adds the user interface and brings it to activeUIState. A document already active in
// this view skips the first, so a later call with bUIActivate set only adds the second. FALSE
// means the first stage failed.
BOOL COleServerDoc::ActivateInPlace(CView* pContainerView, BOOL bUIActivate)
{
    if (pContainerView == nullptr || pContainerView->GetSafeHwnd() == nullptr)
        return FALSE;
    // An object active in another view is taken down first. That clears m_pInPlaceFrame, so the
    // block below builds a new frame in the new view.
    COleClientItem* pItem = m_pContainerItem;
    if (m_pInPlaceFrame != nullptr && pItem != nullptr && pItem->m_pView != pContainerView)
        DeactivateInPlace();
    if (m_pInPlaceFrame == nullptr) {
        if (pItem != nullptr && !pItem->CanActivate())
            return FALSE;
        // Activating an object closes the one active in the same frame.
        CWnd* pTop = TopLevelOf(pContainerView);
        // The loop runs over a copy, because DeactivateInPlace erases its document from the shared
        // list and would invalidate the iteration.
        std::vector<COleServerDoc*> others = ActiveInPlace();
        for (COleServerDoc* pOther : others) {
            if (pOther == this || pOther->m_pInPlaceFrame == nullptr)
                continue;
            COleClientItem* pOtherItem = pOther->m_pContainerItem;
            CView* pOtherView = pOtherItem != nullptr ? pOtherItem->m_pView : nullptr;
            if (TopLevelOf(pOtherView) != pTop)
                continue;
            pOther->DeactivateInPlace();
            if (pOtherItem != nullptr)
                pOtherItem->Close();
        }

        // The item's window context is the view it becomes active in.
        if (pItem != nullptr)
            pItem->m_pView = pContainerView;
        // Before m_pInPlaceFrame is set, the item's view is the only state of the item to undo
        // here. Each failure path disposes of its own frame and then calls this.
        auto Fail = [pItem]() -> BOOL {
            if (pItem != nullptr)
                pItem->m_pView = nullptr;
            return FALSE;
        };
        CDocTemplate* pTemplate = GetDocTemplate();
        // The template gets the first try at making the frame. If it returns none, one is made
        // from the template's frame class, or a plain COleIPFrameWnd when there is no such class.
        CFrameWnd* pMade = pTemplate != nullptr ? pTemplate->CreateOleFrame(pContainerView, this, TRUE)
                                                : nullptr;
        auto* pFrame = dynamic_cast<COleIPFrameWnd*>(pMade);
        if (pMade != nullptr && pFrame == nullptr) {
            pMade->DestroyWindow();
            return Fail();
        }
        if (pFrame == nullptr) {
            CRuntimeClass* pClass = pTemplate != nullptr ? pTemplate->m_pOleFrameClass : nullptr;
            CObject* pObject = pClass != nullptr ? pClass->CreateObject() : new COleIPFrameWnd;
            pFrame = dynamic_cast<COleIPFrameWnd*>(pObject);
            if (pFrame == nullptr) {
                // This object has no window yet, so it is deleted directly.
                delete pObject;
                return Fail();
            }
        }
        const UINT nIDResource = pTemplate != nullptr ? pTemplate->m_nIDEmbeddingResource : 0;
        if (pFrame->GetSafeHwnd() == nullptr) {
            // A window made and failed has freed the frame already.
            bool bDeleted = false;
            // The frame reports its own deletion through this flag. Once it is set, pFrame must
            // not be touched, not even to clear the pointer; otherwise the pointer is cleared,
            // since the flag is a local about to go out of scope.
            pFrame->m_pbDeleted = &bDeleted;
            const BOOL bMade = pFrame->CreateInPlace(this, pContainerView, nIDResource);
            if (bDeleted)
                return Fail();
            pFrame->m_pbDeleted = nullptr;
            if (!bMade) {
                if (pFrame->GetSafeHwnd() != nullptr)
                    pFrame->DestroyWindow();
                else
                    delete pFrame;
                return Fail();
            }
        }
        // The document's view inside the frame.
        if (pFrame->GetDlgItem(AFX_IDW_PANE_FIRST) == nullptr && pTemplate != nullptr) {
            // Reached only when the frame has no pane yet, so a view made along with the frame is
            // not doubled. The template's in-place view class is preferred to its ordinary one.
            CCreateContext context;
            context.m_pNewViewClass = pTemplate->m_pOleViewClass != nullptr ? pTemplate->m_pOleViewClass
                                                                            : pTemplate->m_pViewClass;
            context.m_pCurrentDoc = this;
            context.m_pNewDocTemplate = pTemplate;
            context.m_pCurrentFrame = pFrame;
            if (context.m_pNewViewClass != nullptr) {
                if (auto* pView = dynamic_cast<CView*>(pFrame->CreateView(&context))) {
                    pFrame->SetActiveView(pView, FALSE);
                    pView->SendMessage(WM_INITIALUPDATE);
                }
            }
        }
        // From here on the document counts as active. The frame, the list and the item's state are
        // all set before OnActivate, so the item's handler sees the finished state.
        m_pInPlaceFrame = pFrame;
        ActiveInPlace().push_back(this);
        if (pItem != nullptr) {
            pItem->m_pView = pContainerView;
            pItem->m_nItemState = COleClientItem::activeState;
            pItem->OnActivate();
        }
        CRect rectPos;
        CRect rectClip;
        if (pItem != nullptr) {
            pItem->OnGetItemPosition(rectPos);
            pItem->OnGetClipRect(rectClip);
        }
        // An item that gives no clipping rectangle is clipped to the whole client area of the
        // container's view.
        if (rectClip.IsRectEmpty())
            pContainerView->GetClientRect(&rectClip);
        pFrame->RepositionFrame(&rectPos, &rectClip);
    }
    // An item already in activeUIState is skipped, so its menus are not merged twice and
    // OnActivateUI is not repeated.
    if (bUIActivate && (pItem == nullptr || pItem->m_nItemState != COleClientItem::activeUIState)) {
        CView* pContainer = pItem != nullptr ? pItem->m_pView : pContainerView;
        CDocument* pContainerDoc = pContainer != nullptr ? pContainer->GetDocument() : nullptr;
        CDocTemplate* pContainerTemplate = pContainerDoc != nullptr ? pContainerDoc->GetDocTemplate()
                                                                    : nullptr;
        m_pInPlaceFrame->OnShowControlBars(TRUE);
        m_pInPlaceFrame->MergeResourceMenus(
            pContainerTemplate != nullptr ? pContainerTemplate->m_nIDContainerResource : 0);
        if (pItem != nullptr) {
            pItem->m_nItemState = COleClientItem::activeUIState;
            pItem->OnActivateUI();
        }
        if (CWnd* pPane = m_pInPlaceFrame->GetDlgItem(AFX_IDW_PANE_FIRST))
            pPane->SetFocus();
    }
    return TRUE;
}

// Undoes ActivateInPlace in reverse: user interface, data, frame, then the item's state. It does
// nothing when the document is not active, so callers need not check first.
void COleServerDoc::DeactivateInPlace()
{
    COleIPFrameWnd* pFrame = m_pInPlaceFrame;
    if (pFrame == nullptr)
        return;
    COleClientItem* pItem = m_pContainerItem;
    std::vector<COleServerDoc*>& docs = ActiveInPlace();
    // Leaving the list comes before the callbacks, so an activation started from one of them does
    // not find this document there.
    std::erase(docs, this);
    if (pItem != nullptr && pItem->m_nItemState == COleClientItem::activeUIState) {
        pItem->m_nItemState = COleClientItem::activeState;
        pItem->OnDeactivateUI(FALSE);
    }
    pFrame->RemoveServerUI();
    // The object's last state goes into the container before its frame.
    if (pItem != nullptr)
        SaveEmbedding();
    // Cleared before the window is destroyed, so a nested call during the destruction returns at
    // once instead of destroying the frame again.
    m_pInPlaceFrame = nullptr;
    // Kept now because the item's m_pView is cleared below, while the view still has to be
    // repainted at the end.
    CView* pView = pItem != nullptr ? pItem->m_pView : nullptr;
    if (pFrame->GetSafeHwnd() != nullptr)
        pFrame->DestroyWindow();
    if (pItem != nullptr) {
        pItem->m_nItemState = COleClientItem::loadedState;
        pItem->m_pView = nullptr;
        pItem->OnDeactivate();
    }
    if (pView != nullptr && pView->GetSafeHwnd() != nullptr)
        pView->Invalidate();
}
