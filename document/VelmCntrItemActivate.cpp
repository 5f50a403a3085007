// The container item while its object runs: changes, position, activation.
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "document/UndoPayloads.h"
#include "document/VelmCntrItem.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/OleObj.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/View.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleTemplateServer.h"

namespace {

// The object's misc status: its user interface is active only while it is
// active in place, so it hides when that interface goes.
constexpr DWORD kMiscInsideOut = 0x80;
constexpr LONG kVerbHide = -3;

// The misc status of the class the server document's template serves.
DWORD MiscStatusOfServer(const COleServerDoc* pServer)
{
    const CDocTemplate* pTemplate = pServer != nullptr ? pServer->GetDocTemplate() : nullptr;
    if (pTemplate == nullptr)
        return 0;
    for (const COleServerClass& entry : COleServerClassTable::Get().GetEntries())
        if (entry.pTemplate == pTemplate)
            return entry.dwMiscStatus;
    return 0;
}

}  // namespace

CVelmoraDoc* CVelmCntrItem::GetDocument() const
{
    return dynamic_cast<CVelmoraDoc*>(COleClientItem::GetDocument());
}

CMapViewBase* CVelmCntrItem::GetActiveView() const
{
    return dynamic_cast<CMapViewBase*>(COleClientItem::GetActiveView());
}

void CVelmCntrItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam)
{
    COleClientItem::OnChange(nCode, dwParam);
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    // The shape showing the object takes its new extent (one undo step of
    // the document's own when no command is recording), then every view
    // redraws it.
    if (nCode == OLE_CHANGED || nCode == OLE_SAVED) {
        CDrawing* pDrawing = pDoc->GetDrawing();
        for (int n = 0; n < pDrawing->GetPageCount(); ++n) {
            CPage* pPage = pDrawing->GetPage(n);
            if (pPage != nullptr && NotifyItemChanged(pPage->GetRootGroup(), this) != nullptr)
                break;
        }
    }
    pDoc->UpdateAllViews(nullptr);
}

void CVelmCntrItem::OnDataChangedExternally(const std::vector<BYTE>& previousRecord)
{
    // The bytes from the desktop's copy and the new extent that follows are
    // one undo step: the item's former record, then the shape's size.
    CVelmoraDoc* pDoc = GetDocument();
    CPaint* pShape = pDoc != nullptr && !previousRecord.empty() ? pDoc->FindObjectOfItem(this) : nullptr;
    CDrawing* pDrawing = pDoc != nullptr ? pDoc->GetDrawing() : nullptr;
    const bool bRecord = pShape != nullptr && pDrawing != nullptr;
    // A change while a command records joins that command's step.
    const bool bStep = bRecord && !pDrawing->IsUndoTransactionOpen() && pDoc->BeginItemUndoStep();
    if (bRecord && pDrawing->IsUndoTransactionOpen())
        pDrawing->AddUndoRecord(UNDO_KIND_ITEM_DATA, pShape, 0,
                                std::make_unique<CUndoItemRecord>(previousRecord));
    COleClientItem::OnDataChangedExternally(previousRecord);
    if (bStep)
        pDoc->EndItemUndoStep();
    if (pDoc != nullptr)
        pDoc->SetModifiedFlag();
}

void CVelmCntrItem::OnGetItemPosition(CRect& rPosition)
{
    rPosition = m_rectPosition;
    if (!rPosition.IsRectEmpty())
        return;
    // Not drawn yet: the shape's frame on its view's device, which drawing
    // would have given the item.
    CVelmoraDoc* pDoc = GetDocument();
    auto* pShape = pDoc != nullptr ? dynamic_cast<COleObj*>(pDoc->FindObjectOfItem(this)) : nullptr;
    if (pShape == nullptr || pShape->GetViewContext() == nullptr)
        return;
    rPosition = pShape->GetDeviceFrame();
}

BOOL CVelmCntrItem::OnChangeItemPosition(const CRect& rectPos)
{
    return COleClientItem::OnChangeItemPosition(rectPos) ? TRUE : FALSE;
}

void CVelmCntrItem::OnActivate()
{
    // One object active in place per view: the other one closes first.
    CView* pView = COleClientItem::GetActiveView();
    CVelmoraDoc* pDoc = GetDocument();
    if (pView != nullptr && pDoc != nullptr) {
        for (POSITION pos = pDoc->GetStartPosition(); pos != nullptr;) {
            COleClientItem* pOther = pDoc->GetNextClientItem(pos);
            if (pOther != nullptr && pOther != this && pOther->GetActiveView() == pView
                && pOther->IsInPlaceActive()) {
                pOther->Close();
                break;
            }
        }
    }
    COleClientItem::OnActivate();
}

void CVelmCntrItem::OnDeactivateUI(BOOL bUndoable)
{
    COleClientItem::OnDeactivateUI(bUndoable);
    if ((MiscStatusOfServer(GetServerDoc()) & kMiscInsideOut) != 0)
        Activate(kVerbHide, COleClientItem::GetActiveView());
    CVelmoraDoc* pDoc = GetDocument();
    CPaint* pShape = pDoc != nullptr ? pDoc->FindObjectOfItem(this) : nullptr;
    if (pShape == nullptr)
        return;
    pDoc->BeginUndoTransaction();
    pShape->UpdateObjectView();
    pDoc->EndUndoTransaction();
}

BOOL CVelmCntrItem::CanActivate()
{
    // Not inside a map that is itself active in place in a container.
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc != nullptr && pDoc->IsInPlaceActive())
        return FALSE;
    return COleClientItem::CanActivate();
}
