// CGroup: the area a group repaints.
#include "engine/shapes/Group.h"
#include "engine/shapes/GroupHandlesScope.h"

void CGroup::Invalidate()
{
    {
        // Each member makes its handles as it is invalidated below; making
        // them for the group's own area too would do every level twice.
        CGroupOwnHandlesScope scope(this);
        CPaint::Invalidate();
    }
    for (const auto& pMember : m_Members)
        pMember->Invalidate();
}
