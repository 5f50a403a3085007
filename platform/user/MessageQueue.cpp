// The message queue of the UI thread: sending (a direct call), posting,
// retrieval in the platform's order (posted messages, WM_QUIT, input,
// WM_PAINT, WM_TIMER) with window and range filters, and dispatching.
#include "platform/user/UserInternal.h"

#include <unistd.h>

#include <cstdint>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/host/Host.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Window.h"

namespace platform::wm {

bool PassesWindowFilter(HWND msgWnd, HWND filter)
{
    if (filter == nullptr)
        return true;
    if (filter == reinterpret_cast<HWND>(-1))
        return msgWnd == nullptr;
    return msgWnd == filter || IsChild(filter, msgWnd);
}

bool PassesRangeFilter(UINT message, UINT min, UINT max)
{
    return (min == 0 && max == 0) || (message >= min && message <= max);
}

void ForgetWindowMessages(HWND hwnd)
{
    auto& posted = Wm().posted;
    std::vector<HGLOBAL> blocks;
    std::erase_if(posted, [&](const MSG& m) {
        if (m.hwnd != hwnd)
            return false;
        // A dropped file list that will never be read is freed with its
        // message, as no DragFinish will come for it.
        if (m.message == WM_DROPFILES)
            blocks.push_back(reinterpret_cast<HGLOBAL>(m.wParam));
        return true;
    });
    for (HGLOBAL h : blocks)
        GlobalFree(h);
}

}  // namespace platform::wm

using namespace platform::wm;

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || pWnd->proc == nullptr)
        return 0;
    // The object outlives the call even when the procedure destroys it.
    auto hold = Lock(pWnd);
    const PaintMark mark = MarkPaintState();
    try {
        return pWnd->proc(hWnd, Msg, wParam, lParam);
    } catch (...) {
        // The procedure's frames are gone, and with them whoever would have
        // released the DCs it took and given the caret back: that happens
        // now, so nothing keeps the image or hides the caret.
        UnwindPaintState(mark);
        throw;
    }
}

LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (lpPrevWndFunc == nullptr)
        return 0;
    auto hold = Lock(FromHandle(hWnd));
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd != nullptr && FromHandle(hWnd) == nullptr)
        return FALSE;
    MSG msg;
    msg.hwnd = hWnd;
    msg.message = Msg;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = Now();
    msg.pt = Wm().lastMessagePos;
    Wm().posted.push_back(msg);
    return TRUE;
}

DWORD GetCurrentThreadId()
{
    static const DWORD s_id = static_cast<DWORD>(gettid());
    return s_id;
}

BOOL PostThreadMessage(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    // One UI thread: only its own id names a queue.
    if (idThread != GetCurrentThreadId())
        return FALSE;
    return PostMessage(nullptr, Msg, wParam, lParam);
}

