// The view's installed hyperlink services and hooks.
#include "view/LinkServices.h"

namespace {

CMapLinkServices* g_pLinkServices = nullptr;

}  // namespace

void SetMapLinkServices(CMapLinkServices* pServices)
{
    g_pLinkServices = pServices;
}

CMapLinkServices* GetMapLinkServices()
{
    return g_pLinkServices;
}

CMapLinkHooks& GetMapLinkHooks()
{
    static CMapLinkHooks hooks;
    return hooks;
}
