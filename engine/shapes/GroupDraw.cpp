// CGroup: the area a group repaints.
#include "engine/shapes/Group.h"

void CGroup::Invalidate()
{
    CPaint::Invalidate();
    for (const auto& pMember : m_Members)
        pMember->Invalidate();
}
