// CGuide: moves with undo (kind 42) and the drag of a guide.
#include "engine/render/ViewContext.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeCodes.h"

// Moves a guide so that it can be undone, in one call or as a drag. Both ways prepare the two pin
// cells for undo before the pin changes, and m_InteractionState decides whether a drag touches the
// pin at all.
int CGuide::MoveWithGlue(const CDPoint& offset, const std::vector<CPaint*>&)
{
    Invalidate();
    SetCellValueUndoable(&m_Xform.PinX, 1);
    SetCellValueUndoable(&m_Xform.PinY, 1);
    MoveAlongAxis(offset);
    if (m_Context != nullptr) {
        m_Context->QueueRecalc(&m_Xform.PinX, this);
        m_Context->QueueRecalc(&m_Xform.PinY, this);
    }
    // The band is computed from the current pin, so the first call covers the old position and
    // this one the new.
    Invalidate();
    return 1;
}

void CGuide::BeginHandleDrag(const CShapeSet*)
{
    Invalidate();
    if (m_InteractionState == INTERACT_MOVE) {
        SetCellValueUndoable(&m_Xform.PinX, 1);
        SetCellValueUndoable(&m_Xform.PinY, 1);
    }
}

void CGuide::TrackHandleDrag(CDPoint& point, int)
{
    // The step goes through MoveBy because it is a page offset, whereas MoveWithGlue already has
    // parent units.
    if (m_InteractionState == INTERACT_MOVE)
        MoveBy(point);
}

int CGuide::EndHandleDrag(int nArgument)
{
    if (m_InteractionState != INTERACT_ROTATE && m_InteractionState != INTERACT_RESIZE)
        CPaint::EndHandleDrag(nArgument);
    m_InteractionState = INTERACT_IDLE;
    return 1;
}
