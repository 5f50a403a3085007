// CVelmoraDoc: opening a document: a native file, a compound file or the
// container's storage, and the storage helpers around them.
#include "document/VelmoraDoc.h"

BOOL CVelmoraDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    return COleServerDoc::OnOpenDocument(lpszPathName);
}

BOOL CVelmoraDoc::IsStorageDocument(LPCTSTR)
{
    return FALSE;
}

BOOL CVelmoraDoc::OpenCompoundFile(LPCTSTR)
{
    return FALSE;
}

void CVelmoraDoc::LoadFromStorage(LPCTSTR)
{
}

void CVelmoraDoc::ReadContentsStream()
{
}

BOOL CVelmoraDoc::CreateTempStorage()
{
    return FALSE;
}

void CVelmoraDoc::DetachObjectData()
{
}

void CVelmoraDoc::AttachObjectData()
{
}
