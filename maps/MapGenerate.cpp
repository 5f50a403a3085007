// Generating a map from a shape tree and placing it.
#include "maps/MapBranches.h"

void CMapBranches::GenerateMap(CShapeTreeItem /*root*/, BOOL /*bAllValues*/)
{
}

int CMapBranches::CreateSubBranches(CShapeTreeItem /*item*/, const CTransform* /*pTransform*/,
                                    int& /*rnStep*/, BOOL /*bAllValues*/)
{
    return 0;
}

void CMapBranches::PlaceMapTree(CShapeTreeItem /*root*/)
{
}
