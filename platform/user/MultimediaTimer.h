// Multimedia timers (timeSetEvent, timeKillEvent) and the millisecond clock
// (timeGetTime). Unlike Windows, the callbacks run on the UI thread: a due
// timer becomes a message of the queue, taken with the window timers, and its
// callback runs when that message is dispatched by whatever loop is running
// (the main loop, a dialog's, a drag's).
#pragma once

#include "platform/user/WindowTypes.h"

using MMRESULT = UINT;
// The callback: the timer's id, a message (always 0 here), the user value
// given to timeSetEvent and two reserved values (0).
using LPTIMECALLBACK = void (*)(UINT uTimerID, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1, DWORD_PTR dw2);

#define TIME_ONESHOT 0x0000u
#define TIME_PERIODIC 0x0001u
#define TIME_CALLBACK_FUNCTION 0x0000u
#define TIME_CALLBACK_EVENT_SET 0x0010u
#define TIME_CALLBACK_EVENT_PULSE 0x0020u
#define TIME_KILL_SYNCHRONOUS 0x0100u

#define TIMERR_NOERROR 0u
#define MMSYSERR_NOERROR 0u
#define MMSYSERR_INVALPARAM 11u

// Delays and periods accepted by timeSetEvent, in milliseconds.
constexpr UINT kMultimediaTimerMinDelay = 1;
constexpr UINT kMultimediaTimerMaxDelay = 1000000;

// Starts a timer that calls lpTimeProc uDelay ms from now, once
// (TIME_ONESHOT) or every uDelay ms (TIME_PERIODIC), and answers its id (never
// 0), or 0 for a delay out of range, no callback, or an event callback (only
// TIME_CALLBACK_FUNCTION is served). uResolution is accepted and ignored: the
// host clock decides. A periodic timer that falls behind is called once, not
// once per period missed. TIME_KILL_SYNCHRONOUS is accepted; every kill is.
MMRESULT timeSetEvent(UINT uDelay, UINT uResolution, LPTIMECALLBACK lpTimeProc, DWORD_PTR dwUser,
                      UINT fuEvent);
// Stops the timer: no callback of it runs after this returns, also when it
// was due already, its message taken, or when this is called from inside its
// own or another timer's callback. MMSYSERR_INVALPARAM for an id not running.
MMRESULT timeKillEvent(UINT uTimerID);
// Milliseconds on the host's clock (the virtual clock in tests), as GetTickCount.
DWORD timeGetTime();

namespace platform {

// How many multimedia timers run (for tests and leak checks).
size_t CountMultimediaTimers();

}  // namespace platform
