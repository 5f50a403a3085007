// CGroup: the searches of a dropped line end and the glue highlight answer
// for the group and then its members, in member order.
#include "engine/shapes/Group.h"

#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"

int CGroup::FindGluePoint(CDPoint& pagePoint, CPaint*& rFound, int nDim)
{
    if (rFound == this || m_InteractionState != -1)
        return -1;
    int nAnswer = CPaint::FindGluePoint(pagePoint, rFound, nDim);
    for (size_t i = 0; nAnswer == -1 && i < m_Members.size(); i++)
        nAnswer = m_Members[i]->FindGluePoint(pagePoint, rFound, nDim);
    return nAnswer;
}

int CGroup::FindGlueConnection(CDPoint& pagePoint, CPaint*& rFound, int bAdd, int nDim)
{
    if (rFound == this || m_InteractionState != -1)
        return -1;
    int nAnswer = CPaint::FindGlueConnection(pagePoint, rFound, bAdd, nDim);
    for (size_t i = 0; nAnswer == -1 && i < m_Members.size(); i++)
        nAnswer = m_Members[i]->FindGlueConnection(pagePoint, rFound, bAdd, nDim);
    return nAnswer;
}

void CGroup::DrawGlueHighlight(int nColor, CPaint* pOther)
{
    // A busy or hidden group shows no glue points, its members' neither.
    if (m_InteractionState != INTERACT_IDLE || CheckLayer(CViewContext::kLayerHidden))
        return;
    for (const auto& pMember : m_Members)
        pMember->DrawGlueHighlight(nColor, pOther);
    CPaint::DrawGlueHighlight(nColor, pOther);
}
