// Map trees in positional and sorted order; deleting a branch tree.
#include "maps/MapTrees.h"

CMapTrees::CMapTrees(CMapViewRole& view)
    : m_view(view)
{
}

std::unique_ptr<CShapeTree> CMapTrees::BuildMapTree(CPaint* /*pShape*/)
{
    return nullptr;
}

void CMapTrees::FillMapTree(CShapeTreeItem /*item*/)
{
}

std::unique_ptr<CShapeTree> CMapTrees::BuildSortedMapTree(CPaint* /*pShape*/, const CSortOptions& /*options*/)
{
    return nullptr;
}

void CMapTrees::FillSortedMapTree(CShapeTreeItem /*item*/, const CSortOptions& /*options*/)
{
}

void CMapTrees::DeleteBranchTree(CPaint* /*pShape*/)
{
}

int CMapTrees::GetNodeCount(CShapeTreeItem /*item*/)
{
    return 0;
}
