// The group's selection handles: its members keep their own handle boxes
// for their redraws, the group's covers its own frame.
#include "engine/shapes/Group.h"
#include "engine/shapes/GroupHandlesScope.h"

void CGroup::UpdateHandles()
{
    if (CGroupOwnHandlesScope::Current() != this)
        for (const std::unique_ptr<CPaint>& pMember : m_Members)
            pMember->UpdateHandles();
    CPaint::UpdateHandles();
}
