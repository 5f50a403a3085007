// The process's server classes: a class id with its names, misc status and
// icon index, registered by the program at start. An item whose data or
// CreateNewItem names a registered class runs that class's server in this
// process; other data stays a package or static item the desktop opens.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/mfc/CmdTarget.h"
#include "platform/ole/Com.h"

class CDocTemplate;
class COleServerDoc;

// One entry of the process's class table.
struct COleServerClass {
    CLSID clsid{};
    CString strShortName;                         // the class's short type name
    CString strLongName;                          // its full user type name
    CString strProgId;                            // its programmatic name
    DWORD dwMiscStatus = 0;                       // the object's misc status bits
    int nIconIndex = 0;                           // the icon in the program's resources
    CDocTemplate* pTemplate = nullptr;            // not owned: the template serving it
    class COleTemplateServer* pServer = nullptr;  // not owned: makes its documents
};

// The class table of the process (one, shared by every server).
class COleServerClassTable {
public:
    static COleServerClassTable& Get();

    // Adds or replaces the entry of the class id.
    void Register(const COleServerClass& entry);
    // The entry of the class id or programmatic name, null when none.
    const COleServerClass* Find(REFCLSID clsid) const;
    const COleServerClass* FindByProgId(const CString& strProgId) const;
    // The entry an item's type name names (its long or short name or its
    // programmatic name), null when none.
    const COleServerClass* FindByTypeName(const CString& strTypeName) const;
    // The entry a template serves, null when none.
    const COleServerClass* FindByTemplate(const CDocTemplate* pTemplate) const;
    void Remove(REFCLSID clsid);
    // Empties the table (tests and shutdown).
    void Clear();
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const std::vector<COleServerClass>& GetEntries() const { return m_entries; }

private:
    std::vector<COleServerClass> m_entries;
};

// Serves new embedded documents of one template in this process.
class COleTemplateServer : public CCmdTarget {
public:
    COleTemplateServer();
    ~COleTemplateServer() override;
    COleTemplateServer(const COleTemplateServer&) = delete;
    COleTemplateServer& operator=(const COleTemplateServer&) = delete;

    // Ties the server to the template under the class id; bMultiInstance is
    // kept for the class library's form (one process serves them all here).
    void ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance);
    // Enters every connected server's class into the process's class table.
    static BOOL RegisterAll();
    // Writes the class's names into the table's entry (no system registry).
    void UpdateRegistry(LPCTSTR lpszProgId = nullptr, LPCTSTR lpszShortName = nullptr,
                        LPCTSTR lpszLongName = nullptr);
    static BOOL UpdateRegistryAll();

    // A new embedded document of the template, null when none could be made.
    virtual COleServerDoc* OnCreateObject();

    REFCLSID GetClassID() const { return m_clsid; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    BOOL IsConnected() const { return m_pDocTemplate != nullptr; }
    // The connected servers of the process, in the order they connected.
    static const std::vector<COleTemplateServer*>& GetConnected();

private:
    CLSID m_clsid{};
    CDocTemplate* m_pDocTemplate = nullptr;  // not owned
    BOOL m_bMultiInstance = FALSE;
};

// Enters a class into the process's class table; FALSE when the arguments
// are not a usable class.
BOOL AfxOleRegisterServerClass(REFCLSID clsid, LPCTSTR lpszClassName, LPCTSTR lpszShortTypeName,
                               LPCTSTR lpszLongTypeName, DWORD dwMiscStatus = 0, int nIconIndex = 0);
