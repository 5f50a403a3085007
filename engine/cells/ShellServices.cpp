// The installed application shell and library bar interfaces (see
// ShellServices.h); one of each per process.
#include "engine/cells/ShellServices.h"

namespace {

CAppDocumentOpener* g_pDocumentOpener = nullptr;  // not owned
CLibraryBarSelection* g_pLibraryBar = nullptr;    // not owned

}  // namespace

void SetAppDocumentOpener(CAppDocumentOpener* opener)
{
    g_pDocumentOpener = opener;
}

CAppDocumentOpener* GetAppDocumentOpener()
{
    return g_pDocumentOpener;
}

void SetLibraryBarSelection(CLibraryBarSelection* selection)
{
    g_pLibraryBar = selection;
}

CLibraryBarSelection* GetLibraryBarSelection()
{
    return g_pLibraryBar;
}
