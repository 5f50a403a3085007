// CPaint: the drags of a shape's handles and ends by state: turning, moving,
// drawing a new line and dragging an end point, the line's question whether
// it moves by itself, and the branch link of a moved map object. Resizing
// is in PaintDragResize.cpp.
#include "engine/shapes/Paint.h"

#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"

namespace {

// Whether the end is glued to a shape among the moving ones; nothing is
// among a missing set.
bool IsAmong(const CPaint* pTarget, const CShapeSet* pMoving)
{
    return pTarget != nullptr && pMoving != nullptr && pMoving->Contains(pTarget);
}

// Whether a dragged or drawn end searches for glue: unless the view's glue
// switch ("Glue On / Off") is off.
bool IsGlueSearchOn(const CViewContext* pContext)
{
    return pContext == nullptr || pContext->IsGlueOn();
}

}  // namespace

BOOL CPaint::IsGlueTargetIn(const std::vector<CPaint*>& shapes) const
{
    return IsGlueTargetIn(CShapeSet(shapes));
}

BOOL CPaint::IsGlueTargetIn(const CShapeSet& shapes) const
{
    if (m_2D || m_ConnectBegin == nullptr || m_ConnectEnd == nullptr)
        return TRUE;
    return (shapes.Contains(m_ConnectBegin) || shapes.Contains(m_ConnectEnd)) ? FALSE : TRUE;
}

void CPaint::BeginHandleDrag(const CShapeSet* pMoving)
{
    Invalidate();
    CTransformCells& x = m_Xform;
    switch (m_InteractionState) {
    case INTERACT_ROTATE:
        if (!m_2D) {
            BeginLineDrag(pMoving);
            break;
        }
        SetCellValueUndoable(&x.Angle, 1);
        SetCellValueUndoable(&x.PinX, 1);
        SetCellValueUndoable(&x.PinY, 1);
        break;
    case INTERACT_MOVE:
        if (!m_2D) {
            BeginLineDrag(pMoving);
            break;
        }
        SetCellValueUndoable(&x.PinX, 1);
        SetCellValueUndoable(&x.PinY, 1);
        // The far end of the branch line keeps its place in the box while
        // the box moves; the end of the drag ties it to control 1 again.
        if (IsMapObject() && GetParentBranch() != nullptr) {
            SetCellFromCell(&m_Controls[1]->X, &x.Width);
            SetCellFromCell(&m_Controls[1]->Y, &x.Height);
        }
        break;
    case INTERACT_RESIZE:
        BeginResize();
        break;
    case INTERACT_END_POINT: {
        const int nEnd = m_HotHandle == 0 ? 0 : 1;
        SetCellValueUndoable(nEnd == 0 ? &BeginX : &EndX, 1);
        SetCellValueUndoable(nEnd == 0 ? &BeginY : &EndY, 1);
        ReleaseEnd(nEnd, FALSE);
        Invalidate();
        break;
    }
    case INTERACT_DRAW_1D:
        BeginDrawnLine();
        break;
    default:
        break;
    }
}

void CPaint::BeginLineDrag(const CShapeSet* pMoving)
{
    const bool bBegin = m_ConnectBegin != nullptr;
    const bool bEnd = m_ConnectEnd != nullptr;
    if (pMoving != nullptr && bBegin && bEnd && !IsGlueTargetIn(*pMoving)) {
        // It follows its glue: its targets move.
        m_InteractionState = INTERACT_IDLE;
        return;
    }
    auto freeze = [this](CCell& a, CCell& b) {
        SetCellValueUndoable(&a, 1);
        SetCellValueUndoable(&b, 1);
    };
    if (m_InteractionState == INTERACT_ROTATE) {
        freeze(BeginX, BeginY);
        freeze(EndX, EndY);
        // An end stays glued only when its target turns with it.
        if (bBegin && !IsAmong(m_ConnectBegin, pMoving))
            ReleaseEnd(0, TRUE);
        if (bEnd && !IsAmong(m_ConnectEnd, pMoving))
            ReleaseEnd(1, TRUE);
        return;
    }
    m_HotHandle = -1;
    if (bBegin && bEnd) {
        freeze(BeginX, BeginY);
        freeze(EndX, EndY);
        ReleaseEnd(0, TRUE);
        ReleaseEnd(1, TRUE);
    } else if (bBegin) {
        freeze(EndX, EndY);
        if (!IsAmong(m_ConnectBegin, pMoving))
            m_HotHandle = -2;
    } else if (bEnd) {
        freeze(BeginX, BeginY);
        if (!IsAmong(m_ConnectEnd, pMoving))
            m_HotHandle = -3;
    } else {
        freeze(BeginX, BeginY);
        freeze(EndX, EndY);
    }
}

