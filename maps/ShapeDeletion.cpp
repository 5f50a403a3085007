// Deleting an object with undo; detaching attached objects.
#include "maps/ShapeDeletion.h"

#include <memory>
#include <utility>
#include <vector>

#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/CellSnapshot.h"
#include "engine/render/DrawingBase.h"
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

// The formulas the system wrote (a connection point following a member's
// line end, a tip keeping its distance from its parent) are turned into
// values by the deletion without a record, as the engine records only the
// user's formulas. Those of the deleted object and of the shapes wired to
// it are kept here before, and recorded for the ones that were frozen, so
// that Undo gives the map back as it was.
class CGeneratedFormulas {
public:
    void Collect(CPaint* pShape)
    {
        if (pShape == nullptr)
            return;
        for (const auto& pControl : pShape->GetControls())
            for (CCell* pCell : {&pControl->X, &pControl->Y})
                Keep(pShape, pCell);
        for (const auto& pPoint : pShape->GetConnections())
            for (CCell* pCell : {&pPoint->X, &pPoint->Y})
                Keep(pShape, pCell);
        for (CCell* pCell : {&pShape->BeginX, &pShape->BeginY, &pShape->EndX, &pShape->EndY})
            Keep(pShape, pCell);
        CTransformCells& x = *pShape->GetTransformCells();
        for (CCell* pCell : {&x.Width, &x.Height, &x.PinX, &x.PinY, &x.LocPinX, &x.LocPinY, &x.Angle})
            Keep(pShape, pCell);
    }
    void CollectTree(CPaint* pShape)
    {
        if (pShape == nullptr)
            return;
        Collect(pShape);
        for (int i = 0; i < pShape->GetMemberCount(); i++)
            CollectTree(pShape->GetMember(i));
    }
    // Records the kept formulas that are no longer formulas.
    void RecordFrozen(CDrawingBase& drawing)
    {
        for (Kept& kept : m_Kept)
            if (!kept.pCell->IsFormula())
                drawing.RecordCellChange(kept.pShape, std::move(kept.pSnapshot));
        m_Kept.clear();
    }

private:
    struct Kept {
        CPaint* pShape;
        CCell* pCell;
        std::unique_ptr<CCellSnapshot> pSnapshot;
    };
    void Keep(CPaint* pShape, CCell* pCell)
    {
        if (pCell->IsFormula() && pCell->HasFlag8() && !pCell->IsLocked())
            m_Kept.push_back({pShape, pCell, MakeCellSnapshot(pCell, 0)});
    }
    std::vector<Kept> m_Kept;
};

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
    CDrawingBase* pDrawing = pContext != nullptr ? pContext->GetDrawing() : nullptr;
    const bool bRecord = bUndo && pDrawing != nullptr && pDrawing->IsUndoTransactionOpen();
    CGeneratedFormulas generated;
    if (bRecord) {
        generated.CollectTree(pShape);
        // The branches hanging on it and the objects attached to it.
        if (const auto* pChildren = pContext->GetConnections(pShape))
            for (CCellOwner* pChild : *pChildren)
                generated.Collect(dynamic_cast<CPaint*>(pChild));
        for (CPaint* pAttached : pShape->GetAttachedObjects())
            generated.Collect(pAttached);
    }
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
    if (bRecord)
        generated.RecordFrozen(*pDrawing);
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
