// The map's print preview: the class library's preview view on the black
// desk, with the middle button panning it and the wheel scrolling it unless
// Shift or Ctrl is held.
#pragma once

#include "platform/mfc/PreviewView.h"
#include "view/PanOwner.h"

class CPrView : public CPreviewView, public CPanOwner {
    DECLARE_DYNCREATE(CPrView)
public:
    CPrView() = default;

    // The pan window scrolls the preview's own bars.
    BOOL PanScroll(int dx, int dy) override;

protected:
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()
};
