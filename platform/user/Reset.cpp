// ResetWindowManager: the clean state a test starts from, whatever the test
// before it left behind: the window manager as a fresh process has it.
#include "platform/user/ModalLoop.h"

#include <algorithm>

#include "platform/base/Verify.h"
#include "platform/gdi/Printer.h"
#include "platform/user/Cursor.h"
#include "platform/user/MenuInternal.h"
#include "platform/user/SystemValues.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

void platform::ResetWindowManager()
{
    wm::State& state = wm::Wm();
    VERIFY(state.modalLoops.empty());
    std::vector<HWND> tops;
    for (const wm::Window* pTop : wm::Desktop().children)
        tops.push_back(pTop->hwnd);
    for (HWND hwnd : tops) {
        // A procedure that throws while being destroyed still loses its window.
        try {
            DestroyWindow(hwnd);
        } catch (...) {
        }
    }
    wm::ResetMenus();
    state.posted.clear();
    state.input.clear();
    state.bQuit = false;
    state.nQuitCode = 0;
    state.timers.clear();
    state.mmTimers.clear();
    state.hwndActive = nullptr;
    state.hwndCapture = nullptr;
    state.hwndFocus = nullptr;
    state.hwndLastPress = nullptr;
    std::fill(std::begin(state.keys), std::end(state.keys), BYTE(0));
    std::fill(std::begin(state.asyncKeys), std::end(state.asyncKeys), BYTE(0));
    // Classes the platform declared register again when next named.
    std::erase_if(state.classes, [](const auto& cls) { return cls->nWindows == 0; });
    state.lastMessageTime = 0;
    state.lastMessagePos = POINT();
    state.keyText = wm::State::KeyText();
    state.nMenuKeyAlone = 0;
    ResetCursorState();
    ResetSystemColors();
    wm::ResetCaret();
    wm::ResetMouseState();
    wm::ResetPresenting();
    ResetPrinters();
}
