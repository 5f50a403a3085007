// The release of a move of objects: without Ctrl the moved objects stay
// where the drag took them and the move is recorded; with Ctrl they go back
// where they were and copies of the selection are put down at the new place
// instead, as one undo step of their own. Objects dropped onto a branch are
// attached to it either way.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "document/UndoPayloads.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/GlueSearchIndex.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Mouse.h"
#include "view/VelmoraView.h"
#include "view/XorScope.h"

namespace {

// The Ctrl release: the moved objects put back as they were and copies of
// the selection put down by offset, selected, in a transaction of their own;
// answers the copies.
std::vector<CPaint*> CopyMovedObjects(CVelmoraView& view, const CDPoint& offset)
{
    CViewContext* pContext = view.GetContext();
    CVelmoraDoc* pDoc = view.GetDocument();
    // The drag's records go: putting the objects back is no change.
    if (pDoc != nullptr)
        pDoc->CancelUndoTransaction();

    view.PutMovedObjectsBack(offset);

    if (pDoc != nullptr)
        pDoc->BeginUndoTransaction();
    // The originals in the page's stacking order, whatever order they were
    // selected in, so that the copies stack as they do.
    std::vector<CPaint*> originals;
    for (const auto& pItem : view.m_selection)
        if (pItem->m_pShape != nullptr && pItem->m_pShape->GetHolder() != nullptr)
            originals.push_back(pItem->m_pShape);
    std::stable_sort(originals.begin(), originals.end(), [](const CPaint* a, const CPaint* b) {
        if (a->GetHolder() != b->GetHolder())
            return std::less<const CGroup*>()(a->GetHolder(), b->GetHolder());
        return a->GetIndexInParent() < b->GetIndexInParent();
    });
    view.DeselectAll(-1);

    CDrawingBase* pDrawing = pContext->GetDrawing();
    const int nLayer = pDrawing != nullptr ? pDrawing->GetActiveLayer() : 0;
    std::vector<CPaint*> copies;
    std::vector<CGluedControl> controls;
    pContext->BeginRecalc();
    pContext->BeginUndoGroup();
    for (CPaint* pOriginal : originals) {
        std::unique_ptr<CPaint> pCopy = pOriginal->Clone();
        if (pCopy == nullptr)
            continue;
        CGroup* pParent = pOriginal->GetHolder();
        CPaint* pRaw = pCopy.get();
        pRaw->SetParent(pParent);
        pRaw->SetViewContext(pContext);
        pRaw->SetParentTransform(pParent->GetLocalToPageTransform());
        pRaw->AllocateID();
        pRaw->SetLayer(nLayer);
        pParent->AddChild(std::move(pCopy));
        const int nCopy = static_cast<int>(copies.size());
        const CShapeControlList& rows = pRaw->GetControls();
        for (size_t j = 0; j < rows.size(); ++j)
            controls.push_back(CGluedControl{nCopy, static_cast<int>(j),
                                             CDPoint(rows[j]->X.GetValue(), rows[j]->Y.GetValue())});
        copies.push_back(pRaw);
    }
    // One record per parent (the parents are few: the page's root, unless
    // members of groups were selected): Undo takes its copies out together.
    std::vector<std::unique_ptr<CUndoObjectList>> lists;
    std::vector<CGroup*> parents;
    for (CPaint* pCopy : copies) {
        const auto it = std::find(parents.begin(), parents.end(), pCopy->GetHolder());
        if (it == parents.end()) {
            parents.push_back(pCopy->GetHolder());
            lists.push_back(std::make_unique<CUndoObjectList>());
            lists.back()->m_Objects.push_back(pCopy);
        } else {
            lists[static_cast<size_t>(it - parents.begin())]->m_Objects.push_back(pCopy);
        }
    }
    for (size_t i = 0; i < parents.size() && pDrawing != nullptr; ++i)
        pDrawing->AddUndoRecord(UNDO_KIND_OBJECTS_ADDED, parents[i], 0, std::move(lists[i]));
    // Recalculated where the originals stand: a copied line glues to the
    // copies of its targets, and an end whose target was not copied is
    // free.
    {
        CGlueSearchScope glueIndex;
        for (CPaint* pCopy : copies)
            pCopy->Recalculate(pContext, &copies);
    }

    for (CPaint* pCopy : copies) {
        pCopy->UpdateParentLink();
        if (pCopy->GetRole() == ROLE_ATTACHED && pCopy->GetOwner() == nullptr)
            pCopy->SetRole(0);
        view.SelectShape(pCopy);
        pCopy->MoveWithGlue(offset, copies);
        if (pCopy->Is2D())
            continue;
        pCopy->AddFlags(kUpdConnector);
        if (pDrawing != nullptr && pCopy->GetConnectBegin() != nullptr)
            pDrawing->AddUndoRecord(UNDO_KIND_BEGIN_GLUE_RELEASED, pCopy, 0, nullptr);
        if (pDrawing != nullptr && pCopy->GetConnectEnd() != nullptr)
            pDrawing->AddUndoRecord(UNDO_KIND_END_GLUE_RELEASED, pCopy, 0, nullptr);
        pCopy->AddFlags(kUpdRelativeB | kUpdEndPointsDone);
    }
    pContext->EndUndoGroup();
    pContext->EndRecalc();

    // A copied branch stays a branch of its parent: putting the controls
    // back may let its start go, so it is glued back onto the parent's
    // connection point afterwards.
    std::vector<CPaint*> parentBranches;
    parentBranches.reserve(copies.size());
    for (CPaint* pCopy : copies)
        parentBranches.push_back(pCopy->IsMapObject() ? pCopy->GetParentBranch() : nullptr);
    view.UpdateGluedConnectors(controls, copies);
    for (size_t i = 0; i < copies.size(); ++i) {
        if (parentBranches[i] != nullptr && copies[i]->GetParentBranch() == nullptr)
            copies[i]->GlueToParentConnection(parentBranches[i]);
    }

    const int nConnect = pContext->GetConnectMode();
    if (nConnect != CViewContext::kConnectNone && view.m_pFirstUnlocked != nullptr && !copies.empty()) {
        std::vector<CPaint*> joined{view.m_pFirstUnlocked};
        joined.insert(joined.end(), copies.begin(), copies.end());
        view.ConnectShapes(joined, nConnect == CViewContext::kConnectDirect ? TRUE : FALSE);
    }
    return copies;
}

}  // namespace

