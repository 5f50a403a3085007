// COleResizeBar: the hatched border of an object active in place, with eight
// handles; dragging one resizes the object through the container item's
// OnChangeItemPosition.
#pragma once

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/Geometry.h"

// The class library's id of the in-place frame's resize bar.
constexpr UINT AFX_IDW_RESIZE_BAR = 0xE803;

class COleResizeBar : public CControlBar {
    DECLARE_DYNAMIC(COleResizeBar)
public:
    COleResizeBar();
    ~COleResizeBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_RESIZE_BAR);
    // The handle under a point of the bar (0 to 7 clockwise from the top
    // left), -1 when none.
    int HitTestHandle(CPoint point) const;
    // The border's width around the object, in pixels.
    static int GetBorderWidth();

    // The handle's rectangle in the bar's client coordinates.
    CRect GetHandleRect(int nHandle) const;
    // The object's rectangle once handle nHandle moved by delta: the edges
    // the handle holds follow, the object never narrower than one pixel.
    static CRect ResizedRect(const CRect& rect, int nHandle, CSize delta);

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;

protected:
    int m_nDragHandle = -1;
    CPoint m_ptDragStart;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
