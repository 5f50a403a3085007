// The map's print preview: the class library's preview view on the black
// desk, with the middle button panning it and the wheel scrolling it unless
// Shift or Ctrl is held.
#pragma once

#include "platform/mfc/PreviewView.h"

class CPrView : public CPreviewView {
    DECLARE_DYNCREATE(CPrView)
public:
    CPrView() = default;

protected:
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()
};
