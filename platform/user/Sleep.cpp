// Sleep on the host's clock: the host is asked to wait for a due time, which
// it may end early when input arrives; the wait goes on until the time came.
#include "platform/user/Sleep.h"

#include <cstdint>

#include "platform/host/Host.h"

void Sleep(DWORD dwMilliseconds)
{
    platform::CHost& host = platform::GetHost();
    platform::WaitContext context;
    context.bHasTimer = true;
    context.nDueTime = host.GetTime() + dwMilliseconds;
    while (static_cast<int32_t>(context.nDueTime - host.GetTime()) > 0)
        host.Wait(context);
}
