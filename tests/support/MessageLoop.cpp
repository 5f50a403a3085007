// The tests' message loop on a real host (see the header).
#include "tests/support/MessageLoop.h"

#include "platform/user/Messages.h"
#include "platform/user/ModalLoop.h"

namespace testenv {
namespace {

const std::function<bool()>* s_step = nullptr;
bool s_bStepDone = false;

void CALLBACK OnStep(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_step != nullptr && !s_bStepDone && (*s_step)())
        s_bStepDone = true;
}

}  // namespace

bool RunLoopUntil(const std::function<bool()>& step, DWORD ms)
{
    s_step = &step;
    s_bStepDone = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, OnStep);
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

}  // namespace testenv
