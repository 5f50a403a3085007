// The settings record's defaults.
#include "app/AppOptions.h"

#include "platform/user/SystemValues.h"
#include "platform/user/WindowTypes.h"

// Makes the process's one settings record on the first GetAppOptions call, so the desktop colour
// it holds is the one current then.
CAppOptions::CAppOptions()
    : m_strInetSearcher("https://duckduckgo.com/?q=")
    , m_crAroundPage(::GetSysColor(COLOR_APPWORKSPACE))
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
