// CMapViewRole: what the mind-map operations need of the view that shows the
// map. The view implements it; tests play it. The in-place editing, scrolling
// and layout calls are hooks their own features fill.
#pragma once

#include <vector>

#include "engine/cells/DRect.h"
#include "engine/shapes/ShapeTree.h"
#include "platform/base/WinTypes.h"

class CGroup;
class CPaint;
class CProgressSink;
class CVelmoraDoc;
class CViewContext;

class CMapViewRole {
public:
    virtual ~CMapViewRole() = default;

    virtual CVelmoraDoc* GetMapDocument() const = 0;
    // The top group of the page shown, null when none.
    virtual CGroup* GetMapPageGroup() const = 0;
    virtual CViewContext* GetMapContext() const = 0;

    // The selection, in order.
    virtual int GetMapSelectionCount() const = 0;
    virtual CPaint* GetMapSelected(int nIndex) const = 0;
    virtual void ClearMapSelection() = 0;
    virtual void AddToMapSelection(CPaint* pShape) = 0;

    // Page points: the centre of the visible part of the page (a new free
    // branch goes there) and the centre of the page (a generated map's).
    virtual CDPoint GetMapViewCentre() const = 0;
    virtual CDPoint GetMapPageCentre() const = 0;
    // Whether Shift is held for the command being run.
    virtual BOOL IsMapShiftDown() const = 0;
    // The branch levels the page shows (-1 all), and showing more.
    virtual void ShowBranchLevels(int nLevels) = 0;

    // Repaints every view of the document.
    virtual void RefreshMapViews() = 0;
    // Fits the view to the whole map (View The Entire Map).
    virtual void ViewEntireMap() = 0;

    // Hooks: in-place text editing, bringing a shape into view, laying out
    // a generated map.
    virtual void EndMapTextEdit() = 0;
    virtual void BeginMapTextEdit(CPaint* pShape) = 0;
    virtual void ScrollShapeIntoView(CPaint* pShape) = 0;
    // Lays out the map at the tree's root in the drawing's arrangement
    // style, stepping the progress window (null for none).
    virtual void LayoutTheme(CShapeTreeItem root, CProgressSink* pProgress) = 0;

    // The modeless progress window of a long operation (a generated map),
    // shown with the view as its parent; its StepIt throws CCancelException
    // when the user cancelled. Null when none could be made.
    virtual CProgressSink* CreateMapProgress() = 0;
    virtual void DestroyMapProgress(CProgressSink* pProgress) = 0;

    // The Branch Wizard's: the view's active object, marked and brought into
    // view (null: none), and opening the wizard on the page's central theme
    // (selected first; nothing without one).
    virtual void SetMapActiveShape(CPaint* /*pShape*/) {}
    virtual void StartBranchWizard() {}

    // The selection entry of pOld now holds pNew, with nothing picked in it
    // (a branch replaced by another form). By default the selection is
    // rebuilt in its order.
    virtual void ReplaceMapSelected(CPaint* pOld, CPaint* pNew)
    {
        const int nCount = GetMapSelectionCount();
        bool bFound = false;
        for (int i = 0; i < nCount && !bFound; i++)
            bFound = GetMapSelected(i) == pOld;
        if (!bFound)
            return;
        std::vector<CPaint*> shapes;
        for (int i = 0; i < nCount; i++) {
            CPaint* pShape = GetMapSelected(i);
            shapes.push_back(pShape == pOld ? pNew : pShape);
        }
        ClearMapSelection();
        for (CPaint* pShape : shapes)
            AddToMapSelection(pShape);
    }
};
