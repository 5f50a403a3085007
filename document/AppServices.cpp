// The installed application, as the documents reach it.
#include "document/AppServices.h"

namespace {

CAppServices* g_pAppServices = nullptr;

}  // namespace

CAppServices* GetAppServices()
{
    return g_pAppServices;
}

void SetAppServices(CAppServices* pServices)
{
    g_pAppServices = pServices;
}
