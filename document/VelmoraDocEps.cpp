// CVelmoraDoc: the EPS and PostScript export.
#include "document/EpsExportInfo.h"
#include "document/VelmoraDoc.h"

BOOL CVelmoraDoc::ExportEPS(const CString& strPath, const CString& strName, CEpsExportInfo* pOptions)
{
    (void)strPath;
    (void)strName;
    (void)pOptions;
    return FALSE;
}
