// The nested message loop that every modal case runs, the main loop, and
// waiting on the host. A loop's entry, and any capture taken inside it, are
// unwound when a procedure's exception leaves it.
#include "platform/user/ModalLoop.h"

#include <algorithm>
#include <exception>

#include "platform/host/Host.h"
#include "platform/user/Paint.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

// Loops that take the mouse themselves run under the capture their caller
// set for them.
bool TakesTheMouse(ModalKind kind)
{
    return kind == ModalKind::Menu || kind == ModalKind::Drag || kind == ModalKind::Capture;
}

class ModalLoopEntry {
public:
    // A loop that takes the mouse leaves by an exception without it: its
    // mode is over, and no caller is left to release it.
    ModalLoopEntry(wm::ModalLoopState& loop, bool bTakesTheMouse)
        : m_loop(loop)
        , m_captureAtEntry(bTakesTheMouse ? nullptr : wm::Wm().hwndCapture)
    {
        wm::Wm().modalLoops.push_back(&m_loop);
        GetHost().ModalLoopsChanged();
    }
    ~ModalLoopEntry()
    {
        auto& loops = wm::Wm().modalLoops;
        loops.erase(std::remove(loops.begin(), loops.end(), &m_loop), loops.end());
        GetHost().ModalLoopsChanged();
        // Leaving by an exception: a capture taken inside the loop goes
        // quietly, since no procedure may run during the unwinding.
        if (std::uncaught_exceptions() > m_nExceptions && wm::Wm().hwndCapture != m_captureAtEntry) {
            wm::Wm().hwndCapture = IsWindow(m_captureAtEntry) ? m_captureAtEntry : nullptr;
            GetHost().CaptureChanged();
        }
    }
    ModalLoopEntry(const ModalLoopEntry&) = delete;
    ModalLoopEntry& operator=(const ModalLoopEntry&) = delete;

private:
    wm::ModalLoopState& m_loop;
    HWND m_captureAtEntry = nullptr;
    int m_nExceptions = std::uncaught_exceptions();
};

wm::ModalLoopState* InnermostLoop()
{
    auto& loops = wm::Wm().modalLoops;
    for (auto it = loops.rbegin(); it != loops.rend(); ++it)
        if (!(*it)->bEnded)
            return *it;
    return nullptr;
}

// One turn of the loop's idle time, when it has some left: true when its
// idle function ran.
bool RunLoopIdle(wm::ModalLoopState& loop)
{
    if (loop.pIdle == nullptr || !loop.bIdle)
        return false;
    const std::function<bool(LONG)>& idle = *loop.pIdle;
    if (!idle(loop.nIdleCount++))
        loop.bIdle = false;
    return true;
}

// Any message but a paint gives the loop its idle time again, as a paint
// that an idle update caused must not start another.
void NoteMessage(wm::ModalLoopState& loop, const MSG& msg)
{
    if (msg.message == WM_PAINT)
        return;
    loop.bIdle = true;
    loop.nIdleCount = 0;
}

}  // namespace

const char* ModalKindName(ModalKind kind)
{
    switch (kind) {
    case ModalKind::Dialog:
        return "dialog";
    case ModalKind::MessageBox:
        return "message box";
    case ModalKind::Menu:
        return "menu";
    case ModalKind::Drag:
        return "drag";
    case ModalKind::Capture:
        return "captured mouse";
    default:
        return "modal loop";
    }
}

void WaitForMessage()
{
    // What was drawn shows before the loop sleeps.
    PresentChanges();
    WaitContext context;
    context.bHasTimer = wm::NextTimerDue(context.nDueTime);
    GetHost().Wait(context);
}

bool GetNextTimerDue(DWORD& due)
{
    return wm::NextTimerDue(due);
}

bool RunModalLoop(ModalKind kind, HWND hwnd, const std::function<bool()>& done,
                  const std::function<bool(MSG&)>& preTranslate, const std::function<bool(LONG)>& idle)
{
    // The others end whatever mouse mode was running when they start.
    if (!TakesTheMouse(kind))
        wm::CancelCapture();
    wm::State& state = wm::Wm();
    wm::ModalLoopState loop;
    loop.kind = static_cast<int>(kind);
    loop.hwnd = hwnd;
    loop.nSerial = ++state.nModalSerial;
    loop.pPreTranslate = preTranslate ? &preTranslate : nullptr;
    loop.pIdle = idle ? &idle : nullptr;
    ModalLoopEntry entry(loop, TakesTheMouse(kind));
    for (;;) {
        if (loop.bEnded || (done && done()))
            return true;
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The idle function may post, end the loop or destroy its window:
            // everything is asked again before the loop sleeps.
            if (!RunLoopIdle(loop))
                WaitForMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The loop outside must see it too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        NoteMessage(loop, msg);
        if (preTranslate && preTranslate(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

BOOL EndModalLoop(HWND hwnd)
{
    auto& loops = wm::Wm().modalLoops;
    for (auto it = loops.rbegin(); it != loops.rend(); ++it) {
        if ((*it)->hwnd == hwnd && !(*it)->bEnded) {
            (*it)->bEnded = true;
            return TRUE;
        }
    }
    return FALSE;
}

bool PreTranslateInModalLoop(MSG& msg)
{
    auto& loops = wm::Wm().modalLoops;
    for (auto it = loops.rbegin(); it != loops.rend(); ++it) {
        if ((*it)->bEnded)
            continue;
        const std::function<bool(MSG&)>* pPreTranslate = (*it)->pPreTranslate;
        return pPreTranslate != nullptr && (*pPreTranslate)(msg);
    }
    return false;
}

bool IdleInModalLoop()
{
    wm::ModalLoopState* pLoop = InnermostLoop();
    return pLoop != nullptr && RunLoopIdle(*pLoop);
}

void NoteModalLoopMessage(const MSG& msg)
{
    if (wm::ModalLoopState* pLoop = InnermostLoop())
        NoteMessage(*pLoop, msg);
}

std::vector<ModalLoopInfo> GetModalLoops()
{
    std::vector<ModalLoopInfo> out;
    for (const wm::ModalLoopState* pLoop : wm::Wm().modalLoops)
        out.push_back({static_cast<ModalKind>(pLoop->kind), pLoop->hwnd, pLoop->nSerial});
    return out;
}

int RunMessageLoop()
{
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace platform
