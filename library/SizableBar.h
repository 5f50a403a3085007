// CSizableBar: a docking control bar whose size the user sets (the library
// bar's base). It registers a drop target on its window that hands drags to
// the bar's own hooks, and drags itself between the frame's sides with a
// dock context that places the outlines around the pointer.
#pragma once

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DockContext.h"
#include "platform/ole/OleDropTarget.h"

class CSizableBar;

// Passes the drag events to the bar when the window under the pointer is a
// control bar; no effect otherwise.
class CSizableBarDropTarget : public COleDropTarget {
public:
    explicit CSizableBarDropTarget(CSizableBar& bar)
        : m_bar(bar)
    {
    }
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

private:
    CSizableBar& m_bar;
};

// The outlines of a drag come from the bar's layouts; while the bar is
// docked the floating outlines are centred on the pointer.
class CSizableBarDockContext : public CDockContext {
public:
    explicit CSizableBarDockContext(CControlBar* pBar)
        : CDockContext(pBar)
    {
    }
    void StartDrag(CPoint pt) override;
};

class CSizableBar : public CControlBar {
    DECLARE_DYNAMIC(CSizableBar)
public:
    CSizableBar();
    ~CSizableBar() override;

    // Stores the dock style and gives the bar its own dock context.
    void EnableDocking(DWORD dwDockStyle);

    // The drag hooks (the drop target calls them).
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) = 0;
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                   CPoint point) = 0;
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                  CPoint point) = 0;
    virtual void OnDragLeave(CWnd* pWnd) = 0;
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) = 0;
    virtual BOOL CheckDropData(COleDataObject* pDataObject) = 0;

protected:
    // Registers the drop target on the new window.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CSizableBarDropTarget m_dropTarget;
};
