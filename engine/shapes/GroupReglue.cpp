// CGroup: finding the glue of the members' line ends again.
#include "engine/shapes/Group.h"

void CGroup::ReglueEnds(int nFlag)
{
    CPaint::ReglueEnds(nFlag);
    for (const auto& pMember : m_Members)
        pMember->ReglueEnds(1);
}
