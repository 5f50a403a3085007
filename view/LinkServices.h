// What the view's hyperlink commands ask of the application above it: the
// browser set in the preferences and the search address, and the
// preferences themselves. Installed by the application, played by tests;
// without one the desktop's browser opens links and the search does
// nothing (it has no address).
#pragma once

#include <functional>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CPaint;
class CVelmoraView;

class CMapLinkServices {
public:
    virtual ~CMapLinkServices() = default;
    // TRUE when the browser to start is there (none set: the desktop's);
    // otherwise the user has been asked to set one up, and the answer is
    // whether one is there now.
    virtual BOOL EnsureBrowserConfigured() = 0;
    // The setting "PathBrowser"; empty: the desktop's browser.
    virtual CString GetBrowserPath() const = 0;
    // The setting "InetSearcher": the address the search command opens.
    virtual CString GetSearchAddress() const = 0;
    // The preferences sheet at that page.
    virtual void DoPreferences(int nPage) = 0;
};

// The installed services (not owned; install null before destroying them).
void SetMapLinkServices(CMapLinkServices* pServices);
CMapLinkServices* GetMapLinkServices();

// Work of the hyperlink dialog, which comes later: until it is installed an
// object without a usable link opens nothing.
struct CMapLinkHooks {
    // The Insert/Edit Hyperlink worker for the object.
    std::function<void(CVelmoraView& view, CPaint* pObject)> editHyperlink;
};
CMapLinkHooks& GetMapLinkHooks();
