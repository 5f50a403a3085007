// Esc: the mouse operation under way is abandoned. What it did to the
// objects is taken back (its open transaction replayed, the move's
// snapshots restored, handle drags ended where the press found them), an
// object it had just made is discarded, its transaction dropped, and the
// view is idle with no capture. The whole window is drawn again from the
// page rather than each figure inverted once more: a figure that a step
// did not draw (the objects back at the press point, a band without a
// movement) would otherwise be left on the window.
#include <cmath>
#include <memory>

#include "document/VelmoraDoc.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/PageBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "view/VelmoraView.h"

namespace {

// The root's member holding the object, searched from the top; -1 when the
// object is not one of them.
int FindTopMember(const CGroup& root, const CPaint* pObject)
{
    for (int i = root.GetMemberCount() - 1; i >= 0; --i) {
        if (root.GetMember(i) == pObject)
            return i;
    }
    return -1;
}

}  // namespace

void CVelmoraView::OnCancelOperation()
{
    if (!m_pContext || m_bCompleting)
        return;
    const int nMode = m_pContext->GetInteractionMode();
    if (nMode == modeIdle)
        return;
    CVelmoraDoc* pDoc = GetDocument();
    m_bCompleting = 1;

    // The paused picture, the timers and the text block's drag picture go.
    StopDelayTimer();
    StopAutoScroll();
    m_pTextDragBitmap.reset();
    m_bDragFeedback = 1;
    if (CPageBase* pPage = m_pContext->GetPage())
        pPage->SetUpdateLock(0);
    if (m_pPageGroup != nullptr)
        m_pPageGroup->SetViewContext(m_pContext.get());

    // The open transaction's records applied back, unrecorded.
    const auto rollBack = [&] {
        if (pDoc == nullptr)
            return;
        m_pContext->BeginRecalc();
        pDoc->ReplayOpenTransaction();
        m_pContext->EndRecalc();
    };
    // A new object of the operation leaves the page and is deleted.
    const auto discard = [&](CPaint* pObject) {
        if (pObject == nullptr || m_pPageGroup == nullptr)
            return;
        const int nIndex = FindTopMember(*m_pPageGroup, pObject);
        if (nIndex < 0)
            return;
        if (m_pHitShape == pObject)
            m_pHitShape = nullptr;
        if (m_pGlueTarget == pObject)
            m_pGlueTarget = nullptr;
        DeselectShape(pObject);
        pObject->DropCellReferences(1);
        pObject->ReleaseID();
        std::unique_ptr<CPaint> pOwned = m_pPageGroup->RemoveMember(nIndex);
        m_pContext->SetShapesChanged(1);
    };
    // Every object of a handle drag ends its drag; with bTurnBack a turned
    // object first turns back by what the drag has turned it.
    const auto endHandleDrags = [&](BOOL bTurnBack) {
        m_pContext->BeginRecalc();
        for (size_t i = 0; i < m_handleDrags.size(); ++i) {
            CPaint* pObject = GetSelectedObject(m_handleDrags[i].nSelection);
            if (pObject == nullptr)
                continue;
            if (bTurnBack && i < m_dragAngles.size() && i < m_dragStartAngles.size()) {
                CDPoint back(m_dragStartAngles[i] - m_dragAngles[i], 0.0);
                if (std::isfinite(back.x) && back.x != 0.0)
                    pObject->TrackHandleDrag(back, 0);
            }
            pObject->EndHandleDrag(0);
            pObject->SetHotHandle(-1);
            pObject->SetInteractionState(INTERACT_IDLE);
        }
        m_pContext->EndRecalc();
    };
    // A point pressed without being picked was picked for the drag alone.
    const auto resetHitHandle = [&] {
        if (m_nHitPoint != -1 && m_pHitShape != nullptr)
            ClearPickedPoints(m_pHitShape);
    };
    CPaint* pObject = m_pHitShape;

    switch (nMode) {
    case modePressVertex:
    case modePressGeometryHandle:
    case modePressSizeHandle:
        if (pObject != nullptr) {
            pObject->Invalidate();
            pObject->SetInteractionState(INTERACT_IDLE);
        }
        break;
    case modeDrawConnector:
        if (pObject != nullptr) {
            pObject->SetInteractionState(INTERACT_IDLE);
            rollBack();
            if (CPaint* pBegin = pObject->GetConnectBegin())
                m_pContext->RemoveReference(pObject, pBegin, 1);
            discard(pObject);
        }
        break;
    case modeDragNewConnectionPoint:
        if (pObject != nullptr) {
            pObject->SetInteractionState(INTERACT_IDLE);
            ClearPickedPoints(pObject);
            if (m_nHitPoint >= 0)
                pObject->RemoveConnectionPointAt(m_nHitPoint, 1);
            pObject->SetHotHandle(-1);
            pObject->Invalidate();
        }
        break;
    case modeRotateObjects:
    case modeRotateTextBlock:
        endHandleDrags(TRUE);
        resetHitHandle();
        break;
    case modeDragGeometryHandle:
        // The picked points' drag: every path of the selection took part.
        m_pContext->BeginRecalc();
        for (const auto& pItem : m_selection) {
            if (pItem->m_pShape != nullptr && pItem->m_pShape->GetInteraction() != INTERACT_IDLE) {
                pItem->m_pShape->EndHandleDrag(0);
                pItem->m_pShape->SetInteractionState(INTERACT_IDLE);
            }
        }
        m_pContext->EndRecalc();
        rollBack();
        resetHitHandle();
        break;
    case modeResizeObjects:
    case modeResizeTextBlock:
    case modeDragControlHandle:
    case modeDragEndPoint:
        endHandleDrags(FALSE);
        if (pObject != nullptr)
            pObject->SetInteractionState(INTERACT_IDLE);
        rollBack();
        resetHitHandle();
        break;
    case modeDrawPath:
        if (pObject != nullptr) {
            m_pContext->BeginRecalc();
            pObject->EndHandleDrag(0);
            pObject->SetInteractionState(INTERACT_IDLE);
            m_pContext->EndRecalc();
            discard(pObject);
        }
        break;
    case modeDragNewGuide:
        // A guide on a hidden or locked layer stays where it is.
        if (pObject != nullptr && pObject->CheckLayer(CViewContext::kLayerHiddenOrLocked) == 0) {
            pObject->SetInteractionState(INTERACT_IDLE);
            discard(pObject);
        }
        break;
    case modeDragVertex:
    case modeMoveTextBlock:
        if (pObject != nullptr) {
            m_pContext->BeginRecalc();
            pObject->EndHandleDrag(0);
            pObject->SetInteractionState(INTERACT_IDLE);
            m_pContext->EndRecalc();
        }
        rollBack();
        break;
    case modeRubberBand:
        *m_pContext->GetMarqueeRect() = CDRect();
        break;
    case modeMoveObjects:
        PutMovedObjectsBack(CDPoint(0.0, 0.0) - m_ptMoveOffset);
        DeleteTemporaryShapes();
        break;
    case modePan:
        RedrawRulers();
        break;
    default:
        if (pObject != nullptr && pObject->GetInteraction() != INTERACT_IDLE) {
            pObject->SetInteractionState(INTERACT_IDLE);
            pObject->Invalidate();
        }
        break;
    }

    // The common end: nothing of the operation is recorded or held.
    if (pDoc != nullptr)
        pDoc->CancelUndoTransaction();
    EndGesture();
    m_bFirstDraw = 0;
    m_bMoved = 0;
    if (GetSafeHwnd() != nullptr && CWnd::GetCapture() == this)
        ReleaseCapture();
    m_bCompleting = 0;

    // The whole window is drawn again, without the glue frame.
    m_rcGlueFeedback.SetRectEmpty();
    m_rcGlueFeedbackPrev.SetRectEmpty();
    if (GetSafeHwnd() != nullptr) {
        m_pContext->SetShapesChanged(1);
        CRect rcClient;
        GetClientRect(&rcClient);
        m_pContext->SetInvalidRect(m_pContext->DeviceToPageRect(rcClient));
    }
    InvalidateChanged();
}
