// The progress pump: what a long operation lets through between its steps.
// The desktop's events that have come meanwhile join the queue first, and
// what the steps drew is shown. The progress window's own tree gets its
// posted messages and input, every window gets its paint and due timers
// (multimedia ones too); everything else waits, in its order, until the
// operation returns to the main loop. Meanwhile the other top-level windows
// are disabled.
#include "platform/user/ModalLoop.h"

#include "platform/host/Host.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

// A desktop is asked at most this often (host milliseconds): an operation
// steps far faster than anyone sees or clicks, and each poll shows the
// windows and reads the display.
constexpr DWORD kDesktopPollMs = 20;

bool s_bPolled = false;
DWORD s_nLastPoll = 0;

// The host's input that has come since the last poll joins the queue, and
// the windows' changes show; nothing waits.
void PollDesktop()
{
    CHost& host = GetHost();
    const DWORD nNow = host.GetTime();
    if (s_bPolled && nNow - s_nLastPoll < kDesktopPollMs)
        return;
    s_bPolled = true;
    s_nLastPoll = nNow;
    host.PollInput();
}

bool InTree(HWND root, HWND hwnd)
{
    return root != nullptr && hwnd != nullptr && (hwnd == root || IsChild(root, hwnd));
}

// The next message the pump may dispatch, taken off the queue.
bool TakeNext(HWND root, MSG& msg)
{
    wm::State& state = wm::Wm();
    for (auto it = state.posted.begin(); it != state.posted.end(); ++it) {
        if (InTree(root, it->hwnd)) {
            msg = *it;
            state.posted.erase(it);
            return true;
        }
    }
    for (auto it = state.input.begin(); it != state.input.end();) {
        if (!InTree(root, wm::InputTarget(*it))) {
            ++it;
            continue;
        }
        const InputEvent event = *it;
        const bool bRouted = wm::RouteInput(event, msg);
        state.input.erase(it);
        if (bRouted && wm::TakeInput(event, msg))
            return true;
        // Procedures ran (the hit test, activation): the queue may have changed.
        it = state.input.begin();
    }
    if (wm::Window* pWnd = wm::FindWindowToPaint(nullptr)) {
        msg = MSG();
        msg.hwnd = pWnd->hwnd;
        msg.message = WM_PAINT;
        msg.time = wm::Now();
        return true;
    }
    msg = MSG();
    if (wm::TakeDueMmTimer(nullptr, true, msg) || wm::TakeDueTimer(nullptr, true, msg)) {
        msg.time = wm::Now();
        return true;
    }
    return false;
}

}  // namespace

bool PumpProgressMessages(HWND hwnd, const std::function<bool(MSG&)>& preTranslate)
{
    PollDesktop();
    MSG msg;
    while (TakeNext(IsWindow(hwnd) ? hwnd : nullptr, msg)) {
        if (preTranslate && InTree(hwnd, msg.hwnd) && preTranslate(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return !wm::Wm().bQuit;
}

CProgressWindowScope::CProgressWindowScope(HWND hwndKeep)
{
    std::vector<HWND> tops;
    for (const wm::Window* pTop : wm::Desktop().children)
        tops.push_back(pTop->hwnd);
    for (HWND hwnd : tops) {
        if (hwnd != hwndKeep && IsWindow(hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
            EnableWindow(hwnd, FALSE);
            m_disabled.push_back(hwnd);
        }
    }
}

CProgressWindowScope::~CProgressWindowScope()
{
    for (HWND hwnd : m_disabled) {
        if (IsWindow(hwnd))
            EnableWindow(hwnd, TRUE);
    }
}

}  // namespace platform
