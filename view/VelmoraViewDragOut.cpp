// The view as a drag source: a move of selected objects that leaves the
// window goes on as a drag and drop of copies of them. The move is taken
// back first, so the drag starts from the page as it was; the drop and,
// after a move, the deletion of the dragged objects are one undo step; a
// drag brought back over this view and page is cancelled by the drop
// source and the move goes on in the view.
#include <memory>
#include <new>

#include "document/Page.h"
#include "document/VelmSrvrItem.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ViewGeometryUtil.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/PageBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/ShapeDeletion.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/WinApp.h"
#include "platform/ole/DragDrop.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"
#include "view/XorScope.h"

namespace {

// What the restored objects are left to do at the next recalculation: be
// redrawn, rebuild their rows and placement, keep their glue to guides and
// their ends where they are.
constexpr int32_t kPutBackFlags = kUpdInvalidate | kUpdRows | kUpdParentTransform | kUpdInvalidateFirst
    | kUpdGuideGlue | kUpdEndPointsDone;

using view_support::kMaxOutlinedObjects;

// The program's own marks of a drop: shapes copied (Ctrl) and moved.
constexpr DWORD kOwnCopy = 0x10;
constexpr DWORD kOwnMove = 0x20;
constexpr DWORD kDragEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | kOwnCopy | kOwnMove;

}  // namespace

void CVelmoraView::PutMovedObjectsBack(const CDPoint& offset)
{
    m_pContext->BeginRecalc();
    for (const CMoveRecord& record : m_tempShapes) {
        CPaint* pShape = record.m_pShape;
        if (pShape == nullptr)
            continue;
        pShape->SetViewContext(m_pContext.get());
        if (pShape->GetInteraction() == INTERACT_MOVE
            && pShape->CheckLayer(CViewContext::kLayerHiddenOrLocked) == 0) {
            CDPoint back(0.0 - offset.x, 0.0 - offset.y);
            pShape->TrackHandleDrag(back, 0);
        }
        pShape->EndHandleDrag(0);
        if (record.m_pSnapshot != nullptr)
            pShape->RestorePositionFormulas(*record.m_pSnapshot);
        pShape->SetFlags(0);
        pShape->AddFlags(kPutBackFlags);
        pShape->RecalcGlue();
    }
    m_pContext->EndRecalc();
}

void CVelmoraView::StartOleDrag()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || m_pContext == nullptr || m_pContext->GetInteractionMode() != modeMoveObjects
        || m_nOleDragState != 0)
        return;

    // The move's picture and timers stop; the move is taken back, on the
    // window and in the objects, and its transaction dropped.
    StopDelayTimer();
    StopAutoScroll();
    const CDPoint moved = CDPoint(0.0, 0.0) - m_ptMoveOffset;
    pDoc->CancelUndoTransaction();
    if (GetSafeHwnd() != nullptr && !IsPaintBlocked()) {
        CDC* pDC = GetDC();
        if (pDC != nullptr) {
            OnPrepareDC(pDC);
            CDrawDevice* pDev = m_pContext->GetDevice();
            CDC* pOldDC = pDev->GetDC();
            m_pContext->SetDC(pDC);
            // The figure shows while the objects are off the press point.
            if (!m_bFirstDraw && m_ptCur != m_ptDown) {
                CXorScope scope(pDev, RGB(255, 255, 255));
                DrawMovedOutline();
            }
            m_pContext->SetDC(pOldDC);
            ReleaseDC(pDC);
        }
    }
    PutMovedObjectsBack(moved);
    const UINT nMouseFlags = m_nMouseFlags;
    EndGesture();

    // The copies, at drawing scale 1 with their box at the origin, go to a
    // server item that owns them; they are freed on every path.
    std::unique_ptr<CGroup> pGroup;
    try {
        pGroup = CloneSelectionToGroup(FALSE, nullptr);
    } catch (CException&) {
        pGroup.reset();
    } catch (const std::bad_alloc&) {
        pGroup.reset();
    }
    if (pGroup == nullptr) {
        pDoc->RefreshAllViews(0, 0);
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
        return;
    }
    const CDPoint lo = *pGroup->GetBoundsMin();
    const CDPoint hi = *pGroup->GetBoundsMax();
    std::unique_ptr<CVelmSrvrItem> pItem;
    try {
        pItem = std::make_unique<CVelmSrvrItem>(pDoc, pGroup.get(), TRUE);
        pGroup.release();
    } catch (CException&) {
        pItem.reset();
    } catch (const std::bad_alloc&) {
        pItem.reset();
    }
    if (pItem == nullptr) {
        pDoc->RefreshAllViews(0, 0);
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
        return;
    }

    // The dragged picture's box in screen pixels, the pointer at its
    // middle.
    CRect rcDrag = m_pContext->PageToDeviceRect(CDRect(lo.x, lo.y, hi.x, hi.y));
    rcDrag.NormalizeRect();
    ScaleRectToOrigin(rcDrag, m_pContext->GetDrawingScale());
    const CPoint ptOffset(rcDrag.Width() / 2, rcDrag.Height() / 2);

    // Drops into views of this document record into this transaction, so
    // that the drop and the deletion after a move are one undo step.
    pDoc->BeginUndoTransaction();
    m_nOleDragState = 1;
    DROPEFFECT effect = DROPEFFECT_NONE;
    BOOL bFailed = FALSE;
    try {
        effect = pItem->DoDragDrop(this, &rcDrag, ptOffset, TRUE, kDragEffects);
    } catch (CException&) {
        bFailed = TRUE;
    } catch (const std::bad_alloc&) {
        bFailed = TRUE;
    }
    m_nOleDragState = 0;

    // A move deletes the dragged objects; guides were not dragged.
    int nRefused = CShapeDeletion::kDeleted;
    if ((effect & DROPEFFECT_MOVE) != 0 || effect == kOwnMove) {
        m_pContext->BeginRecalc();
        for (int i = GetSelectionCount() - 1; i >= 0; --i) {
            CPaint* pObject = GetSelectedObject(i);
            if (pObject == nullptr || pObject->GetType() == SHAPE_GUIDE)
                continue;
            nRefused |= DeleteShape(pObject, TRUE);
        }
        m_pContext->SetShapesChanged(1);
        m_pContext->EndRecalc();
    }
    pDoc->EndUndoTransaction();

    // Back over the view and page it started from: the move goes on from
    // the press, as if the pointer had never left.
    const BOOL bResume = effect == DROPEFFECT_NONE && !bFailed && pItem->DragEndedOverStart()
        && GetSafeHwnd() != nullptr && ::GetAsyncKeyState(VK_LBUTTON) < 0;
    pItem.reset();
    if (bResume) {
        m_nMouseFlags = nMouseFlags;
        m_pContext->SetInteractionMode(modePressObject);
        pDoc->BeginUndoTransaction();
        m_ptPrev = m_ptDown;
        m_ptPrevRaw = m_ptDownRaw;
        m_ptMoveOffset = CDPoint(0.0, 0.0);
        m_bFirstDraw = 1;
        m_bMoved = 0;
        SetCapture();
        Invalidate(FALSE);
    } else {
        pDoc->RefreshAllViews(0, 0);
    }

    if (nRefused != CShapeDeletion::kDeleted) {
        ReportDeleteRefusal(nRefused);
    } else {
        m_pContext->SetShapesChanged(1);
        if (auto* pPage = dynamic_cast<CPage*>(m_pContext->GetPage()))
            pPage->UpdateChanged();
    }
    if (bFailed)
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
}
