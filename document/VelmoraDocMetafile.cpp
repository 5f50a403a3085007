// CVelmoraDoc: the enhanced-metafile export.
#include "document/VelmoraDoc.h"

#include "engine/render/ImageExportInfo.h"

int CVelmoraDoc::ExportMetafile(const CString& strPath, const CString& strDescription,
                                CImageExportInfo* pInfo)
{
    (void)strPath;
    (void)strDescription;
    (void)pInfo;
    return 0;
}
