// The view's selection list: adding, removing, finding, reordering and
// filtering entries, and the centres and extents of lists of objects.
#include "view/VelmoraView.h"

int CVelmoraView::FindInSelection(const CPaint*) const
{
    return -1;
}

void CVelmoraView::SelectShape(CPaint*, BOOL)
{
}

void CVelmoraView::SelectWithRemembered(CPaint* pObject)
{
    SelectShape(pObject, TRUE);
}

void CVelmoraView::DeselectShape(CPaint*)
{
}

int CVelmoraView::DeselectAll(int)
{
    return 0;
}

void CVelmoraView::MakePrimarySelection(CPaint*)
{
}

void CVelmoraView::ReplaceInSelection(CPaint*, CPaint*)
{
}

CPaint* CVelmoraView::GetSelectedSubShape(const CPaint*) const
{
    return nullptr;
}

BOOL CVelmoraView::SetSelectedSubShape(CPaint*, CPaint*)
{
    return FALSE;
}

int CVelmoraView::HitTestSelectedShape(CPaint*, const CDPoint&)
{
    return 0;
}

CDPoint* CVelmoraView::GetShapesPinCenter(CDPoint* pResult, const std::vector<CPaint*>&)
{
    return pResult;
}

CDPoint* CVelmoraView::GetRotationCenter(CDPoint* pResult, const std::vector<CPaint*>&)
{
    return pResult;
}

CDPoint* CVelmoraView::GetExtentsCenter(CDPoint* pResult, const std::vector<CPaint*>&)
{
    return pResult;
}

void CVelmoraView::GetSelectionExtents(CDPoint&, CDPoint&)
{
}

std::vector<CPaint*> CVelmoraView::GetSelectedTopShapes() const
{
    return {};
}

void CVelmoraView::MarkForRepaint(CPaint*, int)
{
}
