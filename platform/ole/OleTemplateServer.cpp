// The process's class table and its template servers.
#include "platform/ole/OleTemplateServer.h"

#include <algorithm>
#include <cstring>

#include "platform/mfc/DocTemplate.h"
#include "platform/ole/OleDocument.h"

namespace {

// Keeps one table of server classes for the process and a separate list of the template servers
// that have connected. ConnectTemplate puts a server in the list only; RegisterAll or
// UpdateRegistry then writes its class into the table, where the Find methods look it up. Writers
// copy the existing entry, change their own fields and register the whole copy, so fields set by
// another path survive. A server's destructor takes it out of the list and removes the table entry
// that still points to it. OnCreateObject makes the documents from the connected template.
bool SameClass(REFCLSID a, REFCLSID b)
{
    return std::memcmp(&a, &b, sizeof(CLSID)) == 0;
}

bool IsNullClass(REFCLSID clsid)
{
    const CLSID none{};
    return SameClass(clsid, none);
}

std::vector<COleTemplateServer*>& Connected()
{
    // A local static is built on first use, so a server that is itself a global object can connect
    // before main.
    static std::vector<COleTemplateServer*> servers;
    return servers;
}

}  // namespace

COleServerClassTable& COleServerClassTable::Get()
{
    static COleServerClassTable table;
    return table;
}

void COleServerClassTable::Register(const COleServerClass& entry)
{
    for (COleServerClass& existing : m_entries) {
        if (SameClass(existing.clsid, entry.clsid)) {
            // Replaces every field in place, so a caller that wants to keep old values must start
            // from a copy of the entry.
            existing = entry;
            return;
        }
    }
    // Growing the vector may move the entries, so a pointer from a Find method must not be used
    // after Register.
    m_entries.push_back(entry);
}

const COleServerClass* COleServerClassTable::Find(REFCLSID clsid) const
{
    for (const COleServerClass& entry : m_entries) {
        if (SameClass(entry.clsid, clsid))
            return &entry;
    }
    return nullptr;
}

const COleServerClass* COleServerClassTable::FindByProgId(const CString& strProgId) const
{
    // An entry may have no programmatic name, and an empty search would match it.
    if (strProgId.IsEmpty())
        return nullptr;
    for (const COleServerClass& entry : m_entries) {
        // Case is ignored here, while FindByTypeName compares exactly.
        if (entry.strProgId.CompareNoCase(strProgId) == 0)
            return &entry;
    }
    return nullptr;
}

const COleServerClass* COleServerClassTable::FindByTypeName(const CString& strTypeName) const
{
    if (strTypeName.IsEmpty())
        return nullptr;
    for (const COleServerClass& entry : m_entries) {
        // The first entry in table order with any matching name wins, so a name shared by two
        // classes gives the one entered earlier.
        if (entry.strLongName == strTypeName || entry.strShortName == strTypeName
            || entry.strProgId == strTypeName)
            return &entry;
    }
    return nullptr;
}

const COleServerClass* COleServerClassTable::FindByTemplate(const CDocTemplate* pTemplate) const
{
    // Entries made by AfxOleRegisterServerClass alone have a null template, which a null search
    // would match.
    if (pTemplate == nullptr)
        return nullptr;
    for (const COleServerClass& entry : m_entries) {
        if (entry.pTemplate == pTemplate)
            return &entry;
    }
    return nullptr;
}

void COleServerClassTable::Remove(REFCLSID clsid)
{
    std::erase_if(m_entries, [&](const COleServerClass& entry) { return SameClass(entry.clsid, clsid); });
}

void COleServerClassTable::Clear()
{
    m_entries.clear();
}

COleTemplateServer::COleTemplateServer() = default;

COleTemplateServer::~COleTemplateServer()
{
    std::erase(Connected(), this);
    // The table must not keep a server that is gone.
    if (IsConnected()) {
        const COleServerClass* pEntry = COleServerClassTable::Get().Find(m_clsid);
        // A later server may have registered under the same class id; its entry has to stay.
        if (pEntry != nullptr && pEntry->pServer == this)
            COleServerClassTable::Get().Remove(m_clsid);
    }
}

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance)
{
    m_clsid = clsid;
    m_pDocTemplate = pDocTemplate;
    m_bMultiInstance = bMultiInstance;
    auto& servers = Connected();
    // Connecting again changes the server's class and template but must not list it twice, and it
    // keeps its first place in the order.
    if (std::find(servers.begin(), servers.end(), this) == servers.end())
        servers.push_back(this);
}

const std::vector<COleTemplateServer*>& COleTemplateServer::GetConnected()
{
    return Connected();
}

