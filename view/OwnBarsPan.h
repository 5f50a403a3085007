// Panning a window that scrolls with its own scroll bars (the print
// preview, a plain scrolling window): the directions it can pan and one
// step of the pan window.
#pragma once

#include "platform/mfc/Wnd.h"

// SB_HORZ or SB_VERT: the bar's control exists and is enabled, or the
// window has that bar's scroll style.
BOOL CanPanOwnBar(const CWnd* pWnd, int nBar);
// Adds the distance to the bars' positions, each kept in [0, the bar's
// limit]; FALSE when neither changes. Otherwise the changed positions are
// set (redrawn), the contents scrolled by the change and the window
// invalidated without erasing.
BOOL PanOwnBars(CWnd* pWnd, int dx, int dy);
// A plain middle press (nFlags MK_MBUTTON alone) over pWnd: starts panning
// in the directions its bars allow. FALSE when the press is not plain; a
// plain press with no direction to pan is taken and does nothing.
BOOL StartOwnBarsPan(CWnd* pWnd, UINT nFlags);
