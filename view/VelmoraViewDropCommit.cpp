// The drop: the temporary objects of the drag become members of the page
// shown, selected, joined in a connect mode and attached to the branch the
// drag framed, recorded as one undo step. A drag from a view of the same
// document records into its source's transaction, so that a move (the
// copies here, the originals deleted there) is undone as one.
#include <memory>
#include <utility>
#include <vector>

#include "document/Page.h"
#include "document/ShapeDragState.h"
#include "document/UndoPayloads.h"
#include "document/VelmoraDoc.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/GlueSearchIndex.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "view/DropDrawScope.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"

namespace {

using view_support::kMaxOutlinedObjects;

// The drag is the program's own, from a view of this document: its source
// holds the transaction the drop records into.
bool IsDragFromDocument(const CVelmoraDoc* pDoc)
{
    const CShapeDragState* pState = CShapeDragState::Get();
    if (pState == nullptr || pState->m_pDragView == nullptr)
        return false;
    CView* pSource = pState->m_pDragView->GetViewWindow();
    return pSource != nullptr && pSource->GetDocument() == pDoc;
}

}  // namespace

BOOL CVelmoraView::CommitDrop(int x, int y)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || !m_pContext || m_pPageGroup == nullptr || m_dropShapes.empty())
        return TRUE;

    // 1 and 2. The last step to the drop point; the figures come off.
    m_ptPrev = m_ptCur;
    m_ptPrevRaw = m_ptCurRaw;
    m_ptMouseDevPrev = m_ptMouseDev;
    m_ptMouseDev = CPoint(x, y);
    CDPoint pt(x, y);
    m_pContext->DeviceToPagePoint(pt);
    m_ptCurRaw = pt;
    const CDPoint step = SnapDropOffset();
    if (step.x != 0.0 || step.y != 0.0) {
        {
            CDropDrawScope scope(*this);
            if (scope.IsReady() && m_bOutlinesDrawn) {
                if (m_nTrackCount > kMaxOutlinedObjects) {
                    DrawRubberBand();
                } else {
                    for (CPaint* pShape : m_dropShapes)
                        pShape->DrawTracking(nullptr);
                }
                m_bOutlinesDrawn = 0;
            }
        }
        // The objects land where the pointer let go, drawn or not.
        for (CPaint* pShape : m_dropShapes)
            pShape->MoveBy(step);
    }

    // 3 and 4. One record holding every dropped object.
    const bool bOwnTransaction = !IsDragFromDocument(pDoc);
    if (bOwnTransaction)
        pDoc->BeginUndoTransaction();
    std::vector<CPaint*> dropped;
    dropped.swap(m_dropShapes);
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    if (pDrawing != nullptr) {
        auto pList = std::make_unique<CUndoObjectList>();
        pList->m_Objects = dropped;
        pDrawing->AddUndoRecord(UNDO_KIND_OBJECTS_ADDED, m_pPageGroup, 0, std::move(pList));
    }

    // 5. Into the page; objects of other kinds get their ids now.
    const bool bNative = m_nDropKind == 1 || m_nDropKind == 5;
    for (CPaint* pShape : dropped) {
        pShape->SetInteractionState(INTERACT_IDLE);
        m_pPageGroup->AddChild(std::unique_ptr<CPaint>(pShape));
        if (!bNative)
            pShape->AllocateID();
        pShape->MakeRelativeToParentB();
        pShape->MakeRelativeToParentA();
    }

    // 6. In a connect mode, or with a connector tool, the first plain
    // selected object is joined to what was dropped.
    const int nConnect = m_pContext->GetConnectMode();
    const int nTool = m_pContext->GetMode();
    CPaint* pAnchor = nullptr;
    if (nConnect != CViewContext::kConnectNone || nTool == TOOL_CONNECTOR || nTool == TOOL_DIRECT_CONNECTOR) {
        for (const auto& pItem : m_selection) {
            CPaint* pShape = pItem->m_pShape;
            if (pShape != nullptr && pShape->GetType() != SHAPE_GUIDE && !pShape->IsConnector()
                && !pShape->IsMapObject()) {
                pAnchor = pShape;
                break;
            }
        }
    }

    // 7 and 8. The dropped objects alone selected, laid out in place.
    DeselectAll(-1);
    m_pContext->SetShapesChanged(1);
    CGlueSearchScope glueIndex;
    for (CPaint* pShape : dropped) {
        pShape->Recalculate(m_pContext.get(), &dropped);
        pShape->ForEachRowUpdate();
        if (auto* pGroup = dynamic_cast<CGroup*>(pShape))
            pGroup->ForEachChildReset();
        pShape->UpdateBounds();
        pShape->UpdateHandles();
        SelectShape(pShape, TRUE);
        pShape->UpdateParentLink();
    }

    // 9. The anchor joined to each dropped object but guides and lines.
    if (pAnchor != nullptr) {
        std::vector<CPaint*> joined{pAnchor};
        for (CPaint* pShape : dropped)
            if (pShape->GetType() != SHAPE_GUIDE && !pShape->IsConnector())
                joined.push_back(pShape);
        const bool bStraight = nConnect == CViewContext::kConnectDirect
            || (nConnect == CViewContext::kConnectNone && nTool == TOOL_DIRECT_CONNECTOR);
        ConnectShapes(joined, bStraight ? TRUE : FALSE);
    }

    // 10. The native reader's undo group ends; the framed branch takes the
    // plain objects.
    m_pContext->EndUndoGroup();
    if (m_pAttachTarget != nullptr) {
        std::vector<CPaint*> attached = dropped;
        AttachShapesToBranch(attached);
    }
    auto* pPage = dynamic_cast<CPage*>(m_pContext->GetPage());
    if (pPage != nullptr)
        pPage->UpdateChanged();

    // 11 and 12.
    if (bOwnTransaction)
        pDoc->EndUndoTransaction();
    if (pPage != nullptr) {
        pPage->SetNeedsUpdate(1);
        pPage->UpdateChanged();
    }
    pDoc->UpdateAllScrollBars();
    pDoc->RefreshAllViews(0, 0);
    return TRUE;
}
