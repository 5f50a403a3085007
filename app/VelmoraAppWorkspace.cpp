// Workspace files: saving and restoring the open documents and their windows.
#include "app/VelmoraApp.h"

void CVelmoraApp::OnSaveWorkspace()
{
}

BOOL CVelmoraApp::SaveWorkspace(LPCTSTR /*pszPath*/)
{
    return FALSE;
}

BOOL CVelmoraApp::OpenWorkspace(LPCTSTR /*pszPath*/)
{
    return FALSE;
}

BOOL CVelmoraApp::SerializeWorkspace(CArchive& /*ar*/)
{
    return FALSE;
}
