// Templates, the open-document list and finding library files.
#include "app/VelmoraApp.h"

BOOL CVelmoraApp::SaveAsTemplate(CVelmoraDoc& /*doc*/, CString& strPath)
{
    strPath.Empty();
    return FALSE;
}

CVelmoraDoc* CVelmoraApp::NewDocumentFromTemplate(LPCTSTR /*pszPath*/)
{
    return nullptr;
}

BOOL CVelmoraApp::LocateLibraryFile(CString& /*strFound*/, const CString& /*strStored*/,
                                    const CString& /*strFolder*/)
{
    return FALSE;
}

void CVelmoraApp::SerializeStringList(CArchive& /*ar*/)
{
}

BOOL CVelmoraApp::SerializeTemplateTrailer(CArchive& /*ar*/, CVelmoraDoc& /*doc*/)
{
    return FALSE;
}

void CVelmoraApp::AddOpenDocument(CVelmoraDoc* /*pDoc*/)
{
}

void CVelmoraApp::RemoveOpenDocument(CVelmoraDoc* /*pDoc*/)
{
}
