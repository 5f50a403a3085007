// CGroup: finding the glue of the members' line ends again.
#include "engine/shapes/Group.h"

#include "engine/shapes/GlueSearchIndex.h"

void CGroup::ReglueEnds(int nFlag)
{
    // One index of the group's shapes serves every line's search, so that
    // each end asks only the members near it.
    CGlueSearchScope glueIndex;
    CPaint::ReglueEnds(nFlag);
    for (const auto& pMember : m_Members)
        pMember->ReglueEnds(1);
}
