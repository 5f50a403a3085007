// The application opens exchange files (File/Open, Import XML, the open
// dispatcher, the desktop) through its XML hook, which the import fills as
// this library loads.
#pragma once

#include "platform/base/String.h"

struct CAppHooks;

// Imports the file as a new open document with the settings' import mode;
// a failure has been told. True when a document was built.
bool ImportXmlFile(const CString& strPath);
// Puts the import behind the application's XML hook (tests reset the hooks).
void InstallXmlImportHook(CAppHooks& hooks);
