// CMapBranches: growing a map — inserting branch shapes, central themes,
// adding branches from the keyboard and the menu, generating a map from a
// shape tree and applying the format map to a branch.
#pragma once

#include <vector>

#include "engine/cells/DRect.h"
#include "engine/cells/Transform.h"
#include "engine/shapes/ShapeTree.h"
#include "platform/base/WinTypes.h"

class CDrawing;
class CFontTable;
class CGroup;
class CMapViewRole;
class CPaint;
class CProgressSink;
class CViewContext;

class CMapBranches {
public:
    explicit CMapBranches(CMapViewRole& view);

    // Puts a master copy (not yet on a page) on the view's page below
    // pParent (null: the first selected object that may take branches, or
    // on the page itself), with the fonts of its library. The page owns the
    // shape once it is inserted; FALSE (the caller keeps it, nothing
    // changed) for a two-dimensional shape with fewer than two controls or
    // a parent that could not become a central theme.
    BOOL InsertBranchShape(CPaint* pShape, CFontTable* pFonts, CPaint* pParent);
    // Makes a shape of the page a central theme: the same shape, or a new
    // group that holds it; null when refused (the "TextBox" master that a
    // shape without text needs is missing: a message says so).
    CPaint* MakeCentralTheme(CPaint* pShape);
    // Adds a branch to the selection's branch; bFromKey: Enter, Shift+Enter.
    void AddBranch(BOOL bFromKey);
    // Builds a map on the view's page from a shape tree. CCancelException
    // reaches the caller when the user cancels; the shapes placed stay.
    void GenerateMap(CShapeTreeItem root, BOOL bAllValues);
    // Inserts the sub-branches of item's branch and of theirs, down the
    // whole subtree (no recursion: any depth); 0 when the node has no
    // children, else 1. The step counter is passed on unused.
    int CreateSubBranches(CShapeTreeItem item, const CTransform* pTransform, int& rnStep, BOOL bAllValues);
    // Places a generated tree's theme and main branches, then their
    // sub-branches, at the page's centre.
    void PlaceMapTree(CShapeTreeItem root);
    // PlaceMapTree for a builder of its own: the tree's shapes moved by
    // offset (page units), top-level shapes under transform, the progress
    // window (null for none) stepped; CCancelException passes through.
    void BuildMapFromTree(CShapeTreeItem root, const CTransform& transform, const CDPoint& offset,
                          CProgressSink* pProgress, BOOL bAllValues);
    // Applies the drawing's format map to one branch.
    void FormatBranch(CPaint* pShape, BOOL bAllItems);

    // Command states.
    BOOL CanAddBranch() const;
    BOOL CanChangeImage() const;

    // The first selected object a new branch may hang on: not a guide, an
    // attached object or the legend; null when none.
    CPaint* FindSelectedParent() const;

private:
    CDrawing* GetDrawing() const;
    // Undo recording off for the copies that Undo removes with the shape.
    void SetRecording(BOOL bOn, BOOL& rbWas);
    // Glues control 1 of pShape to connection point nPoint (from 0) of
    // pParent by the glue formulas, moving it there first.
    void GlueToConnection(CPaint* pShape, CPaint* pParent, int nPoint, const std::vector<CPaint*>* pMoving);
    void CopyParentLook(CPaint* pShape, CPaint* pParent);
    CPaint* WrapInThemeGroup(CPaint* pShape, CPaint* pMaster);
    // One node's children: inserted under the page's branches, formatted,
    // moved, glued to the node's one child point and placed beside it.
    void PlaceChildren(CShapeTreeItem item, const CTransform* pTransform, BOOL bAllValues);
    void Step();

    CMapViewRole& m_view;
    // A generated map: its progress window, the page's centre, the steps.
    CProgressSink* m_pProgress = nullptr;
    CDPoint m_Centre;
    CTransform m_Transform;
    BOOL m_bAllValues = TRUE;
};
