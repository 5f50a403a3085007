// The process's export hooks.
#include "document/ExportHooks.h"

CExportHooks& GetExportHooks()
{
    static CExportHooks hooks;
    return hooks;
}

void ResetExportHooks()
{
    GetExportHooks() = CExportHooks();
}
