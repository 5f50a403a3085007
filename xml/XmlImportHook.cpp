// The import behind the application's XML hook, installed as this library
// loads: the application sits below the exchange and cannot call it.
#include "xml/XmlImportHook.h"

#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/VelmoraApp.h"
#include "platform/mfc/WinApp.h"
#include "xml/XmlArch.h"

bool ImportXmlFile(const CString& strPath)
{
    CXMLArch arch;
    arch.SetImportMode(GetAppOptions().m_nXmlImportMode);
    return arch.Import(dynamic_cast<CVelmoraApp*>(AfxGetApp()), strPath);
}

void InstallXmlImportHook(CAppHooks& hooks)
{
    hooks.openXml = [](const CString& strPath) { ImportXmlFile(strPath); };
}

namespace {

const bool s_bInstalled = (AddAppHooksInstaller(InstallXmlImportHook), true);

}  // namespace
