// CMapTrees: a map as a shape tree, in positional or sorted order, and
// deleting a branch with everything that hangs on it.
#pragma once

#include <memory>

#include "engine/shapes/ShapeTree.h"
#include "maps/SortBranchesDlg.h"

class CMapViewRole;
class CPaint;

class CMapTrees {
public:
    explicit CMapTrees(CMapViewRole& view);

    // The tree of the map pShape belongs to, rooted at its root; null when
    // it cannot be built.
    std::unique_ptr<CShapeTree> BuildMapTree(CPaint* pShape);
    void FillMapTree(CShapeTreeItem item);
    std::unique_ptr<CShapeTree> BuildSortedMapTree(CPaint* pShape, const CSortOptions& options);
    void FillSortedMapTree(CShapeTreeItem item, const CSortOptions& options);
    // Deletes the shape and what hangs on it, with undo.
    void DeleteBranchTree(CPaint* pShape);
    // The nodes under an item, its own included.
    static int GetNodeCount(CShapeTreeItem item);

private:
    CMapViewRole& m_view;
};
