// The application's side of the map view's hyperlink commands: the browser
// and search address of the settings record, and the preferences sheet.
// InstallRoles installs the one object.
#pragma once

#include "view/LinkServices.h"

class CAppLinkServices : public CMapLinkServices {
public:
    BOOL EnsureBrowserConfigured() override;
    CString GetBrowserPath() const override;
    CString GetSearchAddress() const override;
    void DoPreferences(int nPage) override;
};

CAppLinkServices& GetAppLinkServices();
