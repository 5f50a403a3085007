// The application's side of embedding: its template server and its class
// in the process's class table, the executable name, the child windows.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/VelmoraApp.h"
#include "app/VelmoraTemplateServer.h"
#include "document/ShapeDragState.h"
#include "engine/cells/PathUtil.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Wnd.h"
#include "platform/ole/OleDocument.h"
#include "platform/user/Window.h"

COleServerDoc* CVelmoraTemplateServer::OnCreateObject()
{
    // No object is made while a shape drag hovers over a map: the drop
    // makes the shapes itself.
    if (const CShapeDragState* pDrag = CShapeDragState::Get();
        pDrag != nullptr && pDrag->m_pDropView != nullptr)
        return nullptr;
    COleServerDoc* pDoc = COleTemplateServer::OnCreateObject();
    if (pDoc != nullptr)
        pDoc->SetModifiedFlag(TRUE);
    return pDoc;
}

namespace {

BOOL CALLBACK InvalidateOne(HWND hWnd, LPARAM)
{
    ::InvalidateRect(hWnd, nullptr, TRUE);
    return TRUE;
}

}  // namespace

void InvalidateChildWindows(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    ::EnumChildWindows(pWnd->GetSafeHwnd(), InvalidateOne, 0);
}

void CVelmoraApp::RegisterOleServer(int nAppType, BOOL bRegisterEntries, BOOL bOverwriteEntries)
{
    // One process serves every container: the application type and the
    // system registry's entry lists have no counterpart here.
    (void)nAppType;
    (void)bRegisterEntries;
    (void)bOverwriteEntries;
    CDocTemplate* pTemplate = m_server.GetDocTemplate();
    if (pTemplate == nullptr)
        return;
    CString strTypeId;
    if (!pTemplate->GetDocString(strTypeId, CDocTemplate::regFileTypeId) || strTypeId.IsEmpty())
        return;
    CString strTypeName;
    if (!pTemplate->GetDocString(strTypeName, CDocTemplate::regFileTypeName) || strTypeName.IsEmpty())
        strTypeName = strTypeId;
    CString strShortName;
    if (!pTemplate->GetDocString(strShortName, CDocTemplate::fileNewName) || strShortName.IsEmpty())
        strShortName = strTypeName;

    // The icon is the template's 1-based place among the application's.
    int nIconIndex = 0;
    int n = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        ++n;
        if (GetNextDocTemplate(pos) == pTemplate) {
            nIconIndex = n;
            break;
        }
    }
    COleTemplateServer::RegisterAll();
    // A class that cannot be entered is not reported: the program runs on
    // without serving maps.
    (void)AfxOleRegisterServerClass(m_server.GetClassID(), strTypeId, strShortName, strTypeName, 0,
                                    nIconIndex);
}

void CVelmoraApp::SetExeName()
{
    // The program file's own name, as the user may have renamed it, names
    // the profile.
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return;
    const CString strBase = GetFileBaseName(CString(exe.string().c_str()));
    if (strBase.IsEmpty())
        return;
    std::free(const_cast<char*>(m_pszExeName));
    m_pszExeName = strdup(strBase);
}
