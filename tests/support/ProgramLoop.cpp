// The program's loop step for tests: queued messages through the windows'
// pre-translation.
#include "tests/support/ProgramLoop.h"

#include "platform/mfc/WinApp.h"
#include "platform/user/Messages.h"

namespace testenv {

void DispatchQueued(CWinThread& thread)
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!thread.PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

}  // namespace testenv
