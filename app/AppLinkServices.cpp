// The application's hyperlink services (see AppLinkServices.h).
#include "app/AppLinkServices.h"

#include "app/AppOptions.h"
#include "app/VelmoraApp.h"

// Answers link commands from the settings record and the application object, reading both at the
// time of the call, so a changed preference counts at once. Without an application object the
// browser check passes and the preferences request does nothing.
BOOL CAppLinkServices::EnsureBrowserConfigured()
{
    CVelmoraApp* pApp = GetVelmoraApp();
    return pApp != nullptr ? pApp->EnsureBrowserConfigured() : TRUE;
}

CString CAppLinkServices::GetBrowserPath() const
{
    return GetAppOptions().m_strPathBrowser;
}

CString CAppLinkServices::GetSearchAddress() const
{
    return GetAppOptions().m_strInetSearcher;
}

void CAppLinkServices::DoPreferences(int nPage)
{
    if (CVelmoraApp* pApp = GetVelmoraApp())
        pApp->DoPreferences(nPage);
}

CAppLinkServices& GetAppLinkServices()
{
    static CAppLinkServices services;
    return services;
}
