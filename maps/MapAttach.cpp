// Attaching objects to a branch; Detach Object From Branch.
#include "maps/MapAttach.h"

#include <memory>

#include "document/UndoRecord.h"
#include "engine/cells/DRect.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapUndo.h"
#include "maps/MapViewRole.h"
#include "maps/ShapeDeletion.h"

namespace {

bool MayAttach(const CPaint* pShape, const CPaint* pTarget)
{
    return pShape != nullptr && pShape != pTarget && pShape->GetType() != SHAPE_GUIDE
        && pShape->GetRole() == ROLE_NONE;
}

// The cells that place the object: the pin, or a line's free ends.
std::vector<CCell*> PlaceCells(CPaint* pShape)
{
    if (pShape->Is2D()) {
        CTransformCells& cells = *pShape->GetTransformCells();
        return {&cells.PinX, &cells.PinY};
    }
    std::vector<CCell*> cells;
    if (pShape->GetConnectBegin() == nullptr) {
        cells.push_back(&pShape->BeginX);
        cells.push_back(&pShape->BeginY);
    }
    if (pShape->GetConnectEnd() == nullptr) {
        cells.push_back(&pShape->EndX);
        cells.push_back(&pShape->EndY);
    }
    return cells;
}

}  // namespace

CMapAttach::CMapAttach(CMapViewRole& view)
    : m_view(view)
{
}

int CMapAttach::AttachShapesToBranch(std::vector<CPaint*>& list, CPaint* pTarget)
{
    if (pTarget == nullptr)
        return 0;
    CDRect box;
    bool bFirst = true;
    for (size_t i = list.size(); i-- > 0;) {
        CPaint* pShape = list[i];
        if (!MayAttach(pShape, pTarget)) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        pShape->SetOwnerObject(pTarget, 1);
        map_undo::Add(m_view, std::make_unique<CUndoRecord>(UNDO_KIND_OWNER_ATTACHED, pShape));
        const CDPoint& lo = *pShape->GetBoundsMin();
        const CDPoint& hi = *pShape->GetBoundsMax();
        const CDRect bounds(lo.x, lo.y, hi.x, hi.y);
        if (bFirst)
            box = bounds;
        else
            box.UnionRect(box, bounds);
        bFirst = false;
    }
    if (list.empty() || !pTarget->IsMapObject()) {
        pTarget->Invalidate();
        return static_cast<int>(list.size());
    }

    CDRect anchor;
    pTarget->GetBranchAnchor(anchor);
    const CShapeControlList& controls = pTarget->GetControls();
    const bool bRight = controls.size() < 2 || controls[1]->X.GetValue() >= controls[0]->X.GetValue();
    const CDPoint offset(bRight ? anchor.right - box.left : anchor.left - box.right, anchor.top - box.bottom);

    // Each place cell as it was, so that Undo puts the objects back and
    // Redo brings the formulas that tie them.
    for (CPaint* pShape : list)
        for (CCell* pCell : PlaceCells(pShape))
            pShape->RecordCellChange(pCell);
    CViewContext* pContext = m_view.GetMapContext();
    if (pContext != nullptr)
        pContext->BeginRecalc();
    for (size_t i = list.size(); i-- > 0;) {
        if (pContext != nullptr && list[i]->GetViewContext() != pContext)
            list[i]->SetViewContext(pContext);
        list[i]->MoveWithGlue(offset, list);
    }
    if (pContext != nullptr)
        pContext->EndRecalc();
    // Tied only now: the move leaves plain values in the cells it sets, and
    // the formulas then keep each object at its new offset from the branch.
    for (CPaint* pShape : list)
        pShape->GlueToOwnerBranch();
    pTarget->Invalidate();
    return static_cast<int>(list.size());
}

BOOL CMapAttach::CanDetachObject() const
{
    for (int i = 0; i < m_view.GetMapSelectionCount(); i++) {
        const CPaint* pShape = m_view.GetMapSelected(i);
        if (pShape != nullptr && pShape->GetRole() == ROLE_ATTACHED)
            return TRUE;
    }
    return FALSE;
}

int CMapAttach::DetachObjectFromBranch()
{
    CShapeDeletion deletion(m_view);
    int nDetached = 0;
    map_undo::Begin(m_view);
    for (int i = 0; i < m_view.GetMapSelectionCount(); i++) {
        CPaint* pShape = m_view.GetMapSelected(i);
        if (pShape == nullptr || pShape->GetRole() != ROLE_ATTACHED)
            continue;
        deletion.DetachObjects(pShape);
        ++nDetached;
    }
    // The step takes its name from its records.
    map_undo::End(m_view);
    m_view.RefreshMapViews();
    return nDetached;
}
