// CMapViewRole: what the mind-map operations need of the view that shows the
// map. The view implements it; tests play it. The in-place editing, scrolling
// and layout calls are hooks their own features fill.
#pragma once

#include "platform/base/WinTypes.h"

class CGroup;
class CPaint;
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

    // Repaints every view of the document.
    virtual void RefreshMapViews() = 0;

    // Hooks: in-place text editing, bringing a shape into view, laying out
    // a generated map.
    virtual void EndMapTextEdit() = 0;
    virtual void BeginMapTextEdit(CPaint* pShape) = 0;
    virtual void ScrollShapeIntoView(CPaint* pShape) = 0;
    virtual void LayoutTheme(CPaint* pTheme) = 0;

    // The progress of a long operation (a generated map): nStep of nTotal;
    // FALSE when the user cancelled.
    virtual BOOL StepMapProgress(int nStep, int nTotal) = 0;
};
