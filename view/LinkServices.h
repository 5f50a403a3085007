// What the view's hyperlink commands ask of the application above it: the
// browser set in the preferences and the search address, and the
// preferences themselves. Installed by the application, played by tests;
// without one the desktop's browser opens links and the search does
// nothing (it has no address).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CWnd;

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

// The HyperLink dialog as Insert/Edit HyperLink runs it: the view presets
// the fields, runs it modally and reads the link back after OK. The dialog
// lives above the view; the program installs its maker at start, tests
// install their own.
class CMapHyperlinkDialog {
public:
    virtual ~CMapHyperlinkDialog() = default;
    // Runs the dialog: IDOK (Go To included) or IDCANCEL.
    virtual INT_PTR DoModal() = 0;

    // The link: preset from the object's record, the user's after OK. The
    // kind is CHyperlink's (-1 none, 1 a document, 2 a file or program, 3
    // an internet address, 4 a page, which the dialog leaves as it is).
    int32_t m_nKind = -1;
    CString m_strAddress;
    int32_t m_bUrlAutoParse = 1;
    // What the dialog offers: the browser program (empty: the desktop's),
    // the web-search address (empty: the dialog's own) and the folder its
    // file chooser starts in.
    CString m_strBrowser;
    CString m_strSearchAddress;
    CString m_strFolder;
    // Set when the user left with Go To.
    int32_t m_bGoTo = 0;
};

// Makes the dialog with pParent as its parent; null when it cannot be made.
using MapHyperlinkDialogMaker = std::function<std::unique_ptr<CMapHyperlinkDialog>(CWnd* pParent)>;
// The installed maker (empty: Insert/Edit HyperLink opens nothing).
void SetMapHyperlinkDialogMaker(MapHyperlinkDialogMaker maker);
const MapHyperlinkDialogMaker& GetMapHyperlinkDialogMaker();