void CVelmoraView::CompleteMoveObjects(const CDPoint& offset)
{
    CDrawDevice* pDev = m_pContext->GetReadyDevice();
    // The last figure of the drag (outlines, or the frame of many) goes
    // first, while every object still stands where it was drawn.
    if (pDev != nullptr && !m_bFirstDraw) {
        CXorScope scope(pDev, RGB(255, 255, 255));
        DrawMovedOutline();
    }

    std::vector<CPaint*> dropped;
    if ((m_nMouseFlags & MK_CONTROL) != 0) {
        dropped = CopyMovedObjects(*this, offset);
    } else {
        // Objects on hidden or locked layers stayed where they were: they
        // end their drag but are not recorded as moved.
        m_pContext->BeginRecalc();
        for (const CMoveRecord& record : m_tempShapes) {
            CPaint* pShape = record.m_pShape;
            if (pShape == nullptr)
                continue;
            if (pShape->GetInteraction() == INTERACT_MOVE && IsDragFollower(pShape))
                dropped.push_back(pShape);
            pShape->EndHandleDrag(0);
            pShape->SetInteractionState(INTERACT_IDLE);
        }
        m_pContext->EndRecalc();
        AddMoveSizeUndo(offset, dropped);
    }

    if (m_pAttachTarget != nullptr && !dropped.empty())
        AttachShapesToBranch(dropped);
    DeleteTemporaryShapes();
}
