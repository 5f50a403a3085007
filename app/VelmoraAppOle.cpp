// The application's side of embedding: its template server and its class
// in the process's class table, the executable name, the child windows.
#include "app/VelmoraApp.h"
#include "app/VelmoraTemplateServer.h"

COleServerDoc* CVelmoraTemplateServer::OnCreateObject()
{
    return COleTemplateServer::OnCreateObject();
}

void InvalidateChildWindows(CWnd* pWnd)
{
    (void)pWnd;
}

void CVelmoraApp::RegisterOleServer(int nAppType, BOOL bRegisterEntries, BOOL bOverwriteEntries)
{
    (void)nAppType;
    (void)bRegisterEntries;
    (void)bOverwriteEntries;
}

void CVelmoraApp::SetExeName()
{
}
