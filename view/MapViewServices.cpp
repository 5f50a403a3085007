// The map view's installed application services.
#include "view/MapViewServices.h"

namespace {

CMapViewServices* g_pServices = nullptr;

}  // namespace

void SetMapViewServices(CMapViewServices* pServices)
{
    g_pServices = pServices;
}

CMapViewServices* GetMapViewServices()
{
    return g_pServices;
}
