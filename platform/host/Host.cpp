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
    static CHeadlessHost s_default;
    return Installed() != nullptr ? *Installed() : s_default;
}

CHost* SetHost(CHost* host)
{
    CHost* previous = Installed();
    Installed() = host;
    return previous;
}

}  // namespace platform