void PostQuitMessage(int nExitCode)
{
    Wm().bQuit = true;
    Wm().nQuitCode = nExitCode;
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    if (lpMsg == nullptr)
        return FALSE;
    if (hWnd != nullptr && hWnd != reinterpret_cast<HWND>(-1) && FromHandle(hWnd) == nullptr)
        return FALSE;
    State& wm = Wm();
    const bool bRemove = (wRemoveMsg & PM_REMOVE) != 0;
    auto deliver = [&](const MSG& msg) {
        *lpMsg = msg;
        if (bRemove) {
            wm.lastMessageTime = msg.time;
            wm.lastMessagePos = msg.pt;
        }
        return TRUE;
    };
    auto stamp = [&](MSG msg) {
        msg.time = Now();
        msg.pt = wm.lastMessagePos;
        return msg;
    };

    for (auto it = wm.posted.begin(); it != wm.posted.end(); ++it) {
        if (PassesWindowFilter(it->hwnd, hWnd)
            && PassesRangeFilter(it->message, wMsgFilterMin, wMsgFilterMax)) {
            const MSG msg = *it;
            if (bRemove)
                wm.posted.erase(it);
            return deliver(msg);
        }
    }
    if (wm.bQuit && PassesRangeFilter(WM_QUIT, wMsgFilterMin, wMsgFilterMax)) {
        MSG msg;
        msg.message = WM_QUIT;
        msg.wParam = static_cast<WPARAM>(wm.nQuitCode);
        if (bRemove)
            wm.bQuit = false;
        return deliver(stamp(msg));
    }
    for (auto it = wm.input.begin(); it != wm.input.end();) {
        MSG msg;
        if (!RouteInput(*it, msg)) {
            // Input that no window takes (outside every window, or for a
            // disabled one) is dropped. DropInput may call procedures, which
            // may post or queue: retrieval starts again from the top.
            const platform::InputEvent event = *it;
            wm.input.erase(it);
            DropInput(event);
            return PeekMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg);
        }
        if (PassesWindowFilter(msg.hwnd, hWnd)
            && PassesRangeFilter(msg.message, wMsgFilterMin, wMsgFilterMax)) {
            if (bRemove) {
                const platform::InputEvent event = *it;
                wm.input.erase(it);
                if (!TakeInput(event, msg))
                    return PeekMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg);
            }
            return deliver(msg);
        }
        ++it;
    }
    if (PassesRangeFilter(WM_PAINT, wMsgFilterMin, wMsgFilterMax)) {
        if (Window* pWnd = FindWindowToPaint(hWnd)) {
            MSG msg;
            msg.hwnd = pWnd->hwnd;
            msg.message = WM_PAINT;
            return deliver(stamp(msg));
        }
    }
    // Timers come after the input, as on Windows, where the system reads the
    // devices whatever the program's loop is doing: the host's input that has
    // come meanwhile goes first, and a timer due again by the end of each tick
    // never keeps it out.
    if (PassesRangeFilter(kMmTimerMessage, wMsgFilterMin, wMsgFilterMax)
        || PassesRangeFilter(WM_TIMER, wMsgFilterMin, wMsgFilterMax)) {
        DWORD due = 0;
        if (NextTimerDue(due) && static_cast<int32_t>(due - platform::GetHost().GetTime()) <= 0) {
            const uint64_t nAppended = wm.nInputAppended;
            platform::GetHost().PollInput();
            if (wm.nInputAppended != nAppended)
                return PeekMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg);
        }
    }
    // Multimedia timers come before window timers, as their thread would
    // have run them before the UI thread saw a WM_TIMER.
    if (PassesRangeFilter(kMmTimerMessage, wMsgFilterMin, wMsgFilterMax)) {
        MSG msg;
        if (TakeDueMmTimer(hWnd, bRemove, msg))
            return deliver(stamp(msg));
    }
    if (PassesRangeFilter(WM_TIMER, wMsgFilterMin, wMsgFilterMax)) {
        MSG msg;
        if (TakeDueTimer(hWnd, bRemove, msg))
            return deliver(stamp(msg));
    }
    return FALSE;
}

BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
    if (lpMsg == nullptr
        || (hWnd != nullptr && hWnd != reinterpret_cast<HWND>(-1) && FromHandle(hWnd) == nullptr))
        return -1;
    while (!PeekMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE))
        platform::WaitForMessage();
    return lpMsg->message != WM_QUIT;
}

LRESULT DispatchMessage(const MSG* lpMsg)
{
    if (lpMsg == nullptr)
        return 0;
    if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
        // A timer with its own procedure calls it instead of the window's.
        const auto proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
        const PaintMark mark = MarkPaintState();
        try {
            proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, lpMsg->time);
        } catch (...) {
            UnwindPaintState(mark);
            throw;
        }
        return 0;
    }
    if (lpMsg->message == kMmTimerMessage && lpMsg->hwnd == nullptr) {
        const PaintMark mark = MarkPaintState();
        try {
            DispatchMmTimer(*lpMsg);
        } catch (...) {
            UnwindPaintState(mark);
            throw;
        }
        return 0;
    }
    if (lpMsg->hwnd == nullptr)
        return 0;
    return SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

DWORD GetMessageTime()
{
    return Wm().lastMessageTime;
}

DWORD GetMessagePos()
{
    const POINT pt = Wm().lastMessagePos;
    return static_cast<DWORD>(MAKELONG(pt.x, pt.y));
}
