// The tests' session on a real host (see the header).
#include "tests/support/MessageLoop.h"

#include <cstdlib>
#include <memory>

#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/XServer.h"

#include "platform/user/Messages.h"
#include "platform/user/ModalLoop.h"

namespace testenv {
namespace {

// Starts one GTK host on a private X server and pumps the message queue until a test's condition
// holds. RunLoopUntil asks the condition inside a timer callback, which shares these two variables
// with it; RunAppLoopUntil asks between messages and leaves dispatching to the thread. In both,
// the 20 ms timer wakes the blocking wait, so the deadline is checked even when nothing else
// arrives.
const std::function<bool()>* s_step = nullptr;
bool s_bStepDone = false;

void CALLBACK OnStep(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_step != nullptr && !s_bStepDone && (*s_step)())
        s_bStepDone = true;
}

}  // namespace

platform::CGtkHost* StartGtkHost(int cx, int cy, std::string& error)
{
    static std::unique_ptr<CXServer> s_server;
    static platform::CGtkHost* s_host = nullptr;
    // After a success the size arguments are ignored; after a failure the pointer is still null
    // and the next call tries again with a new server.
    if (s_host != nullptr)
        return s_host;
    setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    s_server = std::make_unique<CXServer>();
    if (!s_server->Start(cx, cy, error))
        return nullptr;
    s_host = platform::CGtkHost::Start(error);
    return s_host;
}

bool RunLoopUntil(const std::function<bool()>& step, DWORD ms)
{
    s_step = &step;
    s_bStepDone = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, OnStep);
    // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 it is 32
    // ms.
    const DWORD start = GetTickCount();
    MSG msg;
    while (!s_bStepDone && GetTickCount() - start < ms) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            platform::WaitForMessage();
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    KillTimer(nullptr, timer);
    s_step = nullptr;
    return s_bStepDone;
}

bool RunAppLoopUntil(CWinThread& thread, const std::function<bool()>& done, DWORD ms)
{
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, nullptr);
    const DWORD start = GetTickCount();
    bool bDone = false;
    while (!(bDone = done()) && GetTickCount() - start < ms) {
        MSG msg;
        // The message is only peeked at, because PumpMessage takes it from the queue itself; a
        // WM_QUIT therefore stays queued.
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            platform::WaitForMessage();
            continue;
        }
        if (msg.message == WM_QUIT)
            break;
        thread.PumpMessage();
    }
    KillTimer(nullptr, timer);
    return bDone;
}

}  // namespace testenv
