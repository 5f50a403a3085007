// The installed host, and the process's headless host that serves when no
// other backend is installed; DCs learn the screen's size from the installed one.
#include "platform/host/Host.h"

#include "platform/gdi/ScreenSize.h"
#include "platform/host/HeadlessHost.h"

namespace platform {
namespace {

CHost*& Installed()
{
    static CHost* s_host = nullptr;
    return s_host;
}

SIZE DesktopScreenSize()
{
    const DesktopMetrics metrics = GetHost().GetDesktopMetrics();
    return SIZE{metrics.cxScreen, metrics.cyScreen};
}

// A DC's HORZRES and VERTRES are the screen the installed host measures, as
// GetSystemMetrics' screen size is.
[[maybe_unused]] const bool s_bScreenSizeSource = (gdi::SetScreenSizeSource(&DesktopScreenSize), true);

}  // namespace

CHost& GetHost()
{
    // Never destroyed: its screen holds GDI bitmaps, and the GDI's registry
    // may be gone by the time statics are destroyed.
    static CHeadlessHost* s_default = new CHeadlessHost;
    return Installed() != nullptr ? *Installed() : *s_default;
}

CHost* SetHost(CHost* host)
{
    CHost* previous = Installed();
    Installed() = host;
    return previous;
}

}  // namespace platform
