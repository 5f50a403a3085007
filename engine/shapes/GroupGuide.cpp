// CGroup: what the glue of boxes to guide lines asks of a group.
#include "engine/shapes/Group.h"

int CGroup::ForEachChildReset()
{
    for (const std::unique_ptr<CPaint>& pMember : m_Members) {
        if (auto* pGroup = dynamic_cast<CGroup*>(pMember.get()))
            pGroup->ForEachChildReset();
        else
            pMember->ForEachRowUpdate();
    }
    return GetMemberCount();
}
