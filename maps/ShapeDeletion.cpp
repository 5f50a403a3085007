// Deleting an object with undo; detaching attached objects.
#include "maps/ShapeDeletion.h"

#include <memory>

#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapUndo.h"
#include "maps/MapViewRole.h"

namespace {

// Protection kind of the LockDelete bit.
constexpr int kLockDeleteKind = 7;

CDocumentBase* DocumentOf(const CMapViewRole& view)
{
    CVelmoraDoc* pDoc = view.GetMapDocument();
    return pDoc != nullptr ? static_cast<CDocumentBase*>(pDoc) : nullptr;
}

}  // namespace

CShapeDeletion::CShapeDeletion(CMapViewRole& view)
    : m_view(view)
{
}

int CShapeDeletion::DeleteShape(CPaint* pShape, BOOL bUndo)
{
    if (pShape == nullptr)
        return kDeleted;
    CGroup* pParent = dynamic_cast<CGroup*>(pShape->GetParent());
    if (pParent != nullptr && pParent->GetMemberCount() == 1 && pParent->ObjID() != 0)
        return kOnlyMember;
    if (pShape->IsLocked(kLockDeleteKind))
        return kDeleteLocked;
    // An object in the middle of an interaction is left alone.
    if (pShape->GetInteraction() != -1 || pParent == nullptr)
        return kDeleted;

    CViewContext* pContext = m_view.GetMapContext();
    CDocumentBase* pDoc = DocumentOf(m_view);
    pShape->SetViewContext(pContext);
    if (pDoc != nullptr) {
        pDoc->CollectViewsShowing(pShape);
        pDoc->CloseCollectedViews();
    }
    const int nIndex = pParent->IndexOfMember(pShape);
    std::unique_ptr<CPaint> pOwned = nIndex >= 0 ? pParent->RemoveMember(nIndex) : nullptr;
    pShape->SetViewContext(pContext);
    pShape->Invalidate();
    if (pDoc != nullptr)
        pDoc->DeselectInAllViews(pShape);
    pShape->DropCellReferences(1);
    DetachObjects(pShape);
    pShape->ReleaseID();
    if (!pOwned)
        return kDeleted;
    if (bUndo) {
        auto pPlacement = std::make_unique<CUndoPlacement>();
        pPlacement->m_nIndex = nIndex;
        pPlacement->m_pParent = pParent;
        auto pRecord = std::make_unique<CUndoRecord>(UNDO_KIND_OBJECT_DELETED, pShape, std::move(pPlacement));
        // The record keeps the object alive for Undo; without an open
        // transaction it is dropped, and the object with it.
        pRecord->TakeObject(std::move(pOwned));
        map_undo::Add(m_view, std::move(pRecord));
        return kDeleted;
    }
    pOwned.reset();
    // The history may still name the object.
    if (pDoc != nullptr)
        pDoc->OnShapesDestroyedWithoutUndo();
    return kDeleted;
}

void CShapeDeletion::DetachObjects(CPaint* pShape)
{
    if (pShape == nullptr)
        return;
    if (pShape->IsMapObject()) {
        // A copy: each detach takes the object off the branch's list.
        const std::vector<CPaint*> attached = pShape->GetAttachedObjects();
        for (auto it = attached.rbegin(); it != attached.rend(); ++it)
            DetachObject(*it);
        return;
    }
    if (pShape->GetRole() == ROLE_ATTACHED)
        DetachObject(pShape);
}

void CShapeDeletion::DetachObject(CPaint* pShape)
{
    if (pShape == nullptr)
        return;
    pShape->Invalidate();
    map_undo::Add(m_view,
                  std::make_unique<CUndoRecord>(UNDO_KIND_OWNER_DETACHED, pShape,
                                                std::make_unique<CUndoShapeRef>(pShape->GetOwner())));
    pShape->SetOwnerObject(nullptr, 0);
    // The formulas that tied it to the branch go; it stays where it is.
    if (pShape->Is2D()) {
        CTransformCells* pCells = pShape->GetTransformCells();
        pShape->SetCellValueUndoable(&pCells->PinX, 1);
        pShape->SetCellValueUndoable(&pCells->PinY, 1);
        return;
    }
    if (pShape->GetConnectBegin() == nullptr) {
        pShape->SetCellValueUndoable(&pShape->BeginX, 1);
        pShape->SetCellValueUndoable(&pShape->BeginY, 1);
    }
    if (pShape->GetConnectEnd() == nullptr) {
        pShape->SetCellValueUndoable(&pShape->EndX, 1);
        pShape->SetCellValueUndoable(&pShape->EndY, 1);
    }
}
