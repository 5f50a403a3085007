// The process's class table and its template servers.
#include "platform/ole/OleTemplateServer.h"

COleServerClassTable& COleServerClassTable::Get()
{
    static COleServerClassTable table;
    return table;
}

void COleServerClassTable::Register(const COleServerClass& entry)
{
    (void)entry;
}

const COleServerClass* COleServerClassTable::Find(REFCLSID clsid) const
{
    (void)clsid;
    return nullptr;
}

const COleServerClass* COleServerClassTable::FindByProgId(const CString& strProgId) const
{
    (void)strProgId;
    return nullptr;
}

void COleServerClassTable::Remove(REFCLSID clsid)
{
    (void)clsid;
}

void COleServerClassTable::Clear()
{
    m_entries.clear();
}

COleTemplateServer::COleTemplateServer() = default;

COleTemplateServer::~COleTemplateServer() = default;

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance)
{
    (void)clsid;
    (void)pDocTemplate;
    (void)bMultiInstance;
}

BOOL COleTemplateServer::RegisterAll()
{
    return FALSE;
}

void COleTemplateServer::UpdateRegistry(LPCTSTR lpszProgId, LPCTSTR lpszShortName, LPCTSTR lpszLongName)
{
    (void)lpszProgId;
    (void)lpszShortName;
    (void)lpszLongName;
}

BOOL COleTemplateServer::UpdateRegistryAll()
{
    return FALSE;
}

COleServerDoc* COleTemplateServer::OnCreateObject()
{
    return nullptr;
}

BOOL AfxOleRegisterServerClass(REFCLSID clsid, LPCTSTR lpszClassName, LPCTSTR lpszShortTypeName,
                               LPCTSTR lpszLongTypeName, DWORD dwMiscStatus, int nIconIndex)
{
    (void)clsid;
    (void)lpszClassName;
    (void)lpszShortTypeName;
    (void)lpszLongTypeName;
    (void)dwMiscStatus;
    (void)nIconIndex;
    return FALSE;
}
