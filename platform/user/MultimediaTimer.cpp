// Multimedia timers on the host's clock, delivered through the message queue
// so that their callbacks run on the UI thread between other messages. A
// timer is looked up again when its message is dispatched, which is what
// keeps a killed timer silent.
#include "platform/user/MultimediaTimer.h"

#include <algorithm>

#include "platform/host/Host.h"
#include "platform/user/UserInternal.h"

namespace platform::wm {
namespace {

bool IsDue(const MmTimer& t, DWORD now)
{
    // A one-shot timer whose message waits for dispatch is spent.
    return !(t.bTaken && !t.bPeriodic) && static_cast<int32_t>(now - t.due) >= 0;
}

MmTimer* FindMmTimer(UINT id)
{
    for (MmTimer& t : Wm().mmTimers) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

}  // namespace

bool NextMmTimerDue(DWORD& due)
{
    const DWORD now = Now();
    bool bFound = false;
    for (const MmTimer& t : Wm().mmTimers) {
        if (t.bTaken && !t.bPeriodic)
            continue;
        if (!bFound || static_cast<int32_t>(t.due - now) < static_cast<int32_t>(due - now))
            due = t.due;
        bFound = true;
    }
    return bFound;
}

bool TakeDueMmTimer(HWND filter, bool bRemove, MSG& msg)
{
    // Like thread timers, they belong to no window.
    if (!PassesWindowFilter(nullptr, filter))
        return false;
    const DWORD now = Now();
    MmTimer* pBest = nullptr;
    for (MmTimer& t : Wm().mmTimers) {
        if (!IsDue(t, now))
            continue;
        if (pBest == nullptr || static_cast<int32_t>(t.due - pBest->due) < 0
            || (t.due == pBest->due && t.nSerial < pBest->nSerial))
            pBest = &t;
    }
    if (pBest == nullptr)
        return false;
    msg.hwnd = nullptr;
    msg.message = kMmTimerMessage;
    msg.wParam = pBest->id;
    msg.lParam = static_cast<LPARAM>(pBest->nSerial);
    if (bRemove) {
        pBest->bTaken = true;
        if (pBest->bPeriodic) {
            // The next period counts from this one's due time, so a loop
            // that keeps up sees an even beat; one far behind gets one call.
            pBest->due += pBest->period;
            if (static_cast<int32_t>(pBest->due - now) <= 0)
                pBest->due = now + pBest->period;
        }
    }
    return true;
}

void DispatchMmTimer(const MSG& msg)
{
    MmTimer* pTimer = FindMmTimer(static_cast<UINT>(msg.wParam));
    if (pTimer == nullptr || pTimer->nSerial != static_cast<unsigned>(msg.lParam) || !pTimer->bTaken)
        return;
    const MmTimer timer = *pTimer;
    if (!timer.bPeriodic)
        std::erase_if(Wm().mmTimers, [&](const MmTimer& t) { return t.id == timer.id; });
    timer.proc(timer.id, 0, timer.user, 0, 0);
}

}  // namespace platform::wm

using namespace platform::wm;

MMRESULT timeSetEvent(UINT uDelay, UINT /*uResolution*/, LPTIMECALLBACK lpTimeProc, DWORD_PTR dwUser,
                      UINT fuEvent)
{
    if (lpTimeProc == nullptr || uDelay < kMultimediaTimerMinDelay || uDelay > kMultimediaTimerMaxDelay)
        return 0;
    // Event callbacks would need a waiting thread: only functions are served.
    if (fuEvent & ~(TIME_PERIODIC | TIME_KILL_SYNCHRONOUS))
        return 0;
    State& wm = Wm();
    // Ids are not reused while a timer holds them; 0 means failure.
    UINT id = wm.nNextMmTimer;
    while (id == 0 || FindMmTimer(id) != nullptr)
        ++id;
    wm.nNextMmTimer = id + 1;
    MmTimer t;
    t.id = id;
    t.period = uDelay;
    t.due = Now() + uDelay;
    t.bPeriodic = (fuEvent & TIME_PERIODIC) != 0;
    t.proc = lpTimeProc;
    t.user = dwUser;
    t.nSerial = ++wm.nTimerSerial;
    wm.mmTimers.push_back(t);
    return id;
}

MMRESULT timeKillEvent(UINT uTimerID)
{
    auto& timers = Wm().mmTimers;
    const auto before = timers.size();
    std::erase_if(timers, [&](const MmTimer& t) { return t.id == uTimerID; });
    return timers.size() != before ? MMSYSERR_NOERROR : MMSYSERR_INVALPARAM;
}

DWORD timeGetTime()
{
    return platform::GetHost().GetTime();
}

size_t platform::CountMultimediaTimers()
{
    return Wm().mmTimers.size();
}
