// The installed host, and the process's headless host that serves when no
// other backend is installed.
#include "platform/host/Host.h"

#include "platform/host/HeadlessHost.h"

namespace platform {
namespace {

CHost*& Installed()
{
    static CHost* s_host = nullptr;
    return s_host;
}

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
