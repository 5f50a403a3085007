// CVelmoraDoc: rendering a page into a bitmap and the picture writers.
#include "document/VelmoraDoc.h"

#include "engine/render/DibBuffer.h"
#include "engine/render/ImageExportInfo.h"

CBitmap* CVelmoraDoc::RenderToBitmap(CImageExportInfo* pInfo, CDibBuffer* pDib)
{
    (void)pInfo;
    (void)pDib;
    return nullptr;
}

BOOL CVelmoraDoc::SaveBMP(const CString& strPath, CImageExportInfo* pInfo)
{
    (void)strPath;
    (void)pInfo;
    return FALSE;
}

BOOL CVelmoraDoc::SaveJPEG(const CString& strPath, CImageExportInfo* pInfo, int nQuality)
{
    (void)strPath;
    (void)pInfo;
    (void)nQuality;
    return FALSE;
}

BOOL CVelmoraDoc::SaveGIF(const CString& strPath, CImageExportInfo* pInfo, CProgressSink* pProgress,
                          const COLORREF* pKeepColour)
{
    (void)strPath;
    (void)pInfo;
    (void)pProgress;
    (void)pKeepColour;
    return FALSE;
}

BOOL CVelmoraDoc::SavePNG(const CString& strPath, CImageExportInfo* pInfo)
{
    (void)strPath;
    (void)pInfo;
    return FALSE;
}
