// The named hidden windows of TestWindow.h, on a class registered on demand
// (a window-manager reset unregisters it).
#include "tests/support/TestWindow.h"

#include <map>
#include <string>

#include "platform/user/Window.h"

namespace testenv {
namespace {

constexpr const char* kClass = "KestravTestWindow";

std::map<std::string, HWND>& Windows()
{
    static std::map<std::string, HWND> s_windows;
    return s_windows;
}

}  // namespace

HWND TestWindow(const char* name)
{
    HWND& hwnd = Windows()[name];
    if (hwnd != nullptr && IsWindow(hwnd))
        return hwnd;
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kClass;
    RegisterClass(&wc);  // fails harmlessly while registered
    hwnd = CreateWindowEx(0, kClass, name, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    return hwnd;
}

void DestroyTestWindows()
{
    for (auto& [name, hwnd] : Windows()) {
        if (hwnd != nullptr)
            DestroyWindow(hwnd);
    }
    Windows().clear();
}

}  // namespace testenv
