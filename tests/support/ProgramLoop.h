// What is queued, dispatched as the program's main loop dispatches it: each
// message offered to the windows' pre-translation first.
#pragma once

class CWinThread;

namespace testenv {

// Every queued message through the thread's pre-translation, then translated
// and dispatched; a WM_QUIT met is posted again for the program's loop and
// ends the run.
void DispatchQueued(CWinThread& thread);

}  // namespace testenv
