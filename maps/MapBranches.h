// CMapBranches: growing a map — inserting branch shapes, central themes,
// adding branches from the keyboard and the menu, generating a map from a
// shape tree and applying the format map to a branch.
#pragma once

#include "engine/shapes/ShapeTree.h"
#include "platform/base/WinTypes.h"

class CFontTable;
class CMapViewRole;
class CPaint;
class CTransform;

class CMapBranches {
public:
    explicit CMapBranches(CMapViewRole& view);

    // Puts a master copy (not yet on a page) on the view's page below
    // pParent (null: on the page itself), with the fonts of its library.
    void InsertBranchShape(CPaint* pShape, CFontTable* pFonts, CPaint* pParent);
    // Makes a shape of the page a central theme: the same shape, or a new
    // group that holds it; null when refused.
    CPaint* MakeCentralTheme(CPaint* pShape);
    // Adds a branch to the selection's branch; bFromKey: Enter, Shift+Enter.
    void AddBranch(BOOL bFromKey);
    // Builds a map on the view's page from a shape tree.
    void GenerateMap(CShapeTreeItem root, BOOL bAllValues);
    // Inserts the sub-branches of item's branch, recursively; 0 when the
    // node has no children, -1 when cancelled.
    int CreateSubBranches(CShapeTreeItem item, const CTransform* pTransform, int& rnStep, BOOL bAllValues);
    // Places a generated tree's branches around their theme.
    void PlaceMapTree(CShapeTreeItem root);
    // Applies the drawing's format map to one branch.
    void FormatBranch(CPaint* pShape, BOOL bAllItems);

    // Command states.
    BOOL CanAddBranch() const;
    BOOL CanChangeImage() const;

private:
    [[maybe_unused]] CMapViewRole& m_view;
};