BOOL COleTemplateServer::RegisterAll()
{
    BOOL bAll = TRUE;
    for (COleTemplateServer* pServer : Connected()) {
        // A server that cannot be entered makes the result FALSE, but the ones after it are still
        // registered.
        if (!pServer->IsConnected() || IsNullClass(pServer->m_clsid)) {
            bAll = FALSE;
            continue;
        }
        COleServerClassTable& table = COleServerClassTable::Get();
        const COleServerClass* pExisting = table.Find(pServer->m_clsid);
        // The copy keeps names, misc status and icon index set earlier through
        // AfxOleRegisterServerClass; only the links to this server are replaced below.
        COleServerClass entry = pExisting != nullptr ? *pExisting : COleServerClass{};
        entry.clsid = pServer->m_clsid;
        entry.pTemplate = pServer->m_pDocTemplate;
        entry.pServer = pServer;
        // A long name already in the entry wins over the template's.
        if (entry.strLongName.IsEmpty()) {
            CString strName;
            if (pServer->m_pDocTemplate->GetDocString(strName, CDocTemplate::fileNewName)
                && !strName.IsEmpty())
                entry.strLongName = strName;
        }
        table.Register(entry);
    }
    return bAll;
}

void COleTemplateServer::UpdateRegistry(LPCTSTR lpszProgId, LPCTSTR lpszShortName, LPCTSTR lpszLongName)
{
    if (!IsConnected())
        return;
    COleServerClassTable& table = COleServerClassTable::Get();
    const COleServerClass* pExisting = table.Find(m_clsid);
    COleServerClass entry = pExisting != nullptr ? *pExisting : COleServerClass{};
    entry.clsid = m_clsid;
    entry.pTemplate = m_pDocTemplate;
    entry.pServer = this;
    // Names not given come from the template's string, as the class
    // library's registration takes them.
    CString strDoc;
    // Each name is chosen in the same order: the argument, then the name already in the entry,
    // then the template's string. An empty but non-null argument counts as given and clears the
    // name.
    if (lpszProgId != nullptr)
        entry.strProgId = lpszProgId;
    else if (entry.strProgId.IsEmpty() && m_pDocTemplate->GetDocString(strDoc, CDocTemplate::regFileTypeId))
        entry.strProgId = strDoc;
    if (lpszShortName != nullptr)
        entry.strShortName = lpszShortName;
    else if (entry.strShortName.IsEmpty() && m_pDocTemplate->GetDocString(strDoc, CDocTemplate::fileNewName))
        entry.strShortName = strDoc;
    if (lpszLongName != nullptr)
        entry.strLongName = lpszLongName;
    else if (entry.strLongName.IsEmpty()
             && m_pDocTemplate->GetDocString(strDoc, CDocTemplate::regFileTypeName))
        entry.strLongName = strDoc;
    table.Register(entry);
}

BOOL COleTemplateServer::UpdateRegistryAll()
{
    BOOL bAny = FALSE;
    for (COleTemplateServer* pServer : Connected()) {
        if (pServer->IsConnected()) {
            // Without arguments this only fills in names that are still empty, so repeated calls
            // do not undo names given explicitly.
            pServer->UpdateRegistry();
            bAny = TRUE;
        }
    }
    return bAny;
}

COleServerDoc* COleTemplateServer::OnCreateObject()
{
    if (m_pDocTemplate == nullptr)
        return nullptr;
    CDocument* pDoc = m_pDocTemplate->CreateNewDocument();
    auto* pServerDoc = dynamic_cast<COleServerDoc*>(pDoc);
    // Covers both a failed creation and a template whose documents are not server documents.
    if (pServerDoc == nullptr) {
        if (pDoc != nullptr) {
            // The template lets go of the document before it is deleted, so it is not left with a
            // dangling pointer.
            m_pDocTemplate->RemoveDocument(pDoc);
            delete pDoc;
        }
        return nullptr;
    }
    m_pDocTemplate->SetDefaultTitle(pServerDoc);
    return pServerDoc;
}

BOOL AfxOleRegisterServerClass(REFCLSID clsid, LPCTSTR lpszClassName, LPCTSTR lpszShortTypeName,
                               LPCTSTR lpszLongTypeName, DWORD dwMiscStatus, int nIconIndex)
{
    if (IsNullClass(clsid) || lpszClassName == nullptr || *lpszClassName == '\0')
        return FALSE;
    COleServerClassTable& table = COleServerClassTable::Get();
    const COleServerClass* pExisting = table.Find(clsid);
    // When the class is already tied to a server, the copy keeps its pTemplate and pServer, so
    // registering names afterwards does not disconnect it.
    COleServerClass entry = pExisting != nullptr ? *pExisting : COleServerClass{};
    entry.clsid = clsid;
    entry.strProgId = lpszClassName;
    entry.strShortName = lpszShortTypeName != nullptr ? lpszShortTypeName : lpszClassName;
    // Missing names fall back step by step: with class name "Demo.Doc" and both type names null,
    // the short name becomes "Demo.Doc" and the long name copies it.
    entry.strLongName = lpszLongTypeName != nullptr ? CString(lpszLongTypeName) : entry.strShortName;
    entry.dwMiscStatus = dwMiscStatus;
    entry.nIconIndex = nIconIndex;
    table.Register(entry);
    return TRUE;
}
