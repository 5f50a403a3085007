// CVelmoraDoc: the command Send, the document as a mail's attachment.
#include "document/VelmoraDoc.h"

void CVelmoraDoc::OnFileSend()
{
}

void CVelmoraDoc::SendFileByMail(const CString& strPath)
{
    (void)strPath;
}
