// CVelmoraDoc: inserting a picture file into the view's page and the test
// for embedded objects.
#include "document/VelmoraDoc.h"

void CVelmoraDoc::InsertPictureFile(const CString& strPath, int nKind)
{
    (void)strPath;
    (void)nKind;
}

BOOL CVelmoraDoc::ContainsOleObject(CGroup* pGroup)
{
    (void)pGroup;
    return FALSE;
}
