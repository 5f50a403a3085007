// Branch shapes, central themes and the Add Branch command.
#include "maps/MapBranches.h"

CMapBranches::CMapBranches(CMapViewRole& view)
    : m_view(view)
{
}

void CMapBranches::InsertBranchShape(CPaint* /*pShape*/, CFontTable* /*pFonts*/, CPaint* /*pParent*/)
{
}

CPaint* CMapBranches::MakeCentralTheme(CPaint* /*pShape*/)
{
    return nullptr;
}

void CMapBranches::AddBranch(BOOL /*bFromKey*/)
{
}

BOOL CMapBranches::CanAddBranch() const
{
    return FALSE;
}

BOOL CMapBranches::CanChangeImage() const
{
    return FALSE;
}
