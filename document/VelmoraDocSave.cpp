// CVelmoraDoc: saving: the native file, Save As by extension, a copy under
// another name, and Save As Template.
#include "document/VelmoraDoc.h"

BOOL CVelmoraDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    return COleServerDoc::OnSaveDocument(lpszPathName);
}

BOOL CVelmoraDoc::SaveCopyAs(CString&)
{
    return FALSE;
}

void CVelmoraDoc::OnFileSaveAs()
{
}

void CVelmoraDoc::OnFileSaveCopyAs()
{
}

void CVelmoraDoc::OnFileSaveAsTemplate()
{
}
