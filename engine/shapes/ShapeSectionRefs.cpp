// Whole sections of a path shape: deletion, renumbering, relinking, and the
// references their cells hold in the page's dependency registry.
#include "engine/shapes/Shape.h"

// FIXME: these come with the path shape's section operations.
void CShape::DropRowReferences(int, int)
{
}

void CShape::DropAllReferences(int)
{
}

void CShape::DeleteSection(int)
{
}

void CShape::RenumberSections(int)
{
}

void CShape::RelinkSections()
{
}

BOOL CShape::HasVisibleSection() const
{
    return FALSE;
}

void CShape::StraightenFlatArcs()
{
}