void CPaint::TrackHandleDrag(CDPoint& point, int nFlags)
{
    switch (m_InteractionState) {
    case INTERACT_ROTATE:
        RotateBy(point.x);
        break;
    case INTERACT_MOVE:
        MoveBy(point);
        if (IsMapObject() && GetParentBranch() != nullptr) {
            // The link's attachment follows the parent's connection point.
            m_Controls[0]->X.Recalculate();
            m_Controls[0]->Y.Recalculate();
        }
        break;
    case INTERACT_RESIZE:
        TrackResize(point, nFlags);
        break;
    case INTERACT_DRAW_1D:
    case INTERACT_END_POINT: {
        const CDPoint p = PageToParentPoint(point);
        // With glue off the dragged end is found nothing to glue to.
        const bool bSearch = IsGlueSearchOn(m_Context);
        if (m_HotHandle == 0) {
            BeginX.SetValue(p.x);
            BeginY.SetValue(p.y);
            m_ConnectTypeBegin = 0;
            if (bSearch)
                UpdateEndGlue(kGlueSearchBegin | kGlueSearchCentre);
        } else {
            EndX.SetValue(p.x);
            EndY.SetValue(p.y);
            m_ConnectTypeEnd = 0;
            if (bSearch)
                UpdateEndGlue(kGlueSearchEnd | kGlueSearchCentre);
        }
        break;
    }
    default:
        break;
    }
}

int CPaint::EndHandleDrag(int)
{
    CTransformCells& x = m_Xform;
    const bool bGlued = m_ConnectBegin != nullptr || m_ConnectEnd != nullptr;
    switch (m_InteractionState) {
    case INTERACT_ROTATE:
        if (m_2D) {
            TouchCell(x.Angle);
            TouchCell(x.PinX);
            TouchCell(x.PinY);
        } else {
            for (CDoubleCell* pCell : {&BeginX, &BeginY, &EndX, &EndY})
                TouchCell(*pCell);
            // Glued ends stay where the turn put them.
            if (bGlued)
                RemoveFlags(kUpdBeginGlue | kUpdEndGlue);
        }
        AddFlags(kUpdEndPointsDone);
        break;
    case INTERACT_MOVE:
        if (m_2D) {
            TouchCell(x.PinX);
            TouchCell(x.PinY);
            if (IsMapObject() && GetParentBranch() != nullptr)
                RelinkBranchEnd();
        } else {
            for (CDoubleCell* pCell : {&BeginX, &BeginY, &EndX, &EndY})
                TouchCell(*pCell);
            if (bGlued) {
                RemoveFlags(kUpdBeginGlue | kUpdEndGlue);
                AddFlags(kUpdCheckEndGlue);
            }
            m_HotHandle = -1;
        }
        AddFlags(kUpdEndPointsDone);
        break;
    case INTERACT_RESIZE:
        EndResize();
        break;
    case INTERACT_DRAW_1D:
    case INTERACT_END_POINT:
        EndEndPointDrag();
        break;
    default:
        break;
    }
    // Through the virtual setter, so that a group's members end idle with
    // it: a member left in the drag's state would never take glue again.
    SetInteractionState(INTERACT_IDLE);
    return 1;
}

void CPaint::EndEndPointDrag()
{
    const bool bBegin = m_HotHandle == 0;
    if (IsGlueSearchOn(m_Context))
        UpdateEndGlue((bBegin ? kGlueSearchBegin : kGlueSearchEnd) | kGlueSearchAddPoint | kGlueSearchCentre);
    TouchCell(bBegin ? BeginX : EndX);
    TouchCell(bBegin ? BeginY : EndY);
    CPaint* pTarget = bBegin ? m_ConnectBegin : m_ConnectEnd;
    if (pTarget != nullptr && m_Context != nullptr)
        m_Context->AddReference(this, pTarget);
    AddFlags(kUpdEndPointsDone);
    RemoveFlags(kUpdBeginGlue | kUpdEndGlue);
}

void CPaint::RelinkBranchEnd()
{
    LinkSecondControl(GetParentBranch());
}
