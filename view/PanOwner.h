// CPanOwner: what a window panned by the middle button's pan window
// (PanWnd.h) does for it. The pan window finds the role on its owner's
// window object at every use, so an owner that went away is never called.
#pragma once

#include "platform/base/WinTypes.h"

class CPanOwner {
public:
    virtual ~CPanOwner() = default;

    // Scrolls the owner by a distance in pixels (positive: towards the end
    // of the contents); FALSE when nothing moved.
    virtual BOOL PanScroll(int dx, int dy) = 0;
    // Panning ended; the pan window invalidates the owner afterwards.
    virtual void OnPanEnded() {}
};
