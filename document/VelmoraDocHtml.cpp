// CVelmoraDoc: the export to web pages with image maps.
#include "document/HtmlExportInfo.h"
#include "document/VelmoraDoc.h"

void CVelmoraDoc::OnExportHTML()
{
    ExportHTML(nullptr);
}

void CVelmoraDoc::ExportHTML(LPCTSTR pszName)
{
    (void)pszName;
}

BOOL CVelmoraDoc::WriteHTMLPages(CString strPath, CString strName, CHtmlExportInfo* pInfo)
{
    (void)strPath;
    (void)strName;
    (void)pInfo;
    return FALSE;
}
