// The hooks of later facilities and their defaults.
#include "app/AppHooks.h"

CAppHooks& GetAppHooks()
{
    static CAppHooks hooks;
    return hooks;
}

void ResetAppHooks()
{
    GetAppHooks() = CAppHooks{};
}
