// CDriverFailure and the descriptions of windows and of the loop state that
// its messages carry.
#include "platform/host/DriverFailure.h"

#include <cstdio>

#include "platform/user/ModalLoop.h"
#include "platform/user/Window.h"

namespace platform {

CDriverFailure::CDriverFailure(const std::string& what)
    : std::runtime_error(what)
{
    // Also on stderr: a program's handler may still print nothing of it.
    std::fprintf(stderr, "test driver: %s\n", what.c_str());
}

std::string DescribeWindow(HWND hwnd)
{
    if (hwnd == nullptr)
        return "none";
    char handle[32];
    std::snprintf(handle, sizeof handle, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hwnd)));
    if (!IsWindow(hwnd))
        return std::string("destroyed window ") + handle;
    char name[256];
    GetClassName(hwnd, name, sizeof name);
    char text[256];
    GetWindowText(hwnd, text, sizeof text);
    std::string out = std::string(name) + " \"" + text + "\"";
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)
        out += " #" + std::to_string(GetDlgCtrlID(hwnd));
    return out + " (" + handle + ")";
}

std::string DescribeWaitState()
{
    std::string out = "active window: " + DescribeWindow(GetActiveWindow());
    out += "; capture: " + DescribeWindow(GetCapture());
    out += "; modal loops:";
    const auto loops = GetModalLoops();
    if (loops.empty())
        out += " none";
    for (const ModalLoopInfo& loop : loops)
        out += std::string(" [") + ModalKindName(loop.kind) + " of " + DescribeWindow(loop.hwnd) + "]";
    return out;
}

}  // namespace platform
