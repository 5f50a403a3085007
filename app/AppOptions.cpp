// The settings record's defaults.
#include "app/AppOptions.h"

CAppOptions::CAppOptions()
{
    InitExportDefaults();
}

void CAppOptions::InitExportDefaults()
{
    m_exportDefaults = ExportDefaults{};
}

CAppOptions& GetAppOptions()
{
    static CAppOptions options;
    return options;
}
