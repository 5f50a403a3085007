// Branch placement: the topic rectangle of a map object and the extents of
// its branch.
#include "engine/shapes/Paint.h"

// FIXME: the topic rectangle and the extents come with branch placement.
void CPaint::GetBranchAnchor(CDRect&) const
{
}

void CPaint::GetBranchAnchorDevice(CRect&) const
{
}

void CPaint::GetSubtreeExtents(double*, double*, double*, double*) const
{
}
