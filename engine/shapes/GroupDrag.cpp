// CGroup: its handle drags. The group drags as one shape; only a vertex drag
// reaches the members, each of which then edits its own vertices. Lines
// outside the group glued to its members follow a move or a turn.
#include "engine/shapes/Group.h"

#include <algorithm>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"

namespace {

// Every line outside the group glued to one of its members (at any depth)
// takes its glued ends to where the members now stand.
void UpdateEndsGluedToMembers(CGroup& group)
{
    CViewContext* pContext = group.GetViewContext();
    if (pContext == nullptr)
        return;
    // The members' page places follow the group's cells as they are now.
    group.SetParentTransform(group.GetParentTransform());
    std::vector<CCellOwner*> lines;
    std::vector<const CPaint*> pending{&group};
    while (!pending.empty()) {
        const CPaint* pHolder = pending.back();
        pending.pop_back();
        for (int i = 0; i < pHolder->GetMemberCount(); ++i) {
            CPaint* pMember = pHolder->GetMember(i);
            if (pMember == nullptr)
                continue;
            pContext->CollectConnected(pMember, lines);
            if (pMember->GetMemberCount() > 0)
                pending.push_back(pMember);
        }
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    for (CCellOwner* pOwner : lines) {
        CPaint* pLine = CPaint::FromOwner(pOwner);
        // A line of the group moved with it.
        if (pLine != nullptr && !group.Contains(pLine))
            pLine->UpdateGluedEnds();
    }
}

}  // namespace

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
    const bool bPlaced = m_InteractionState == INTERACT_ROTATE || m_InteractionState == INTERACT_MOVE;
    if (bPlaced)
        RecalcEndPoints();
    const int nResult = CPaint::EndHandleDrag(nArgument);
    if (bPlaced)
        UpdateEndsGluedToMembers(*this);
    return nResult;
}
