// Window timers on the host's clock. A timer is due once its period has
// passed since it was set or last delivered; retrieving its WM_TIMER starts
// the next period from now, so a late loop gets one message, not one per
// period missed.
#include "platform/user/UserInternal.h"

#include <algorithm>

#include "platform/host/Host.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

bool IsDue(const Timer& t, DWORD now)
{
    return static_cast<int32_t>(now - t.due) >= 0;
}

}  // namespace

void KillWindowTimers(HWND hwnd)
{
    std::erase_if(Wm().timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

bool NextTimerDue(DWORD& due)
{
    const auto& timers = Wm().timers;
    DWORD mmDue = 0;
    const bool bMm = NextMmTimerDue(mmDue);
    if (timers.empty()) {
        due = mmDue;
        return bMm;
    }
    const DWORD now = Now();
    // The earliest, measured from now so that the clock's wrap cannot reorder them.
    auto earliest = std::min_element(timers.begin(), timers.end(), [now](const Timer& a, const Timer& b) {
        return static_cast<int32_t>(a.due - now) < static_cast<int32_t>(b.due - now);
    });
    due = earliest->due;
    if (bMm && static_cast<int32_t>(mmDue - now) < static_cast<int32_t>(due - now))
        due = mmDue;
    return true;
}

bool TakeDueTimer(HWND filter, bool bRemove, MSG& msg)
{
    auto& timers = Wm().timers;
    const DWORD now = Now();
    Timer* pBest = nullptr;
    for (Timer& t : timers) {
        if (!IsDue(t, now) || !PassesWindowFilter(t.hwnd, filter))
            continue;
        if (pBest == nullptr || static_cast<int32_t>(t.due - pBest->due) < 0
            || (t.due == pBest->due && t.nSerial < pBest->nSerial))
            pBest = &t;
    }
    if (pBest == nullptr)
        return false;
    msg.hwnd = pBest->hwnd;
    msg.message = WM_TIMER;
    msg.wParam = pBest->id;
    msg.lParam = reinterpret_cast<LPARAM>(pBest->proc);
    if (bRemove)
        pBest->due = now + pBest->period;
    return true;
}

}  // namespace platform::wm

using namespace platform::wm;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    if (hWnd != nullptr && FromHandle(hWnd) == nullptr)
        return 0;
    State& wm = Wm();
    const UINT period =
        std::clamp(uElapse, static_cast<UINT>(USER_TIMER_MINIMUM), static_cast<UINT>(USER_TIMER_MAXIMUM));
    auto it = std::find_if(wm.timers.begin(), wm.timers.end(),
                           [&](const Timer& t) { return t.hwnd == hWnd && t.id == nIDEvent; });
    if (it == wm.timers.end()) {
        // A thread timer is named by the id SetTimer gave it: a new one gets a fresh id.
        if (hWnd == nullptr)
            nIDEvent = wm.nNextThreadTimer++;
        Timer t;
        t.hwnd = hWnd;
        t.id = nIDEvent;
        t.nSerial = ++wm.nTimerSerial;
        wm.timers.push_back(t);
        it = wm.timers.end() - 1;
    }
    it->period = period;
    it->due = Now() + period;
    it->proc = lpTimerFunc;
    return hWnd != nullptr && nIDEvent == 0 ? 1 : nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    auto& timers = Wm().timers;
    const auto before = timers.size();
    std::erase_if(timers, [&](const Timer& t) { return t.hwnd == hWnd && t.id == uIDEvent; });
    return timers.size() != before;
}

DWORD GetTickCount()
{
    return platform::GetHost().GetTime();
}
