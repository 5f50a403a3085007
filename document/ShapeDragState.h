// CShapeDragState: where the program's own shape drag started and which map
// view it last entered. The main frame carries it; the drop source and the
// drop targets find it through the main window.
#pragma once

class CMapViewBase;
class CPaint;

class CShapeDragState {
public:
    virtual ~CShapeDragState() = default;

    // The main window's bookkeeping, or null when the main window keeps
    // none (a test host, another program's frame).
    static CShapeDragState* Get();

    // The drag leaves the program's views: all four cleared.
    void ClearDrag()
    {
        m_pDragView = nullptr;
        m_pDragPage = nullptr;
        m_pDropView = nullptr;
        m_pDropPage = nullptr;
    }
    // The drag came back over the view and page it started from.
    bool IsOverStart() const
    {
        return m_pDropView != nullptr && m_pDropView == m_pDragView && m_pDropPage == m_pDragPage;
    }

    CMapViewBase* m_pDragView = nullptr;  // the view that started the drag
    CPaint* m_pDragPage = nullptr;        // its page root when the drag started
    CMapViewBase* m_pDropView = nullptr;  // the view the drag last entered
    CPaint* m_pDropPage = nullptr;        // its page root when entered
};
