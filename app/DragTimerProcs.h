// The application's callbacks of the two timers a drag hovering over a map
// view runs: the border scroll and the picture shown at rest. Each finds
// the view through the main frame's drag bookkeeping; they run on the
// user-interface thread, between the drag's messages.
#pragma once

#include "platform/user/MultimediaTimer.h"

void DragScrollTimerProc(UINT uTimerID, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1, DWORD_PTR dw2);
void DragHoverTimerProc(UINT uTimerID, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1, DWORD_PTR dw2);
