// Deleting an object with undo; detaching attached objects.
#include "maps/ShapeDeletion.h"

CShapeDeletion::CShapeDeletion(CMapViewRole& view)
    : m_view(view)
{
}

int CShapeDeletion::DeleteShape(CPaint* /*pShape*/, BOOL /*bUndo*/)
{
    return kDeleted;
}

void CShapeDeletion::DetachObjects(CPaint* /*pShape*/)
{
}

void CShapeDeletion::DetachObject(CPaint* /*pShape*/)
{
}
