// DoDragDrop: the modal drag loop. A hidden window of ours holds the capture
// for the length of the drag, so the button's release and the moves reach the
// loop and no window; the loop eats mouse and key input, asks the source
// after each, and lets every other message (paint, timers) through.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/host/Host.h"
#include "platform/ole/DragDrop.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

constexpr const char* kTrackerClass = "PlatformDragTracker";

struct DragRun {
    HWND hwndTracker = nullptr;
    bool bCaptureLost = false;
};

// The drags running, innermost last (a drop target may start another).
std::vector<DragRun*>& Runs()
{
    static std::vector<DragRun*> s_runs;
    return s_runs;
}

bool IsDragTracker(HWND hwnd)
{
    const auto& runs = Runs();
    return hwnd != nullptr
        && std::any_of(runs.begin(), runs.end(), [hwnd](const DragRun* p) { return p->hwndTracker == hwnd; });
}

LRESULT CALLBACK TrackerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Another window took the capture, or a modal window cancelled the mode:
    // the drag ends as cancelled. A drag started inside this one borrows the
    // capture and gives it back.
    const HWND hwndNew = reinterpret_cast<HWND>(lParam);
    const bool bLost = message == WM_CANCELMODE
        || (message == WM_CAPTURECHANGED && hwndNew != hwnd && !IsDragTracker(hwndNew));
    if (bLost) {
        for (DragRun* pRun : Runs()) {
            if (pRun->hwndTracker == hwnd)
                pRun->bCaptureLost = true;
        }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

bool IsMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        || (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// The tracking window, the capture, the repeat tick and the cursor for the
// length of one drag; given back however the drag ends.
class DragScope {
public:
    DragScope()
    {
        WNDCLASS wc;
        wc.lpfnWndProc = TrackerProc;
        wc.lpszClassName = kTrackerClass;
        RegisterClass(&wc);  // already there after the first drag
        m_run.hwndTracker =
            CreateWindowEx(0, kTrackerClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        Runs().push_back(&m_run);
        m_hCursorBefore = GetCursor();
        m_hwndCaptureBefore = GetCapture();
        if (m_run.hwndTracker != nullptr)
            SetCapture(m_run.hwndTracker);
        else
            m_run.bCaptureLost = true;
    }
    ~DragScope()
    {
        ArmTick(false);
        auto& runs = Runs();
        runs.erase(std::remove(runs.begin(), runs.end(), &m_run), runs.end());
        if (m_run.hwndTracker != nullptr) {
            if (GetCapture() == m_run.hwndTracker) {
                ReleaseCapture();
                // The drag this one ran inside has its capture back.
                if (IsDragTracker(m_hwndCaptureBefore))
                    SetCapture(m_hwndCaptureBefore);
            }
            DestroyWindow(m_run.hwndTracker);
        }
        SetCursor(m_hCursorBefore);
    }
    DragScope(const DragScope&) = delete;
    DragScope& operator=(const DragScope&) = delete;

    HWND Tracker() const { return m_run.hwndTracker; }
    bool CaptureLost() const { return m_run.bCaptureLost; }
    bool IsTick(const MSG& msg) const
    {
        return m_nTick != 0 && msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == m_nTick;
    }
    // The tick runs while the pointer is over a target.
    void ArmTick(bool bOn)
    {
        if (bOn && m_nTick == 0)
            m_nTick = SetTimer(nullptr, 0, kDragRepeatInterval, nullptr);
        else if (!bOn && m_nTick != 0)
            KillTimer(nullptr, std::exchange(m_nTick, 0));
    }

private:
    DragRun m_run;
    HCURSOR m_hCursorBefore = nullptr;
    HWND m_hwndCaptureBefore = nullptr;
    UINT_PTR m_nTick = 0;
};

}  // namespace

}  // namespace platform

HRESULT DoDragDrop(IDataObject* pDataObj, IDropSource* pDropSource, DWORD dwOKEffects, DWORD* pdwEffect)
{
    using namespace platform;
    if (pdwEffect != nullptr)
        *pdwEffect = DROPEFFECT_NONE;
    if (pDataObj == nullptr || pDropSource == nullptr || pdwEffect == nullptr)
        return E_INVALIDARG;

    DragScope scope;
    CDropTracker tracker(pDataObj, dwOKEffects);
    const DWORD pos = GetMessagePos();
    POINT pt{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))};
    bool bDone = false;
    HRESULT result = DRAGDROP_S_CANCEL;
    DWORD dwEffect = DROPEFFECT_NONE;
    // The desktop runs the drag while the pointer is over other programs.
    bool bDesktop = false;
    constexpr DWORD kButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

    auto finish = [&](HRESULT hr, DWORD effect) {
        bDone = true;
        result = hr;
        dwEffect = effect;
        scope.ArmTick(false);
    };
    // One turn of the drag: the source decides, the target answers, the
    // source shows the answer.
    auto step = [&](bool bEscape) {
        if (bDone)
            return;
        const DWORD keys = CurrentDragKeyState();
        const HRESULT hr = pDropSource->QueryContinueDrag(bEscape, keys);
        if (hr == DRAGDROP_S_DROP) {
            const DWORD effect = tracker.Drop(pt, keys);
            finish(effect != DROPEFFECT_NONE ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL, effect);
            return;
        }
        if (hr != S_OK) {
            tracker.Leave();
            finish(FAILED(hr) ? hr : DRAGDROP_S_CANCEL, DROPEFFECT_NONE);
            return;
        }
        if ((keys & kButtons) != 0 && WindowFromPoint(pt) == nullptr
            && GetHost().BeginDesktopDrag(pDataObj, dwOKEffects, pt)) {
            // Another program's window may be under the pointer.
            tracker.Leave();
            scope.ArmTick(false);
            bDesktop = true;
            return;
        }
        const DWORD effect = tracker.Update(pt, keys);
        if (pDropSource->GiveFeedback(effect) == DRAGDROP_S_USEDEFAULTCURSORS)
            SetCursor(DragCursorFor(effect));
        scope.ArmTick(tracker.TargetWindow() != nullptr);
    };
    // How the desktop's drag stands: over, taken back, or still running.
    auto pollDesktop = [&] {
        if (bDone || !bDesktop)
            return;
        DWORD effect = DROPEFFECT_NONE;
        switch (GetHost().PollDesktopDrag(&effect)) {
        case DesktopDragState::Running:
            break;
        case DesktopDragState::Returned:
            bDesktop = false;
            break;
        case DesktopDragState::Dropped:
            bDesktop = false;
            finish(effect != DROPEFFECT_NONE ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL, effect);
            break;
        case DesktopDragState::Cancelled:
            bDesktop = false;
            finish(DRAGDROP_S_CANCEL, DROPEFFECT_NONE);
            break;
        }
    };
    auto done = [&] {
        pollDesktop();
        if (!bDone && scope.CaptureLost()) {
            tracker.Leave();
            finish(DRAGDROP_S_CANCEL, DROPEFFECT_NONE);
        }
        return bDone;
    };
    auto preTranslate = [&](MSG& msg) {
        // The desktop has the pointer and keys; what was queued before is stale.
        pollDesktop();
        if (bDone)
            return IsMouseMessage(msg.message) || (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST);
        if (bDesktop
            && (IsMouseMessage(msg.message) || (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)))
            return true;
        if (IsMouseMessage(msg.message)) {
            pt = msg.pt;
            step(false);
            return true;
        }
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            const bool bDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
            step(bDown && msg.wParam == VK_ESCAPE);
            return true;
        }
        if (scope.IsTick(msg)) {
            step(false);
            return true;
        }
        return false;
    };

    step(false);
    if (!done() && !RunModalLoop(ModalKind::Drag, scope.Tracker(), done, preTranslate)) {
        // WM_QUIT: the drag is abandoned; the loop outside sees the quit.
        tracker.Leave();
        finish(DRAGDROP_S_CANCEL, DROPEFFECT_NONE);
    }
    if (bDesktop) {
        // The capture was lost, or the loop quit, during the desktop's drag.
        GetHost().CancelDesktopDrag();
        DWORD effect = DROPEFFECT_NONE;
        GetHost().PollDesktopDrag(&effect);
        result = DRAGDROP_S_CANCEL;
        dwEffect = DROPEFFECT_NONE;
    }
    *pdwEffect = dwEffect;
    return result;
}
