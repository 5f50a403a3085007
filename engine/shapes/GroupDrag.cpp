// CGroup: its handle drags. The group drags as one shape; only a vertex drag
// reaches the members, each of which then edits its own vertices.
#include "engine/shapes/Group.h"

#include "engine/shapes/ShapeCodes.h"

void CGroup::BeginHandleDrag(const CShapeSet* pMoving)
{
    CPaint::BeginHandleDrag(pMoving);
    if (m_InteractionState != INTERACT_VERTEX)
        return;
    for (const auto& pMember : m_Members) {
        pMember->SetInteractionState(INTERACT_VERTEX);
        pMember->BeginHandleDrag(nullptr);
    }
}

int CGroup::EndHandleDrag(int nArgument)
{
    if (m_InteractionState == INTERACT_ROTATE || m_InteractionState == INTERACT_MOVE)
        RecalcEndPoints();
    return CPaint::EndHandleDrag(nArgument);
}
